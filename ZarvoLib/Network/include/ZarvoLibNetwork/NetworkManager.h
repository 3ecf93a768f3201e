#pragma once
// The game's network layer, created by the game view. In this form it holds the silent sign-in
// manager, the view-model manager, the request manager and the platform's state queries, and answers whether the game is logged in to its online
// servers (never, unless a test says so); it sends and receives nothing.

#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibNetwork/SilentSignInManager.h"

namespace ZarvoLib {
namespace Network {

class NetworkManager {
public:
    // One-time set-up when the view initialises.
    void Construct() { }
    SilentSignInManager* GetSilentSignInManager() { return &mSilentSignInManager; }
    NetworkViewModelManager* GetNetworkViewModelManager() { return &mNetworkViewModelManager; }
    NetworkHTTPRequestManager* GetNetworkHTTPRequestManager() { return &mNetworkHTTPRequestManager; }
    NetworkManagerState* GetNetworkManagerState() { return &mNetworkManagerState; }
    // True while the game is logged in to its online servers.
    bool IsLoggedInToServers() const { return mbLoggedInToServers; }
    // Test aid.
    void setLoggedInToServers(bool loggedIn) { mbLoggedInToServers = loggedIn; }
    // Whether a query to the online servers can be tried: only while logged in, here (no silent
    // sign-in is ever tried offline, so none can have succeeded).
    bool IsServerConnectionPossible() const { return mbLoggedInToServers; }
    // True while an HTTP operation of the game's requests is in flight; the online layer is a
    // stand-in that runs none.
    bool IsNetworkOperationActive() const { return mbNetworkOperationActive; }
    // Test aid.
    void setNetworkOperationActive(bool active) { mbNetworkOperationActive = active; }
    // Whether the player has completed a sign-in since the game started; a change of the
    // platform's user clears it.
    bool HasEverSignedInThisBoot() const { return mbHasSignedInThisBoot; }
    void FlagHasSignedInThisBoot() { mbHasSignedInThisBoot = true; }
    void UnflagHasSignedInThisBoot() { mbHasSignedInThisBoot = false; }

private:
    SilentSignInManager mSilentSignInManager;
    NetworkViewModelManager mNetworkViewModelManager;
    NetworkHTTPRequestManager mNetworkHTTPRequestManager;
    NetworkManagerState mNetworkManagerState;
    bool mbLoggedInToServers = false;
    bool mbNetworkOperationActive = false;
    bool mbHasSignedInThisBoot = false;
};

} // namespace Network
} // namespace ZarvoLib
