/*
 * Drives the network side of the game once per update and decides when a connection error may
 * reach the screen. Update works out whether the Ferroby login was just lost, then runs the
 * profile sync, the HTTP queue, the view models and the silent sign-in in a fixed order. An error
 * raised during a level is only remembered in a flag, and Update shows it once the level has
 * ended.
 */
#include "ZarvoLibNetwork/NetworkManager.h"

#include "Platform/LogText.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibNetwork/IConnectionErrorPopUp.h"
#include "ZarvoLibNetwork/ISignInGame.h"

namespace ZarvoLib {
namespace Network {

IConnectionErrorPopUp* NetworkManager::spConnectionErrorPopUp = nullptr;

namespace {

// Whether the game is in a level, where a modal pop-up would stop play.
bool IsLevelPlaying()
{
    ISignInGame* game = SilentSignInManager::GetGame();
    return game != nullptr && game->IsLevelPlaying();
}

} // namespace

void NetworkManager::Update()
{
    if (mbConnectionErrorDeferred && !IsLevelPlaying()) {
        mbConnectionErrorDeferred = false;
        Platform::Log("Network: the level has ended: the connection error that waited for it is shown");
        ShowConnectionError();
    }
    // True for one update per drop: with logged in before and not now it is set, and as the next
    // line stores the new state, the following update clears it again.
    mbFerrobyConnectionLost = mbWasLoggedInToFerroby && !mbLoggedInToFerroby;
    mbWasLoggedInToFerroby = mbLoggedInToFerroby;
    if (mNetworkManagerState.IsLoggedInToServers() && mNetworkProfileSyncManager.IsIdle())
        mSilentSignInManager.SetSucceeded();
    // The sync goes before the queue: whatever is queued before the queue's turn is started and
    // polled in this same update, and a query the queue finishes now is read by the sync in the
    // next one.
    mNetworkProfileSyncManager.Update();
    mNetworkHTTPRequestManager.Update();
    mNetworkHTTPRequestManager.UpdateGameReportUpload();
    // Runs after the queue because the handlers read a finished request's body from the platform's
    // reply buffer.
    mNetworkViewModelManager.Update();
    mSilentSignInManager.Update();
}

bool NetworkManager::IsServerConnectionPossible() const
{
    if (mbLoggedInToServers || mNetworkManagerState.IsLoggedInToServers() ||
        mSilentSignInManager.HasSucceeded())
        return true;
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    // With no login and no successful sign-in, a connection counts as possible only until the
    // first silent attempt has been made.
    return !mSilentSignInManager.HasAttempted() && HI::IsSignedInToFirstPartyOnline != nullptr &&
           HI::IsSignedInToFirstPartyOnline();
}

void NetworkManager::InitialiseFerrobyConnection()
{
    mbLoggedInToFerroby = true;
    if (NetworkInputInterface::mSetIsLoggedInToFerroby != nullptr)
        NetworkInputInterface::mSetIsLoggedInToFerroby(true);
}

void NetworkManager::ShowConnectionError()
{
    // Only the first error waits for the level's end. Once one has been shown, the call goes on to
    // the next branch even during a level.
    if (!mbConnectionErrorShown && IsLevelPlaying()) {
        if (!mbConnectionErrorDeferred)
            Platform::Log("Network: a connection error waits for the level's end");
        mbConnectionErrorDeferred = true;
        return;
    }
    if (mbConnectionErrorShown) {
        if (spConnectionErrorPopUp != nullptr)
            spConnectionErrorPopUp->ClearPendingErrorCode();
        return;
    }
    mbConnectionErrorShown = true;
    const char16_t* message = NetworkManagerState::mGetConnectionErrorMessageDelegate != nullptr
                                  ? NetworkManagerState::mGetConnectionErrorMessageDelegate()
                                  : nullptr;
    if (message != nullptr) {
        if (spConnectionErrorPopUp != nullptr)
            spConnectionErrorPopUp->ShowMessage(message);
        // Runs whether or not a pop-up is set, so a message is cleared without having been
        // displayed when there is none.
        if (NetworkInputInterface::mClearConnectionErrorMessageDelegate != nullptr)
            NetworkInputInterface::mClearConnectionErrorMessageDelegate();
        return;
    }
    if (spConnectionErrorPopUp != nullptr)
        spConnectionErrorPopUp->ShowServerNotAvailable(NetworkManagerState::IsLoggedInToCorva());
}

} // namespace Network
} // namespace ZarvoLib
