/*
 * Adapts the social UI's calls to the SDK, the social control and the social functions held in
 * mSetup. Calls that start a request pass its id through owned, which marks it as the social UI's
 * in the engine's switchboard; registerHandler registers the UI's handler there under the same
 * owner. The other calls read or change state directly and return no request id. The sdk, control
 * and functions pointers are used without a check, so they must be set before the calls that need
 * them.
 */
#include "zelkui/WEXLA_CoreSwitchboard.h"

#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialHub.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

int WEXLA_CoreSwitchboard::owned(int requestId)
{
    // The id exists only once the request has been started, so the mark always follows the start.
    // The id is returned unchanged, which lets the methods below wrap a request call in a single
    // expression. A new request method must do the same, or its id goes unmarked.
    mSetup.sdk->engine().switchboard().setOwnerRequestId(K_OWNER_SOCIAL_UI, requestId);
    return requestId;
}

int WEXLA_CoreSwitchboard::refused(int errorEvent)
{
    // Used where a request cannot be made: an error event is sent in its place and its id is
    // marked like any other, so the caller handles the refusal as it would a failed request.
    return owned(mSetup.sdk->engine().sendImmediateErrorEvent(errorEvent, K_ERROR_REFUSED));
}

void WEXLA_CoreSwitchboard::registerHandler(EventHandler handler)
{
    // Must name the same owner as owned does, since that owner is what links the handler to the
    // marked ids.
    mSetup.sdk->engine().switchboard().registerHandler(std::move(handler), K_OWNER_SOCIAL_UI);
}

void WEXLA_CoreSwitchboard::cancelNetworkRequest(int requestId)
{
    // Works by id alone; the owner mark made in owned is not touched here.
    mSetup.sdk->engine().sbCancelNetworkRequest(requestId);
}

std::optional<std::string> WEXLA_CoreSwitchboard::errorMessage(int requestId)
{
    // The text is copied into the result, so it stays valid after removeErrorMessage. No message
    // gives nullopt, which a caller can tell from an empty text.
    const std::string* message = mSetup.sdk->engine().messages().getMessage(requestId);
    return message ? std::optional<std::string>(*message) : std::nullopt;
}

void WEXLA_CoreSwitchboard::removeErrorMessage(int requestId)
{
    mSetup.sdk->engine().messages().removeMessage(requestId);
}

bool WEXLA_CoreSwitchboard::isLoggedIn()
{
    return mSetup.control->isLoggedIn();
}

bool WEXLA_CoreSwitchboard::isFBLoggedIn()
{
    // Read from the hub behind the social functions, apart from the account state that isLoggedIn
    // asks of the control.
    return mSetup.functions->hub().isSocialNetworkConnected();
}

std::shared_ptr<SocialUser> WEXLA_CoreSwitchboard::getCurrentUser()
{
    return mSetup.control->getCurrentUser();
}

std::shared_ptr<SocialUser> WEXLA_CoreSwitchboard::getUserImmediate(const std::string& haldrimId)
{
    // Returns the user itself, not a request id, so there is nothing to mark as owned.
    return mSetup.control->getUserImmediate(haldrimId);
}

std::shared_ptr<SocialUser> WEXLA_CoreSwitchboard::getUserImmediateByQuorvexId(const std::string& quorvexId)
{
    // Differs from getUserImmediate only in the kind of id. Both kinds are plain strings, so the
    // compiler does not notice a mix-up.
    return mSetup.control->getUserImmediateByQuorvexId(quorvexId);
}

fnd::Value WEXLA_CoreSwitchboard::getGameInfoImmediate(int sellId)
{
    return mSetup.control->getGameInfoImmediate(sellId);
}

std::optional<std::string> WEXLA_CoreSwitchboard::getGameName()
{
    return mSetup.sdk->getGameName();
}

std::string WEXLA_CoreSwitchboard::getHardwareVersion()
{
    // Comes from the device record given at the SDK's setup; the device is not asked here.
    return mSetup.sdk->setup().device.model;
}

std::string WEXLA_CoreSwitchboard::getLanguage()
{
    return mSetup.sdk->getLanguage();
}

int WEXLA_CoreSwitchboard::getAppSellId()
{
    return mSetup.control->getAppSellIdImmediate();
}

