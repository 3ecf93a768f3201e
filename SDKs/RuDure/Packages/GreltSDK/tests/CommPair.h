#pragma once
// What the comm and game-link tests share: the stepped tick, one pass of the single-threaded
// socket module, and two comms connected to each other on loopback.

#include <cstdint>
#include <string>

#include "GreltSDK/CommAll.h"
#include "GreltSDK/Socket.h"
#include "Platform/TimeBase.h"

namespace GreltTest {

inline uint32_t& SteppedTick()
{
    static uint32_t tick = 0;
    return tick;
}

inline void SetTick(uint32_t milliseconds)
{
    SteppedTick() = milliseconds;
    Platform::TimeBase::SetOverride(static_cast<uint64_t>(milliseconds) * 1000);
}

// One step of the stepped clock, then the socket module's receive and idle passes.
inline void Pump(uint32_t milliseconds = 10)
{
    SetTick(SteppedTick() + milliseconds);
    SocketControl(nullptr, GRELT_CODE('p', 'o', 'l', 'l'), 0, nullptr, nullptr);
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
}

// Makes listener listen on a free port and connector connect to it; false when either refuses.
inline bool ListenAndConnect(CommRef* listener, CommRef* connector, const char* name = "game")
{
    if (listener->Listen(listener, (std::string("0.0.0.0:0#") + name).c_str()) != 0)
        return false;
    const std::string address = "127.0.0.1:0:" + std::to_string(listener->hostPort) + "#" + name;
    return connector->Connect(connector, address.c_str()) == 0;
}

// The same, then pumps until both are online; false when they never get there.
inline bool ConnectPair(CommRef* listener, CommRef* connector, const char* name = "game")
{
    if (!ListenAndConnect(listener, connector, name))
        return false;
    for (int i = 0; i < 1000; ++i) {
        if (listener->Status(listener) == COMM_ONLINE && connector->Status(connector) == COMM_ONLINE)
            return true;
        Pump();
    }
    return false;
}

} // namespace GreltTest
