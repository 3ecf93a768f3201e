#pragma once
// The platform's side of text entry: the request (title and description) and its status, which
// the game's keyboard object polls through the facade. Status -1 hidden, 0 showing, 1 finished
// with a text, 2 finished without one. This platform has no surface to type on: the keyboard is a
// scripted stand-in, and a shown request stays at 0 until a script (or a test) types a text with
// Finish or cancels it, or the game hides it.
//
// Texts are UTF-16 in fixed fields; longer texts are cut to fit, the terminator included.

namespace CS {

class VirtualKeyboardManager {
public:
    static constexpr int KI_TITLE_SIZE = 128;
    static constexpr int KI_TEXT_SIZE = 512;

    static constexpr int KI_STATUS_HIDDEN = -1;
    static constexpr int KI_STATUS_SHOWING = 0;

    static constexpr int KI_STATUS_FINISHED = 1;
    static constexpr int KI_STATUS_CANCELLED = 2;

    // Copies title and description (null counts as empty), keeps the maximum, sets the status to
    // showing and returns true. The controller and the flags are not used.
    bool Show(int controller, const char16_t* title, const char16_t* description, bool firstFlag,
              bool secondFlag, int maximumCharacters);
    void Hide() { miStatus = KI_STATUS_HIDDEN; }
    // The scripted typing: while a request shows, the text (cut to the request's maximum, when it
    // has one, and to the field) becomes the result and the status finished; false, and nothing
    // changes, while none shows.
    bool Finish(const char16_t* text);
    // The player backs out of a showing request: finished without a text.
    bool Cancel();
    int GetStatus() const { return miStatus; }
    // The request's maximum number of characters; 0 for none.
    int GetMaximumCharacters() const { return miMaximumCharacters; }
    // How many requests were shown so far: a new request, even one shown again at once after a
    // Hide, has a new number.
    unsigned GetRequestNumber() const { return muRequestNumber; }

    const char16_t* GetTitle() const { return maTitle; }
    const char16_t* GetDescription() const { return maDescription; }
    const char16_t* GetResultText() const { return maResultText; }

private:
    char16_t maTitle[KI_TITLE_SIZE] = {};
    char16_t maDescription[KI_TEXT_SIZE] = {};
    char16_t maResultText[KI_TEXT_SIZE] = {};
    int miStatus = KI_STATUS_HIDDEN;
    int miMaximumCharacters = 0;
    unsigned muRequestNumber = 0;
};

} // namespace CS
