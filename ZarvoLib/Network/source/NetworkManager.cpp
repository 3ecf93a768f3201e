#include "ZarvoLibNetwork/NetworkManager.h"

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibNetwork/IConnectionErrorPopUp.h"

namespace ZarvoLib {
namespace Network {

IConnectionErrorPopUp* NetworkManager::spConnectionErrorPopUp = nullptr;

void NetworkManager::Update()
{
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
    mNetworkViewModelManager.Update();
    mSilentSignInManager.Update();
}

bool NetworkManager::IsServerConnectionPossible() const
{
    if (mbLoggedInToServers || mNetworkManagerState.IsLoggedInToServers() ||
        mSilentSignInManager.HasSucceeded())
        return true;
    using HI = Microsoft::Xna::Framework::HardwareInterface;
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
        if (NetworkInputInterface::mClearConnectionErrorMessageDelegate != nullptr)
            NetworkInputInterface::mClearConnectionErrorMessageDelegate();
        return;
    }
    if (spConnectionErrorPopUp != nullptr)
        spConnectionErrorPopUp->ShowServerNotAvailable(NetworkManagerState::IsLoggedInToCorva());
}

} // namespace Network
} // namespace ZarvoLib
