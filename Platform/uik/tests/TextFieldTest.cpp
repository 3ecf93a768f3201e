/*
 * Drives two text fields in a 320 by 480 window and checks what the outside sees: keyboard
 * notifications, delegate answers, change events and recorded draw commands. The fixture
 * subscribes to the notifications before it makes the fields, and its handler appends each one to
 * mSeen, so a test clears mSeen before a step whose exact notifications matter. Drawing goes into
 * a DrawRecorder, whose commands are then searched or counted. The last test needs no field: it
 * covers animate() and the activity indicator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UikFixture.h"
#include "fnd/NotificationCenter.h"
#include "uik/ActivityIndicator.h"
#include "uik/Animation.h"
#include "uik/TextField.h"
#include "uik/TextMetrics.h"
#include "uik/Window.h"

namespace uik {
namespace {

// Records the keyboard's notifications as "name height".
class TextFieldTest : public testing::UikTest {
protected:
    void SetUp() override
    {
        UikTest::SetUp();
        for (const char* name :
             {K_KEYBOARD_WILL_SHOW, K_KEYBOARD_DID_SHOW, K_KEYBOARD_WILL_HIDE, K_KEYBOARD_DID_HIDE}) {
            // The handler captures this and writes to mSeen, so the notifications of each test
            // land in that test's own list.
            fnd::NotificationCenter::defaultCenter().addObserver(name, [this](const fnd::Notification& n) {
                const fnd::Value& height = n.userInfo[K_KEYBOARD_HEIGHT_KEY];
                // Four characters are cut from the front of the name and the height is truncated
                // to an int, which leaves entries such as "KeyboardWillShow 162".
                mSeen.push_back(n.name.substr(4) + " " + std::to_string(int(*height.asDouble())));
                // Checked here in the handler, so the duration is verified for every notification
                // a test causes.
                EXPECT_EQ(*n.userInfo[K_KEYBOARD_DURATION_KEY].asDouble(), K_KEYBOARD_DURATION);
            });
        }
        mpWindow = make<Window>(Rect(0, 0, 320, 480));
        mpFirst = make<TextField>(Rect(10, 10, 200, 30));
        mpSecond = make<TextField>(Rect(10, 50, 200, 30));
        // In the window the first field covers x 10 to 210 and y 10 to 40, the second y 50 to 80.
        // The taps at (20, 20) and (20, 60) in the tests rely on this layout.
        mpWindow->addSubview(mpFirst);
        mpWindow->addSubview(mpSecond);
        mpWindow->makeKeyAndVisible();
    }

    std::vector<std::string> mSeen;
    DrawRecorder mRecorder;
    std::shared_ptr<Window> mpWindow;
    std::shared_ptr<TextField> mpFirst;
    std::shared_ptr<TextField> mpSecond;
};

TEST_F(TextFieldTest, TheKeyboardShowsAndHidesWithItsHeight)
{
    // Set before the tap, because the height travels in the notifications that the start of
    // editing posts.
    Screen::main().setKeyboardHeight(162);
    mpWindow->tap({20, 20}); // a tap starts editing
    EXPECT_TRUE(mpFirst->isEditing());
    EXPECT_TRUE(TextField::isKeyboardVisible());
    EXPECT_EQ(mSeen, (std::vector<std::string>{"KeyboardWillShow 162", "KeyboardDidShow 162"}));
    mSeen.clear();
    // Moving to the other field keeps the keyboard up: no hide, a show for the new field.
    EXPECT_TRUE(mpSecond->becomeFirstResponder());
    EXPECT_FALSE(mpFirst->isEditing());
    EXPECT_EQ(mSeen, (std::vector<std::string>{"KeyboardWillShow 162", "KeyboardDidShow 162"}));
    mSeen.clear();
    // Asked of the window, not of the field: the second field is editing at this point and loses
    // the keyboard.
    EXPECT_TRUE(mpWindow->endEditing());
    EXPECT_EQ(mSeen, (std::vector<std::string>{"KeyboardWillHide 162", "KeyboardDidHide 162"}));
    EXPECT_FALSE(TextField::isKeyboardVisible());
    mSeen.clear();
    // A field taken out of the window gives up the keyboard.
    mpFirst->becomeFirstResponder();
    mpFirst->removeFromSuperview();
    // Just the last entry is compared, since becoming first responder has also put its show pair
    // into mSeen.
    EXPECT_EQ(mSeen.back(), "KeyboardDidHide 162");
    EXPECT_EQ(View::firstResponder(), nullptr);
}

// Accepts only digits, refuses to start editing while locked, counts returns.
class DigitsOnly : public TextFieldDelegate {
public:
    // Read anew on each request to begin, so a test can flip it between two attempts.
    bool locked = false;
    int returns = 0;
    std::vector<std::string> order;
    bool textFieldShouldBeginEditing(TextField&) override { return !locked; }
    void textFieldDidBeginEditing(TextField&) override { order.push_back("began"); }
    void textFieldDidEndEditing(TextField&) override { order.push_back("ended"); }
    bool shouldChangeCharacters(TextField&, size_t, size_t, const std::string& replacement) override
    {
        // An empty replacement has no offending character and passes, so deletions are allowed.
        // The range is ignored.
        return replacement.find_first_not_of("0123456789") == std::string::npos;
    }
    bool textFieldShouldReturn(TextField&) override
    {
        ++returns;
        return false;
    }
};

TEST_F(TextFieldTest, TypingAsksTheDelegateWithByteRanges)
{
    auto digits = std::make_shared<DigitsOnly>();
    mpFirst->setDelegate(digits);
    int changes = 0;
    mpFirst->addTarget(K_CONTROL_EDITING_CHANGED, [&](Control&, ControlEvent) { ++changes; });
    EXPECT_FALSE(mpFirst->typeText("1")) << "not editing";
    digits->locked = true;
    EXPECT_FALSE(mpFirst->becomeFirstResponder());
    // A start the delegate refuses must post nothing, not even a will-show.
    EXPECT_TRUE(mSeen.empty());
    digits->locked = false;
    ASSERT_TRUE(mpFirst->becomeFirstResponder());
    EXPECT_TRUE(mpFirst->typeText("12"));
    EXPECT_FALSE(mpFirst->typeText("a"));
    // The arguments are start, length and replacement. "12" with byte 0 replaced gives "92", and a
    // zero length at 2, the very end, appends to give "923".
    EXPECT_TRUE(mpFirst->replaceCharacters(0, 1, "9"));
    EXPECT_TRUE(mpFirst->replaceCharacters(2, 0, "3"));
    // The text is 3 bytes long here: 2 + 5 runs to 7, and a start of 4 is refused even with
    // nothing to replace.
    EXPECT_FALSE(mpFirst->replaceCharacters(2, 5, "")) << "past the end";
    EXPECT_FALSE(mpFirst->replaceCharacters(4, 0, "")) << "after the end";
    EXPECT_EQ(mpFirst->text(), "923");
    // The three accepted edits are "12", "9" and "3"; a refused edit sends no changed event.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(mpFirst->pressReturn());
    EXPECT_EQ(digits->returns, 1);
    mpFirst->resignFirstResponder();
    // One "began" only: the attempt made while locked left no trace.
    EXPECT_EQ(digits->order, (std::vector<std::string>{"began", "ended"}));
    // A range that cuts a character in two is refused.
    mpSecond->setText("\xC3\xA9");
    // This field was given no delegate, so the refusal below is its own. The text is one character
    // of two bytes, and offset 1 falls between them.
    mpSecond->becomeFirstResponder();
    EXPECT_FALSE(mpSecond->replaceCharacters(1, 1, "x"));
    EXPECT_TRUE(mpSecond->replaceCharacters(0, 2, "e"));
    EXPECT_EQ(mpSecond->text(), "e");
    // A delegate that is gone is not asked.
    digits.reset();
    mpFirst->becomeFirstResponder();
    // The digits delegate would refuse "x", so acceptance shows that the field did not keep it
    // alive after the test dropped its pointer.
    EXPECT_TRUE(mpFirst->typeText("x"));
}

TEST_F(TextFieldTest, ASecureFieldDrawsBulletsAndADisabledOneTakesNoEditing)
{
    mpFirst->setSecureTextEntry(true);
    // Four bytes but three characters, so a bullet for each byte would give one too many.
    mpFirst->setText("ab\xC3\xA9");
    mpFirst->setFontSize(10);
    DrawRecorder recorder;
    mpFirst->drawHierarchy(recorder);
    // The field is not editing, so there is no caret and the bullets are the sole command.
    ASSERT_EQ(recorder.commands().size(), 1u);
    EXPECT_EQ(recorder.commands()[0].text, "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    // Three bullets wide, whatever the characters hidden.
    EXPECT_NEAR(recorder.commands()[0].rect.size.width, 3 * TextMetrics::sizeOfLine("\xE2\x80\xA2", 10).width,
                1e-9);
    mpSecond->setEnabled(false);
    EXPECT_FALSE(mpSecond->becomeFirstResponder());
    // The point lies inside the second field, yet a disabled field does not take the tap.
    EXPECT_EQ(mpWindow->tap({20, 60}), nullptr);
}

TEST_F(TextFieldTest, AFieldBeingEditedDrawsItsCaretAfterTheTypedText)
{
    mpFirst->setFontSize(10);
    mpFirst->setPlaceholder("E-mail");
    // The pointer leads into mRecorder's list, which the next call clears, so each result is read
    // before caret() runs again. The colour tells the caret from other filled rectangles.
    const auto caret = [&]() -> const DrawCommand* {
        mRecorder.clear();
        mpFirst->drawHierarchy(mRecorder);
        for (const DrawCommand& command : mRecorder.commands())
            if (command.kind == DrawCommand::Kind::FillRect && command.color == TextField::K_CARET_COLOR)
                return &command;
        return nullptr;
    };
    EXPECT_EQ(caret(), nullptr) << "no caret while not editing";
    ASSERT_TRUE(mpFirst->becomeFirstResponder());
    const DrawCommand* atStart = caret();
    ASSERT_NE(atStart, nullptr);
    // Draw positions are in the field's own coordinates: 0 is its left edge, although its frame
    // starts at x 10.
    EXPECT_EQ(atStart->rect.minX(), 0.0) << "before the placeholder";
    ASSERT_TRUE(mpFirst->typeText("ab"));
    const DrawCommand* afterText = caret();
    ASSERT_NE(afterText, nullptr);
    EXPECT_EQ(afterText->rect.minX(), TextMetrics::sizeOfLine("ab", 10).width);
    EXPECT_EQ(afterText->rect.size.height, TextMetrics::lineHeight(10));
    // A text wider than the field keeps the caret inside it.
    ASSERT_TRUE(mpFirst->typeText(std::string(100, 'w')));
    const DrawCommand* atEdge = caret();
    ASSERT_NE(atEdge, nullptr);
    // The field is 200 wide, so the caret's right side stops exactly at its right edge.
    EXPECT_EQ(atEdge->rect.maxX(), 200.0);
}

// The hint of an empty field shows whole: it is drawn smaller where it would run past the
// field's width (never under half the font size), and typed text keeps the font size.
TEST_F(TextFieldTest, APlaceholderWiderThanTheFieldIsDrawnSmallerToShowWhole)
{
    // Returns a copy, which outlives the next clear. With no text drawn it gives a default
    // command.
    const auto drawn = [&]() -> DrawCommand {
        mRecorder.clear();
        mpFirst->drawHierarchy(mRecorder);
        for (const DrawCommand& command : mRecorder.commands())
            if (command.kind == DrawCommand::Kind::Text)
                return command;
        return DrawCommand();
    };
    mpFirst->setFrame(Rect(0, 0, 180, 30));
    mpFirst->setFontSize(14);
    const std::string hint = "Name, user name or e-mail";
    ASSERT_GT(TextMetrics::sizeOfLine(hint, 14).width, 180.0) << "the case needs a hint too wide at 14";
    mpFirst->setPlaceholder(hint);
    const DrawCommand placeholder = drawn();
    EXPECT_EQ(placeholder.text, hint);
    EXPECT_LT(placeholder.fontSize, 14.0);
    // Half of the 14 points set above is the smallest size allowed.
    EXPECT_GE(placeholder.fontSize, 7.0);
    EXPECT_LE(TextMetrics::sizeOfLine(hint, placeholder.fontSize).width, 180.0);
    mpFirst->setPlaceholder("E-mail");
    EXPECT_EQ(drawn().fontSize, 14.0) << "a hint that fits keeps the size";
    // The same string that was shrunk as a hint, so only its role as typed text can explain the
    // full size.
    mpFirst->setText(hint);
    EXPECT_EQ(drawn().fontSize, 14.0) << "typed text keeps the size";
}

TEST_F(TextFieldTest, AnimationsApplyAtOnceAndIndicatorsHideWhenStopped)
{
    std::vector<std::string> order;
    // Both callbacks run before animate() returns, which is why "after" comes last; the duration
    // is merely remembered.
    animate(
        0.3, [&] { order.push_back("changes"); },
        [&](bool finished) { order.push_back(finished ? "done" : "cut"); });
    order.push_back("after");
    EXPECT_EQ(order, (std::vector<std::string>{"changes", "done", "after"}));
    EXPECT_EQ(lastAnimationDuration(), 0.3);
    ActivityIndicator spinner;
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_FALSE(spinner.isHidden());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
    // The spinner is already stopped, so changing the flag must show it at once, without another
    // start.
    spinner.setHidesWhenStopped(false);
    EXPECT_FALSE(spinner.isHidden());
    // Its wheel: twelve spokes inside its frame, fading round from the first.
    spinner.setFrame(Rect(0, 0, 20, 20));
    DrawRecorder recorder;
    spinner.drawHierarchy(recorder);
    // Stops the test on a wrong count, because commands 0 and 11 are indexed below.
    ASSERT_EQ(recorder.commands().size(), 12u);
    for (const DrawCommand& spoke : recorder.commands()) {
        EXPECT_EQ(spoke.kind, DrawCommand::Kind::Line);
        EXPECT_TRUE(Rect(0, 0, 20, 20).contains(spoke.rect.origin));
    }
    EXPECT_GT(recorder.commands()[0].color.a, recorder.commands()[11].color.a);
}

} // namespace
} // namespace uik
