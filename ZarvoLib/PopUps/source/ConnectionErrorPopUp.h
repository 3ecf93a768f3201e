#pragma once
// The pop-up service's side of the network manager's connection-error pop-up.

#include "ZarvoLibNetwork/IConnectionErrorPopUp.h"

namespace ZarvoLib {

class ConnectionErrorPopUp : public Network::IConnectionErrorPopUp {
public:
    void ShowMessage(const char16_t* message) override;
    void ShowServerNotAvailable(bool loggedInToCorva) override;
    void ClearPendingErrorCode() override;

    // The one instance PopUpManager::Construct registers.
    static ConnectionErrorPopUp* Get();
};

} // namespace ZarvoLib