bool WEXLA_CoreSwitchboard::isAppLaunchableOnDevice(int sellId, int productId)
{
    return mSetup.control->isAppLaunchableOnDevice(sellId, productId);
}

bool WEXLA_CoreSwitchboard::isCurrentApp(int sellId, int productId)
{
    return mSetup.control->isCurrentApp(sellId, productId);
}

int WEXLA_CoreSwitchboard::getWexlaBadgesCount()
{
    // No count is kept in this class: reading and resetting both go to the control.
    return mSetup.control->getPelmarBadgesCount();
}

void WEXLA_CoreSwitchboard::resetWexlaBadgesCount()
{
    mSetup.control->resetPelmarBadgesCount();
}

int WEXLA_CoreSwitchboard::getChallengesBadgeCount()
{
    return mSetup.control->getChallengesBadgeCount();
}

void WEXLA_CoreSwitchboard::setChallengesBadgeCount(int count)
{
    // The count replaces the old one as given, with no range check at this level.
    mSetup.control->setChallengesBadgeCount(count);
}

void WEXLA_CoreSwitchboard::deleteNewsFeedsFromUser(const std::string& haldrimId)
{
    mSetup.control->deleteNewsFeedsFromUser(haldrimId);
}

std::string WEXLA_CoreSwitchboard::storeAddress()
{
    // An address in mSetup takes precedence; the SDK's games site is used only when that one is
    // empty.
    return mSetup.storeAddress.empty() ? mSetup.sdk->setup().gamesSiteAddress : mSetup.storeAddress;
}

void WEXLA_CoreSwitchboard::logVyServer(int eventType, int keyType1, const std::optional<std::string>& value1,
                                        int keyType2, const std::optional<std::string>& value2,
                                        fnd::Date time)
{
    // Absent values go out as empty strings, so the receiver cannot tell the two apart. The time
    // is the caller's; none is taken here.
    mSetup.sdk->telemetry().logVyServer(eventType, keyType1, value1.value_or(""), keyType2,
                                        value2.value_or(""), time);
}

void WEXLA_CoreSwitchboard::printLog(const std::string& line)
{
    mSetup.sdk->log().print(line);
}

bool WEXLA_CoreSwitchboard::isLogging()
{
    // Lets a caller skip building a line while the log is off.
    return mSetup.sdk->log().isEnabled();
}

fnd::Date WEXLA_CoreSwitchboard::now()
{
    const SocialFunctionLinks& links = mSetup.functions->links();
    // The social functions' own clock goes first, so times taken here agree with theirs when one
    // is set; otherwise the system's time is used.
    return links.now ? links.now() : fnd::Date::now();
}

int WEXLA_CoreSwitchboard::getFriendList(bool forceRefresh)
{
    return owned(mSetup.functions->getFriendList(forceRefresh));
}

int WEXLA_CoreSwitchboard::getUserFeeds(const std::optional<std::string>& haldrimIds,
                                        const std::optional<std::string>& categories, bool includeGlobal,
                                        int page, int pageSize, const std::optional<fnd::Date>& since)
{
    // The optional ids, categories and date are handed on as they are, so an absent value stays
    // distinct from an empty one.
    return owned(
        mSetup.functions->getUserFeeds(haldrimIds, categories, includeGlobal, page, pageSize, since));
}

int WEXLA_CoreSwitchboard::getChallenges(const std::optional<std::string>& haldrimIds, bool includeGlobal,
                                         int page, int pageSize, const std::optional<fnd::Date>& since)
{
    return owned(mSetup.functions->getChallenges(haldrimIds, includeGlobal, page, pageSize, since));
}

int WEXLA_CoreSwitchboard::deleteStory(const std::string& storyId)
{
    return owned(mSetup.functions->deleteStory(storyId));
}

int WEXLA_CoreSwitchboard::acceptInvite(const std::string& inviterId, const std::string& pushKey,
                                        const fnd::Dictionary& replacements, const fnd::Dictionary& extras)
{
    // The push key, replacements and extras travel as one PushTemplate, in this order. The last
    // two have the same type, so swapping them would still compile.
    return owned(mSetup.functions->acceptInvite(inviterId, PushTemplate{pushKey, replacements, extras}));
}

int WEXLA_CoreSwitchboard::declineInvite(const std::string& inviterId)
{
    // Unlike accepting, declining takes no push template.
    return owned(mSetup.functions->declineInvite(inviterId));
}

