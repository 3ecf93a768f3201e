/*
 * Titles the Save button of the open rows and forwards their changes and save requests to the
 * settings delegate. Without a delegate both requests do nothing, so a derived cell may report at
 * any time.
 */
#include "WEXLA_ProfileSettingsEditingCell.h"

#include "WEXLA_ProfileText.h"
#include "zelkui/WEXLA_ProfileSettingsCellDelegate.h"

namespace zelk {

void WEXLA_ProfileSettingsEditingCell::initialize()
{
    mIsSelectable = false;
    if (mSaveBtnView)
        mSaveBtnView->setTitle(ProfileText(WEXLA_PROFILE_SETTINGS_SAVE_STR), uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_ProfileSettingsEditingCell::viewWillAppear(bool animated)
{
    WEXLA_ProfileSettingsEditCell::viewWillAppear(animated);
    if (mSaveBtnView)
        mSaveBtnView->setTitle(ProfileText(WEXLA_PROFILE_SETTINGS_SAVE_STR), uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_ProfileSettingsEditingCell::cellModified()
{
    if (WEXLA_ProfileSettingsCellDelegate* delegate = settingsDelegate())
        delegate->cellModified(*this);
}

void WEXLA_ProfileSettingsEditingCell::saveCell()
{
    // Saving also needs the row's index path: a cell with a delegate but no path can report
    // changes, yet its save request is dropped.
    if (WEXLA_ProfileSettingsCellDelegate* delegate = settingsDelegate(); delegate && mIndexPath)
        delegate->saveCell(*mIndexPath);
}

void WEXLA_ProfileSettingsEditingCell::saveBtnPressed()
{
    cellModified();
    saveCell();
}

} // namespace zelk
