#pragma once
// The game's network layer, created by the game view. In this form it holds the silent sign-in
// manager and answers whether the game is logged in to its online servers (never, unless a test
// says so); it sends and receives nothing.

#include "ZarvoLibNetwork/SilentSignInManager.h"

namespace ZarvoLib {
namespace Network {

class NetworkManager {
public:
    // One-time set-up when the view initialises.
    void Construct() { }
    SilentSignInManager* GetSilentSignInManager() { return &mSilentSignInManager; }
    // True while the game is logged in to its online servers.
    bool IsLoggedInToServers() const { return mbLoggedInToServers; }
    // Test aid.
    void setLoggedInToServers(bool loggedIn) { mbLoggedInToServers = loggedIn; }

private:
    SilentSignInManager mSilentSignInManager;
    bool mbLoggedInToServers = false;
};

} // namespace Network
} // namespace ZarvoLib
