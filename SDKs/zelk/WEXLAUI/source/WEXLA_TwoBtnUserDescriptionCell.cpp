/*
 * Puts texts into a cell with two buttons and passes the user's close, report and block actions to
 * the delegate, together with the cell's index path. The cell changes nothing itself, and without
 * a matching delegate an action does nothing.
 */
#include "zelkui/WEXLA_TwoBtnUserDescriptionCell.h"

#include "WEXLA_CellLayout.h"

namespace zelk {

void WEXLA_TwoBtnUserDescriptionCell::setFirstBtnTitle(const std::string& title)
{
    // A title set while the button is missing is dropped, not kept for later.
    if (mFirstBtnView)
        mFirstBtnView->setTitle(title, uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_TwoBtnUserDescriptionCell::setSecondBtnTitle(const std::string& title)
{
    if (mSecondBtnView)
        mSecondBtnView->setTitle(title, uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_TwoBtnUserDescriptionCell::setMessage(const std::string& message)
{
    if (mMessageLblView)
        mMessageLblView->setText(message);
}

void WEXLA_TwoBtnUserDescriptionCell::setUserName(const std::string& name)
{
    // The three label pointers are handed on as they are, null included.
    FollowUserName(mUserNameLblView.get(), mMessageLblView.get(), mDecorationLblView.get(), name);
}

void WEXLA_TwoBtnUserDescriptionCell::closeBtnPressed()
{
    if (auto* delegate = delegateAs<WEXLA_TwoBtnUserDescDelegate>())
        delegate->twoBtnCellClosed(indexPath());
}

void WEXLA_TwoBtnUserDescriptionCell::reportUserWithMessage(const std::string& message)
{
    if (auto* delegate = delegateAs<WEXLA_TwoBtnUserDescDelegate>())
        delegate->reportUserAtIndex(indexPath(), message);
}

void WEXLA_TwoBtnUserDescriptionCell::blockUser()
{
    if (auto* delegate = delegateAs<WEXLA_TwoBtnUserDescDelegate>())
        delegate->blockUserAtIndex(indexPath());
}

} // namespace zelk
