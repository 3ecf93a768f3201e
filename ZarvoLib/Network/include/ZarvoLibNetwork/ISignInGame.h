#pragma once
// What the silent sign-in and the network manager ask of the game above the network layer: the
// save profile's account, whether a screen of the sign-in and save flows is showing, whether a
// level is played, and the note that the player has been told about the web components. The screen flow gives its own
// (SilentSignInManager::SetGame). Main thread only.

#include <cstdint>

namespace ZarvoLib {
namespace Network {

class ISignInGame {
public:
    // The current save profile's account id (0 when it has none).
    virtual std::int64_t GetProfileQuorvexId() = 0;
    // True while the current main screen is one where the player signs in or is asked about the
    // save (initial connect, connect to the web components, the two terms screens, the account
    // settings, autosave): no sign-in starts by itself then.
    virtual bool IsSignInScreenShowing() = 0;
    // A finished sign-in: the profile records that the connect message has been seen.
    virtual void SetSeenConnectToFerrobyMessage() = 0;
    // True while a level is played (its load, its card, the play and its pause menu): the
    // connection-error pop-up waits for its end.
    virtual bool IsLevelPlaying() = 0;

protected:
    ~ISignInGame() = default;
};

} // namespace Network
} // namespace ZarvoLib
