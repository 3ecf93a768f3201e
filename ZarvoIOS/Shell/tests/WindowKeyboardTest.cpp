// The keyboard request and the window's text input, without a window: when typing starts and
// stops, and what an ended typing does to the request.
#include <gtest/gtest.h>

#include <string>

#include "WindowKeyboard.h"

namespace {

using CS::VirtualKeyboardManager;
using ZarvoShell::WindowKeyboard;
using EChange = WindowKeyboard::EChange;
using EKind = Platform::GameWindow::Event::EKind;

Platform::GameWindow::Event Ended(EKind kind, std::u16string text = {})
{
    Platform::GameWindow::Event event;
    event.meKind = kind;
    event.mText = std::move(text);
    return event;
}

TEST(WindowKeyboard, TypingRunsWhileARequestShowsAndStartsAnewForEachRequest)
{
    VirtualKeyboardManager keyboard;
    WindowKeyboard window;
    EXPECT_EQ(window.Follow(keyboard, false), EChange::None);
    keyboard.Show(0, u"Name", u"", false, false, 8);
    EXPECT_EQ(window.Follow(keyboard, false), EChange::Start);
    EXPECT_EQ(window.Follow(keyboard, true), EChange::None);
    // Hidden by the game: the typing stops.
    keyboard.Hide();
    EXPECT_EQ(window.Follow(keyboard, true), EChange::Stop);
    EXPECT_EQ(window.Follow(keyboard, false), EChange::None);
    // A request hidden and shown again between two frames is a new one: its typing starts empty.
    keyboard.Show(0, u"Name", u"", false, false, 8);
    EXPECT_EQ(window.Follow(keyboard, false), EChange::Start);
    keyboard.Hide();
    keyboard.Show(0, u"Password", u"", false, false, 8);
    EXPECT_EQ(window.Follow(keyboard, true), EChange::Start);
    EXPECT_EQ(window.Follow(keyboard, true), EChange::None);
}

TEST(WindowKeyboard, ReturnFinishesTheRequestWithTheTypedTextAndEscapeCancelsIt)
{
    VirtualKeyboardManager keyboard;
    WindowKeyboard window;
    keyboard.Show(0, u"Name", u"", false, false, 4);
    ASSERT_EQ(window.Follow(keyboard, false), EChange::Start);
    EXPECT_TRUE(WindowKeyboard::EndRequest(Ended(EKind::TextEntered, u"Racer"), &keyboard));
    EXPECT_EQ(keyboard.GetStatus(), VirtualKeyboardManager::KI_STATUS_FINISHED);
    EXPECT_EQ(std::u16string(keyboard.GetResultText()), u"Race") << "the request's maximum";
    // Finished, the request no longer needs the typing.
    EXPECT_EQ(window.Follow(keyboard, false), EChange::None);

    keyboard.Show(0, u"Name", u"", false, false, 4);
    ASSERT_EQ(window.Follow(keyboard, false), EChange::Start);
    EXPECT_TRUE(WindowKeyboard::EndRequest(Ended(EKind::TextCancelled), &keyboard));
    EXPECT_EQ(keyboard.GetStatus(), VirtualKeyboardManager::KI_STATUS_CANCELLED);
    // Other events leave the request alone; an ended typing with no request shows changes nothing.
    EXPECT_FALSE(WindowKeyboard::EndRequest(Ended(EKind::TouchBegan), &keyboard));
    EXPECT_TRUE(WindowKeyboard::EndRequest(Ended(EKind::TextEntered, u"late"), &keyboard));
    EXPECT_EQ(keyboard.GetStatus(), VirtualKeyboardManager::KI_STATUS_CANCELLED);
}

TEST(WindowKeyboard, TheTypingLimitIsTheRequestsMaximumWithinTheResultsField)
{
    const struct {
        int maximum;
        int limit;
    } cases[] = {
        {8, 8},
        {0, VirtualKeyboardManager::KI_TEXT_SIZE - 1},
        {-3, VirtualKeyboardManager::KI_TEXT_SIZE - 1},
        {100000, VirtualKeyboardManager::KI_TEXT_SIZE - 1},
    };
    for (const auto& c : cases) {
        VirtualKeyboardManager keyboard;
        keyboard.Show(0, u"", u"", false, false, c.maximum);
        EXPECT_EQ(WindowKeyboard::TypingLimit(keyboard), c.limit) << c.maximum;
    }
}

} // namespace
