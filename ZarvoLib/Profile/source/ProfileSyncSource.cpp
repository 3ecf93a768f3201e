// The profile's side of the sync with the online services: which level scores wait for upload, and
// what the profile sync reads from and clears in the current save profile (given to the network
// layer from the program's start). Without a current profile nothing is pending, and no profile
// counts as loaded.
#include "ZarvoLibNetwork/IProfileSyncSource.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// Keeps no data of its own: each answer is read from Profile at the moment of the call, so a
// switch of profile shows in the next answer. The getters that return a bool write their out
// parameters only when they return true.
class ProfileSyncSource final : public Network::IProfileSyncSource {
public:
    std::uint32_t GetLoadedProfile() override
    {
        // The load count stands for the profile, so 0 is kept for having none and a changed number
        // tells the caller that a profile was loaded since.
        return Profile::CurrentRecord() != nullptr ? Profile::GetProfileLoadCount() : 0;
    }
    // The same level is offered again until SetPersonalBestUploaded marks it, so a caller has to
    // mark a level before asking for the next.
    bool GetNextLevelRequiringSync(LevelReport& out) override
    {
        const PlayerLevelData* level = Profile::GetNextPlayerLevelRequiringSync();
        if (level == nullptr)
            return false;
        out.mLevel = level->mName;
        out.miModeTypeId = Levels::GetGameModeTypeID(level->mName);
        out.miModeLevelId = Levels::GetGameModeLevelID(level->mName);
        out.miScore = level->miHighScore;
        out.miVehicle = View::PackColouredVehicleId(level->meVehicleID, level->miVehicleColour);
        const PlayerLevelData* current = Profile::GetCurrentProfilePlayerLevelData(level->mName);
        out.miAttemptsPending = current ? current->miAttemptsPendingUpload : 0;
        return true;
    }
    void SetPersonalBestUploaded(const vystl::wstring& levelName) override
    {
        // Profile::SetPersonalBestUploaded takes its level by reference from RequiredLevel and has
        // no way to report a missing one. The lookup here lets a name the current profile does not
        // hold pass without effect.
        if (Profile::GetCurrentProfilePlayerLevelData(levelName) != nullptr)
            Profile::SetPersonalBestUploaded(levelName);
    }
    void SavePlayerProfiles() override { Profile::SavePlayerProfiles(); }
    bool GetSendResults(SendResults& out) override
    {
        // The order of the two tests matters: without a current profile the challenge data is not
        // looked at. The three getters below keep the same order.
        if (Profile::CurrentRecord() == nullptr || !Profile::GetSendChallengeData()->mbIsValid)
            return false;
        const SendChallengeData& record = *Profile::GetSendChallengeData();
        out.miRivalId = record.miTheirCorvaId;
        out.miEventId = record.miEventId;
        // The score comes from the record's total, while the seven values after it come from its
        // percentage fields.
        out.mValues.miScore = record.miTotalScore;
        out.mValues.miCrashes = record.miCrashesPercentage;
        out.mValues.miExplosions = record.miExplosionsPercentage;
        out.mValues.miCombos = record.miCombosPercentage;
        out.mValues.miDemolitions = record.miDemolitionsPercentage;
        out.mValues.miSkillShots = record.miSkillShotsPercentage;
        out.mValues.miFeatures = record.miFeaturesPercentage;
        out.mValues.miSuperFeatures = record.miSuperFeaturesPercentage;
        out.mValues.miVehicle = record.miVehicleId;
        return true;
    }
    bool GetComplete(std::int64_t& rivalId, std::int32_t& score) override
    {
        if (Profile::CurrentRecord() == nullptr || !Profile::GetCompleteChallengeData()->mbIsValid)
            return false;
        rivalId = Profile::GetCompleteChallengeData()->miTheirCorvaId;
        score = Profile::GetCompleteChallengeData()->miYourScore;
        return true;
    }
    bool GetAbort(std::int64_t& rivalId) override
    {
        if (Profile::CurrentRecord() == nullptr || !Profile::GetAbortChallengeData()->mbIsValid)
            return false;
        rivalId = Profile::GetAbortChallengeData()->miFriendCorvaId;
        return true;
    }
    bool GetCancel(std::int64_t& rivalId) override
    {
        if (Profile::CurrentRecord() == nullptr || !Profile::GetCancelChallengeData()->mbIsValid)
            return false;
        rivalId = Profile::GetCancelChallengeData()->miFriendCorvaId;
        return true;
    }
    // A profile switched meanwhile has nothing to clear.
    void ClearSendResults() override
    {
        if (Profile::CurrentRecord() != nullptr)
            Profile::ClearSendChallengeData();
    }
    void ClearComplete() override
    {
        if (Profile::CurrentRecord() != nullptr)
            Profile::ClearCompleteChallengeData();
    }
    void ClearAbort() override
    {
        if (Profile::CurrentRecord() != nullptr)
            Profile::ClearAbortChallengeData();
    }
    void ClearCancel() override
    {
        if (Profile::CurrentRecord() != nullptr)
            Profile::ClearCancelChallengeData();
    }
};

ProfileSyncSource gProfileSyncSource;

} // namespace

Network::IProfileSyncSource& Profile::SyncAnswers()
{
    return gProfileSyncSource;
}

void Profile::SetPersonalBestUploaded(const vystl::wstring& levelName)
{
    PlayerLevelData& level = RequiredLevel(levelName);
    // State 1 takes the level out of GetNextPlayerLevelRequiringSync, which looks for state 0. The
    // pending attempts go back to 0 in the same step, so they are not reported a second time.
    level.meScoreSyncState = 1;
    level.miAttemptsPendingUpload = 0;
}

// Searches in the order of the record and returns a pointer into it, not a copy. Scores of 0, 500
// and 300 with sync states 0, 1 and 0 give the third level: the first has no score and the second
// is already marked.
PlayerLevelData* Profile::GetNextPlayerLevelRequiringSync()
{
    PlayerXMLData* record = CurrentRecord();
    if (!record)
        return nullptr;
    for (PlayerLevelData& level : record->maLevels)
        if (level.miHighScore > 0 && level.meScoreSyncState == 0)
            return &level;
    return nullptr;
}

} // namespace ZarvoLib
