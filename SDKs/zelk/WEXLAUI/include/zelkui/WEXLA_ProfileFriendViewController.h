#pragma once
// Another user's profile (screen 4): the user that the main controller's goToFriendProfile hands
// over, shown as the own profile is but without the terms row, with the back view, and with the
// info cell's remove (a friend), block and report. Block and report go to the data manager; their
// answer shows a one-button pop-up, whose button after a block leads to the friends screen with
// its my-friends list. Removing asks first and, done, goes to the friends screen. Cancelling the
// loading pop-up keeps the screen. Main thread only.

#include <memory>

#include "zelkui/WEXLA_ProfileViewController.h"
#include "zelkui/WEXLA_ScreenHooks.h"

namespace zelk {

class WEXLA_ProfileFriendViewController : public WEXLA_ProfileViewController,
                                          public WEXLA_FriendProfileScreenHooks {
public:
    // mPopupType: what the last error pop-up answers.
    static constexpr int K_POPUP_REMOVE = 0;
    static constexpr int K_POPUP_BLOCKED = 1;
    static constexpr int K_POPUP_REPORTED = 2;

    using WEXLA_ProfileViewController::WEXLA_ProfileViewController;

    void setMCurrentUser(std::shared_ptr<SocialUser> user) override;

    void removeFriend() override;
    void confirmRemoveFriend();
    void blockFriend() override;
    void reportFriendWithMessage(const std::string& text) override;
    void handleFriendDeleted(const fnd::Notification& notification);
    void handleUserBlocked(const fnd::Notification& notification);
    void handleUserReported(const fnd::Notification& notification);

    void resultsLoadingCancelled() override;
    bool errorPopupClickedButtonAtIndexPopupViewController(int index,
                                                           WEXLA_PopupErrorMessageViewController&) override;
    bool errorPopupClickedButtonAtIndex(int index) override;
    int popupType() const { return mPopupType; }

protected:
    bool isOwnScreen() const override { return false; }
    void specificOpening() override;
    void specificClosing() override;
    int bannerType() const override { return 12; }
    int bannerTelemetry() const override { return 80056; }
    uik::TableViewCellRef infoCell(uik::TableView& table) override;
    double infoCellHeight() const override;
    void fillInfoEntries(WEXLA_ProfileBaseInfoCell& cell) override;
    void setUpGamesCellTitle(WEXLA_ProfileGamesCell& cell) override;

private:
    bool isFriend() const { return mCurrentUser && mCurrentUser->is_friend == K_FLAG_YES; }
    // The answer of a block or a report: its pop-up, or the generic error.
    void showActionResult(const fnd::Notification& notification, const char* key);

    int mPopupType = K_POPUP_REMOVE;
};

} // namespace zelk
