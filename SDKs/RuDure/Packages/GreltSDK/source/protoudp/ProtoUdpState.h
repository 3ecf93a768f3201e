#pragma once
// The UDP wrapper's record, reached by tests. One allocation holds it followed by the ring.

#include <cstdint>

#include "GreltSDK/NetCrit.h"
#include "protoudp/ProtoUdp.h"
#include "GreltSDK/Socket.h"

struct ProtoUdpRefT {
    SocketT* socket;
    NetCritT crit;
    int32_t memGroup;
    void* memGroupUser;
    uint8_t* ring;
    int32_t maxPacket;
    uint32_t slotSize;
    uint32_t ringSize;
    uint32_t readPos;
    uint32_t writePos;
};
