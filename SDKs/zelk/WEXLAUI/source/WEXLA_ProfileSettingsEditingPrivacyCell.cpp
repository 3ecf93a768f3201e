/*
 * Runs both the privacy row and the e-mail row, which differ here only in setTexts. As setTexts is
 * virtual, the shared initialize and viewWillAppear give each row its own words. The choice is
 * kept in mPrivacySelected, and the buttons are set from it.
 */
#include "WEXLA_ProfileSettingsEditingPrivacyCell.h"

#include "WEXLA_ProfileText.h"

namespace zelk {

void WEXLA_ProfileSettingsEditingPrivacyCell::fitHeight(uik::Label& label)
{
    uik::Rect frame = label.frame();
    // The height of 1e6 is in effect no limit, so only the label's width decides how the text
    // wraps.
    frame.size.height = label.sizeThatFits(uik::Size{frame.size.width, 1e6}).height;
    label.setFrame(frame);
}

void WEXLA_ProfileSettingsEditingPrivacyCell::setTexts()
{
    if (mPublicLabel)
        mPublicLabel->setText(ProfileText(WEXLA_PROFILE_SETTINGS_PUBLIC_STR));
    if (mPrivateLabel)
        mPrivateLabel->setText(ProfileText(WEXLA_PROFILE_SETTINGS_PRIVATE_STR));
    if (mPrivacyDescription)
        mPrivacyDescription->setText(ProfileText(WEXLA_PROFILE_SETTINGS_SETPROFILETOPUBLIC_STR));
}

void WEXLA_ProfileSettingsEditingPrivacyCell::initialize()
{
    WEXLA_ProfileSettingsEditingCell::initialize();
    setTexts();
}

void WEXLA_ProfileSettingsEditingPrivacyCell::viewWillAppear(bool animated)
{
    WEXLA_ProfileSettingsEditingCell::viewWillAppear(animated);
    setTexts();
}

void WEXLA_ProfileSettingsEditingPrivacyCell::setPrivacy(int privacy)
{
    // Kept as given: after setPrivacy(1) neither button is selected, yet getPrivacy returns 1.
    mPrivacySelected = privacy;
    if (mPublicBtn)
        mPublicBtn->setSelected(privacy == 0);
    if (mPrivateBtn)
        mPrivateBtn->setSelected(privacy == 2);
    privacyChanged();
}

void WEXLA_ProfileSettingsEditingEmailCell::setTexts()
{
    for (uik::Label* label : {mPublicLabel.get(), mPrivateLabel.get()})
        if (label) {
            label->setText(ProfileText(label == mPublicLabel.get()
                                           ? WEXLA_PROFILE_SETTINGS_SEACHABLEOK_STR
                                           : WEXLA_PROFILE_SETTINGS_SEARCHABLENOTOK_STR));
            // Has to follow setText, since the height is measured from the new text.
            fitHeight(*label);
        }
}

} // namespace zelk
