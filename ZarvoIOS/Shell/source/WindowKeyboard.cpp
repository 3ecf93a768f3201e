/*
 * Compares the keyboard's request with the window's text input and turns the difference into a
 * start, a stop or nothing. The request number noted at each start is the only state kept. An
 * ended input goes back to the request through EndRequest.
 */
#include "WindowKeyboard.h"

namespace ZarvoShell {

using CS::VirtualKeyboardManager;

WindowKeyboard::EChange WindowKeyboard::Follow(const VirtualKeyboardManager& keyboard, bool inputOn)
{
    // Input already off gives None, so a stop is asked for only while input is on.
    if (keyboard.GetStatus() != VirtualKeyboardManager::KI_STATUS_SHOWING)
        return inputOn ? EChange::Stop : EChange::None;
    // A request shown anew, even at once after the last one, starts from an empty text.
    if (inputOn && muStartedFor == keyboard.GetRequestNumber())
        return EChange::None;
    // With input on for request 4, a showing request 5 gives Start with no Stop between.
    muStartedFor = keyboard.GetRequestNumber();
    return EChange::Start;
}

void WindowKeyboard::FollowInWindow(const VirtualKeyboardManager& keyboard)
{
    switch (Follow(keyboard, Platform::GameWindow::IsTextInputOn())) {
    case EChange::Start:
        Platform::GameWindow::StartTextInput(TypingLimit(keyboard));
        break;
    case EChange::Stop:
        Platform::GameWindow::StopTextInput();
        break;
    case EChange::None:
        break;
    }
}

int WindowKeyboard::TypingLimit(const VirtualKeyboardManager& keyboard)
{
    // The result's field keeps its last unit for the terminator.
    constexpr int kField = VirtualKeyboardManager::KI_TEXT_SIZE - 1;
    const int maximum = keyboard.GetMaximumCharacters();
    // Zero, a negative maximum or one past the field all give kField.
    return maximum > 0 && maximum < kField ? maximum : kField;
}

bool WindowKeyboard::EndRequest(const Platform::GameWindow::Event& event, VirtualKeyboardManager* keyboard)
{
    using EKind = Platform::GameWindow::Event::EKind;
    if (event.meKind == EKind::TextEntered)
        keyboard->Finish(event.mText.c_str());
    else if (event.meKind == EKind::TextCancelled)
        keyboard->Cancel();
    else
        return false;
    return true;
}

} // namespace ZarvoShell
