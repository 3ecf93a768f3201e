#pragma once
// Empties every request and state delegate of the game's network interfaces, for the tests that
// bound stand-ins or the platform's functions to them (a header only: the test links the game's
// interfaces).
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"

namespace TestSupport {

inline void ClearNetworkDelegates()
{
    using Input = ZarvoLib::Network::NetworkInputInterface;
    using State = ZarvoLib::Network::NetworkManagerState;
#define ZARVO_CLEAR(result, name, parameters) Input::name = nullptr;
    ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES(ZARVO_CLEAR)
#undef ZARVO_CLEAR
#define ZARVO_CLEAR(result, name, parameters) State::name = nullptr;
    ZARVO_NETWORK_MANAGER_STATE_DELEGATES(ZARVO_CLEAR)
#undef ZARVO_CLEAR
}

} // namespace TestSupport
