#include "ZarvoLibNetwork/NetworkManager.h"

#include "ZarvoLibNetwork/IConnectionErrorPopUp.h"

namespace ZarvoLib {
namespace Network {

IConnectionErrorPopUp* NetworkManager::spConnectionErrorPopUp = nullptr;

void NetworkManager::Update()
{
    mbFerrobyConnectionLost = mbWasLoggedInToFerroby && !mbLoggedInToFerroby;
    mbWasLoggedInToFerroby = mbLoggedInToFerroby;
    mNetworkHTTPRequestManager.Update();
    mNetworkHTTPRequestManager.UpdateGameReportUpload();
    mNetworkProfileSyncManager.Update();
    mNetworkViewModelManager.Update();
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
