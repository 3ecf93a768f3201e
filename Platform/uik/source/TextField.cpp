/*
 * Holds a line of UTF-8 text, runs its editing session and draws it. Becoming first responder
 * opens the session and resigning closes it, with the delegate able to refuse either; keyboard
 * notifications, control events and delegate calls follow in that order on opening.
 * replaceCharacters and pressReturn work only while the field is first responder. The keyboard has
 * no state here: it counts as visible while a TextField is first responder.
 */
#include "uik/TextField.h"

#include <algorithm>

#include "fnd/NotificationCenter.h"
#include "uik/TextMetrics.h"
#include "uik/Window.h"

namespace uik {

namespace {

void postKeyboard(const char* will, const char* did)
{
    fnd::Dictionary info{{K_KEYBOARD_HEIGHT_KEY, Screen::main().keyboardHeight()},
                         {K_KEYBOARD_DURATION_KEY, K_KEYBOARD_DURATION}};
    fnd::NotificationCenter::defaultCenter().post(will, fnd::Value(), info);
    fnd::NotificationCenter::defaultCenter().post(did, fnd::Value(), info);
}

// Tells whether a position falls inside a character: in "é", bytes C3 A9, position 1 does. The end
// of the text does not, so it is a valid place to edit.
bool isContinuationByte(const std::string& text, size_t at)
{
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

} // namespace

bool TextField::isKeyboardVisible()
{
    return dynamic_cast<TextField*>(firstResponder()) != nullptr;
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // Held: a delegate may drop the field's last owner.
    std::shared_ptr<View> keep = weak_from_this().lock();
    if (auto delegate = mDelegate.lock(); delegate && !delegate->textFieldShouldBeginEditing(*this))
        return false;
    // Nothing is announced until the base class has accepted, so a refusal leaves no keyboard
    // notification without a session.
    if (!Control::becomeFirstResponder())
        return false;
    postKeyboard(K_KEYBOARD_WILL_SHOW, K_KEYBOARD_DID_SHOW);
    sendActionsForControlEvents(K_CONTROL_EDITING_DID_BEGIN);
    if (auto delegate = mDelegate.lock())
        delegate->textFieldDidBeginEditing(*this);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    // Held for the same reason as in becomeFirstResponder: the calls below may release the last
    // owner while this method still runs.
    std::shared_ptr<View> keep = weak_from_this().lock();
    if (auto delegate = mDelegate.lock(); delegate && !delegate->textFieldShouldEndEditing(*this))
        return false;
    // Focus going straight to another text field keeps the keyboard up, so no hide is posted. Read
    // before the base class resigns, while the incoming responder is known to be set for this
    // change.
    const bool handedOver = dynamic_cast<TextField*>(incomingResponder()) != nullptr;
    Control::resignFirstResponder();
    sendActionsForControlEvents(K_CONTROL_EDITING_DID_END);
    if (auto delegate = mDelegate.lock())
        delegate->textFieldDidEndEditing(*this);
    if (!handedOver)
        postKeyboard(K_KEYBOARD_WILL_HIDE, K_KEYBOARD_DID_HIDE);
    return true;
}

bool TextField::replaceCharacters(size_t location, size_t length, const std::string& replacement)
{
    // The length is compared with what is left after the location, because location + length could
    // overflow. With 5 bytes of text and location 3, a length of 2 passes and 3 fails.
    if (!isFirstResponder() || location > mText.size() || length > mText.size() - location)
        return false;
    // Both ends must lie between characters, or the edit would leave broken UTF-8. In "aé",
    // location 1 with length 1 is refused and length 2 is accepted.
    if (isContinuationByte(mText, location) || isContinuationByte(mText, location + length))
        return false;
    if (auto delegate = mDelegate.lock();
        delegate && !delegate->shouldChangeCharacters(*this, location, length, replacement))
        return false;
    mText.replace(location, length, replacement);
    setNeedsDisplay();
    sendActionsForControlEvents(K_CONTROL_EDITING_CHANGED);
    return true;
}

// Sends the exit event whatever the delegate answers, and leaves the field first responder; the
// caller gets the answer.
bool TextField::pressReturn()
{
    if (!isFirstResponder())
        return false;
    auto delegate = mDelegate.lock();
    const bool answer = delegate ? delegate->textFieldShouldReturn(*this) : true;
    sendActionsForControlEvents(K_CONTROL_EDITING_DID_END_ON_EXIT);
    return answer;
}

void TextField::touchEnded(Point point, bool inside)
{
    Control::touchEnded(point, inside);
    if (inside)
        becomeFirstResponder();
}

// Shrinks in half-point steps until the placeholder fits or the size is down to half: from 16 it
// goes no lower than 8. Text still too wide then has its box limited in draw.
double TextField::placeholderFontSize() const
{
    const double width = bounds().size.width;
    double size = mfFontSize;
    while (size > mfFontSize / 2.0 && TextMetrics::sizeOfLine(mPlaceholder, size).width > width)
        size -= 0.5;
    return size;
}

void TextField::draw(DrawRecorder& recorder) const
{
    View::draw(recorder);
    std::string shown = mText;
    Color color = mTextColor;
    double fontSize = mfFontSize;
    if (mText.empty()) {
        shown = mPlaceholder;
        color.a *= 0.3;
        fontSize = placeholderFontSize();
    } else if (mbSecure) {
        shown.clear();
        // One mark for each character, not each byte, so "é" shows one.
        for (size_t i = 0; i < TextMetrics::characterCount(mText); ++i)
            shown += "\xE2\x80\xA2";
    }
    const Rect& b = bounds();
    // Taken from the full font size, so the caret keeps its height when a shrunken placeholder
    // gives way to typed text.
    const double lineHeight = TextMetrics::lineHeight(mfFontSize);
    const Size size = TextMetrics::sizeOfLine(shown, fontSize);
    if (!shown.empty()) {
        recorder.drawText(
            shown,
            Rect(b.minX(), b.midY() - size.height / 2.0, std::min(size.width, b.size.width), size.height),
            fontSize, color);
    }
    // For text wider than the field, the caret stops at the right edge with its own width still
    // inside.
    if (isEditing()) {
        // The caret after the typed text (before the placeholder, which typing replaces).
        const double end = mText.empty() ? 0.0 : std::min(size.width, b.size.width - K_CARET_WIDTH);
        recorder.fillRect(Rect(b.minX() + end, b.midY() - lineHeight / 2.0, K_CARET_WIDTH, lineHeight),
                          K_CARET_COLOR);
    }
}

} // namespace uik
