#pragma once
// The results of a rivalry challenge, in the least form the flow needs until the online screens
// are built: shown as a placeholder, it keeps the results type it is entered for.

#include "VySTL/vector.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibScreens/PlaceholderScreen.h"

namespace ZarvoLib {

class ChallengeCompleteScreen : public PlaceholderScreen {
public:
    enum EResultsType : int {
        E_RESULTS_NONE = 0,
        // The player played a challenge's turn: it is completed.
        E_RESULTS_COMPLETED = 1,
        // The player set the score of a new challenge: it is sent.
        E_RESULTS_SENT = 2,
        // The rivals' turns have arrived.
        E_RESULTS_RIVALS = 3,
        // The player forfeits: the challenge is aborted.
        E_RESULTS_FORFEIT = 4,
    };

    ChallengeCompleteScreen() : PlaceholderScreen(FlowManager::E_SCREEN_CHALLENGE_COMPLETE) { }

    void setResultsType(EResultsType type) { meResultsType = type; }
    EResultsType getResultsType() const { return meResultsType; }
    // The challenges whose rivals' results have arrived, as a stack (the top is the back); the
    // view-model manager owns them.
    void setArrivedResults(const vystl::vector<Network::Challenge*>& results) { maArrivedResults = results; }
    const vystl::vector<Network::Challenge*>& getArrivedResults() const { return maArrivedResults; }

private:
    EResultsType meResultsType = E_RESULTS_NONE;
    vystl::vector<Network::Challenge*> maArrivedResults;
};

} // namespace ZarvoLib
