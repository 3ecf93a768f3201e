#pragma once
// The game link's record, reached by tests.

#include <atomic>
#include <cstdint>

#include "GreltSDK/NetCrit.h"
#include "GreltSDK/NetGameLink.h"

struct NetGameLinkRefT {
    CommRef* comm;
    int32_t ownsComm;
    int32_t memGroup;
    void* memGroupUser;
    uint32_t lastSend;
    uint32_t peerBlockArrival; // when the peer's last block arrived
    uint32_t peerBlockTick; // the peer's tick it carried
    uint32_t lastBlockSent;
    uint32_t bucketStart;
    int32_t average; // latency, ms
    int32_t deviation;
    NetGameLinkStatT stat;
    uint8_t* buffer; // stored received records
    int32_t bufferSize;
    int32_t stored;
    NetCritT crit;
    std::atomic<int32_t> deferred;
    int32_t busy;
    int64_t periodBytes;
    int32_t periodPackets;
    int32_t periodCommBytes;
    int32_t periodCommPackets;
    int32_t periodCommOverhead;
    int32_t commPacketsAtBlock;
};
