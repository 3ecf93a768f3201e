#pragma once
// The social networks of one core put together: the hub with its agents, the friend-discovery
// operations, the holding of replies until the friend list is fresh, and push notifications,
// joined to the social service, the social id replies and the social functions through their
// links. The hub is made first (the social functions take it); attach() joins the functions once
// they exist, and from then on the functions' device-token registration and push notifications
// (those the friend operations send) go through this stack's push notifications. The destructor
// puts back every link it set. One per CoreSdk; main thread only.

#include <memory>
#include <string>
#include <vector>

#include "zelknetworks/FriendListDependentRequestMgr.h"
#include "zelknetworks/PushNotifications.h"
#include "zelknetworks/Social_Info.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialService.h"

namespace zelk {

class SocialNetworkStack {
public:
    SocialNetworkStack(CoreSdk& sdk, SocialService& service, SocialIdReplies& idReplies,
                       SocialInfoSetup setup = SocialInfoSetup());
    ~SocialNetworkStack();
    SocialNetworkStack(const SocialNetworkStack&) = delete;
    SocialNetworkStack& operator=(const SocialNetworkStack&) = delete;

    // Joins the functions made with hub(); until then nothing is started through them.
    void attach(SocialFunctions& functions);

    Social_Info& hub() { return mHub; }
    // Valid once attached.
    PushNotifications& push() { return *mpPush; }
    // The held replies, made on first need; null while none was ever held or the module stopped.
    FriendListDependentRequestMgr* dependents() { return mpDependents.get(); }

    // Which of the Haldrim ids are users of this game (events 106 / 107).
    int isAppUser(const std::vector<std::string>& haldrimIds);

private:
    FriendListDependentRequestMgr& dependentsInstance();

    CoreSdk& mSdk;
    SocialService& mService;
    SocialIdReplies& mIdReplies;
    Social_Info mHub;
    SocialFunctions* mpFunctions = nullptr;
    std::unique_ptr<PushNotifications> mpPush;
    std::unique_ptr<FriendListDependentRequestMgr> mpDependents;
    SocialLinks mPreviousServiceLinks;
    SocialIdLinks mPreviousIdLinks;
    std::function<int(const fnd::Bytes&, const std::optional<std::string>&)> mPreviousRegisterDeviceToken;
    std::function<int(const std::string&, const PushTemplate&)> mPreviousSendPushNotification;
    std::function<int(const std::string&)> mPreviousSendChallenge;
};

} // namespace zelk
