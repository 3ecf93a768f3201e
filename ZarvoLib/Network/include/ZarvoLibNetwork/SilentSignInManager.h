#pragma once
// The silent sign-in to the game's online services. In this form nothing signs in, so a full
// sign-in is never required unless a test says so.

namespace ZarvoLib {
namespace Network {

class SilentSignInManager {
public:
    // True while the silent sign-in has ended where only a full (interactive) sign-in can go on.
    bool RequiresFullSignIn() const { return mbRequiresFullSignIn; }
    // Test aid.
    void setRequiresFullSignIn(bool required) { mbRequiresFullSignIn = required; }

private:
    bool mbRequiresFullSignIn = false;
};

} // namespace Network
} // namespace ZarvoLib
