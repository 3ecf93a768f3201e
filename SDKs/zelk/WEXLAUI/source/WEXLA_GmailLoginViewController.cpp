#include "zelkui/WEXLA_GmailLoginViewController.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_GmailLoginViewController::viewDidLoad()
{
    uik::ViewController::viewDidLoad();
    movedUp = false;
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    if (mMessageLblView)
        mMessageLblView->setText(strings.getStringWithKey(WEXLA_GMAIL_ENTERGMAILDATA_STR));
    if (mUsernameLblView)
        mUsernameLblView->setText(strings.getStringWithKey(WEXLA_GMAIL_USERNAME_STR));
    if (mPasswordLblView)
        mPasswordLblView->setText(strings.getStringWithKey(WEXLA_GMAIL_PASSWORD_STR));
    if (mUsernameTxfView)
        mUsernameTxfView->setPlaceholder(strings.getStringWithKey(WEXLA_GMAIL_GMAILPLACEHOLDER_STR));
    if (mCancelBtnView)
        mCancelBtnView->setTitle(strings.getStringWithKey(WEXLA_GMAIL_CANCEL_STR),
                                 uik::K_CONTROL_STATE_NORMAL);
    if (mDoneBtnView)
        mDoneBtnView->setTitle(strings.getStringWithKey(WEXLA_GMAIL_DONE_STR), uik::K_CONTROL_STATE_NORMAL);
    const std::weak_ptr<uik::TextFieldDelegate> self =
        std::shared_ptr<uik::TextFieldDelegate>(weak_from_this().lock(), this);
    for (const auto& field : {mUsernameTxfView, mPasswordTxfView})
        if (field)
            field->setDelegate(self);
}

void WEXLA_GmailLoginViewController::setMessage(const std::string& message)
{
    view();
    if (mMessageLblView)
        mMessageLblView->setText(message);
}

void WEXLA_GmailLoginViewController::cancelPressed()
{
    if (const auto delegate = mDelegate.lock())
        delegate->gmailLoginCancelSelected();
}

std::string WEXLA_GmailLoginViewController::fullAccountName(const std::string& user)
{
    // An address of another domain is already full: a second "@" would only break it.
    if (user.size() > 3 && user.find(K_MAIL_SUFFIX) == std::string::npos &&
        user.find('@') == std::string::npos)
        return user + K_MAIL_SUFFIX;
    return user;
}

void WEXLA_GmailLoginViewController::donePressed()
{
    for (const auto& field : {mUsernameTxfView, mPasswordTxfView})
        if (field)
            field->resignFirstResponder();
    const auto delegate = mDelegate.lock();
    if (!delegate)
        return;
    // The delegate may close this view from inside the call.
    const std::shared_ptr<uik::ViewController> keep = weak_from_this().lock();
    const std::string user = fullAccountName(mUsernameTxfView ? mUsernameTxfView->text() : std::string());
    delegate->gmailLoginDoneSelected(user, mPasswordTxfView ? mPasswordTxfView->text() : std::string());
}

void WEXLA_GmailLoginViewController::moveBy(double dy)
{
    uik::Rect frame = view()->frame();
    frame.origin.y += dy;
    view()->setFrame(frame);
}

bool WEXLA_GmailLoginViewController::textFieldShouldBeginEditing(uik::TextField&)
{
    if (!movedUp) {
        movedUp = true;
        moveBy(-K_LIFT);
    }
    return true;
}

bool WEXLA_GmailLoginViewController::textFieldShouldReturn(uik::TextField& field)
{
    field.resignFirstResponder();
    moveDown();
    return true;
}

void WEXLA_GmailLoginViewController::moveDown()
{
    if (!movedUp)
        return;
    movedUp = false;
    moveBy(K_LIFT);
}

} // namespace zelk
