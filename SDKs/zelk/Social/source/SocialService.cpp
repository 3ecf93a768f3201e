#include "zelksocial/SocialService.h"

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialFunctions.h"

namespace zelk {

namespace {

constexpr int K_TELEMETRY_NEWS_FEEDS_SEEN = 80049;
constexpr int K_TELEMETRY_FRIEND_COUNT = 80040;
constexpr int K_TELEMETRY_KEY_COUNT = 8;

} // namespace

fnd::Value autoFormatWexlaErrorResults(const fnd::Value& data)
{
    const fnd::Dictionary* d = data.asDictionary();
    if (!d || d->contains("errorCode"))
        return data;
    const fnd::Value* error = d->find("error");
    const std::string code =
        error && !error->isNull() ? fnd::stringValue(*error) : fnd::stringValue((*d)["resultCode"]);
    const fnd::Value& message = (*d)["message"];
    return fnd::Value(
        createStandardErrorDictionary("", "", code, message.isNull() ? "" : fnd::stringValue(message), ""));
}

SocialService::SocialService(CoreSdk& sdk, SocialLinks links, SocialServerAddresses addresses)
    : mSdk(sdk), mLinks(std::move(links)), mAddresses(std::move(addresses))
{
}

SocialService::~SocialService()
{
    stopRenewAuthTokenTimer();
    if (mpModule)
        mSdk.engine().removeModule(mpModule.get());
}

void SocialService::start()
{
    if (mbStarted)
        return;
    mSdk.checkController();
    miQuorvexId = 0;
    mHaldrimId.reset();
    const fnd::Value& environment = mSdk.setup().bundle->objectForInfoDictionaryKey("ServerEnvironment");
    mpModule = std::make_unique<SocialModule>(
        mSdk, environment.isNull() ? std::string() : fnd::stringValue(environment), mAddresses);
    mpModule->setEventHandler([this](int event, int requestId, const fnd::Value& data, bool delayed) {
        handleEvent(event, requestId, data, delayed);
    });
    mSdk.engine().addModule(mpModule.get());
    mpCache = mLinks.makeCache ? mLinks.makeCache() : nullptr;
    if (mpCache) {
        if (!mpCache->load())
            mpCache->save();
        mpCache->clearSessionCache();
    }
    mbStarted = true;
    if (mLinks.resetIsLoggingIn)
        mLinks.resetIsLoggingIn();
}

void SocialService::logNewsFeedCount()
{
    const int count = mpCache ? mpCache->getNewsFeedsCountNewerThanLoginTime() : 0;
    mSdk.telemetry().logVyServer(K_TELEMETRY_NEWS_FEEDS_SEEN, K_TELEMETRY_KEY_COUNT, std::to_string(count), 0,
                                 std::nullopt, fnd::Date::now());
}

void SocialService::logFriendCount(size_t count)
{
    mSdk.telemetry().logVyServer(K_TELEMETRY_FRIEND_COUNT, K_TELEMETRY_KEY_COUNT, std::to_string(count), 0,
                                 std::nullopt, fnd::Date::now());
}

void SocialService::stop()
{
    if (!mbStarted)
        return;
    if (mLinks.destroyDependentRequests)
        mLinks.destroyDependentRequests();
    logNewsFeedCount();
    if (mpCache)
        mpCache->save();
    mpCache.reset();
    mAuthToken.reset();
    mSdk.engine().removeModule(mpModule.get());
    mpModule.reset();
    miQuorvexId = 0;
    mHaldrimId.reset();
    mbStarted = false;
}

void SocialService::setAuthToken(const std::optional<std::string>& token)
{
    mAuthTokenDate = fnd::Date::now();
    mAuthToken = token;
}

void SocialService::setUserIds(uint64_t quorvexId, std::optional<std::string> haldrimId)
{
    miQuorvexId = quorvexId;
    mHaldrimId = std::move(haldrimId);
}

std::string SocialService::ownHaldrimId() const
{
    return mSdk.started() ? mSdk.userInfo().m_VYUID.value_or("") : std::string();
}

void SocialService::resetRenewAuthTokenTimer(double seconds)
{
    stopRenewAuthTokenTimer();
    mpRenewTimer = mSdk.engine().runLoop().scheduleTimer(seconds, false, [this] { renewTimerExpired(); });
}

void SocialService::stopRenewAuthTokenTimer()
{
    if (mpRenewTimer)
        mpRenewTimer->invalidate();
    mpRenewTimer.reset();
}

void SocialService::renewTimerExpired()
{
    mpRenewTimer.reset();
    const std::optional<std::string> encrypted = mpCache ? mpCache->encryptedToken() : std::nullopt;
    const bool loggingIn = mLinks.isLoggingIn && mLinks.isLoggingIn();
    // Otherwise the timer stays unarmed: the next sign-in arms it again.
    if (signedIn() && encrypted && !encrypted->empty() && !loggingIn && mLinks.renewAuthToken)
        mLinks.renewAuthToken(ownHaldrimId(), *encrypted);
}

std::shared_ptr<SocialUser> SocialService::getCurrentUser()
{
    std::shared_ptr<SocialUser> user;
    const std::string haldrimId = ownHaldrimId();
    if (!haldrimId.empty() && mpCache)
        user = mpCache->getFullSocialUser(haldrimId);
    if (!user)
        user = std::make_shared<SocialUser>();
    // A new user's id is the empty text, not none: it takes the own id too, or the requests built
    // from the current user would name no user.
    if (!user->quorvexId || user->quorvexId->empty())
        user->quorvexId = ownIdText();
    if (!user->vymobileUserId && mSdk.started())
        user->vymobileUserId = mSdk.userInfo().m_VYUID;
    if (!user->briselUserId && mLinks.socialCurrentUserBriselId)
        user->briselUserId = mLinks.socialCurrentUserBriselId();
    user->is_app_user = K_FLAG_YES;
    return user;
}

int SocialService::logOut()
{
    if (!mbStarted || !signedIn())
        return 0;
    logNewsFeedCount();
    if (mpCache) {
        mpCache->clear();
        mpCache->save();
    }
    mbLoggedIn = false;
    mAuthToken.reset();
    miQuorvexId = 0;
    mHaldrimId.reset();
    stopRenewAuthTokenTimer();
    return 1;
}

int SocialService::forGame(int result, int errorEvent)
{
    if (result >= 0 || errorEvent == 0)
        return result;
    return mSdk.engine().sendImmediateErrorEvent(errorEvent, K_ERROR_NOT_SIGNED_IN);
}

int SocialService::guard() const
{
    if (!mbStarted)
        return K_NOT_STARTED;
    return signedIn() ? 0 : K_NO_USER;
}

int SocialService::getAuthToken(const std::string& uid, const std::optional<std::string>& encryptedToken)
{
    return mbStarted ? mpModule->getAuthToken(uid, encryptedToken) : K_NOT_STARTED;
}

int SocialService::authenticateWexlaUser(const std::string& uid,
                                         const std::optional<std::string>& encryptedToken)
{
    return mbStarted ? mpModule->authenticateWexlaUser(uid, encryptedToken) : K_NOT_STARTED;
}

int SocialService::authenticateWexlaUser(const std::string& uid, const std::optional<std::string>& email,
                                         const std::optional<std::string>& password)
{
    return mbStarted ? mpModule->authenticateWexlaUser(uid, email, password) : K_NOT_STARTED;
}

int SocialService::authenticateQuorvexOnlyUser(const std::optional<std::string>& email,
                                               const std::optional<std::string>& password,
                                               const std::optional<std::string>& userName)
{
    return mbStarted ? mpModule->authenticateQuorvexOnlyUser(ownHaldrimId(), email, password, userName)
                     : K_NOT_STARTED;
}

int SocialService::registerWexlaUser(const SocialModule::Registration& registration)
{
    return mbStarted ? mpModule->registerWexlaUser(registration) : K_NOT_STARTED;
}

int SocialService::getAvailableUsername(const std::string& quorvexUid)
{
    return mbStarted ? mpModule->getAvailableUsername(quorvexUid) : K_NOT_STARTED;
}

int SocialService::changePassword(const char* newPassword)
{
    if (!mbStarted)
        return K_NOT_STARTED;
    // Only the token counts here, not the signed-in flag.
    if (!mAuthToken || mAuthToken->empty())
        return K_NO_USER;
    return mpModule->changePassword(
        ownHaldrimId(), newPassword ? std::optional<std::string>(newPassword) : std::nullopt, token());
}

#define ZELK_SOCIAL_GUARD                                                                                    \
    if (const int refused = guard())                                                                         \
    return refused

int SocialService::setProfilePrivacy(int relation)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->setProfilePrivacy(ownIdText(), relation, token());
}

