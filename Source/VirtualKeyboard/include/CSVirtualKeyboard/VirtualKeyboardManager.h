#pragma once
// The platform's side of text entry: the request (title and description) and its status, which
// the game's keyboard object polls through the facade. Status -1 hidden, 0 showing, 1 finished
// with a text, 2 finished without one. This platform has no surface to type on: nothing fills the
// result text or sets status 1 or 2, so a shown request stays at 0 until it is hidden.
//
// Texts are UTF-16 in fixed fields; longer texts are cut to fit, the terminator included.

namespace CS {

class VirtualKeyboardManager {
public:
    static constexpr int KI_TITLE_SIZE = 128;
    static constexpr int KI_TEXT_SIZE = 512;

    static constexpr int KI_STATUS_HIDDEN = -1;
    static constexpr int KI_STATUS_SHOWING = 0;

    // Copies title and description (null counts as empty), sets the status to showing and
    // returns true. The controller, the flags and the maximum are not used.
    bool Show(int controller, const char16_t* title, const char16_t* description, bool firstFlag,
              bool secondFlag, int maximumCharacters);
    void Hide() { miStatus = KI_STATUS_HIDDEN; }
    int GetStatus() const { return miStatus; }

    const char16_t* GetTitle() const { return maTitle; }
    const char16_t* GetDescription() const { return maDescription; }
    const char16_t* GetResultText() const { return maResultText; }

private:
    char16_t maTitle[KI_TITLE_SIZE] = {};
    char16_t maDescription[KI_TEXT_SIZE] = {};
    char16_t maResultText[KI_TEXT_SIZE] = {};
    int miStatus = KI_STATUS_HIDDEN;
};

} // namespace CS
