/*
 * Runs a closed settings row: it shows a title and a value, and passes Edit and keyboard requests
 * to the delegate. The delegate is looked up by cast at each use, and a request is dropped when it
 * does not fit.
 */
#include "WEXLA_ProfileSettingsEditCell.h"

#include <cmath>

#include "WEXLA_ProfileText.h"
#include "zelkui/WEXLA_ProfileSettingsCellDelegate.h"

namespace zelk {

WEXLA_ProfileSettingsCellDelegate* WEXLA_ProfileSettingsEditCell::settingsDelegate() const
{
    return dynamic_cast<WEXLA_ProfileSettingsCellDelegate*>(mDelegate);
}

void WEXLA_ProfileSettingsEditCell::initialize()
{
    WEXLA_TableViewCell::initialize();
    if (mEditBtnView)
        mEditBtnView->setTitle(ProfileText(WEXLA_PROFILE_SETTINGS_EDIT_STR), uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_ProfileSettingsEditCell::viewWillAppear(bool)
{
    if (mEditBtnView)
        mEditBtnView->setTitle(ProfileText(WEXLA_PROFILE_SETTINGS_EDIT_STR), uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_ProfileSettingsEditCell::setTitle(const std::string& title)
{
    if (!mTitleLblView)
        return;
    mTitleLblView->setText(title);
    if (!mValueLblView)
        return;
    uik::Rect titleFrame = mTitleLblView->frame();
    uik::Rect valueFrame = mValueLblView->frame();
    // The gap must be measured before the title's width changes. Take a title from 10 to 110 and a
    // value from 120 to 270, gap 10. A text 60 wide ends the title at 70, the shift is 70 + 10 -
    // 120 = -40, and the value runs from 80, still to 270.
    const double gap = std::trunc(valueFrame.minX() - titleFrame.maxX());
    // The huge width lets the text be measured without being limited by the present frame.
    titleFrame.size.width = mTitleLblView->sizeThatFits(uik::Size{1e6, titleFrame.size.height}).width;
    mTitleLblView->setFrame(titleFrame);
    const double shift = std::trunc(titleFrame.maxX() + gap - valueFrame.minX());
    valueFrame.origin.x += shift;
    valueFrame.size.width -= shift;
    mValueLblView->setFrame(valueFrame);
}

void WEXLA_ProfileSettingsEditCell::setValue(const std::optional<std::string>& value)
{
    if (mValueLblView)
        mValueLblView->setText(value.value_or(std::string()));
}

void WEXLA_ProfileSettingsEditCell::editBtnPressed()
{
    // Without an index path the delegate could not tell which row to open.
    if (WEXLA_ProfileSettingsCellDelegate* delegate = settingsDelegate(); delegate && mIndexPath)
        delegate->editSetting(*mIndexPath);
}

void WEXLA_ProfileSettingsEditCell::hideKeyboard()
{
    if (WEXLA_ProfileSettingsCellDelegate* delegate = settingsDelegate())
        delegate->hideKeyboard();
}

} // namespace zelk