int SocialService::getProfilePrivacy()
{
    ZELK_SOCIAL_GUARD;
    return mpModule->getProfilePrivacy(ownIdText(), token());
}

int SocialService::checkProfileVisibility(const std::string& friendQuorvexId)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->checkProfileVisibility(ownIdText(), friendQuorvexId, token());
}

int SocialService::reportUser(const std::string& targetQuorvexId, const std::string& message,
                              const std::optional<std::string>& country)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->reportUser(getCurrentUser()->quorvexId.value_or(""), targetQuorvexId, country,
                                mSdk.userInfo().m_LangCode.value_or(""), message, token());
}

int SocialService::changeEmailVisibility(int relation)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->changeEmailVisibility(miQuorvexId, relation, token());
}

int SocialService::changeDiscoverableByEmail(bool discoverable)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->changeDiscoverableByEmail(miQuorvexId, discoverable, token());
}

int SocialService::getEmailOptInStatus()
{
    ZELK_SOCIAL_GUARD;
    return mpModule->getEmailOptInStatus(miQuorvexId);
}

int SocialService::setUserAvatar(int avatarId)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->setUserAvatar(getCurrentUser()->quorvexId.value_or(""), avatarId, token());
}

int SocialService::getAvatarsByUserIds(const std::vector<std::string>& quorvexIds)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->getAvatarsByUserIds(quorvexIds, token());
}

