// The game-facing functions that start the chained operations of friends and invitations,
// profiles and avatars, the account and social content.

#include <algorithm>

#include "StartOperation.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/CoreController.h"
#include "AccountRequests.h"
#include "zelksocial/ContentOperations.h"
#include "FriendRequests.h"
#include "zelksocial/IdentityRecords.h"
#include "ProfileRequests.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialService.h"

namespace zelk {

// Friends and invitations.

int SocialFunctions::acceptInvite(const std::string& friendQuorvexId, const PushTemplate& push)
{
    return startOperation<CRAcceptInvite>(mSdk.engine(), newRequestId(), K_EVENT_INVITATION_CONFIRMED,
                                          K_EVENT_INVITATION_CONFIRM_FAILED, *this, friendQuorvexId, push);
}

int SocialFunctions::inviteFriend(const std::string& friendQuorvexId, int friendSource,
                                  const PushTemplate& push)
{
    return startOperation<CRInviteFriend>(mSdk.engine(), newRequestId(), K_EVENT_FRIEND_INVITED,
                                          K_EVENT_FRIEND_INVITE_FAILED, *this, friendQuorvexId, friendSource,
                                          push);
}

int SocialFunctions::deleteFriend(const std::string& friendQuorvexId)
{
    mService.start();
    return startOperation<CRDeleteFriend>(mSdk.engine(), newRequestId(), K_EVENT_FRIEND_DELETED,
                                          K_EVENT_FRIEND_DELETE_FAILED, *this, friendQuorvexId);
}

int SocialFunctions::getFriendList(bool forceRefresh)
{
    mService.start();
    return startOperation<CRGetFriendList>(mSdk.engine(), newRequestId(), K_EVENT_BRISEL_FRIENDS,
                                           K_EVENT_BRISEL_FRIENDS_FAILED, *this, forceRefresh);
}

int SocialFunctions::getPendingSentInvites()
{
    return startOperation<CRGetInvites>(mSdk.engine(), newRequestId(), K_EVENT_PENDING_FRIENDS,
                                        K_EVENT_PENDING_FRIENDS_FAILED, *this, true);
}

int SocialFunctions::getPendingReceivedInvites()
{
    return startOperation<CRGetInvites>(mSdk.engine(), newRequestId(), K_EVENT_RECEIVED_INVITATIONS,
                                        K_EVENT_RECEIVED_INVITATIONS_FAILED, *this, false);
}

bool SocialFunctions::completeInviteUsers(int requestId, int successEvent, int errorEvent,
                                          const fnd::Array& invites)
{
    auto operation = makeOperation<CRInviteGetUserInfo>(*this, invites);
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
    return startOperation<CRGetUserInfos>(mSdk.engine(), newRequestId(), K_EVENT_USER_INFO,
                                          K_EVENT_USER_INFO_FAILED, *this, quorvexIds, haldrimIds);
}

int SocialFunctions::getUserInfoWithHaldrimIdList(std::string_view ids)
{
    std::vector<std::string>& list = *mHaldrimIdList;
    list.clear();
    size_t start = 0;
    while (start <= ids.size()) {
        const size_t end = std::min(ids.find(',', start), ids.size());
        list.emplace_back(ids.substr(start, end - start));
        start = end + 1;
    }
    return getUserInfo({}, mHaldrimIdList);
}

int SocialFunctions::getAvatarsByUserIds(const std::vector<std::string>& quorvexIds)
{
    mService.start();
    return startOperation<CRGetAvatarsByUserIds>(mSdk.engine(), newRequestId(), K_EVENT_USER_AVATARS,
                                                 K_EVENT_USER_AVATARS_FAILED, *this, quorvexIds);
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
    return startOperation<CRSetUserAvatar>(mSdk.engine(), newRequestId(), K_EVENT_AVATAR_SET,
                                           K_EVENT_AVATAR_SET_FAILED, *this, avatarId);
}

int SocialFunctions::checkProfileVisibility(const std::string& quorvexId)
{
    return startOperation<CRCheckProfileVisibility>(mSdk.engine(), newRequestId(), K_EVENT_FRIEND_VISIBILITY,
                                                    K_EVENT_FRIEND_VISIBILITY_FAILED, *this, quorvexId);
}

int SocialFunctions::getProfilePrivacy()
{
    return startOperation<CRGetProfilePrivacy>(mSdk.engine(), newRequestId(), K_EVENT_OWN_VISIBILITY,
                                               K_EVENT_OWN_VISIBILITY_FAILED, *this);
}

int SocialFunctions::getUserProfile(const std::string& quorvexId)
{
    return startOperation<CRGetUserProfile>(mSdk.engine(), newRequestId(), K_EVENT_USER_PROFILE,
                                            K_EVENT_USER_PROFILE_FAILED, *this, quorvexId);
}

namespace {

// The fields of a profile change that the profile carries.
fnd::Dictionary profileChangeFields(const IdentityUserProfile& profile)
{
    fnd::Dictionary fields;
    if (profile.first_name)
        fields.set("firstName", *profile.first_name);
    if (profile.last_name)
        fields.set("lastName", *profile.last_name);
    if (profile.mobileNumber)
        fields.set("mobileNumber", *profile.mobileNumber);
    if (profile.gender == IdentityUserProfile::K_GENDER_MALE)
        fields.set("gender", "male");
    else if (profile.gender == IdentityUserProfile::K_GENDER_FEMALE)
        fields.set("gender", "female");
    if (profile.useRealnameAsDisplayname == IdentityUserProfile::K_REALNAME_ON)
        fields.set("displayNameSwitch", "1");
    else if (profile.useRealnameAsDisplayname == IdentityUserProfile::K_REALNAME_OFF)
        fields.set("displayNameSwitch", "0");
    return fields;
}

} // namespace

int SocialFunctions::changeUserProfile(const IdentityUserProfile& profile)
{
    const int requestId = mSdk.requests().changeUserProfilePrivate(profileChangeFields(profile));
    SocialCache* held = cache();
    const std::optional<std::string> uid = mSdk.userInfo().m_VYUID;
    if (!held || !uid)
        return requestId;
    const std::vector<std::shared_ptr<SocialUser>> users = held->getBasicUserInfoWithHaldrimIds({*uid});
    if (users.empty() || !users.front())
        return requestId;
    const std::shared_ptr<SocialUser>& user = users.front();
    held->clearUserProfileCacheWithQuorvexId(user->quorvexId.value_or(""));
    const std::string fullName = profile.first_name.value_or(user->first_name.value_or("")) + " " +
                                 profile.last_name.value_or(user->last_name.value_or(""));
    if (profile.useRealnameAsDisplayname == IdentityUserProfile::K_REALNAME_NOT_SET && !profile.first_name &&
        !profile.last_name)
        return requestId;
    std::optional<std::string> shown;
    if (profile.useRealnameAsDisplayname == IdentityUserProfile::K_REALNAME_OFF &&
        user->displayname != user->username)
        shown = user->username;
    else if (profile.useRealnameAsDisplayname == IdentityUserProfile::K_REALNAME_ON &&
             user->displayname != fullName)
        shown = fullName;
    else
        return requestId;
    user->displayname = shown;
    held->updateBasicUserInfoWithSocialUsers({fnd::Value(fnd::ObjectRef(user))});
    return requestId;
}

int SocialFunctions::reportUser(const std::string& quorvexId, int customerServiceIssue,
                                const std::string& message)
{
    return startOperation<CRReportUser>(mSdk.engine(), newRequestId(), K_EVENT_USER_REPORTED,
                                        K_EVENT_USER_REPORT_FAILED, *this, quorvexId, customerServiceIssue,
                                        message);
}

int SocialFunctions::reportUserPrivate(const std::string& quorvexId, int, const std::string& message,
                                       const std::string& country)
{
    // The module is not started for a report.
    return mService.forGame(mService.reportUser(quorvexId, message, country), 240);
}

int SocialFunctions::getFrontEndGalleries(const std::string& locale)
{
    return moduleRequest(K_EVENT_AVATAR_GALLERIES_FAILED,
                         [&] { return mService.getFrontEndGalleries(locale); });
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
    return startOperation<CRRegisterWexlaUser>(mSdk.engine(), newRequestId(), K_EVENT_USER_REGISTERED,
                                               K_EVENT_USER_REGISTRATION_FAILED, *this, std::move(inputs));
}

int SocialFunctions::changePassword(const std::string& newPassword)
{
    return startOperation<CRChangePassword>(mSdk.engine(), newRequestId(), K_EVENT_PASSWORD_CHANGED,
                                            K_EVENT_PASSWORD_CHANGE_FAILED, *this, newPassword);
}

// Social content.

int SocialFunctions::setOwnedGame()
{
    return startOperation<CRSetOwnedGame>(mSdk.engine(), newRequestId(), K_EVENT_OWNED_GAME_SET,
                                          K_EVENT_OWNED_GAME_FAILED, *this);
}

int SocialFunctions::getGameInfo(const fnd::Array& sellIds)
{
    return startOperation<CRGetGameInfo>(mSdk.engine(), newRequestId(), K_EVENT_GAME_INFO,
                                         K_EVENT_GAME_INFO_FAILED, *this, sellIds);
}

int SocialFunctions::getGamesOwned(const std::vector<std::string>& haldrimIds)
{
    return startOperation<CRGetGamesOwned>(mSdk.engine(), newRequestId(), K_EVENT_GAMES_OWNED,
                                           K_EVENT_GAMES_OWNED_FAILED, *this, haldrimIds);
}

int SocialFunctions::getUserFeeds(const std::optional<std::string>& haldrimIds,
                                  const std::optional<std::string>& categories, bool includeGlobal,
                                  int pageNum, int pageSize, const std::optional<fnd::Date>& lastUpdateTime)
{
    CRGetUserFeeds::Query query{haldrimIds, categories, includeGlobal, pageNum, pageSize, lastUpdateTime};
    return startOperation<CRGetUserFeeds>(mSdk.engine(), newRequestId(), K_EVENT_NEWS_FEED,
                                          K_EVENT_NEWS_FEED_FAILED, *this, std::move(query));
}

int SocialFunctions::getChallenges(const std::optional<std::string>& haldrimIds, bool includeGlobal,
                                   int pageNum, int pageSize, const std::optional<fnd::Date>& lastUpdateTime)
{
    CRGetUserFeeds::Query query{haldrimIds, std::nullopt, includeGlobal, pageNum, pageSize, lastUpdateTime};
    query.challenges = true;
    return startOperation<CRGetUserFeeds>(mSdk.engine(), newRequestId(), K_EVENT_CHALLENGE_FEED,
                                          K_EVENT_CHALLENGE_FEED_FAILED, *this, std::move(query));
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
    return startOperation<CRPostStory>(mSdk.engine(), newRequestId(), K_EVENT_STORY_POSTED,
                                       K_EVENT_STORY_POST_FAILED, *this, std::move(story));
}

int SocialFunctions::deleteStory(const std::string& newsFeedId)
{
    return startOperation<CRDeleteStory>(mSdk.engine(), newRequestId(), K_EVENT_STORY_DELETED,
                                         K_EVENT_STORY_DELETE_FAILED, *this, newsFeedId);
}

int SocialFunctions::getPelmarDisabledMessage()
{
    return startOperation<CRGetPelmarDisabledMessage>(mSdk.engine(), newRequestId(), K_EVENT_DISABLED_MESSAGE,
                                                      K_EVENT_DISABLED_MESSAGE_FAILED, *this);
}

} // namespace zelk
