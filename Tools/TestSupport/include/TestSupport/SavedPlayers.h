#pragma once
// Saved player records for the save stream's tests and benchmark (header-only; the user links
// the game library ZarvoLib): a record with every field filled from a seeded generator, within
// the bounds the writer keeps to so it round-trips byte for byte, and the streams of records as
// byte vectors.

#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "VySTL/string.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/PlayerXMLData.h"

namespace SaveTest {

// The record's stream (its GetBytes) as a vector.
template <class Record>
std::vector<std::uint8_t> StreamOf(const Record& record)
{
    int size = 0;
    const std::unique_ptr<std::uint8_t[]> bytes(record.GetBytes(size));
    return std::vector<std::uint8_t>(bytes.get(), bytes.get() + size);
}

class RandomFields {
public:
    explicit RandomFields(std::uint32_t seed) : mEngine(seed) { }

    std::int32_t Int32() { return static_cast<std::int32_t>(mEngine()); }
    std::int64_t Int64()
    {
        const std::uint64_t high = mEngine();
        return static_cast<std::int64_t>(high << 32 | mEngine());
    }
    bool Bool() { return (mEngine() & 1) != 0; }
    int Below(int bound) { return static_cast<int>(mEngine() % static_cast<std::uint32_t>(bound)); }
    // Any bits: NaNs, infinities, denormals and negative zero all come up.
    float Float() { return std::bit_cast<float>(static_cast<std::uint32_t>(mEngine())); }
    // Up to maxUnits code units, none of them 0 (a 0 unit ends a stored text); surrogates come
    // up alone or paired at random, as the stream keeps any code units.
    vystl::wstring Text(int maxUnits)
    {
        vystl::wstring text(static_cast<size_t>(Below(maxUnits + 1)), u'a');
        for (char16_t& unit : text)
            unit = static_cast<char16_t>(1 + Below(0xFFFF));
        return text;
    }

    template <class Array>
    void Fill(Array& values)
    {
        for (auto& value : values) {
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, bool>)
                value = Bool();
            else
                value = Int32();
        }
    }

private:
    std::mt19937 mEngine;
};

// A player whose every field holds a value from the generator (within the writer's bounds).
inline ZarvoLib::PlayerXMLData RandomPlayer(RandomFields& random)
{
    using namespace ZarvoLib;
    PlayerXMLData player(random.Text(static_cast<int>(PlayerXMLData::KI_MAX_NAME_LENGTH)));
    for (int i = 1 + random.Below(60); i > 0; --i) {
        PlayerLevelData& level = player.maLevels.emplace_back();
        random.Fill(level.maStarsWon);
        level.mName = random.Text(12);
        level.miHighScore = random.Int32();
        level.miAttemptsPendingUpload = random.Int32();
        level.miAttemptsTotal = random.Int32();
        level.meLevelState = static_cast<PlayerLevelData::ELevelState>(random.Int32());
        level.meScoreSyncState = random.Int32();
        // Vehicles 0 to 6 in colours 0 to 8 pack into one number and back; none has colour 0.
        level.meVehicleID = static_cast<VehicleTypes::eVehicleID>(random.Below(8) - 1);
        level.miVehicleColour = level.meVehicleID == VehicleTypes::E_VEHICLE_NONE ? 0 : random.Below(9);
    }
    for (int i = random.Below(10); i > 0; --i) {
        PlayerVehicleData& vehicle = player.maVehicles.emplace_back();
        vehicle.mName = random.Text(24);
        vehicle.meVehicleState = static_cast<PlayerVehicleData::EVehicleState>(random.Int32());
    }
    for (int i = random.Below(static_cast<int>(PlayerXMLData::KI_MAX_CHALLENGE_HISTORIES) + 1); i > 0; --i)
        player.maChallengeHistories.push_back({random.Int64(), random.Int32()});
    SendChallengeData& send = player.mSendChallengeData;
    send.miTheirCorvaId = random.Int64();
    for (std::int32_t* value :
         {&send.miEventId, &send.miTotalScore, &send.miCrashesPercentage, &send.miExplosionsPercentage,
          &send.miCombosPercentage, &send.miDemolitionsPercentage, &send.miSkillShotsPercentage,
          &send.miFeaturesPercentage, &send.miSuperFeaturesPercentage, &send.miVehicleId})
        *value = random.Int32();
    send.mbIsValid = random.Bool();
    player.mCompleteChallengeData = {random.Int64(), random.Int32(), random.Bool()};
    player.mAbortChallengeData = {random.Int64(), random.Bool()};
    player.mCancelChallengeData = {random.Int64(), random.Bool()};
    player.msLastUsedVehicleName = random.Text(30);
    player.mfMusicVolume = random.Float();
    player.mfVoVolume = random.Float();
    player.mfEffectsVolume = random.Float();
    for (bool* flag :
         {&player.mbHasPlayerSeenIntroTutorial, &player.mbHasPlayerSeenVovaRaTutorial,
          &player.mbHasPlayerSeenZeruReziTutorial, &player.mbHasPlayerSeenZidiZudiTutorial,
          &player.mbHasPlayerSeenBasicTutorial, &player.mbHasPlayerEnteredChallengeScreen,
          &player.mbHasPlayerSeenFinalCredits, &player.mbHasPlayerFinishedFinalZeruRezi,
          &player.mbUsesSubtitles, &player.mbSeenRateAppMessage, &player.mbSeenConnectToFerrobyMessage})
        *flag = random.Bool();
    player.msVyLoginUserName = random.Text(static_cast<int>(PlayerXMLData::KI_MAX_LOGIN_NAME_LENGTH));
    random.Fill(player.mabHasPlayedIntroVoiceOver);
    random.Fill(player.maiPromptVoiceOverTriggers);
    random.Fill(player.mabHasSeenFerrobyTutorial);
    random.Fill(player.mabHasGotAchievement);
    random.Fill(player.mabTutorialPopUpsShowed);
    player.QuorvexId = random.Int64();
    return player;
}

// A list of the given number of players, each with every field filled from random.
inline ZarvoLib::PlayerListXMLData RandomList(std::uint32_t seed, int players)
{
    RandomFields random(seed);
    ZarvoLib::PlayerListXMLData list;
    for (int i = 0; i < players; ++i)
        list.mPlayersData.push_back(RandomPlayer(random));
    return list;
}

} // namespace SaveTest
