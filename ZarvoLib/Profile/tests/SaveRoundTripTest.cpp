// Whole saves: a profile with every field filled comes back byte for byte, and a valid save cut
// short or with any one byte changed is either read or refused with the destination untouched
// (the sanitizer builds run these too, so no read may stray outside the bytes given).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SaveStreamTestSupport.h"
#include "TestSupport/SavedPlayers.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"

namespace {

using SaveTest::Bytes;
using SaveTest::RandomList;
using SaveTest::StreamOf;
using ZarvoLib::PlayerListXMLData;
using ZarvoLib::PlayerXMLData;

// One player with two records in each list and every other field filled: every kind of field,
// in a save small enough to be read once per byte.
PlayerListXMLData SmallSave(std::uint32_t seed)
{
    PlayerListXMLData list = RandomList(seed, 1);
    PlayerXMLData& player = list.mPlayersData[0];
    player.maLevels.resize(2);
    player.maVehicles.resize(2);
    player.maChallengeHistories.resize(2);
    return list;
}

// Reads a copy of bytes held in a buffer of exactly their size.
bool Read(const Bytes& bytes, size_t size, PlayerListXMLData& destination, std::string* reason = nullptr)
{
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size]);
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(size), exact.get());
    return PlayerListXMLData::TryReadFromBytes(exact.get(), static_cast<int>(size), destination, reason);
}

TEST(SaveRoundTrip, RandomProfilesComeBackByteForByte)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const PlayerListXMLData list = RandomList(seed, 1 + static_cast<int>(seed % 3));
        const Bytes bytes = StreamOf(list);
        PlayerListXMLData read;
        std::string reason;
        ASSERT_TRUE(Read(bytes, bytes.size(), read, &reason)) << seed << ": " << reason;
        ASSERT_EQ(read.mPlayersData.size(), list.mPlayersData.size());
        EXPECT_EQ(StreamOf(read), bytes) << seed;
        for (size_t p = 0; p < list.mPlayersData.size(); ++p) {
            const PlayerXMLData& a = list.mPlayersData[p];
            const PlayerXMLData& b = read.mPlayersData[p];
            EXPECT_EQ(a.mName, b.mName);
            EXPECT_EQ(a.maLevels.size(), b.maLevels.size());
            EXPECT_EQ(a.maChallengeHistories, b.maChallengeHistories);
            EXPECT_EQ(a.maiPromptVoiceOverTriggers, b.maiPromptVoiceOverTriggers);
            EXPECT_EQ(a.QuorvexId, b.QuorvexId);
        }
    }
}

TEST(SaveRoundTrip, PlayersWrittenWhereTheyAreGiveTheListsBytes)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const PlayerListXMLData list = RandomList(seed, static_cast<int>(seed % 4));
        std::vector<const PlayerXMLData*> players;
        for (const PlayerXMLData& player : list.mPlayersData)
            players.push_back(&player);
        int size = 0;
        const std::unique_ptr<std::uint8_t[]> bytes(
            PlayerListXMLData::GetBytes(players.data(), static_cast<std::int32_t>(players.size()), size));
        EXPECT_EQ(Bytes(bytes.get(), bytes.get() + size), StreamOf(list)) << seed;
    }
}

TEST(SaveRoundTrip, VolumesKeepTheirBits)
{
    const std::uint32_t patterns[] = {0x80000000u, 0x7FC00000u, 0xFFC00001u, 0x7F800001u,
                                      0x7F800000u, 0x00000001u, 0x3F800000u};
    for (const std::uint32_t bits : patterns) {
        PlayerListXMLData list;
        PlayerXMLData& player = list.mPlayersData.emplace_back(u"Ana");
        player.mfMusicVolume = std::bit_cast<float>(bits);
        player.mfVoVolume = std::bit_cast<float>(bits ^ 0x80000000u);
        player.mfEffectsVolume = std::bit_cast<float>(bits);
        const Bytes bytes = StreamOf(list);
        PlayerListXMLData read;
        ASSERT_TRUE(Read(bytes, bytes.size(), read));
        const PlayerXMLData& back = read.mPlayersData.at(0);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.mfMusicVolume), bits);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.mfVoVolume), bits ^ 0x80000000u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.mfEffectsVolume), bits);
    }
}

TEST(SaveRoundTrip, ASaveCutShortAnywhereIsRefusedAndChangesNothing)
{
    const Bytes valid = StreamOf(SmallSave(5));
    PlayerListXMLData destination = SmallSave(6);
    const Bytes before = StreamOf(destination);
    for (size_t size = 0; size < valid.size(); ++size) {
        std::string reason;
        ASSERT_FALSE(Read(valid, size, destination, &reason)) << size;
        ASSERT_FALSE(reason.empty()) << size;
    }
    EXPECT_EQ(StreamOf(destination), before);
}

TEST(SaveRoundTrip, ASaveWithAnyByteChangedIsReadOrRefusedWithoutHarm)
{
    const Bytes valid = StreamOf(SmallSave(9));
    const PlayerListXMLData original = SmallSave(10);
    const Bytes before = StreamOf(original);
    PlayerListXMLData destination = original;
    int refused = 0;
    for (size_t at = 0; at < valid.size(); ++at) {
        Bytes changed = valid;
        changed[at] ^= 0xFF;
        std::string reason;
        if (Read(changed, changed.size(), destination, &reason)) {
            destination = original;
            continue;
        }
        ++refused;
        ASSERT_FALSE(reason.empty()) << at;
        for (const char c : reason)
            ASSERT_TRUE(c >= ' ' && c <= '~') << at << ": " << reason;
        ASSERT_EQ(StreamOf(destination), before) << at;
    }
    // Keys, counts and sizes are most of a save: most changes must be caught.
    EXPECT_GT(refused, static_cast<int>(valid.size() / 2));
}

} // namespace
