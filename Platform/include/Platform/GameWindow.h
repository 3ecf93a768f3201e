#pragma once
// The game's window on a desktop, standing in for the phone's screen when a display is there: an
// SDL2 window, resizable, with an OpenGL ES 2.0 context for the game. The game keeps drawing into
// its own framebuffer at its screen size (Platform::GLView); presenting shows that frame in the
// window at the largest size of the same aspect, with black bars beside or above it. A second
// context, sharing the game's objects, does the showing, so that none of the game's GL state
// changes behind its back.
//
// Open the window before the first Platform::GLContext::Create: the context is then the window's.
// Input comes back from PollEvents as touches and life-cycle events; the keyboard and a game
// controller press Platform::GamePad's buttons. While text input is on, the keyboard types text
// instead (see StartTextInput). Main thread only.

#include <string>
#include <vector>

namespace Platform {
namespace GameWindow {

struct Event {
    enum class EKind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        // The window lost or got back the keyboard focus.
        FocusLost,
        FocusGained,
        // The person asked to close the window.
        Close,
        // Text input ended: Return with the typed text in mText, or Escape without a text.
        TextEntered,
        TextCancelled,
        // Key by key text input (StartKeyTextInput): characters typed (UTF-8 in mTyped), and
        // Backspace; Return and Escape come as TextEntered (with no text) and TextCancelled.
        TextTyped,
        BackspacePressed,
    };
    EKind meKind = EKind::Close;
    // Touches: the point on the game's picture, from 0 (left, top) to 1 (right, bottom).
    float mfX = 0.0f;
    float mfY = 0.0f;
    // TextEntered: the typed text, UTF-16.
    std::u16string mText;
    // TextTyped: the characters, UTF-8.
    std::string mTyped;
};

// Whether the session names a display ($DISPLAY or $WAYLAND_DISPLAY set and not empty).
bool IsDisplayNamed();

// Opens the window for a picture of width x height pixels: at that size, or scaled down at the
// same aspect when the display is smaller. False with the reason when no window can be opened
// (no display, or no OpenGL ES 2.0 context on it); nothing is left open then.
bool Open(const std::string& title, int width, int height, std::string* error);
bool IsOpen();
// Closes the window, its contexts and its game controller. Platform::GLContext forgets the
// window's context first.
void Close();

// Makes the game's context current again (on the calling thread), or lets the calling thread go
// of it.
bool MakeGameContextCurrent();
bool ReleaseGameContext();

// Shows the frame whose colour is the game context's texture of width x height pixels, and
// remembers it so the window can be redrawn (uncovered, resized) while the game draws nothing.
// False when the window is not open or the frame cannot be shown. With a GL thread running it is
// shown there, after the calls queued before, while the caller waits.
bool Present(unsigned texture, int width, int height);
// The texture is being deleted: the window no longer redraws it.
void ForgetFrame(unsigned texture);

// Text input for a request of the on-screen keyboard: from now on the keyboard types text (at
// most maximumUnits UTF-16 units; a character that does not fit whole is not taken) in place of
// pressing the pad: Backspace takes back the last character, Return ends the input with a
// TextEntered event and Escape with a TextCancelled one. Starting anew forgets the text typed
// before. Nothing happens while the window is not open.
void StartTextInput(int maximumUnits);
// Text input a key at a time, for a text field that takes each character as it is typed: typed
// characters come as TextTyped events, Backspace as BackspacePressed, Return as TextEntered and
// Escape as TextCancelled, and the input stays on until StopTextInput.
void StartKeyTextInput();
// Ends text input without an event.
void StopTextInput();
bool IsTextInputOn();
bool IsKeyTextInputOn();

// The events since the last call, in order.
std::vector<Event> PollEvents();

} // namespace GameWindow
} // namespace Platform
