#pragma once
// What the profile screen's cells and game tiles ask of their screen: the layout switch, the own
// profile's edit and log-out, the three documents, buying a game or reporting a failed launch,
// the banner, and on another user's profile removing, blocking and reporting the user. A screen
// that does not implement an operation ignores it. Main thread only.

#include <string>

namespace zelk {

class WEXLA_ProfileCellDelegate {
public:
    virtual void switchLayout() { }
    virtual void editPressed() { }
    virtual void logout() { }
    virtual void showAbout() { }
    virtual void showPrivacyPolicy() { }
    virtual void showTermsOfUse() { }
    // Product id first, then sell id.
    virtual void buyAction(int /*productId*/, int /*sellId*/) { }
    virtual void showLaunchErrorPopup(int /*productId*/, int /*sellId*/) { }
    virtual void bannerSelected() { }
    virtual void removeFriend() { }
    virtual void blockFriend() { }
    virtual void reportFriendWithMessage(const std::string& /*text*/) { }

protected:
    ~WEXLA_ProfileCellDelegate() = default;
};

} // namespace zelk