int WEXLA_CoreSwitchboard::inviteFriend(const std::string& quorvexId, int source, const std::string& pushKey,
                                        const fnd::Dictionary& replacements, const fnd::Dictionary& extras)
{
    // Takes the quorvex id of the person invited, and the same template order as acceptInvite.
    return owned(
        mSetup.functions->inviteFriend(quorvexId, source, PushTemplate{pushKey, replacements, extras}));
}

int WEXLA_CoreSwitchboard::deleteFriend(const std::string& quorvexId)
{
    return owned(mSetup.functions->deleteFriend(quorvexId));
}

int WEXLA_CoreSwitchboard::blockUser(const std::string& userId)
{
    return owned(mSetup.functions->blockUser(userId));
}

int WEXLA_CoreSwitchboard::reportUser(const std::string& userId, int reason, const std::string& text)
{
    return owned(mSetup.functions->reportUser(userId, reason, text));
}

int WEXLA_CoreSwitchboard::searchUser(const std::string& text, int page)
{
    return owned(mSetup.functions->searchUser(text, page));
}

int WEXLA_CoreSwitchboard::searchUsersByEmail(const std::vector<std::string>& emails)
{
    // All the addresses go out in one request with one id, whereas searchUser asks for one page at
    // a time.
    return owned(mSetup.functions->searchUsersByEmail(emails));
}

int WEXLA_CoreSwitchboard::isAppUser(const std::vector<std::string>& haldrimIds)
{
    // The function is optional in mSetup. Without it the caller gets an error event of type 107
    // and an id to match it with, instead of a call to an empty function.
    return mSetup.isAppUser ? owned(mSetup.isAppUser(haldrimIds)) : refused(107);
}

int WEXLA_CoreSwitchboard::getAvatarsByUserIds(const std::vector<std::string>& quorvexIds)
{
    // One id covers the whole list of users, so the answer is matched to the list and not to a
    // single user.
    return owned(mSetup.functions->getAvatarsByUserIds(quorvexIds));
}

int WEXLA_CoreSwitchboard::getDefaultAvatarGallery()
{
    return owned(mSetup.functions->getDefaultAvatarGallery());
}

int WEXLA_CoreSwitchboard::setUserAvatar(int avatarId)
{
    return owned(mSetup.functions->setUserAvatar(avatarId));
}

int WEXLA_CoreSwitchboard::getUserProfile(const std::string& quorvexId)
{
    return owned(mSetup.functions->getUserProfile(quorvexId));
}

int WEXLA_CoreSwitchboard::changeUserProfile(const IdentityUserProfile& profile)
{
    return owned(mSetup.functions->changeUserProfile(profile));
}

int WEXLA_CoreSwitchboard::getProfilePrivacy()
{
    return owned(mSetup.functions->getProfilePrivacy());
}

int WEXLA_CoreSwitchboard::setProfilePrivacy(int relation)
{
    // The relation number is passed on unchecked, here and in changeEmailVisibility.
    return owned(mSetup.functions->setProfilePrivacy(relation));
}

int WEXLA_CoreSwitchboard::changeEmailVisibility(int relation)
{
    return owned(mSetup.functions->changeEmailVisibility(relation));
}

int WEXLA_CoreSwitchboard::getDiscoverableByEmail()
{
    // The email opt-in status serves as the answer, though the setter below goes through
    // changeDiscoverableByEmail.
    return owned(mSetup.functions->getEmailOptInStatus());
}

int WEXLA_CoreSwitchboard::changeDiscoverableByEmail(bool discoverable)
{
    return owned(mSetup.functions->changeDiscoverableByEmail(discoverable));
}

int WEXLA_CoreSwitchboard::getDiscoverableByFacebookStatus()
{
    return owned(mSetup.functions->getDiscoverableByFacebookStatus());
}

int WEXLA_CoreSwitchboard::changeDiscoverableByFacebookStatus(bool discoverable)
{
    return owned(mSetup.functions->changeDiscoverableByFacebookStatus(discoverable));
}

int WEXLA_CoreSwitchboard::getPostStoryPrivacySettings()
{
    // Goes straight to the SDK's requests instead of the social functions, as do the setter below,
    // publishStreamPostFriend, getMessageTemplate and getRegistrationMessages. The id is marked in
    // the same way.
    return owned(mSetup.sdk->requests().getPostStoryPrivacySettings());
}

