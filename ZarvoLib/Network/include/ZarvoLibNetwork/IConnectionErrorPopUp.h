#pragma once
// What the network manager needs from the pop-up service to show the connection-error pop-up.
// The pop-up area gives its own (it sits above the network layer), registering it once.

namespace ZarvoLib {
namespace Network {

class IConnectionErrorPopUp {
public:
    virtual ~IConnectionErrorPopUp() = default;
    // The connection-error pop-up with the platform's message as its body.
    virtual void ShowMessage(const char16_t* message) = 0;
    // The connection-error pop-up saying the servers are unavailable; loggedInToCorva picks the
    // text that names the game's own web components.
    virtual void ShowServerNotAvailable(bool loggedInToCorva) = 0;
    // Drops the error code waiting for the next pop-up.
    virtual void ClearPendingErrorCode() = 0;
};

} // namespace Network
} // namespace ZarvoLib
