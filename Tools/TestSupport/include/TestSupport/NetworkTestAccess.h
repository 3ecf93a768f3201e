#pragma once
// What the screens' tests force on the game's network manager and its silent sign-in, where the
// platform's answers would take many updates to reach the same state: the answers are set
// directly, and false gives the real answer back. The production classes have no setter of their
// own for these (a header only: the test links the game's network layer).
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/SilentSignInManager.h"

namespace TestSupport {

class NetworkTestAccess {
public:
    using NetworkManager = ZarvoLib::Network::NetworkManager;
    using SilentSignInManager = ZarvoLib::Network::SilentSignInManager;

    // IsLoggedInToServers (and so IsServerConnectionPossible) answers true.
    static void SetLoggedInToServers(NetworkManager& manager, bool loggedIn)
    {
        manager.mbLoggedInToServers = loggedIn;
    }
    // IsNetworkOperationActive answers true.
    static void SetNetworkOperationActive(NetworkManager& manager, bool active)
    {
        manager.mbNetworkOperationActive = active;
    }
    // The last attempt ended on the terms to accept (true) or on no error (false).
    static void SetRequiresFullSignIn(SilentSignInManager& signIn, bool required)
    {
        signIn.miLastError = required ? SilentSignInManager::KI_ERROR_DISPLAY_TOS : 0;
    }
    // IsSignInRunning answers true whatever the state.
    static void SetSignInRunning(SilentSignInManager& signIn, bool running)
    {
        signIn.mbForcedRunning = running;
    }
    // No attempt starts at all, as on a platform without online services.
    static void SetAttemptsBlocked(SilentSignInManager& signIn, bool blocked)
    {
        signIn.mbAttemptsBlocked = blocked;
    }
};

} // namespace TestSupport