int WEXLA_CoreSwitchboard::changePostStoryPrivacySettings(const fnd::Dictionary& settings)
{
    return owned(mSetup.sdk->requests().changePostStoryPrivacySettings(settings));
}

int WEXLA_CoreSwitchboard::changePassword(const std::string& password)
{
    return owned(mSetup.functions->changePassword(password));
}

int WEXLA_CoreSwitchboard::logOut()
{
    // The flag is fixed to false here, so callers of this class have no choice of it.
    return owned(mSetup.functions->logOut(false));
}

int WEXLA_CoreSwitchboard::fbLogin(const fnd::Array& permissions)
{
    return owned(mSetup.functions->fbLogin(permissions));
}

int WEXLA_CoreSwitchboard::fbLogout()
{
    // A request of its own with its own id; it does not go through logOut.
    return owned(mSetup.functions->fbLogout());
}

int WEXLA_CoreSwitchboard::getFacebookFriends()
{
    return owned(mSetup.functions->getFacebookFriends());
}

int WEXLA_CoreSwitchboard::publishStreamPostFriend(const std::string& facebookId,
                                                   const std::string& templateKey,
                                                   const fnd::Dictionary& replacements)
{
    return owned(mSetup.sdk->requests().publishStreamPostFriend(facebookId, templateKey, replacements));
}

int WEXLA_CoreSwitchboard::getGoogleContacts(const std::string& account, const std::string& accessToken)
{
    // Both strings come from the caller on each call; neither is kept in this class.
    return owned(mSetup.functions->getGoogleContacts(account, accessToken));
}

int WEXLA_CoreSwitchboard::getPendingSentInvites()
{
    return owned(mSetup.functions->getPendingSentInvites());
}

int WEXLA_CoreSwitchboard::getPendingReceivedInvites()
{
    return owned(mSetup.functions->getPendingReceivedInvites());
}

int WEXLA_CoreSwitchboard::getGamesOwned(const std::vector<std::string>& haldrimIds)
{
    return owned(mSetup.functions->getGamesOwned(haldrimIds));
}

int WEXLA_CoreSwitchboard::getGameInfo(const fnd::Array& sellIds)
{
    // Takes many sell ids and answers later under a request id, while getGameInfoImmediate takes
    // one and returns its value at once.
    return owned(mSetup.functions->getGameInfo(sellIds));
}

int WEXLA_CoreSwitchboard::getBanner(int type)
{
    return owned(mSetup.functions->getBanner(type));
}

int WEXLA_CoreSwitchboard::getLogoMessages(const std::string& type, const fnd::Dictionary& replacements)
{
    const SocialFunctionLinks& links = mSetup.functions->links();
    // The link is optional. When set, it gets the type and the replacements; the fallback request
    // takes the type alone, so the replacements are not sent. The id is marked in either case.
    return owned(links.getLogoMessages ? links.getLogoMessages(type, replacements)
                                       : mSetup.sdk->requests().getLogoMessages(type));
}

int WEXLA_CoreSwitchboard::getGlobalLogoMessage()
{
    // Has no type or replacements to give, unlike getLogoMessages, and leaves the functions'
    // argument unset.
    return owned(mSetup.functions->getGlobalLogoMessage(std::nullopt));
}

int WEXLA_CoreSwitchboard::getMessageTemplate(const std::string& code, const fnd::Dictionary& replacements)
{
    // The replacements go with the request itself, with no optional link in between.
    return owned(mSetup.sdk->requests().getMessageTemplate(code, replacements));
}

int WEXLA_CoreSwitchboard::getDocument(const std::string& type)
{
    return owned(mSetup.functions->getDocument(type));
}

int WEXLA_CoreSwitchboard::getRegistrationMessages(const std::string& types)
{
    // The types form one string, handed on unsplit, so the caller must already have joined them as
    // the request expects.
    return owned(mSetup.sdk->requests().getRegistrationMessages(types));
}

int WEXLA_CoreSwitchboard::getPelmarDisabledMessages()
{
    // One request and one id, despite the plural in this method's name.
    return owned(mSetup.functions->getPelmarDisabledMessage());
}

} // namespace zelk
