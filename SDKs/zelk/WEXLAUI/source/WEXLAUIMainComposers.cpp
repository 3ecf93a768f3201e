// The main controller's composers: the mail and text-message composers opened over the UI for the
// friends screen's invitations (the default invitation when no text is given), their ends, and
// the link about the game, which hands control back to the game.

#include "uik/Composers.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "WEXLA_InvitationText.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

// The error pop-up of a device that cannot send: the controller as its delegate, priority 1.
void ShowCannotSend(WEXLAUIMainViewController& main, int message)
{
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(
        strings.getStringWithKey(WEXLA_ERROR_ERROR_TITLE_STR), strings.getStringWithKey(message),
        main.popupDelegate(), strings.getStringWithKey(WEXLA_NEWS_DISMISS_STR), std::nullopt, 1);
}

} // namespace

template <class Delegate>
std::weak_ptr<Delegate> WEXLAUIMainViewController::selfAs()
{
    const std::shared_ptr<uik::ViewController> self = weak_from_this().lock();
    if (!self)
        return {};
    return std::shared_ptr<Delegate>(self, this);
}

void WEXLAUIMainViewController::setStatusBarHidden(bool hidden)
{
    if (mSetup.application)
        mSetup.application->setStatusBarHidden(hidden);
}

void WEXLAUIMainViewController::presentComposer(std::shared_ptr<uik::ViewController> composer)
{
    composingMailorSMS = true;
    setStatusBarHidden(false);
    presentModalViewController(std::move(composer), true);
    const uik::ViewRef& main = view();
    main->setFrame(mWEXLAUIMode == K_PELMAR_UI_MODE_IPAD ? getMainRect() : main->frame());
}

void WEXLAUIMainViewController::openSMSClient(const std::optional<std::string>& recipient,
                                              const std::optional<std::string>& body)
{
    uik::ComposerRegistry& composers = uik::ComposerRegistry::shared();
    std::shared_ptr<uik::MessageComposer> composer;
    if (composers.hasClass(uik::K_MESSAGE_COMPOSER_CLASS) && uik::MessageComposer::canSendText())
        composer = composers.makeMessageComposer();
    if (!composer) {
        ShowCannotSend(*this, WEXLA_FRIENDS_DEVICE_DOESNT_SUPPORT_TEXT_MSG_STR);
        return;
    }
    composer->setMessageComposeDelegate(selfAs<uik::MessageComposerDelegate>());
    if (recipient)
        composer->setRecipients({*recipient});
    composer->setBody(body ? *body : GetHTMLMessage());
    presentComposer(std::move(composer));
}

void WEXLAUIMainViewController::openEmailClient(const std::optional<std::string>& recipient,
                                                const std::optional<std::string>& body)
{
    uik::ComposerRegistry& composers = uik::ComposerRegistry::shared();
    std::shared_ptr<uik::MailComposer> composer;
    if (composers.hasClass(uik::K_MAIL_COMPOSER_CLASS) && uik::MailComposer::canSendMail())
        composer = composers.makeMailComposer();
    if (!composer) {
        ShowCannotSend(*this, WEXLA_FRIENDS_EMAIL_ACCOUNT_NOT_SETUP_ON_DEVICE_STR);
        return;
    }
    composer->setMailComposeDelegate(selfAs<uik::MailComposerDelegate>());
    composer->setSubject(
        WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_EMAIL_INVITE_SUBJECT_STR));
    if (recipient && !recipient->empty())
        composer->setToRecipients({*recipient});
    composer->setMessageBody(body ? *body : GetHTMLMessage(), true);
    presentComposer(std::move(composer));
}

void WEXLAUIMainViewController::messageComposerDidFinish(uik::MessageComposer&, uik::ComposeResult result)
{
    composingMailorSMS = false;
    dismissModalViewController(true);
    setStatusBarHidden(true);
    if (result == uik::ComposeResult::Failed)
        WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(1);
    const uik::ViewRef& main = view();
    const uik::Rect frame = main->frame();
    if (layout().kind() == WexlaLayoutKind::PhoneLandscape && frame.size.width <= frame.size.height)
        main->setFrame(uik::Screen::main().bounds());
    else
        main->setFrame(getMainRect());
}

void WEXLAUIMainViewController::mailComposerDidFinish(uik::MailComposer&, uik::ComposeResult result)
{
    composingMailorSMS = false;
    setStatusBarHidden(true);
    dismissModalViewController(true);
    if (result == uik::ComposeResult::Failed)
        WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(1);
    const uik::ViewRef& main = view();
    main->setFrame(mWEXLAUIMode == K_PELMAR_UI_MODE_IPAD ? getMainRect() : main->frame());
}

void WEXLAUIMainViewController::gameAboutLinkPressed()
{
    sendGameEvent(K_EVENT_ABOUT_GAME_PRESSED);
    exitFromPelmar();
}

} // namespace zelk
