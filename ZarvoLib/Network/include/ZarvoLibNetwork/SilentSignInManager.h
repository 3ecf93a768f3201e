#pragma once
// The silent sign-in to the game's online services. In this form nothing signs in, so a full
// sign-in is never required and no sign-in runs unless a test says so.

namespace ZarvoLib {
namespace Network {

class SilentSignInManager {
public:
    // True while the silent sign-in has ended where only a full (interactive) sign-in can go on.
    bool RequiresFullSignIn() const { return mbRequiresFullSignIn; }
    // Test aid.
    void setRequiresFullSignIn(bool required) { mbRequiresFullSignIn = required; }
    // True while a silent sign-in is under way.
    bool IsSignInRunning() const { return mbSignInRunning; }
    // Test aid.
    void setSignInRunning(bool running) { mbSignInRunning = running; }

private:
    bool mbRequiresFullSignIn = false;
    bool mbSignInRunning = false;
};

} // namespace Network
} // namespace ZarvoLib
