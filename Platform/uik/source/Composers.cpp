/*
 * Availability, creation and completion of mail and message composers, with one process-wide
 * registry behind them. The can-send queries forward to that registry, and its make calls return
 * null while the matching kind is switched off. When a composer is done, its finish passes the
 * result to the delegate.
 */
#include "uik/Composers.h"

namespace uik {

bool MailComposer::canSendMail()
{
    return ComposerRegistry::shared().canSendMail();
}

void MailComposer::setMessageBody(std::string body, bool isHTML)
{
    mBody = std::move(body);
    mbHTML = isHTML;
}

void MailComposer::finish(ComposeResult result)
{
    // Held: the delegate usually dismisses the composer, which may drop its last owner.
    auto keep = shared_from_this();
    // The delegate is only weakly held, so once it is gone the result is dropped silently.
    if (auto delegate = mDelegate.lock())
        delegate->mailComposerDidFinish(*this, result);
}

bool MessageComposer::canSendText()
{
    return ComposerRegistry::shared().canSendText();
}

void MessageComposer::finish(ComposeResult result)
{
    // Needs a composer owned by a shared_ptr; otherwise shared_from_this throws std::bad_weak_ptr.
    auto keep = shared_from_this();
    if (auto delegate = mDelegate.lock())
        delegate->messageComposerDidFinish(*this, result);
}

ComposerRegistry& ComposerRegistry::shared()
{
    static ComposerRegistry registry;
    return registry;
}

bool ComposerRegistry::hasClass(const std::string& name) const
{
    return (name == K_MAIL_COMPOSER_CLASS && mbMail) || (name == K_MESSAGE_COMPOSER_CLASS && mbMessage);
}

std::shared_ptr<MailComposer> ComposerRegistry::makeMailComposer()
{
    if (!mbMail)
        return nullptr;
    // The registry's list is a second owner, so the composer outlives a caller that lets go of it.
    mMails.push_back(std::make_shared<MailComposer>());
    return mMails.back();
}

std::shared_ptr<MessageComposer> ComposerRegistry::makeMessageComposer()
{
    if (!mbMessage)
        return nullptr;
    mMessages.push_back(std::make_shared<MessageComposer>());
    return mMessages.back();
}

void ComposerRegistry::reset()
{
    *this = ComposerRegistry();
}

} // namespace uik
