#pragma once
// The silent sign-in to the game's online services. In this form nothing signs in by itself: a
// sign-in starts only when a test allows one (a stand-in until the sign-in is built), and a test
// ends it. While one runs its state is not 0.

namespace ZarvoLib {
namespace Network {

class SilentSignInManager {
public:
    // True while the silent sign-in has ended where only a full (interactive) sign-in can go on.
    bool RequiresFullSignIn() const { return mbRequiresFullSignIn; }
    // Test aid.
    void setRequiresFullSignIn(bool required) { mbRequiresFullSignIn = required; }
    // True while a silent sign-in is under way (state not 0).
    bool IsSignInRunning() const { return mbSignInRunning; }
    // Test aid.
    void setSignInRunning(bool running) { mbSignInRunning = running; }

    // Starts a sign-in unless one runs or none may start (the stand-in starts one only when a
    // test allows it).
    void AttemptSilentSignIn()
    {
        if (mbCanStart)
            mbSignInRunning = true;
    }
    // Test aids: whether a sign-in may start, and the end of the running one.
    void setCanStart(bool canStart) { mbCanStart = canStart; }
    void FinishSignIn() { mbSignInRunning = false; }

private:
    bool mbRequiresFullSignIn = false;
    bool mbSignInRunning = false;
    bool mbCanStart = false;
};

} // namespace Network
} // namespace ZarvoLib
