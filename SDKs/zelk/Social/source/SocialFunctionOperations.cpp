// The game-facing functions that start the chained operations of friends and invitations,
// profiles and avatars, the account and social content.

#include "StartOperation.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/AccountRequests.h"
#include "zelksocial/ContentOperations.h"
#include "zelksocial/FriendRequests.h"
#include "zelksocial/ProfileRequests.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

constexpr const char* K_CHALLENGE_CATEGORY = "pelmar_challenge";

} // namespace

// Friends and invitations.

int SocialFunctions::acceptInvite(const std::string& friendQuorvexId, const PushTemplate& push)
{
    return startOperation<CRAcceptInvite>(mSdk.engine(), newRequestId(), 199, 200, *this, friendQuorvexId,
                                          push);
}

int SocialFunctions::inviteFriend(const std::string& friendQuorvexId, int friendSource,
                                  const PushTemplate& push)
{
    return startOperation<CRInviteFriend>(mSdk.engine(), newRequestId(), 100, 101, *this, friendQuorvexId,
                                          friendSource, push);
}

int SocialFunctions::deleteFriend(const std::string& friendQuorvexId)
{
    mService.start();
    return startOperation<CRDeleteFriend>(mSdk.engine(), newRequestId(), 203, 204, *this, friendQuorvexId);
}

int SocialFunctions::getFriendList(bool forceRefresh)
{
    mService.start();
    return startOperation<CRGetFriendList>(mSdk.engine(), newRequestId(), 103, 102, *this, forceRefresh);
}

int SocialFunctions::getPendingSentInvites()
{
    return startOperation<CRGetInvites>(mSdk.engine(), newRequestId(), 169, 170, *this, true);
}

int SocialFunctions::getPendingReceivedInvites()
{
    return startOperation<CRGetInvites>(mSdk.engine(), newRequestId(), 171, 172, *this, false);
}

bool SocialFunctions::completeInviteUsers(int requestId, int successEvent, int errorEvent,
                                          const fnd::Array& invites)
{
    auto operation = std::make_shared<CRInviteGetUserInfo>(*this, invites);
    operation->initOriginalRequestId(requestId, successEvent, errorEvent);
    // The id belongs to the list request that waits for this operation's event.
    operation->removeRequestIdOnFinish(false);
    mSdk.engine().chainedRequests().addChainedRequest(std::move(operation));
    return true;
}

int SocialFunctions::sendPushNotification(const std::string& haldrimId, const PushTemplate& push)
{
    return mLinks.sendPushNotification ? mLinks.sendPushNotification(haldrimId, push) : -1;
}

// Profiles, privacy and avatars.

int SocialFunctions::getUserInfo(const std::vector<std::string>& quorvexIds,
                                 const std::optional<std::vector<std::string>>& haldrimIds)
{
    mService.start();
    return startOperation<CRGetUserInfos>(mSdk.engine(), newRequestId(), 166, 165, *this, quorvexIds,
                                          haldrimIds);
}

int SocialFunctions::getAvatarsByUserIds(const std::vector<std::string>& quorvexIds)
{
    mService.start();
    return startOperation<CRGetAvatarsByUserIds>(mSdk.engine(), newRequestId(), 108, 109, *this, quorvexIds);
}

int SocialFunctions::getDefaultAvatarGallery()
{
    mService.start();
    return startOperation<CRGetDefaultAvatarGallery>(
        mSdk.engine(), newRequestId(), K_EVENT_DEFAULT_AVATAR_GALLERY, K_EVENT_DEFAULT_AVATAR_GALLERY_FAILED,
        *this, std::string(CRGetDefaultAvatarGallery::K_DEFAULT_GALLERY));
}

int SocialFunctions::setUserAvatar(int avatarId)
{
    mService.start();
    return startOperation<CRSetUserAvatar>(mSdk.engine(), newRequestId(), 237, 238, *this, avatarId);
}

int SocialFunctions::checkProfileVisibility(const std::string& quorvexId)
{
    return startOperation<CRCheckProfileVisibility>(mSdk.engine(), newRequestId(), 255, 256, *this,
                                                    quorvexId);
}

int SocialFunctions::getProfilePrivacy()
{
    return startOperation<CRGetProfilePrivacy>(mSdk.engine(), newRequestId(), 179, 180, *this);
}

int SocialFunctions::getUserProfile(const std::string& quorvexId)
{
    return startOperation<CRGetUserProfile>(mSdk.engine(), newRequestId(), 241, 242, *this, quorvexId);
}

