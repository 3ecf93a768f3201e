#include "zelksocial/SocialControl.h"

#include "zelkcore/CoreSdk.h"
#include "zelkcore/SocialUi.h"
#include "zelkengine/Events.h"
#include "zelksocial/GameRecordEvents.h"

namespace zelk {

SocialControl::SocialControl(CoreSdk& sdk, SocialService& service, ServerSwitches& switches,
                             const fnd::Application* application)
    : mSdk(sdk), mService(service), mSwitches(switches), mpApplication(application)
{
}

SocialUi* SocialControl::ui() const
{
    return mSdk.setup().socialUi;
}

SocialUi* SocialControl::checkUi()
{
    SocialUi* target = ui();
    if (target && !mbUiCreated) {
        mbUiCreated = true;
        target->setGameWindow(mpGameWindow);
    }
    return target;
}

SocialCache* SocialControl::cache() const
{
    return dynamic_cast<SocialCache*>(mService.cache());
}

// Social UI control.

void SocialControl::setLogoPositionAndOrientation(SocialUi& target, int corner)
{
    target.setLogoPosition(corner);
    target.setShowUiFirstTimeOrientation(miOrientation);
}

int SocialControl::openFull(SocialUi& target, const std::optional<std::string>& landingLink)
{
    target.setShowUiFullExpand(true);
    if (landingLink) {
        // The friends screens fetch the list again.
        if (SocialCache* c = cache())
            c->clearCachedAllFriendsIds();
        target.logoPressed();
        target.landOnScreen(*landingLink);
    } else {
        target.logoPressed();
    }
    return 1;
}

int SocialControl::showPelmarUI(int corner, int mode, std::optional<unsigned> textColor, bool fullView,
                                const std::optional<std::string>& landingLink, int offsetX, int offsetY)
{
    SocialUi* target = checkUi();
    if (!target)
        return 0;
    target->setCustomTextColor(textColor.value_or(K_GREY));
    target->setUiMode(mode);
    if (fullView || landingLink) {
        setLogoPositionAndOrientation(*target, corner);
        return openFull(*target, landingLink);
    }
    if (isPelmarLogoDisabled()) {
        mSdk.engine().switchboard().sendGameEvent(
            K_EVENT_LOGO_DISABLED, 0,
            createStandardErrorDictionary("", "", K_ERROR_LOGO_DISABLED,
                                          "Pelmar has been disabled by the server", ""));
        return 0;
    }
    target->showLogoButton(corner);
    target->setLogoOffset(corner, offsetX, offsetY);
    setLogoPositionAndOrientation(*target, corner);
    target->setShowUiFullExpand(false);
    return 1;
}

int SocialControl::exitWexlaUI()
{
    if (SocialUi* target = getWexlaUIMainViewController())
        target->exitAndGoToGamePlay();
    return 1;
}

int SocialControl::hidePelmarUI()
{
    exitWexlaUI();
    if (SocialUi* target = getWexlaUIMainViewController())
        target->hideLogo();
    return 1;
}

int SocialControl::triggerPelmarMessage(const std::string& type,
                                        const std::optional<fnd::Dictionary>& overrideValues)
{
    SocialUi* target = checkUi();
    if (!target)
        return -1;
    fnd::Dictionary values;
    if (overrideValues)
        for (const auto& [key, value] : *overrideValues)
            values.set("%" + key + "%", value);
    target->triggerLogoMessage(type, values);
    return -1;
}

int SocialControl::triggerGlobalPelmarMessage()
{
    if (SocialUi* target = checkUi())
        target->triggerGlobalLogoMessage();
    return -1;
}

bool SocialControl::isLogoMessageDisplaying() const
{
    SocialUi* target = getWexlaUIMainViewController();
    return target && target->isLogoMessageShowing();
}

bool SocialControl::dismissPelmarMessage()
{
    SocialUi* target = getWexlaUIMainViewController();
    if (!target || !target->isLogoMessageShowing())
        return false;
    target->closeLogoMessage();
    return true;
}

bool SocialControl::isGlobalMessageType(const std::optional<std::string>& type)
{
    return type && *type == SocialCache::K_GLOBAL_LOGO_TYPE;
}

void SocialControl::setGlobalLogoMessageDisplayed()
{
    if (SocialCache* c = cache())
        c->updateLastGlobalLogoMessageId();
}

void SocialControl::gameOrientationChanged(int orientation)
{
    miOrientation = orientation;
    if (SocialUi* target = getWexlaUIMainViewController())
        target->changeLogoOrientation(orientation, false);
}

void SocialControl::setGameWindow(void* window)
{
    mpGameWindow = window;
    if (SocialUi* target = getWexlaUIMainViewController())
        target->setGameWindow(window);
}

void SocialControl::setPelmarUIMode(int mode)
{
    if (SocialUi* target = checkUi())
        target->setUiMode(mode);
}

bool SocialControl::isAppLaunchableOnDevice(int sellId, int productId) const
{
    if (sellId < 1 || productId < 1 || !mpApplication)
        return false;
    return mpApplication->canOpenURL("vy" + std::to_string(sellId) + "://") ||
           mpApplication->canOpenURL("vy" + std::to_string(productId) + "://");
}

bool SocialControl::isCurrentApp(int sellId, int productId)
{
    return sellId == getAppSellIdImmediate() || productId == getAppProductIdImmediate();
}

// Sign-in state.

void SocialControl::setIsLoggingIn(bool loggingIn)
{
    miLoggingIn += loggingIn ? 1 : -1;
    if (miLoggingIn < 0)
        miLoggingIn = 0;
}

void SocialControl::resetVyUIDOnError()
{
    if (mSdk.started())
        mSdk.setUid(std::nullopt);
}

int SocialControl::getBadgePollTimeInterval() const
{
    const int seconds = mSdk.replies().badgePollInterval();
    return seconds < 1 ? K_DEFAULT_BADGE_POLL_SECONDS : seconds;
}

void SocialControl::makeDefaultPostLoginPelmarRequests()
{
    if (!mService.isLoggedIn())
        return;
    std::shared_ptr<SocialUser> user = mService.getCurrentUser();
    if (!user)
        return;
    if (!user->isGamesOwnedFetched() && user->vymobileUserId && getGamesOwned) {
        const int requestId = getGamesOwned(*user->vymobileUserId, K_OWNER_BACKGROUND);
        mSdk.engine().ignoreResponse(requestId, K_EVENT_GAMES_OWNED, K_EVENT_GAMES_OWNED_FAILED);
    }
    SocialUi* target = getWexlaUIMainViewController();
    if (target && (target->isLogoButtonShowing() || target->isUiShowing()))
        target->fetchInvites();
}

// Badge counters.

void SocialControl::setChallengesBadgeCount(int count)
{
    if (SocialCache* c = cache())
        c->setChallengesFeedsBadgeCounter(count);
}

int SocialControl::getChallengesBadgeCount() const
{
    SocialCache* c = cache();
    return c ? c->getChallengesFeedsBadgeCounter() : 0;
}

void SocialControl::resetPelmarBadgesCount()
{
    if (SocialCache* c = cache()) {
        c->setAllChallengesFeedsAlreadyDisplayed();
        c->setAllInvitesAlreadyDisplayed();
    }
}

int SocialControl::getPelmarBadgesCount() const
{
    SocialCache* c = cache();
    return c ? c->getFriendsBadgeCounter() : 0;
}

// Immediate getters.

int SocialControl::getAppSellIdImmediate()
{
    return mSdk.started() ? mSdk.userInfo().m_iAppSellId : 0;
}

int SocialControl::getAppProductIdImmediate()
{
    return mSdk.started() ? mSdk.userInfo().m_iAppProdId : 0;
}

fnd::Value SocialControl::getGameInfoImmediate(int sellId)
{
    SocialCache* c = cache();
    return c && sellId >= 0 ? c->getGameInfo(sellId) : fnd::Value();
}

bool SocialControl::hasFriendsImmediate() const
{
    SocialCache* c = cache();
    return c && c->getFriendIdList() && !c->getFriendIdList()->empty();
}

std::shared_ptr<SocialUser>
SocialControl::getUserImmediateByQuorvexId(const std::optional<std::string>& quorvexId)
{
    SocialCache* c = cache();
    // A user the cache does not hold is none, not a record made up of the id alone.
    if (!c || !quorvexId || c->getBasicUserInfoWithQuorvexIds({*quorvexId}).empty())
        return nullptr;
    auto users = c->getFullSocialUserWithQuorvexIds(std::vector<std::string>{*quorvexId}, std::nullopt);
    return users.empty() ? nullptr : users.front();
}

std::shared_ptr<SocialUser> SocialControl::getUserImmediate(const std::optional<std::string>& haldrimId)
{
    SocialCache* c = cache();
    return c && haldrimId ? c->getFullSocialUser(*haldrimId) : nullptr;
}

void SocialControl::deleteNewsFeedsFromUser(const std::optional<std::string>& haldrimId)
{
    if (SocialCache* c = cache())
        c->deleteNewsFeedsFromUser(haldrimId);
}

void SocialControl::clearReceivedInvites()
{
    if (SocialCache* c = cache())
        c->clearReceivedInvites();
}

void SocialControl::clearCachedFriendsList()
{
    if (SocialCache* c = cache())
        c->clearCachedAllFriendsIds();
}

void SocialControl::clean()
{
    mbUiCreated = false;
    mSwitches.reset();
}

} // namespace zelk
