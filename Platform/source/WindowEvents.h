#pragma once
// What the window's SDL events mean to the game: the mouse's left button and drag as one touch,
// touch-screen fingers as touches, the keyboard (Enter A, Escape B, P Start) and one game
// controller as the game pad, focus changes and the close request. While typing, the keyboard's
// text and its Backspace, Return and Escape go to the typed text instead of the pad. Touches are placed on the
// game's picture, which fills the window's middle at its own aspect with bars beside or above it.

#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "Platform/GameWindow.h"

namespace Platform {

// A rectangle of whole units, from the top left.
struct Letterbox {
    int miX = 0;
    int miY = 0;
    int miWidth = 0;
    int miHeight = 0;
};

// The largest picture of pictureWidth x pictureHeight's aspect that fits the area, centred.
// An empty picture or area gives an empty box.
Letterbox FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

class WindowEventTranslator {
public:
    WindowEventTranslator() = default;
    ~WindowEventTranslator() { CloseController(); }
    WindowEventTranslator(const WindowEventTranslator&) = delete;
    WindowEventTranslator& operator=(const WindowEventTranslator&) = delete;

    // The window's size in mouse coordinates and the game picture's size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);
    // Appends the game's events for one SDL event; pad buttons and sticks go to GamePad.
    void Translate(const SDL_Event& event, std::vector<GameWindow::Event>* events);
    // Lets go of the controller and of what it held.
    void CloseController();
    bool HasController() const { return mpController != nullptr; }

    // Typing: SDL's text input events add to an empty text of at most maximumUnits UTF-16 units;
    // the keys that pressed pad buttons let go of them. Return (not a held key's repeat) ends the
    // typing with a TextEntered event, Escape with a TextCancelled one.
    void StartTyping(int maximumUnits);
    // Typing a key at a time: each text input event becomes a TextTyped event and Backspace a
    // BackspacePressed one; Return and Escape give TextEntered (empty) and TextCancelled and the
    // typing goes on.
    void StartKeyTyping();
    void StopTyping();
    bool IsTyping() const { return mbTyping; }
    bool IsKeyTyping() const { return mbTyping && mbKeyByKey; }
    const std::u16string& GetTypedText() const { return mTypedText; }

private:
    // Where the window point lies on the picture, 0 to 1 each way. Outside it: false, unless
    // clamp holds the point at the picture's edge.
    bool ToPicture(float windowX, float windowY, bool clamp, float* x, float* y) const;
    void Touch(GameWindow::Event::EKind kind, float windowX, float windowY, bool clamp,
               std::vector<GameWindow::Event>* events) const;
    void OpenController(int deviceIndex);
    void OpenAnyController();
    // Adds the characters of SDL's UTF-8 text that fit; broken sequences and control characters
    // are dropped.
    void Type(const char* utf8, std::vector<GameWindow::Event>* events);
    // A key while typing: Backspace, Return, Escape.
    void TypingKey(const SDL_KeyboardEvent& key, std::vector<GameWindow::Event>* events);

    int miWindowWidth = 0;
    int miWindowHeight = 0;
    int miPictureWidth = 0;
    int miPictureHeight = 0;
    bool mbMouseDown = false;
    // The fingers that went down on the picture and have not come up yet.
    std::vector<SDL_FingerID> mFingers;
    SDL_GameController* mpController = nullptr;
    SDL_JoystickID miControllerId = -1;
    bool mbTyping = false;
    bool mbKeyByKey = false;
    int miTypingLimit = 0;
    std::u16string mTypedText;
};

} // namespace Platform