int SocialFunctions::reportUser(const std::string& quorvexId, int customerServiceIssue,
                                const std::string& message)
{
    return startOperation<CRReportUser>(mSdk.engine(), newRequestId(), 239, 240, *this, quorvexId,
                                        customerServiceIssue, message);
}

int SocialFunctions::reportUserPrivate(const std::string& quorvexId, int, const std::string& message,
                                       const std::string& country)
{
    // The module is not started for a report.
    return mService.forGame(mService.reportUser(quorvexId, message, country), 240);
}

int SocialFunctions::getFrontEndGalleries(const std::string& locale)
{
    return moduleRequest(222, [&] { return mService.getFrontEndGalleries(locale); });
}

// The account.

int SocialFunctions::registerWexlaUser(const std::string& userName, const std::string& email,
                                       const std::string& password, const std::string& birthDate,
                                       const std::string& tosVersion, const std::string& status,
                                       bool globalOptIn, bool thirdPartyOptIn)
{
    mService.start();
    CRRegisterWexlaUser::Inputs inputs{userName,   email,  password,    birthDate,      languageCode(),
                                       tosVersion, status, globalOptIn, thirdPartyOptIn};
    return startOperation<CRRegisterWexlaUser>(mSdk.engine(), newRequestId(), 248, 247, *this,
                                               std::move(inputs));
}

int SocialFunctions::changePassword(const std::string& newPassword)
{
    return startOperation<CRChangePassword>(mSdk.engine(), newRequestId(), 196, 195, *this, newPassword);
}

// Social content.

int SocialFunctions::setOwnedGame()
{
    return startOperation<CRSetOwnedGame>(mSdk.engine(), newRequestId(), K_EVENT_OWNED_GAME_SET,
                                          K_EVENT_OWNED_GAME_FAILED, *this);
}

int SocialFunctions::getGameInfo(const fnd::Array& sellIds)
{
    return startOperation<CRGetGameInfo>(mSdk.engine(), newRequestId(), 177, 178, *this, sellIds);
}

int SocialFunctions::getGamesOwned(const std::vector<std::string>& haldrimIds)
{
    return startOperation<CRGetGamesOwned>(mSdk.engine(), newRequestId(), 175, 176, *this, haldrimIds);
}

int SocialFunctions::getUserFeeds(const std::optional<std::string>& haldrimIds,
                                  const std::optional<std::string>& categories, bool includeGlobal,
                                  int pageNum, int pageSize, const std::optional<fnd::Date>& lastUpdateTime)
{
    CRGetUserFeeds::Query query{haldrimIds, categories, includeGlobal, pageNum, pageSize, lastUpdateTime};
    return startOperation<CRGetUserFeeds>(mSdk.engine(), newRequestId(), 42, 43, *this, std::move(query));
}

int SocialFunctions::getChallenges(const std::optional<std::string>& haldrimIds, bool includeGlobal,
                                   int pageNum, int pageSize, const std::optional<fnd::Date>& lastUpdateTime)
{
    CRGetUserFeeds::Query query{
        haldrimIds, std::string(K_CHALLENGE_CATEGORY), includeGlobal, pageNum, pageSize, lastUpdateTime};
    return startOperation<CRGetUserFeeds>(mSdk.engine(), newRequestId(), 155, 156, *this, std::move(query));
}

int SocialFunctions::postStory(const std::optional<std::string>& ownerId,
                               const std::optional<std::string>& category,
                               const std::optional<std::string>& templateLabel,
                               const fnd::Dictionary& overrideValues,
                               const std::optional<std::string>& actionLink,
                               const std::optional<std::string>& metadata,
                               const std::optional<std::string>& imageUrl)
{
    CRPostStory::Story story{ownerId,    category, templateLabel, overrideValues,
                             actionLink, metadata, imageUrl};
    return startOperation<CRPostStory>(mSdk.engine(), newRequestId(), 45, 46, *this, std::move(story));
}

int SocialFunctions::deleteStory(const std::string& newsFeedId)
{
    return startOperation<CRDeleteStory>(mSdk.engine(), newRequestId(), 47, 48, *this, newsFeedId);
}

int SocialFunctions::getPelmarDisabledMessage()
{
    return startOperation<CRGetPelmarDisabledMessage>(mSdk.engine(), newRequestId(), 291, 292, *this);
}

} // namespace zelk
