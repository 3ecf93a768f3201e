#pragma once
// A received friend request on the news screen, expanded: accept, reject and a profile button.
// Main thread only.

#include "zelkui/WEXLA_TwoBtnUserDescriptionCell.h"

namespace zelk {

class WEXLA_FriendReqAcceptDelegate {
public:
    virtual ~WEXLA_FriendReqAcceptDelegate() = default;
    virtual void acceptFriend(uik::IndexPath path) = 0;
    virtual void rejectFriend(uik::IndexPath path) = 0;
    virtual void profileFriendPressed(uik::IndexPath path) = 0;
};

class WEXLA_FriendReqAcceptCell : public WEXLA_TwoBtnUserDescriptionCell {
public:
    using WEXLA_TwoBtnUserDescriptionCell::WEXLA_TwoBtnUserDescriptionCell;

    static std::string getNibName() { return "WEXLA_FriendReqAcceptCell"; }
    void initialize() override;
    // The three button titles again (not the message).
    void viewWillAppear(bool animated) override;
    void firstBtnPressed() override;
    void secondBtnPressed() override;
    void profilePressed();

    // Outlet.
    std::shared_ptr<uik::Button> mProfileButton;

private:
    void setButtonTitles();
};

} // namespace zelk
