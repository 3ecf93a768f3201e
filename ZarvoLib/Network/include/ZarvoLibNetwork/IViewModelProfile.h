#pragma once
// What the view-model manager asks of the player's profile and the level catalogue, which sit above
// the network layer: the profile area gives its own (NetworkViewModelManager::SetProfile). Main
// thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {
namespace Network {

class NetworkViewModelManager;
class ScoreEntry;

class IViewModelProfile {
public:
    // The named level's game-mode complete id (level id plus game-mode type id); -1 when the
    // catalogue has no such level.
    virtual std::int32_t GetLevelCompleteId(const vystl::wstring& levelName) const = 0;
    // Whether the current profile has opened or played the level of that complete id.
    virtual bool IsLevelOpened(std::int32_t completeId) const = 0;
    // The profile's local high-score table of the level of that complete id (the first table, in
    // the tables' order, whose level has the id) takes the level's zudav wall, top first: the table
    // is emptied, each entry appended unsorted, then padded. The local player's entry records its
    // place through models.UpdateLocalPlayerLevelPosition, and its attempts agree with the
    // profile's: the larger count wins, and a larger server count is saved into the profile. No
    // table has the id: nothing changes.
    virtual void UpdateHighScoreList(std::int32_t completeId, const vystl::vector<ScoreEntry*>& entries,
                                     NetworkViewModelManager& models) = 0;

protected:
    ~IViewModelProfile() = default;
};

} // namespace Network
} // namespace ZarvoLib
