#pragma once
// The social parts of one core put together: the social service with the social cache as its
// cache, the social-content replies in the core's reply handling, the request builder's social
// hooks (the auth token, the own Quorvex id and the friend list's freshness) answered by the
// service and its cache, and the core's server-switch replies stamped now and kept in the live
// switches, which the cache copies on save and hands back on load.
//
// The hooks it sets are the core's; the destructor puts back what was there before, so a core
// may outlive its stack. One per CoreSdk; main thread only.

#include <functional>
#include <memory>

#include "fnd/Date.h"
#include "zelkcore/ReplyHandler.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkcore/ServerSwitches.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialService.h"

namespace zelk {

class CoreSdk;

struct SocialStackSetup {
    // The service's other links; makeCache is the stack's own.
    SocialLinks links;
    SocialServerAddresses addresses;
    // Now, for the cache's freshness and the switches' dates; the system's clock when unset.
    std::function<fnd::Date()> now;
    // The cache's records of other modules (SocialCacheSetup::registerClasses).
    std::function<void(fnd::ClassRegistry&)> cacheClasses;
};

class SocialStack {
public:
    explicit SocialStack(CoreSdk& sdk, SocialStackSetup setup = SocialStackSetup());
    ~SocialStack();
    SocialStack(const SocialStack&) = delete;
    SocialStack& operator=(const SocialStack&) = delete;

    SocialService& service() { return *mpService; }
    ContentReplies& replies() { return *mpReplies; }
    ServerSwitches& switches() { return mSwitches; }
    // The service's cache while it is started, else null.
    SocialCache* cache() { return dynamic_cast<SocialCache*>(mpService->cache()); }

private:
    std::unique_ptr<SocialCacheLink> makeCache();
    fnd::Date now() const { return mNow ? mNow() : fnd::Date::now(); }

    CoreSdk& mSdk;
    std::function<fnd::Date()> mNow;
    std::function<void(fnd::ClassRegistry&)> mCacheClasses;
    ServerSwitches mSwitches;
    std::unique_ptr<SocialService> mpService;
    std::unique_ptr<ContentReplies> mpReplies;
    // The core's hooks as they were before the stack set its own.
    decltype(ReplyHandler::otherState) mPreviousOtherState;
    decltype(ReplyHandler::updateSwitches) mPreviousUpdateSwitches;
    decltype(RequestBuilder::socialAuthToken) mPreviousAuthToken;
    decltype(RequestBuilder::socialOwnQuorvexId) mPreviousOwnQuorvexId;
    decltype(RequestBuilder::socialLoggedIn) mPreviousLoggedIn;
    decltype(RequestBuilder::friendListUpdatedSinceFeeds) mPreviousFriendListUpdated;
};

} // namespace zelk
