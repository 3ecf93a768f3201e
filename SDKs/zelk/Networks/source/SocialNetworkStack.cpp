/*
 * Joins the social service, the id replies and the push code by putting lambdas into the link
 * tables those objects expose. Construction builds the Social_Info hub, attach saves the present
 * links and installs its own, and the destructor puts the saved ones back. The lambdas capture
 * this object, so the service, the replies and the functions have to outlive it. Requests that
 * wait for the friend list are parked in a manager made on first use.
 */
#include "zelknetworks/SocialNetworkStack.h"

#include "zelkcore/CoreSdk.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "FriendDiscovery.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialCache.h"

namespace zelk {

// The hub may resume a Facebook session inside its own constructor, which is before attach has
// given it the functions.
SocialNetworkStack::SocialNetworkStack(CoreSdk& sdk, SocialService& service, SocialIdReplies& idReplies,
                                       SocialInfoSetup setup)
    : mSdk(sdk), mService(service), mIdReplies(idReplies), mHub(sdk, service, idReplies, std::move(setup))
{
}

SocialNetworkStack::~SocialNetworkStack()
{
    // Without attach no link was replaced, so there is nothing to put back.
    if (!mpFunctions)
        return;
    SocialLinks& links = mService.links();
    // The service's links are restored one by one, matching the six that attach replaces; links
    // that attach leaves alone keep whatever value they have by now.
    links.parkDependent = mPreviousServiceLinks.parkDependent;
    links.friendListUpdated = mPreviousServiceLinks.friendListUpdated;
    links.friendListUpdateError = mPreviousServiceLinks.friendListUpdateError;
    links.destroyDependentRequests = mPreviousServiceLinks.destroyDependentRequests;
    links.usersByFacebookId = mPreviousServiceLinks.usersByFacebookId;
    links.socialCurrentUserBriselId = mPreviousServiceLinks.socialCurrentUserBriselId;
    mIdReplies.links = mPreviousIdLinks;
    mpFunctions->links().registerDeviceToken = mPreviousRegisterDeviceToken;
    mpFunctions->links().sendPushNotification = mPreviousSendPushNotification;
    mpFunctions->links().sendChallenge = mPreviousSendChallenge;
    mHub.setFunctions(nullptr);
}

FriendListDependentRequestMgr& SocialNetworkStack::dependentsInstance()
{
    if (!mpDependents) {
        mpDependents = std::make_unique<FriendListDependentRequestMgr>();
        // Events of parked requests are handed back to the service, which keeps it the one place
        // they pass through.
        mpDependents->setEventHandler([this](int event, int requestId, const fnd::Value& data, bool delayed) {
            mService.handleEvent(event, requestId, data, delayed);
        });
    }
    return *mpDependents;
}

// Call this once for each stack: the links found here are saved as the previous ones, and a second
// call would save the stack's own lambdas in their place.
void SocialNetworkStack::attach(SocialFunctions& functions)
{
    mpFunctions = &functions;
    mHub.setFunctions(&functions);
    // Made before the links are set, since the push lambdas below dereference it unchecked.
    mpPush = std::make_unique<PushNotifications>(functions);

    SocialLinks& links = mService.links();
    // The copy has to come before the first assignment, or the destructor would restore the new
    // lambdas.
    mPreviousServiceLinks = links;
    links.parkDependent = [this](int successEvent, int errorEvent, int requestId, const fnd::Value& data) {
        dependentsInstance().addDependentRequestWithEventId(successEvent, errorEvent, requestId, data);
        return true;
    };
    links.friendListUpdated = [this] {
        // A list update does not create the manager: with none made, no request is parked.
        if (mpDependents)
            mpDependents->friendListUpdated();
    };
    links.friendListUpdateError = [this] {
        if (mpDependents)
            mpDependents->friendListUpdateError();
    };
    // Dropping the manager drops its parked requests; the next parked one makes a new manager.
    links.destroyDependentRequests = [this] { mpDependents.reset(); };
    links.usersByFacebookId = [this](int requestId, const std::vector<std::shared_ptr<SocialUser>>& users) {
        auto operation = std::make_shared<CRGetRegisteredUsersByFacebookId>(*mpFunctions, users);
        operation->initOriginalRequestId(requestId, K_EVENT_USERS_BY_FACEBOOK_IDS,
                                         K_EVENT_USERS_BY_FACEBOOK_IDS_FAILED);
        mSdk.engine().chainedRequests().addChainedRequest(std::move(operation));
        return true;
    };
    links.socialCurrentUserBriselId = [this] { return mHub.getSocialCurrentUserBriselId(); };

    mPreviousIdLinks = mIdReplies.links;
    mIdReplies.links.updateIdMap = [this](const fnd::Array& pairs) {
        // A cache that is absent or of another type makes the cast null, and the pairs are then
        // ignored.
        if (auto* cache = dynamic_cast<SocialCache*>(mService.cache()))
            cache->updateHaldrimIdBriselIdMapWithArray(pairs);
    };
    mIdReplies.links.startLeaderboardUsers = [this](int requestId,
                                                    const std::vector<std::string>& haldrimIds) {
        auto operation =
            std::make_shared<CRPostUserListStatsGetUserInfo>(*mpFunctions, mHub, std::nullopt, haldrimIds);
        // The success event is -1 because K_EVENT_FRIENDS_LEADERBOARD is sent by
        // Social_Info::didReceiveUserInfo, on the hub this operation is given.
        operation->initOriginalRequestId(requestId, -1, K_EVENT_FRIENDS_LEADERBOARD_FAILED);
        operation->removeRequestIdOnFinish(false);
        mSdk.engine().chainedRequests().addChainedRequest(std::move(operation));
    };

    mPreviousRegisterDeviceToken = functions.links().registerDeviceToken;
    functions.links().registerDeviceToken = [this](const fnd::Bytes& token,
                                                   const std::optional<std::string>& previousId) {
        return mpPush->registerDeviceTokenPrivate(token, previousId);
    };
    mPreviousSendPushNotification = functions.links().sendPushNotification;
    functions.links().sendPushNotification = [this](const std::string& haldrimId, const PushTemplate& push) {
        // A template without a label is still sent, with an empty template code.
        return mpPush->sendPushNotification(haldrimId, push.label.value_or(""), push.overrideValues,
                                            push.customParams);
    };
    mPreviousSendChallenge = functions.links().sendChallenge;
    functions.links().sendChallenge = [this](const std::string& targetUserId) {
        // No template code is passed, so a challenge started through this link posts its story and
        // sends no push.
        return mpPush->sendChallenge(targetUserId, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    };
}

// Needs attach to have run, since the functions pointer is dereferenced unchecked. The returned id
// is the one both result events carry.
int SocialNetworkStack::isAppUser(const std::vector<std::string>& haldrimIds)
{
    mSdk.checkController();
    const int requestId = mSdk.engine().controller().getNextRequestId();
    auto operation = std::make_shared<CRIsAppUser>(*mpFunctions, haldrimIds);
    operation->initOriginalRequestId(requestId, K_EVENT_IS_APP_USER, K_EVENT_IS_APP_USER_FAILED);
    mSdk.engine().chainedRequests().addChainedRequest(std::move(operation));
    return requestId;
}

} // namespace zelk
