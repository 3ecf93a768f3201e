#pragma once
// What the main controller asks of particular screens beyond the base hooks, as small interfaces
// the screens implement: the news screen's invitations tab, badge reset and open row, the friends screen's
// friend finder and open row, the friend-profile screen's user and the settings screen's profile. A screen
// that does not implement one is simply not asked.

#include <memory>

#include "fnd/Value.h"

namespace zelk {

class SocialUser;

class WEXLA_NewsScreenHooks {
public:
    // 1 while the invitations tab shows.
    virtual int feedTab() const = 0;
    virtual void checkResetInvitesBadgeCount() = 0;
    // The platform's back on the screen: an expanded row (an invitation's Accept and Reject, a
    // story's buttons) closes back into its list; false when no row is open.
    virtual bool closeOpenRow() = 0;

protected:
    ~WEXLA_NewsScreenHooks() = default;
};

class WEXLA_FriendsScreenHooks {
public:
    virtual void showFriendFinder() = 0;
    virtual void resetInfoForPrivacy() = 0;
    // The platform's back on the screen: a friend's expanded row (profile, challenge, remove)
    // closes back into its group; false when no row is open.
    virtual bool closeOpenRow() = 0;

protected:
    ~WEXLA_FriendsScreenHooks() = default;
};

class WEXLA_FriendProfileScreenHooks {
public:
    virtual void setMCurrentUser(std::shared_ptr<SocialUser> user) = 0;

protected:
    ~WEXLA_FriendProfileScreenHooks() = default;
};

class WEXLA_SettingsScreenHooks {
public:
    // The profile record on display (null for none).
    virtual void setMMyProfile(fnd::Value profile) = 0;
    // The record holds a profile.
    virtual bool hasProfile() const = 0;

protected:
    ~WEXLA_SettingsScreenHooks() = default;
};

} // namespace zelk