int SocialService::getAvatarsByGalleryId(int galleryId, const std::optional<std::vector<int>>& sizes,
                                         const std::optional<std::string>& status)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->getAvatarsByGalleryId(galleryId, token(), sizes, status);
}

int SocialService::getFrontEndGalleries(const std::string& locale)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->getFrontEndGalleries(locale, token());
}

int SocialService::changeDiscoverableByFacebookStatus(bool discoverable)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->changeDiscoverableByFacebookStatus(miQuorvexId, discoverable, token());
}

int SocialService::getDiscoverableByFacebookStatus()
{
    ZELK_SOCIAL_GUARD;
    return mpModule->getDiscoverableByFacebookStatus(miQuorvexId);
}

int SocialService::blockUser(const std::string& quorvexId)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->blockUser(miQuorvexId, uint64_t(fnd::longLongValue(fnd::Value(quorvexId))), token());
}

int SocialService::unblockUser(const std::string& quorvexId)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->unblockUser(miQuorvexId, uint64_t(fnd::longLongValue(fnd::Value(quorvexId))), token());
}

int SocialService::mapFacebookUser(const std::string& facebookId)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->mapFacebookUser(ownHaldrimId(), facebookId, token());
}

int SocialService::getPendingSentInvites()
{
    ZELK_SOCIAL_GUARD;
    return mpModule->getPendingSentInvites(miQuorvexId, token());
}

int SocialService::getPendingReceivedInvites()
{
    ZELK_SOCIAL_GUARD;
    return mpModule->getPendingReceivedInvites(miQuorvexId, token());
}

int SocialService::acceptInvite(long long inviterId, const char* emailTemplate)
{
    ZELK_SOCIAL_GUARD;
    if (mpCache)
        mpCache->setCurrentInviter(std::to_string(inviterId));
    return mpModule->acceptInvite(miQuorvexId, uint64_t(inviterId), emailTemplate ? emailTemplate : "",
                                  token());
}

int SocialService::declineInvite(long long inviterId)
{
    ZELK_SOCIAL_GUARD;
    if (mpCache)
        mpCache->setCurrentInviter(std::to_string(inviterId));
    return mpModule->declineInvite(miQuorvexId, uint64_t(inviterId), token());
}

int SocialService::inviteFriend(long long friendId, const std::optional<std::string>& comment,
                                const std::optional<std::string>& emailTemplate,
                                const std::optional<std::string>& source)
{
    ZELK_SOCIAL_GUARD;
    if (mpCache)
        mpCache->clearSentInvites();
    return mpModule->inviteFriend(miQuorvexId, uint64_t(friendId), comment, emailTemplate, source, token());
}

int SocialService::deleteFriend(long long friendId)
{
    ZELK_SOCIAL_GUARD;
    return mpModule->deleteFriend(miQuorvexId, uint64_t(friendId), token());
}

#undef ZELK_SOCIAL_GUARD

int SocialService::getFriendIdListPrivate()
{
    start();
    if (signedIn())
        return mpModule->getFriendIdListPrivate(miQuorvexId, token());
    return mSdk.engine().sendImmediateErrorEvent(K_EVENT_FRIEND_IDS_FAILED, K_ERROR_NOT_SIGNED_IN);
}

} // namespace zelk
