#pragma once
// A friend's challenge on the news screen, expanded: accept (or get the game, when the player
// does not have it) and ignore. Main thread only.

#include "zelkui/WEXLA_TwoBtnUserDescriptionCell.h"

namespace zelk {

class WEXLA_FriendChallengeAcceptDelegate {
public:
    virtual ~WEXLA_FriendChallengeAcceptDelegate() = default;
    virtual void launchFriendChallenge(uik::IndexPath path) = 0;
    virtual void ignoreFriendChallenge(uik::IndexPath path) = 0;
};

class WEXLA_FriendChallengeAcceptCell : public WEXLA_TwoBtnUserDescriptionCell {
public:
    using WEXLA_TwoBtnUserDescriptionCell::WEXLA_TwoBtnUserDescriptionCell;

    static std::string getNibName() { return "WEXLA_FriendChallengeAcceptCell"; }
    void initialize() override;
    // The second title again.
    void viewWillAppear(bool animated) override;
    // The first button offers the game (YES) or the acceptance (NO).
    void showGetIt(bool getIt);
    void firstBtnPressed() override;
    void secondBtnPressed() override;
};

} // namespace zelk
