/*
 * Ties the social service to the core SDK by building it and placing callbacks in the SDK's
 * request builder and reply handler, through which requests read the sign-in state and replies set
 * the server switches. The callbacks found there are kept and put back on destruction. The service
 * gets its cache from a factory here, and that cache shares the stack's switches and clock.
 */
#include "zelksocial/SocialStack.h"

#include <string>

#include "zelkcore/CoreSdk.h"

namespace zelk {

SocialStack::SocialStack(CoreSdk& sdk, SocialStackSetup setup)
    : mSdk(sdk), mNow(std::move(setup.now)), mCacheClasses(std::move(setup.cacheClasses))
{
    // This and the callbacks below capture the stack itself, so it must stay at one address while
    // they are installed.
    setup.links.makeCache = [this] { return makeCache(); };
    mpService = std::make_unique<SocialService>(sdk, std::move(setup.links), std::move(setup.addresses));
    mpReplies = std::make_unique<ContentReplies>(sdk, *mpService);

    ReplyHandler& replies = sdk.replies();
    // Saved before install(), so that the destructor puts back what was there before the content
    // replies came in.
    mPreviousOtherState = replies.otherState;
    mpReplies->install();
    mPreviousUpdateSwitches = replies.updateSwitches;
    // The reply carries no dates: each switch is stamped with the time the reply arrived.
    replies.updateSwitches = [this](bool login, bool autoLogin, bool ui, bool logo) {
        // Taken once, so the four switches of one reply carry the same time and none looks newer
        // than another.
        const fnd::Date stamp = now();
        mSwitches.updateIfNewer(ServerSwitch::LoginDisabled, login, stamp);
        mSwitches.updateIfNewer(ServerSwitch::AutoLoginDisabled, autoLogin, stamp);
        mSwitches.updateIfNewer(ServerSwitch::UiDisabled, ui, stamp);
        mSwitches.updateIfNewer(ServerSwitch::LogoDisabled, logo, stamp);
    };

    RequestBuilder& requests = sdk.requests();
    mPreviousAuthToken = requests.socialAuthToken;
    mPreviousOwnQuorvexId = requests.socialOwnQuorvexId;
    mPreviousLoggedIn = requests.socialLoggedIn;
    mPreviousFriendListUpdated = requests.friendListUpdatedSinceFeeds;
    // The in-app message request says whether a player is signed in, so that the services leave
    // out the messages meant for players who are not.
    requests.socialLoggedIn = [this] { return mpService->isLoggedIn(); };
    requests.socialAuthToken = [this] { return mpService->authToken(); };
    requests.socialOwnQuorvexId = [this]() -> std::optional<std::string> {
        const uint64_t id = mpService->ownQuorvexId();
        // Zero stands for no id and is sent as none; an id of 42 becomes the text "42".
        return id == 0 ? std::nullopt : std::optional<std::string>(std::to_string(id));
    };
    // Without a cache nothing says the list is unchanged, so the feed asks with the owners.
    requests.friendListUpdatedSinceFeeds = [this] {
        const SocialCache* held = cache();
        return !held || held->isFriendListUpdatedSinceLastNewsFeedUpdate();
    };
}

// The callbacks are put back before the service goes, as they dereference it. Stacks on the same
// SDK must be destroyed in the reverse order of their building, since each restores what it found.
SocialStack::~SocialStack()
{
    RequestBuilder& requests = mSdk.requests();
    requests.socialAuthToken = mPreviousAuthToken;
    requests.socialOwnQuorvexId = mPreviousOwnQuorvexId;
    requests.socialLoggedIn = mPreviousLoggedIn;
    requests.friendListUpdatedSinceFeeds = mPreviousFriendListUpdated;
    ReplyHandler& replies = mSdk.replies();
    replies.updateSwitches = mPreviousUpdateSwitches;
    replies.otherState = mPreviousOtherState;
    mpService.reset();
}

std::unique_ptr<SocialCacheLink> SocialStack::makeCache()
{
    SocialCacheSetup setup;
    setup.preferences = &mSdk.preferences();
    // A pointer to the stack's own member, so the cache must not outlive the stack.
    setup.switches = &mSwitches;
    // Without a clock of its own the stack leaves the setup's default in place.
    if (mNow)
        setup.now = mNow;
    setup.registerClasses = mCacheClasses;
    setup.ownHaldrimId = [this]() -> std::optional<std::string> {
        return mSdk.started() ? mSdk.userInfo().m_VYUID : std::nullopt;
    };
    // The service is looked up at the time of the call, so this must not run before the
    // constructor has filled mpService.
    setup.currentUser = [this] { return mpService->getCurrentUser(); };
    setup.language = [this] { return mSdk.getLanguage(); };
    return std::make_unique<SocialCache>(std::move(setup));
}

} // namespace zelk
