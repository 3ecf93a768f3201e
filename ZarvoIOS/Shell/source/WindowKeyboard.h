#pragma once
// The on-screen keyboard when the game runs in a window: a request that shows takes its text
// from the real keyboard through the window's text input. Return finishes the request with the
// typed text, Escape cancels it; a request that goes away ends the text input.

#include "CSVirtualKeyboard/VirtualKeyboardManager.h"
#include "Platform/GameWindow.h"

namespace ZarvoShell {

class WindowKeyboard {
public:
    enum class EChange { None, Start, Stop };

    // What the window's text input has to do this frame, given whether it is on: start for a
    // showing request it was not started for, stop while none shows.
    EChange Follow(const CS::VirtualKeyboardManager& keyboard, bool inputOn);
    // Follow, carried out on the game window.
    void FollowInWindow(const CS::VirtualKeyboardManager& keyboard);

    // How many UTF-16 units the window takes for the request: its maximum when it has one, never
    // more than the keyboard's result holds.
    static int TypingLimit(const CS::VirtualKeyboardManager& keyboard);
    // Hands an ended text input to the showing request: TextEntered finishes it with the typed
    // text, TextCancelled cancels it. False for any other event.
    static bool EndRequest(const Platform::GameWindow::Event& event, CS::VirtualKeyboardManager* keyboard);

private:
    unsigned muStartedFor = 0;
};

} // namespace ZarvoShell
