#include "WEXLA_ProfileInfoCell.h"

#include "WEXLA_ProfileText.h"
#include "zelkui/WEXLA_ProfileCellDelegate.h"

namespace zelk {

void WEXLA_ProfileInfoCell::setTexts()
{
    if (mLogoutBtn)
        mLogoutBtn->setText(ProfileText(WEXLA_PROFILE_LOGOUT_STR));
    if (mEditButton)
        mEditButton->setTitle(ProfileText(WEXLA_PROFILE_SETTINGS_EDIT_STR), uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_ProfileInfoCell::initialize()
{
    WEXLA_ProfileBaseInfoCell::initialize();
    setTexts();
}

void WEXLA_ProfileInfoCell::viewWillAppear(bool animated)
{
    WEXLA_ProfileBaseInfoCell::viewWillAppear(animated);
    setTexts();
}

void WEXLA_ProfileInfoCell::editPressed()
{
    if (WEXLA_ProfileCellDelegate* delegate = screen())
        delegate->editPressed();
}

void WEXLA_ProfileInfoCell::logoutPressed()
{
    if (WEXLA_ProfileCellDelegate* delegate = screen())
        delegate->logout();
}

} // namespace zelk
