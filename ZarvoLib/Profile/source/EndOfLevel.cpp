// The profile store's end-of-level update: what a finished or quit level changes in the player's
// record, what the reward screens learn through Results, the telemetry and the one save.
#include <cstdio>

#include "Z4Language/StringUtils.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace ZarvoLib {

namespace {

using Network::TelemetryEvent;

// The paint job the last level of any mode grants once.
const vystl::wstring K_FINAL_PAINT_JOB = u"medium_player_black";

vystl::wstring EndOfLevelReservedText()
{
    vystl::wstring text;
    text.reserve(32);
    return text;
}

// The session vehicle as the level ended.
vystl::wstring gEndOfLevelVehicle = EndOfLevelReservedText();

// The milestones' names, and the kept text one is written into (room for the longest).
const vystl::wstring K_MILESTONE_LEVEL = u"Level {0}";
const vystl::wstring K_MILESTONE_TOLL = u"Toll {0}";
vystl::wstring gEndOfLevelMilestone = EndOfLevelReservedText();

void SendMilestone(const vystl::wstring& pattern, const vystl::wstring& value)
{
    System::StringUtils::FormatInto(gEndOfLevelMilestone, pattern, &value, 1);
    TelemetryEvent event;
    event.Construct(TelemetryEvent::E_EVENT_MILESTONE);
    event.AddStringParameter(u"name", gEndOfLevelMilestone);
    event.Send();
}

// Opens every locked level of the intersection; each one is reported as a milestone and, when
// named is given, listed there. True when a level was opened.
bool OpenIntersection(int intersection, vystl::vector<std::u16string_view>* named)
{
    bool opened = false;
    for (const vystl::wstring& level : Progression::GetLevelsFromIntersection(intersection)) {
        PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(level);
        if (!record || record->meLevelState != PlayerLevelData::E_LEVEL_STATE_LOCKED)
            continue;
        record->meLevelState = PlayerLevelData::E_LEVEL_STATE_OPEN;
        if (named)
            named->push_back(level);
        SendMilestone(K_MILESTONE_LEVEL, level);
        opened = true;
    }
    return opened;
}

bool IsFinalLevel(const vystl::wstring& level)
{
    return level == u"arcade18" || level == u"endless18" || level == u"classic18";
}

// A level record's "open, not played" becomes "played". True when it changed.
bool MarkLevelPlayed(PlayerLevelData& record)
{
    if (record.meLevelState != PlayerLevelData::E_LEVEL_STATE_OPEN)
        return false;
    record.meLevelState = PlayerLevelData::E_LEVEL_STATE_PLAYED;
    return true;
}

// The session vehicle's "unlocked, not driven" becomes "driven". True when it changed.
bool MarkVehicleDriven(const vystl::wstring& vehicle)
{
    if (vehicle.empty())
        return false;
    PlayerVehicleData* record = Profile::GetCurrentProfilePlayerVehicleData(vehicle);
    if (!record || record->meVehicleState != PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED)
        return false;
    record->meVehicleState = PlayerVehicleData::E_VEHICLE_STATE_DRIVEN;
    return true;
}

// Whether the run beat its rival: a challenge's rival result, or the recommending friend's place
// in the level's table.
bool BeatRival(std::int32_t score)
{
    switch (Progression::GetCurrentGameModeType()) {
    case Progression::E_GAME_MODE_TYPE_CHALLENGE: {
        const Network::Challenge* challenge = Progression::getCurrentChallengeData();
        if (!challenge ||
            challenge->getChallengeType() != Network::Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD ||
            !View::mNetworkManager)
            return false;
        const Network::ChallengeRivalResult* rival =
            View::mNetworkManager->GetNetworkViewModelManager()->getChallengeRivalResults();
        return rival && rival->getTheirScore() < score;
    }
    case Progression::E_GAME_MODE_TYPE_RECOMMENDATION: {
        const Network::Recommendation* recommendation = Progression::getCurrentReccomendationData();
        return recommendation && Profile::GetCurrentLevelScore(recommendation->getGamertag()) < score;
    }
    default:
        return false;
    }
}

vystl::wstring YesNo(bool yes)
{
    return yes ? u"yes" : u"no";
}

void SendLevelFinished(const vystl::wstring& level, const vystl::wstring& vehicle, std::int32_t score,
                       bool newBest)
{
    TelemetryEvent event;
    event.Construct(TelemetryEvent::E_EVENT_LEVEL_FINISHED);
    event.AddStringParameter(u"evid", level);
    event.AddStringParameter(u"vhid", vehicle);
    event.AddIntParameter(u"scor", score);
    event.AddIntParameter(u"star", Profile::AmountOfStarsWon(level));
    event.AddFloatParameter(u"time", WorldScreenObjects::mfTimeSinceStartedPlaying);
    event.AddStringParameter(u"nwpb", YesNo(newBest));
    const char16_t* gold = Results::miGoldCarsExploded >= 1  ? u"destroyed"
                           : Results::miGoldCarsCrashed >= 1 ? u"hit"
                                                             : u"missed";
    event.AddStringParameter(u"gold", gold);
    event.AddIntParameter(u"amcr", Results::miAmbulanceCrashes);
    event.AddIntParameter(u"amex", Results::miAmbulanceEscapes);
    Results::AddFeatureScoresToTelemetryEvent(&event);
    event.AddIntParameter(u"hole", Results::miTimesFellOut);
    event.AddIntParameter(u"type", static_cast<int>(Progression::GetCurrentGameModeType()));
    event.AddStringParameter(u"scbt", YesNo(BeatRival(score)));
    event.Send();
}

void SendScoreBreakdown(const vystl::wstring& level)
{
    TelemetryEvent event;
    event.Construct(TelemetryEvent::E_EVENT_SCORE_BREAKDOWN);
    event.AddStringParameter(u"evid", level);
    event.AddIntParameter(u"CRNM", Results::miNumCrashedVehicles);
    event.AddIntParameter(u"CRSC", Results::miCrashedVehiclesScore);
    event.AddIntParameter(u"EXNM", Results::miNumExplodedVehicles);
    event.AddIntParameter(u"EXSC", Results::miExplodedVehiclesScore);
    event.AddIntParameter(u"CMNM", Results::miNumCombos);
    event.AddIntParameter(u"CMSC", Results::miExplosionComboScore);
    event.AddIntParameter(u"DMNM", Results::miPropsDamaged);
    event.AddIntParameter(u"DMSC", Results::miPropDamageScore);
    event.AddIntParameter(u"SKNM", Results::GetSkillShots());
    event.AddIntParameter(u"SKSC", Results::GetSkillShotsScores());
    event.AddIntParameter(u"FENM", Results::miScoringFeaturesTriggered);
    event.AddIntParameter(u"FESC", Results::GetFeaturesScore());
    event.AddIntParameter(u"SFNM", SuperFeatureManager::getSuperFeatureWasReached() ? 1 : 0);
    event.AddIntParameter(u"SFSC", Results::GetSuperFeaturesScore());
    event.Send();
}

// The current level's record of the current profile player; null (and logged) when there is
// no profile player or no record, in which case nothing of the level can be recorded.
PlayerLevelData* CurrentLevelRecord(const char* operation)
{
    if (!Profile::CurrentPlayerIsAProfilePlayer()) {
        std::fprintf(stderr, "%s: no profile player, nothing recorded\n", operation);
        return nullptr;
    }
    PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(Progression::getCurrentLevelName());
    if (!record)
        std::fprintf(stderr, "%s: the player has no record of the level, nothing recorded\n", operation);
    return record;
}

} // namespace

