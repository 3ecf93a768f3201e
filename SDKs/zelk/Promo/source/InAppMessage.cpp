/*
 * Carries an in-app message from the reply that describes it to the user's answer. fromReply fills
 * it and picks button titles by language, show puts it in an alert, and didDismissWithButtonIndex
 * hands the pressed button's title to the promotion and the outcome to the delegate. The promotion
 * must be set before show; without it neither showing nor dismissal does anything. Encoding keeps
 * the content but not the promotion or delegate, whereas copy takes those along too.
 */
#include "zelkpromo/InAppMessage.h"

#include <vector>

#include "fnd/Conversions.h"
#include "zelkpromo/Promotion.h"

namespace zelk {

namespace {

// decline and accept are used together for a message with a link; cancel stands alone on one
// without.
struct ButtonTitles {
    const char* language;
    const char* decline;
    const char* accept;
    const char* cancel;
};

// The first row is the one for any language not listed.
const ButtonTitles K_BUTTONS[] = {
    {"", "No, Thanks", "YES", "Cancel"},
    {"fr", "Non, merci", "Oui", "ANNULER"},
    {"it", "No, grazie", "S\u00ec", "ANNULLA"},
    {"de", "Nein, danke", "Ja", "ABBRECHEN"},
    {"es", "No, gracias", "S\u00ed", "CANCELAR"},
    {"ko", "\uc544\ub2c8\uc694", "\uc608", "\ucde8\uc18c"},
    {"zh", "\u5426,\u8c22\u8c22", "\u662f", "\u53d6\u6d88"},
    {"ja", "\u3044\u3044\u3048", "\u306f\u3044", "\u30ad\u30e3\u30f3\u30bb\u30eb"},
};

// Matches the whole code, so "fr-FR" finds no row and falls back to the English titles.
const ButtonTitles& TitlesFor(const std::string& language)
{
    for (const ButtonTitles& row : K_BUTTONS)
        if (language == row.language)
            return row;
    return K_BUTTONS[0];
}

// Counterpart of TextValue when decoding: a value that holds no string becomes an absent title,
// not an empty one.
std::optional<std::string> TextOrNone(const fnd::Value& value)
{
    const std::string* text = value.asString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

fnd::Value TextValue(const std::optional<std::string>& text)
{
    return text ? fnd::Value(*text) : fnd::Value();
}

} // namespace

std::shared_ptr<IAMessage> IAMessage::fromReply(const fnd::Dictionary& reply, const std::string& language)
{
    auto message = std::make_shared<IAMessage>();
    message->mID = reply["messageId"];
    message->mTitle = reply["title"];
    message->mMessage = reply["message"];
    message->mURL = reply["url"];
    const ButtonTitles& titles = TitlesFor(language);
    // For "fr", a reply with a link gives "Non, merci" and "Oui"; one without gives just "ANNULER"
    // and leaves the second title unset, so show adds no further button.
    if (message->hasUrl()) {
        message->mBut1Title = titles.decline;
        message->mBut2Title = titles.accept;
    } else {
        message->mBut1Title = titles.cancel;
    }
    return message;
}

bool IAMessage::hasUrl() const
{
    return !mURL.isNull() && !fnd::stringValue(mURL).empty();
}

void IAMessage::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encode("id", mID);
    coder.encode("title", mTitle);
    coder.encode("message", mMessage);
    coder.encode("url", mURL);
    coder.encode("but1", TextValue(mBut1Title));
    coder.encode("but2", TextValue(mBut2Title));
    coder.encode("but3", TextValue(mBut3Title));
}

// The keys have to stay the same as in encodeWithCoder, or stored messages lose those fields. A
// decoded message still needs its promotion before it can be shown.
bool IAMessage::initWithCoder(const fnd::KeyedDecoder& coder)
{
    mID = coder.decode("id");
    mTitle = coder.decode("title");
    mMessage = coder.decode("message");
    mURL = coder.decode("url");
    mBut1Title = TextOrNone(coder.decode("but1"));
    mBut2Title = TextOrNone(coder.decode("but2"));
    mBut3Title = TextOrNone(coder.decode("but3"));
    return true;
}

std::shared_ptr<IAMessage> IAMessage::copy() const
{
    auto other = std::make_shared<IAMessage>();
    other->mID = mID;
    other->mTitle = mTitle;
    other->mMessage = mMessage;
    other->mURL = mURL;
    other->mBut1Title = mBut1Title;
    other->mBut2Title = mBut2Title;
    other->mBut3Title = mBut3Title;
    other->mpPromotion = mpPromotion;
    other->mpDelegate = mpDelegate;
    return other;
}

void IAMessage::show(CoreUserInfo& delegate)
{
    if (!mpPromotion)
        return;
    // Just the address is kept, so the delegate has to outlive the alert.
    mpDelegate = &delegate;
    std::vector<std::string> others;
    if (hasUrl() && mBut2Title)
        others.push_back(*mBut2Title);
    // The alert gets a weak reference and does not keep the message alive; messageShown receives a
    // shared one. Both need the message to be owned by a shared_ptr, as fromReply and copy ensure,
    // since shared_from_this throws otherwise.
    auto alert = std::make_shared<uik::AlertView>(fnd::stringValue(mTitle), fnd::stringValue(mMessage),
                                                  weak_from_this(), mBut1Title, others);
    mpPromotion->messageShown(shared_from_this(), alert);
}

void IAMessage::didDismissWithButtonIndex(uik::AlertView& alert, int index)
{
    if (!mpPromotion)
        return;
    // Alive to the end of this call, though the promotion lets it go.
    const std::shared_ptr<IAMessage> self = shared_from_this();
    // The promotion judges by the button's title, not its index, so titles matter beyond display.
    // An empty result means the delegate hears nothing, while false is still reported to it.
    const std::optional<bool> keep = mpPromotion->messageDismissed(*this, alert.buttonTitle(index));
    if (keep && mpDelegate && self)
        mpDelegate->messageFinished(self, *keep);
}

} // namespace zelk
