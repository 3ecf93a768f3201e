#pragma once
// A one-line text field. Editing starts when it becomes the first responder (a tap on it does
// that): the keyboard shows, which posts K_KEYBOARD_WILL_SHOW and K_KEYBOARD_DID_SHOW on the
// default notification centre with the keyboard's height (the screen's keyboardHeight) and the
// animation's duration in the user info. Editing ends when it resigns: the keyboard hides, with
// K_KEYBOARD_WILL_HIDE and K_KEYBOARD_DID_HIDE, unless another field takes over, in which case the
// keyboard stays and shows again for the new field (only the show notifications are posted).
// Typing goes through the delegate's shouldChangeCharacters, with byte ranges of the UTF-8 text.
// The delegate is held weakly. Main thread only.

#include <memory>
#include <string>

#include "uik/Control.h"

namespace uik {

class TextField;

inline constexpr const char* K_KEYBOARD_WILL_SHOW = "uik.KeyboardWillShow";
inline constexpr const char* K_KEYBOARD_DID_SHOW = "uik.KeyboardDidShow";
inline constexpr const char* K_KEYBOARD_WILL_HIDE = "uik.KeyboardWillHide";
inline constexpr const char* K_KEYBOARD_DID_HIDE = "uik.KeyboardDidHide";
// User-info keys: the keyboard's height in points and the animation's duration in seconds.
inline constexpr const char* K_KEYBOARD_HEIGHT_KEY = "height";
inline constexpr const char* K_KEYBOARD_DURATION_KEY = "duration";
// The keyboard's show and hide animations, in seconds.
inline constexpr double K_KEYBOARD_DURATION = 0.25;

// Every answer defaults to yes; every notice to nothing.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) { }
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) { }
    // location and length are bytes of the current text.
    virtual bool shouldChangeCharacters(TextField&, size_t /*location*/, size_t /*length*/,
                                        const std::string& /*replacement*/)
    {
        return true;
    }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

class TextField : public Control {
public:
    // The caret drawn after the text while editing: points wide, and its colour.
    static constexpr double K_CARET_WIDTH = 2.0;
    static constexpr Color K_CARET_COLOR{0.26, 0.42, 0.95, 1.0};

    using Control::Control;

    const std::string& text() const { return mText; }
    // Sets the text as the program does: no delegate question, no editing event.
    void setText(std::string text)
    {
        mText = std::move(text);
        setNeedsDisplay();
    }
    const std::string& placeholder() const { return mPlaceholder; }
    // The size the placeholder is drawn at: the font size, or smaller (down to half of it) where
    // the placeholder would otherwise run past the field's width, so that the hint shows whole.
    double placeholderFontSize() const;
    void setPlaceholder(std::string placeholder)
    {
        mPlaceholder = std::move(placeholder);
        setNeedsDisplay();
    }
    bool isSecureTextEntry() const { return mbSecure; }
    void setSecureTextEntry(bool secure)
    {
        mbSecure = secure;
        setNeedsDisplay();
    }
    double fontSize() const { return mfFontSize; }
    void setFontSize(double size)
    {
        mfFontSize = size;
        setNeedsDisplay();
    }
    Color textColor() const { return mTextColor; }
    void setTextColor(Color color)
    {
        mTextColor = color;
        setNeedsDisplay();
    }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { mDelegate = std::move(delegate); }
    bool isEditing() const { return isFirstResponder(); }

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Typing, as the keyboard does it: asks the delegate, then replaces the bytes and sends
    // editing-changed. False when not editing, when the range is outside the text or cuts a
    // character, or when the delegate refuses.
    bool replaceCharacters(size_t location, size_t length, const std::string& replacement);
    bool typeText(const std::string& text) { return replaceCharacters(mText.size(), 0, text); }
    // The return key: asks the delegate and sends editing-did-end-on-exit; answers the delegate.
    bool pressReturn();

    // A tap starts editing.
    void touchEnded(Point point, bool inside) override;

    // Whether the keyboard is up (tests).
    static bool isKeyboardVisible();

protected:
    void draw(DrawRecorder& recorder) const override;

private:
    std::string mText;
    std::string mPlaceholder;
    bool mbSecure = false;
    double mfFontSize = 17.0;
    Color mTextColor = Color::black();
    std::weak_ptr<TextFieldDelegate> mDelegate;
};

} // namespace uik
