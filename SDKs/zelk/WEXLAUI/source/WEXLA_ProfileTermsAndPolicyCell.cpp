/*
 * Shows three links in one table row and turns a press on a link into a request to the screen that
 * holds the row. One helper sets the texts, both at setup and at each appearance, and the actions
 * find the screen through the cell's delegate pointer.
 */
#include "WEXLA_ProfileTermsAndPolicyCell.h"

#include "WEXLA_ProfileText.h"
#include "zelkui/WEXLA_ProfileCellDelegate.h"

namespace zelk {

namespace {

WEXLA_ProfileCellDelegate* ScreenOf(WEXLAUIViewController* delegate)
{
    // Gives null for a null delegate or a controller without the cell interface; the actions then
    // do nothing.
    return dynamic_cast<WEXLA_ProfileCellDelegate*>(delegate);
}

} // namespace

void WEXLA_ProfileTermsAndPolicyCell::setTexts()
{
    if (mTermsBtn)
        mTermsBtn->setText(ProfileText(WEXLA_PROFILE_TOS_STR));
    if (mPrivacyBtn)
        mPrivacyBtn->setText(ProfileText(WEXLA_PROFILE_PRIVACY_POLICY_STR));
    if (mAboutBtn)
        mAboutBtn->setText(ProfileText(WEXLA_PROFILE_ABOUT_STR));
}

void WEXLA_ProfileTermsAndPolicyCell::initialize()
{
    mIsSelectable = false;
    setTexts();
}

void WEXLA_ProfileTermsAndPolicyCell::setLinkColor(uik::Color color)
{
    for (UnderlinedLabel* label : {mTermsBtn.get(), mPrivacyBtn.get(), mAboutBtn.get()})
        if (label)
            label->setTextColor(color);
}

void WEXLA_ProfileTermsAndPolicyCell::viewWillAppear(bool)
{
    // Looking the texts up again lets a row that already exists follow a language change.
    setTexts();
}

void WEXLA_ProfileTermsAndPolicyCell::termsOfUseAction()
{
    if (WEXLA_ProfileCellDelegate* screen = ScreenOf(mDelegate))
        screen->showTermsOfUse();
}

void WEXLA_ProfileTermsAndPolicyCell::privacyPolicyAction()
{
    if (WEXLA_ProfileCellDelegate* screen = ScreenOf(mDelegate))
        screen->showPrivacyPolicy();
}

void WEXLA_ProfileTermsAndPolicyCell::aboutAction()
{
    if (WEXLA_ProfileCellDelegate* screen = ScreenOf(mDelegate))
        screen->showAbout();
}

} // namespace zelk
