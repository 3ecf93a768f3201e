#pragma once
// The mail and text-message composers, as fakes: nothing is sent. The UI looks them up by class
// name, as it must where the platform lacks them: the registry answers null for a class the
// device does not have, and tests choose whether each class is there and whether it can send
// (both are there and cannot send by default, as a device without accounts). A composer records
// what it was given; a test ends it with a result, which its delegate hears. The registry keeps
// the composers it made so tests can read them. Delegates are held weakly. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "uik/ViewController.h"

namespace uik {

class MailComposer;
class MessageComposer;

enum class ComposeResult { Cancelled, Saved, Sent, Failed };

inline constexpr const char* K_MAIL_COMPOSER_CLASS = "MailComposer";
inline constexpr const char* K_MESSAGE_COMPOSER_CLASS = "MessageComposer";

class MailComposerDelegate {
public:
    virtual ~MailComposerDelegate() = default;
    virtual void mailComposerDidFinish(MailComposer&, ComposeResult) = 0;
};

class MessageComposerDelegate {
public:
    virtual ~MessageComposerDelegate() = default;
    virtual void messageComposerDidFinish(MessageComposer&, ComposeResult) = 0;
};

class MailComposer : public ViewController {
public:
    static bool canSendMail();

    void setMailComposeDelegate(std::weak_ptr<MailComposerDelegate> delegate)
    {
        mDelegate = std::move(delegate);
    }
    void setSubject(std::string subject) { mSubject = std::move(subject); }
    void setToRecipients(std::vector<std::string> recipients) { mRecipients = std::move(recipients); }
    void setMessageBody(std::string body, bool isHTML);

    const std::string& subject() const { return mSubject; }
    const std::vector<std::string>& toRecipients() const { return mRecipients; }
    const std::string& body() const { return mBody; }
    bool isBodyHTML() const { return mbHTML; }

    // Test side: the person finished with the composer.
    void finish(ComposeResult result);

private:
    std::weak_ptr<MailComposerDelegate> mDelegate;
    std::string mSubject;
    std::vector<std::string> mRecipients;
    std::string mBody;
    bool mbHTML = false;
};

class MessageComposer : public ViewController {
public:
    static bool canSendText();

    void setMessageComposeDelegate(std::weak_ptr<MessageComposerDelegate> delegate)
    {
        mDelegate = std::move(delegate);
    }
    void setRecipients(std::vector<std::string> recipients) { mRecipients = std::move(recipients); }
    void setBody(std::string body) { mBody = std::move(body); }

    const std::vector<std::string>& recipients() const { return mRecipients; }
    const std::string& body() const { return mBody; }

    void finish(ComposeResult result);

private:
    std::weak_ptr<MessageComposerDelegate> mDelegate;
    std::vector<std::string> mRecipients;
    std::string mBody;
};

class ComposerRegistry {
public:
    static ComposerRegistry& shared();

    // Whether the device has the class of that name (K_MAIL_COMPOSER_CLASS, K_MESSAGE_COMPOSER_CLASS).
    bool hasClass(const std::string& name) const;
    // Null when the class is absent.
    std::shared_ptr<MailComposer> makeMailComposer();
    std::shared_ptr<MessageComposer> makeMessageComposer();

    // Test side.
    void setMailAvailable(bool available) { mbMail = available; }
    void setMessageAvailable(bool available) { mbMessage = available; }
    void setCanSendMail(bool can) { mbCanSendMail = can; }
    void setCanSendText(bool can) { mbCanSendText = can; }
    bool canSendMail() const { return mbMail && mbCanSendMail; }
    bool canSendText() const { return mbMessage && mbCanSendText; }
    const std::vector<std::shared_ptr<MailComposer>>& mailComposers() const { return mMails; }
    const std::vector<std::shared_ptr<MessageComposer>>& messageComposers() const { return mMessages; }
    // Back to the defaults, forgetting the composers made.
    void reset();

private:
    bool mbMail = true;
    bool mbMessage = true;
    bool mbCanSendMail = false;
    bool mbCanSendText = false;
    std::vector<std::shared_ptr<MailComposer>> mMails;
    std::vector<std::shared_ptr<MessageComposer>> mMessages;
};

} // namespace uik
