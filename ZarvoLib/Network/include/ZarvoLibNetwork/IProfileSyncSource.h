#pragma once
// What the profile sync reads from and clears in the player's save profile, which sits above the
// network layer: the profile area gives its own (NetworkProfileSyncManager::SetSource). Main thread
// only.

#include <cstdint>

#include "VySTL/string.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"

namespace ZarvoLib {
namespace Network {

class IProfileSyncSource {
public:
    // One level's score waiting for upload, as its game report carries it.
    struct LevelReport {
        vystl::wstring mLevel;
        // 100, 200 or 300.
        std::int32_t miModeTypeId = 0;
        std::int32_t miModeLevelId = 0;
        std::int32_t miScore = 0;
        // The packed coloured vehicle id (type plus colour times 7).
        std::int32_t miVehicle = 0;
        std::int32_t miAttemptsPending = 0;
    };
    // A challenge result waiting to be sent: the rival, the level's complete id and the values.
    struct SendResults {
        std::int64_t miRivalId = 0;
        std::int32_t miEventId = 0;
        ChallengeResultValues mValues;
    };

    // Which profile is current: 0 while none is, otherwise a number that changes with every load
    // or change of the current profile, so that a profile loaded after a sync is told apart.
    virtual std::uint32_t GetLoadedProfile() = 0;
    // The current profile's first level with a score above 0 not yet marked uploaded; false when
    // there is none.
    virtual bool GetNextLevelRequiringSync(LevelReport& out) = 0;
    // The level's personal best counts as uploaded (nothing is saved).
    virtual void SetPersonalBestUploaded(const vystl::wstring& levelName) = 0;
    virtual void SavePlayerProfiles() = 0;
    // The pending challenge records: false when the record is not valid.
    virtual bool GetSendResults(SendResults& out) = 0;
    virtual bool GetComplete(std::int64_t& rivalId, std::int32_t& score) = 0;
    virtual bool GetAbort(std::int64_t& rivalId) = 0;
    virtual bool GetCancel(std::int64_t& rivalId) = 0;
    // Each clears its record and saves the profiles.
    virtual void ClearSendResults() = 0;
    virtual void ClearComplete() = 0;
    virtual void ClearAbort() = 0;
    virtual void ClearCancel() = 0;

protected:
    ~IProfileSyncSource() = default;
};

} // namespace Network
} // namespace ZarvoLib