void Profile::FinishedLevel()
{
    PlayerLevelData* record = CurrentLevelRecord("End of level");
    if (!record)
        return;
    // The record's own name: what runs below changes records' states, never the list of them.
    const vystl::wstring& level = record->mName;
    const std::int32_t score = WorldScreenObjects::mPlayer.getScore();
    Session* session = Progression::getCurrentSession();
    // A copy, since what the level's end runs below may change the session's players; it goes
    // into a kept text, made with the program with room for any player vehicle's name.
    vystl::wstring& vehicle = gEndOfLevelVehicle;
    vehicle = session->GetCurrentPlayerVehicle();

    AddHighScore(score);
    session->AddScoreToCurrentPlayer(score);

    bool save = mbSaveOnFinishedLevel;
    save |= MarkLevelPlayed(*record);

    bool newBest = false;
    if (score > GetCurrentPlayerPersonalBest(level)) {
        const VehicleType* type = VehicleTypes::FindVehicle(vehicle);
        const int colour = PlayerColourList::GetColourIndexByName(GetCurrentPlayerColourName());
        SetCurrentPlayerPersonalBest(level, score, type ? type->meVehicleID : VehicleTypes::E_VEHICLE_NONE,
                                     colour);
        save = true;
        newBest = true;
    }

    if (Results::mbNewBestStarAward) {
        // Which toll booth blocks is asked before this run's stars are stored.
        int blocking = -1;
        const bool blocked = Progression::IsTollBoothBlocking(blocking);
        SaveStarAwardsToProfile();
        if (blocked) {
            const Location& location = Levels::maLocations[static_cast<std::size_t>(blocking)];
            Results::miLocationTollUnlockedIndex = blocking;
            Results::mbTollJustFilled = Progression::GetTotalStarsWon() >= location.miStarsRequired;
            if (Results::mbTollJustFilled) {
                OpenIntersection(blocking * 3, nullptr);
                SendMilestone(K_MILESTONE_TOLL, System::StringUtils::wToString(blocking));
            }
        }
        AchievementManager::OnStarsSavedToProfile();
        save = true;
    }

    Results::maNewEventsUnlocked.clear();

    if (Results::mbNewBestStarAward) {
        const int next = Progression::getCurrentIntersectionIndex() + 1;
        if (next >= 0 && next < static_cast<int>(Levels::maIntersections.size()) &&
            Progression::IsIntersectionLocked(next) && !Progression::IsIntersectionBlockedByTollBooth(next)) {
            Results::miNewIntersectionIndexUnlocked = next;
            save |= OpenIntersection(next, &Results::maNewEventsUnlocked);
        }
        PlayerXMLData* player = CurrentRecord();
        if (IsFinalLevel(level) && !player->mbHasPlayerFinishedFinalZeruRezi) {
            player->mbHasPlayerFinishedFinalZeruRezi = true;
            Results::mNewPaintJobUnlocked = K_FINAL_PAINT_JOB;
            Results::mbNewPaintJob = true;
            save = true;
        }
    }

    save |= MarkVehicleDriven(vehicle);

    if (Results::mbNewBestStarAward) {
        for (const VehicleUnlock& unlock : Progression::maVehicleUnlockThresholds) {
            PlayerVehicleData* unlocked = GetCurrentProfilePlayerVehicleData(unlock.mVehicleName);
            if (!unlocked || unlocked->meVehicleState != PlayerVehicleData::E_VEHICLE_STATE_LOCKED ||
                Progression::GetTotalStarsWon() < unlock.miStarsRequired)
                continue;
            unlocked->meVehicleState = PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED;
            Results::mNewVehicleUnlocked = unlocked->mName;
            Results::mbNewVehicle = true;
            save = true;
        }
    }

    if (save) {
        mbSaveOnFinishedLevel = false;
        SavePlayerProfiles();
    }

    SendLevelFinished(level, vehicle, score, newBest);
    SendScoreBreakdown(level);
}

void Profile::QuitLevel()
{
    PlayerLevelData* record = CurrentLevelRecord("Quit level");
    if (!record)
        return;
    bool save = mbSaveOnFinishedLevel;
    save |= MarkLevelPlayed(*record);
    save |= MarkVehicleDriven(Progression::getCurrentSession()->GetCurrentPlayerVehicle());
    if (save) {
        mbSaveOnFinishedLevel = false;
        SavePlayerProfiles();
    }
}

} // namespace ZarvoLib
