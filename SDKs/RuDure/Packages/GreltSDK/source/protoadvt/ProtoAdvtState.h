#pragma once
// The advertiser's records and packet layout, shared by its source files and reached by tests.

#include <sys/socket.h>

#include <cstdint>

#include "GreltSDK/NetCrit.h"
#include "GreltSDK/ProtoAdvt.h"

namespace ProtoAdvtPacket {
constexpr int32_t K_SIZE = 384;
constexpr int32_t K_PERIOD = 3;
constexpr int32_t K_IDENT = 4; // 4 raw bytes, compared as they are
constexpr int32_t K_KIND = 8;
constexpr int32_t K_KIND_SIZE = 32;
constexpr int32_t K_NAME = 40;
constexpr int32_t K_NAME_SIZE = 32;
constexpr int32_t K_NOTE = 72;
constexpr int32_t K_NOTE_SIZE = 192;
constexpr int32_t K_SERVICE = 264;
constexpr int32_t K_SERVICE_SIZE = 120;
} // namespace ProtoAdvtPacket

// One advert, own or heard. Every text field of the packet image is zero-terminated within its
// width.
struct ProtoAdvtAdvertT {
    uint8_t packet[ProtoAdvtPacket::K_SIZE];
    uint32_t time; // own: tick of the next broadcast, 0 cancelled; heard: expiry tick
    char addressText[16];
    uint32_t senderAddress;
    uint32_t localAddress;
    int32_t local;
    ProtoAdvtAdvertT* next; // own announcements only
};

struct ProtoAdvtRefT {
    NetCritT crit;
    ProtoAdvtAdvertT* own; // newest first
    ProtoAdvtAdvertT* tableBegin;
    ProtoAdvtAdvertT* tableEnd;
    int32_t memGroup;
    void* memGroupUser;
    int32_t queryPending;
    SocketT* socket;
    sockaddr broadcast;
    uint8_t receive[ProtoAdvtPacket::K_SIZE];
};

inline char* ProtoAdvtField(ProtoAdvtAdvertT* advert, int32_t offset)
{
    return reinterpret_cast<char*>(advert->packet + offset);
}

inline const char* ProtoAdvtField(const ProtoAdvtAdvertT* advert, int32_t offset)
{
    return reinterpret_cast<const char*>(advert->packet + offset);
}

// A heard advert is live while its name is not empty.
inline bool ProtoAdvtLive(const ProtoAdvtAdvertT* advert)
{
    return advert->packet[ProtoAdvtPacket::K_NAME] != 0;
}
