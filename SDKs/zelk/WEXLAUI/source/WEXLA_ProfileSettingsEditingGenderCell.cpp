/*
 * Reads and writes the gender through the selected states of two buttons. setGender also keeps the
 * value that cancelling returns to, while presses go through select and leave it alone. A press by
 * itself reports nothing; the report comes with Save.
 */
#include "WEXLA_ProfileSettingsEditingGenderCell.h"

#include "WEXLA_ProfileText.h"

namespace zelk {

void WEXLA_ProfileSettingsEditingGenderCell::setTexts()
{
    if (mMaleLblView)
        mMaleLblView->setText(ProfileText(WEXLA_PROFILE_SETTINGS_MALE_STR));
    if (mFemaleLblView)
        mFemaleLblView->setText(ProfileText(WEXLA_PROFILE_SETTINGS_FEMALE_STR));
}

void WEXLA_ProfileSettingsEditingGenderCell::initialize()
{
    WEXLA_ProfileSettingsEditingCell::initialize();
    setTexts();
}

void WEXLA_ProfileSettingsEditingGenderCell::viewWillAppear(bool animated)
{
    WEXLA_ProfileSettingsEditingCell::viewWillAppear(animated);
    setTexts();
}

void WEXLA_ProfileSettingsEditingGenderCell::select(int gender)
{
    if (mMaleBtnView)
        mMaleBtnView->setSelected(gender == 0);
    if (mFemaleBtnView)
        mFemaleBtnView->setSelected(gender == 1);
}

void WEXLA_ProfileSettingsEditingGenderCell::setGender(int gender)
{
    mInitialValue = gender;
    select(gender);
}

int WEXLA_ProfileSettingsEditingGenderCell::getGender() const
{
    // Codes are not kept apart here: after setGender(5) neither button is selected and 2 is
    // returned.
    if (mMaleBtnView && mMaleBtnView->isSelected())
        return 0;
    if (mFemaleBtnView && mFemaleBtnView->isSelected())
        return 1;
    return 2;
}

} // namespace zelk
