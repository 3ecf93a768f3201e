#pragma once
// The game link: typed game packets over a connected comm (CommAll.h). Each packet goes as one
// comm message: payload, an optional 12-byte synchronisation block (set every 250 ms at most) and
// the kind byte. The blocks measure the latency between the two ends (a running average and
// deviation in milliseconds, and a 32-bucket history of 250 ms buckets). Received packets are
// stored in the link's buffer until the owner takes the kinds it asks for. Keep-alive blocks go
// out when the game is quiet. The comm's event procedure drives the link on whichever thread runs
// the comm; the owner sends, receives and queries on its own thread.

#include <cstdint>

#include "GreltSDK/CommAll.h"
#include "GreltSDK/Socket.h"

constexpr int32_t K_NETGAME_MAXPAYLOAD = 1216;

// Packet kinds: 0 nothing, 2 disconnect, 7 unreliable, 8 unreliable broadcast, 12 stream data
// (discarded by NetGameLinkUpdate), every other kind reliable.
enum : uint8_t {
    NETGAME_KIND_NONE = 0,
    NETGAME_KIND_DISCONNECT = 2,
    NETGAME_KIND_RELIABLE = 6,
    NETGAME_KIND_UNRELIABLE = 7,
    NETGAME_KIND_BROADCAST = 8,
    NETGAME_KIND_STREAM = 12,
    NETGAME_KIND_SYNC = 0x40, // a block rides along
};

// Kind masks of NetGameLinkRecv: the dist set {1, 3, 4, 5, 9, 10, 11} and the game set
// {0, 2, 6, 7, 8, 13 to 31}.
constexpr uint32_t K_NETGAME_DIST_MASK = 0xE3Au;
constexpr uint32_t K_NETGAME_GAME_MASK = 0xFFFFE1C5u;

// One game packet as the caller lays it out; packets follow one another at their record sizes.
struct NetGamePacketT {
    int32_t size; // record size: written by the link
    uint16_t length; // payload bytes
    uint8_t kind;
    uint8_t body[K_NETGAME_MAXPAYLOAD];
};
constexpr int32_t K_NETGAME_HEADER = 7; // size, length, kind

// Record sizes: a sent packet's stride, and a stored received one's.
constexpr int32_t NetGameSendRecordSize(int32_t length)
{
    return (length + 23) & ~3;
}
constexpr int32_t NetGameStoredRecordSize(int32_t length)
{
    return (length + 11) & ~3;
}

struct NetGameLinkHistT {
    uint16_t minimum;
    uint16_t maximum;
    uint16_t average;
    uint16_t count;
};

struct NetGameLinkStatT {
    uint32_t tick;
    int32_t tickSequence;
    int32_t latency; // average + deviation, ms
    int32_t peerLatency;
    uint32_t created;
    int32_t bytesSent;
    int32_t bytesReceived;
    uint32_t lastSend;
    uint32_t lastReceive;
    uint32_t sendPhaseA;
    uint32_t receivePhaseA;
    uint32_t sendPhaseB;
    uint32_t receivePhaseB;
    int32_t bytesPerSecond;
    int32_t commBytesPerSecond;
    int32_t commBytesWithOverheadPerSecond;
    int32_t packetsPerSecond;
    int32_t commPacketsPerSecond;
    uint32_t rateStart;
    int32_t commPacketsSent;
    int32_t commPacketsReceived;
    int32_t peerPacketsSent;
    uint8_t connecting;
    uint8_t open;
    uint32_t lastBlock;
    int32_t historyIndex;
    int32_t deviation;
    int32_t average;
    NetGameLinkHistT history[32];
};

struct NetGameLinkRefT; // opaque

// bufferSize: the receive buffer (at least 4096 bytes). ownsComm: destroy the comm with the link.
NetGameLinkRefT* NetGameLinkCreate(CommRef* comm, int32_t ownsComm, int32_t bufferSize);
void NetGameLinkDestroy(NetGameLinkRefT* link);
// Sends the packets laid out in packets (size 1: exactly one). The bytes of the packets sent, or
// the first failing result when none was sent (-1: a payload too wide for the comm).
int32_t NetGameLinkSend(NetGameLinkRefT* link, NetGamePacketT* packets, int32_t size);
// Moves stored packets of the dist set (dist nonzero) or the game set into buffer as whole
// records while they fit (size 1: exactly one). The bytes copied.
int32_t NetGameLinkRecv(NetGameLinkRefT* link, NetGamePacketT* buffer, int32_t size, int32_t dist);
int32_t NetGameLinkRecv2(NetGameLinkRefT* link, NetGamePacketT* buffer, int32_t size, uint32_t kindMask);
int32_t NetGameLinkUpdate(NetGameLinkRefT* link);

// The selector of NetGameLinkStatus: a four-character code with what it answers. -1 for any other code.
enum NetGameLinkStatusE : int32_t {
    // buffer (at least a NetGameLinkStatT): the link's statistics; 0 when copied, else -1.
    NETGAMELINK_QUERY_STATS = GRELT_CODE('s', 't', 'a', 't'),
};

int32_t NetGameLinkStatus(NetGameLinkRefT* link, int32_t selector, int32_t value, void* buffer, int32_t size);
