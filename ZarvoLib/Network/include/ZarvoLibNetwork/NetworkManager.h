#pragma once
// The game's network layer, created by the game view, which calls Update once per game update
// after its 2D scene. It holds the silent sign-in manager, the view-model manager, the request
// manager, the profile sync, the game's requests and state queries, and the flags of the player's connection to the
// game's web components and of the connection-error pop-up.

#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"
#include "ZarvoLibNetwork/NetworkProfileSyncManager.h"
#include "ZarvoLibNetwork/NetworkRequests.h"
#include "ZarvoLibNetwork/NetworkStateQueries.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibNetwork/SilentSignInManager.h"

namespace TestSupport {
class NetworkTestAccess;
}

namespace ZarvoLib {
namespace Network {

class IConnectionErrorPopUp;

class NetworkManager {
public:
    NetworkManager()
        : mSilentSignInManager(this), mNetworkHTTPRequestManager(this), mNetworkProfileSyncManager(this),
          mNetworkManagerState(this)
    {
        mNetworkViewModelManager.SetRequestManager(&mNetworkHTTPRequestManager);
    }

    // One-time set-up when the view initialises: the view-model manager's reply heap.
    void Construct() { mNetworkViewModelManager.Construct(); }
    // The per-update step: the connection-lost pulse, the silent sign-in's success seen, then the
    // profile sync, the web request queue, the game report's tracking, the replies the view models
    // read and last the silent sign-in.
    void Update();
    SilentSignInManager* GetSilentSignInManager() { return &mSilentSignInManager; }
    NetworkViewModelManager* GetNetworkViewModelManager() { return &mNetworkViewModelManager; }
    NetworkHTTPRequestManager* GetNetworkHTTPRequestManager() { return &mNetworkHTTPRequestManager; }
    NetworkProfileSyncManager* GetProfileSyncManager() { return &mNetworkProfileSyncManager; }
    NetworkStateQueries* GetNetworkManagerState() { return &mNetworkManagerState; }
    NetworkRequests* GetNetworkInputInterface() { return &mNetworkInputInterface; }
    // True while the game is logged in to its online servers: connected and logged in to the
    // online services and taken as logged in to the web components (or a test says so).
    bool IsLoggedInToServers() const
    {
        return mbLoggedInToServers || mNetworkManagerState.IsLoggedInToServers();
    }
    // Whether a query to the online servers can be tried: while logged in (or a test says so),
    // after a silent sign-in that succeeded, or before any was attempted while the device is
    // signed in to its online service (without that no sign-in can ever start, so the game stays
    // offline).
    bool IsServerConnectionPossible() const;
    // True while a web request runs, waits or is queued, or a silent sign-in runs (or a test says
    // so).
    bool IsNetworkOperationActive() const
    {
        return mbNetworkOperationActive || mNetworkHTTPRequestManager.IsNetworkOperationActive();
    }
    // Whether the player has completed a sign-in since the game started; a change of the
    // platform's user clears it.
    bool HasEverSignedInThisBoot() const { return mbHasSignedInThisBoot; }
    void FlagHasSignedInThisBoot() { mbHasSignedInThisBoot = true; }
    void UnflagHasSignedInThisBoot() { mbHasSignedInThisBoot = false; }
    // The platform's user changed: no sign-in of this boot counts, and the last user's log-in
    // ends (the silent sign-in's SignedInUserChanged).
    void SignedInUserChanged()
    {
        UnflagHasSignedInThisBoot();
        mSilentSignInManager.SignedInUserChanged();
    }

    // The connect screen's entry: the player is taken as logged in to the web components, and the
    // platform is told.
    void InitialiseFerrobyConnection();
    // Set and cleared by the sign-in and the HTTP queue; a fall starts the one-update pulse.
    void SetLoggedInToFerroby(bool loggedIn) { mbLoggedInToFerroby = loggedIn; }
    bool IsLoggedInToFerroby() const { return mbLoggedInToFerroby; }
    // True for exactly the one update in which the web-component login fell.
    bool IsFerrobyConnectionLost() const { return mbFerrobyConnectionLost; }

    // Shows the connection-error pop-up once: further calls only clear the pop-up service's pending
    // error code, until AllowDisconnectMessages. While a level is played (the game says so through
    // ISignInGame) no modal pop-up may stop play: the pop-up waits for the level's end, and the
    // first update after it shows it.
    void ShowConnectionError();
    // A connection error waits for the level's end.
    bool IsConnectionErrorDeferred() const { return mbConnectionErrorDeferred; }
    void AllowDisconnectMessages() { mbConnectionErrorShown = false; }
    bool IsConnectionErrorShown() const { return mbConnectionErrorShown; }
    // The pop-up service registers itself here once (null takes it away); without one no pop-up
    // can be shown.
    static void SetConnectionErrorPopUp(IConnectionErrorPopUp* popUp) { spConnectionErrorPopUp = popUp; }

private:
    // The screens' tests force the connection's answers through it.
    friend class ::TestSupport::NetworkTestAccess;

    SilentSignInManager mSilentSignInManager;
    NetworkViewModelManager mNetworkViewModelManager;
    NetworkHTTPRequestManager mNetworkHTTPRequestManager;
    // After the queue: it hands its unfinished queries back to the queue when it goes.
    NetworkProfileSyncManager mNetworkProfileSyncManager;
    NetworkStateQueries mNetworkManagerState;
    NetworkRequests mNetworkInputInterface;
    static IConnectionErrorPopUp* spConnectionErrorPopUp;
    // Set only by tests (with mbNetworkOperationActive): IsLoggedInToServers and
    // IsNetworkOperationActive forced to answer true.
    bool mbLoggedInToServers = false;
    bool mbLoggedInToFerroby = false;
    bool mbWasLoggedInToFerroby = false;
    bool mbFerrobyConnectionLost = false;
    bool mbConnectionErrorShown = false;
    bool mbConnectionErrorDeferred = false;
    bool mbNetworkOperationActive = false;
    bool mbHasSignedInThisBoot = false;
};

} // namespace Network
} // namespace ZarvoLib
