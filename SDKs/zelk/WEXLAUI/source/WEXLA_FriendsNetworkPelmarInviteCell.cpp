/*
 * Offers the text-message or e-mail choice and sends it with the invite button. The choice lives
 * only in the selected state of the two buttons: choose moves it, and inviteBtnPressed reads it
 * back.
 */
#include "WEXLA_FriendsNetworkPelmarInviteCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_FriendsNetworkPelmarInviteCell::initialize()
{
    WEXLA_FriendsNetworkCell::initialize();
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    if (mPelmarInviteLblView)
        mPelmarInviteLblView->setText(strings.getStringWithKey(WEXLA_FRIENDS_INVITE_FRIENDS_PELMAR_STR));
    if (mInviteBtnView)
        mInviteBtnView->setTitle(strings.getStringWithKey(WEXLA_FRIENDS_GO_STR), uik::K_CONTROL_STATE_NORMAL);
    if (mSMSLabelView)
        mSMSLabelView->setText(strings.getStringWithKey(WEXLA_FRIENDS_SMS_STR));
    if (mEmailLabelView)
        mEmailLabelView->setText(strings.getStringWithKey(WEXLA_INVITE_EMAIL_STR));
}

// Keeps the choice exclusive by selecting one button and clearing the other. It works without a
// delegate, which is only told that the row was touched. Pressing the button already selected
// leaves it selected.
void WEXLA_FriendsNetworkPelmarInviteCell::choose(const std::shared_ptr<uik::Button>& chosen,
                                                  const std::shared_ptr<uik::Button>& other)
{
    WEXLA_FriendsNetworkCellDelegate* delegate = picker();
    if (delegate)
        delegate->controlHasBeenInteractedWithBegin(mIndexPath);
    if (chosen)
        chosen->setSelected(true);
    if (other)
        other->setSelected(false);
    if (delegate)
        delegate->controlHasBeenInteractedWithEnd(mIndexPath);
}

void WEXLA_FriendsNetworkPelmarInviteCell::smsBtnPressed()
{
    choose(mSMSBtnView, mEmailBtnView);
}

void WEXLA_FriendsNetworkPelmarInviteCell::emailBtnPressed()
{
    choose(mEmailBtnView, mSMSBtnView);
}

void WEXLA_FriendsNetworkPelmarInviteCell::inviteBtnPressed()
{
    WEXLA_FriendsNetworkCellDelegate* delegate = picker();
    if (!delegate)
        return;
    // Only the text-message button is asked, so a row with neither selected, or without that
    // button, sends "0" for e-mail.
    const bool sms = mSMSBtnView && mSMSBtnView->isSelected();
    delegate->controlHasBeenInteractedWithBegin(mIndexPath);
    delegate->networkSelectionPressed(mIndexPath,
                                      fnd::Dictionary{{"selection", fnd::Value(sms ? "1" : "0")}});
    delegate->controlHasBeenInteractedWithEnd(mIndexPath);
}

} // namespace zelk
