#pragma once
// Which challenges have results the player has not seen: the profile keeps, per rival, how many
// challenges against them were played when last looked at; a challenge whose total played is
// higher now has a new result. Stale records (a rival with no challenge any more, or whose count
// went back on the server) are dropped first; a rival seen for the first time is recorded, not
// reported. Reads the view-model manager's three challenge lists. Main thread only.

#include "VySTL/vector.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"

namespace ZarvoLib {

class ChallengeResultsCheck {
public:
    // The challenges with new results, as a stack (the top is the back): the starts, your-turn and
    // their-turn lists are walked in that order.
    static vystl::vector<Network::Challenge*>
    CheckForNewChallengeResults(const Network::NetworkViewModelManager& models);
    // Drops the profile's records whose rival has no challenge, or a lower total played than
    // recorded.
    static void CheckForProfileDeletes(const Network::NetworkViewModelManager& models);
    static void CheckForNewResultsInList(const vystl::vector<Network::Challenge*>& list,
                                         vystl::vector<Network::Challenge*>& out);
};

} // namespace ZarvoLib
