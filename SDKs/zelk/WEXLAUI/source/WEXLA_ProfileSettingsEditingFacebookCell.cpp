/*
 * Holds the Facebook search choice in the selected states of two buttons and follows the sign-in
 * state through the data manager. A press on the link registers an observer and starts the sign-in
 * or sign-out; the notification's handler later updates the flag, the link's text and the buttons.
 * setSearchableFetched has to run before a sign-in is answered, because the handler selects
 * whatever mSearchableFetched holds then.
 */
#include "WEXLA_ProfileSettingsEditingFacebookCell.h"

#include "WEXLA_ProfileText.h"
#include "fnd/Conversions.h"
#include "zelkui/WEXLA_DataManager.h"

namespace zelk {

namespace {

constexpr const char* kLogin = "DM_FB_LOGIN";
constexpr const char* kLogout = "DM_FB_LOGOUT";

} // namespace

void WEXLA_ProfileSettingsEditingFacebookCell::setTexts()
{
    if (mSearchYesLabel)
        mSearchYesLabel->setText(ProfileText(WEXLA_PROFILE_SETTINGS_FACEBOOKSEARCHABLEOK_STR));
    if (mSearchNoLabel)
        mSearchNoLabel->setText(ProfileText(WEXLA_PROFILE_SETTINGS_FACEBOOKSEARCHABLENOTOK_STR));
}

void WEXLA_ProfileSettingsEditingFacebookCell::initialize()
{
    WEXLA_ProfileSettingsEditingCell::initialize();
    setTexts();
}

void WEXLA_ProfileSettingsEditingFacebookCell::viewWillAppear(bool animated)
{
    WEXLA_ProfileSettingsEditingCell::viewWillAppear(animated);
    setTexts();
}

void WEXLA_ProfileSettingsEditingFacebookCell::showLoginText()
{
    if (mLogin)
        mLogin->setText(ProfileText(mLoggedIn ? WEXLA_PROFILE_SETTINGS_LOGOUTTOFACEBOOK_STR
                                              : WEXLA_PROFILE_SETTINGS_LOGINTOFACEBOOK_STR));
}

// Only the flag and the link's text are refreshed here; the choice stays as it is and no change is
// reported.
void WEXLA_ProfileSettingsEditingFacebookCell::checkLogInState()
{
    mLoggedIn = WEXLA_DataManager::getSharedInstance().isFBLoggedIn();
    showLoginText();
}

void WEXLA_ProfileSettingsEditingFacebookCell::setSearchable(int searchable)
{
    // A code other than 1 or 2 clears both buttons. The change is reported on each call, also when
    // the handlers make it.
    if (mSearchYes)
        mSearchYes->setSelected(searchable == 2);
    if (mSearchNo)
        mSearchNo->setSelected(searchable == 1);
    cellModified();
}

int WEXLA_ProfileSettingsEditingFacebookCell::getSearchable() const
{
    // "No" is asked first and would win if both were selected. Missing buttons count as not
    // selected.
    if (mSearchNo && mSearchNo->isSelected())
        return 1;
    if (mSearchYes && mSearchYes->isSelected())
        return 2;
    return 0;
}

void WEXLA_ProfileSettingsEditingFacebookCell::toggleLoginState()
{
    WEXLA_DataManager& dm = WEXLA_DataManager::getSharedInstance();
    if (mLoggedIn) {
        // Registered before the call, so that an answer posted during it is not missed. The lambda
        // captures a bare this and does not keep the cell alive.
        mObservers.observe(kLogout, weak_from_this(),
                           [this](const fnd::Notification& n) { handleFBLogout(n); });
        dm.fbLogout();
    } else {
        mObservers.observe(kLogin, weak_from_this(),
                           [this](const fnd::Notification& n) { handleFBLogin(n); });
        dm.fbLogin();
    }
}

void WEXLA_ProfileSettingsEditingFacebookCell::handleFBLogin(const fnd::Notification& notification)
{
    if (fnd::boolValue(notification.userInfo["fbLogin"])) {
        mLoggedIn = true;
        showLoginText();
        setSearchable(mSearchableFetched);
    }
    // Stopped after a failed sign-in too: one press listens for one answer, and the next press
    // registers again.
    mObservers.stop(kLogin);
}

void WEXLA_ProfileSettingsEditingFacebookCell::handleFBLogout(const fnd::Notification& notification)
{
    if (fnd::boolValue(notification.userInfo["fbLogout"])) {
        mLoggedIn = false;
        showLoginText();
        setSearchable(0);
    }
    mObservers.stop(kLogout);
}

} // namespace zelk
