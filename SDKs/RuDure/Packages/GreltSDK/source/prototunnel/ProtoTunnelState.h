#pragma once
// The tunnel's records and packet layout, shared by its source files and reached by tests.

#include <sys/socket.h>

#include <cstdint>

#include "GreltSDK/CryptArc4.h"
#include "GreltSDK/NetCrit.h"
#include "GreltSDK/ProtoTunnel.h"

namespace ProtoTunnelWire {
constexpr int32_t K_PACKET = 1264; // the largest tunnel packet
constexpr int32_t K_DATAGRAM_MOST = 1260; // the largest datagram carried
constexpr int32_t K_PORTS = 8;
constexpr int32_t K_CONTROL_PORT = 7;
constexpr int32_t K_CONTROL_LENGTH = 6; // 0, ident (4), active flag
constexpr int32_t K_KEYS = 8;
constexpr int32_t K_KEY_SIZE = 128;
constexpr int32_t K_KEY_PASSES = 3;
constexpr int32_t K_DATA_START = 2 + 2 * K_PORTS; // header word, datagram headers
constexpr int32_t K_MOST_DATAGRAMS = 8;
} // namespace ProtoTunnelWire

struct ProtoTunnelStatT {
    uint32_t bytes;
    uint32_t payload;
    uint16_t packets;
    uint16_t datagrams;
};

struct ProtoTunnelT {
    ProtoTunnelInfoT info;
    int32_t id;
    uint32_t remoteIdent; // 'tcid'; 0: the module's client id
    int32_t writeOffset;
    int32_t packetSize;
    uint8_t count;
    NetCritT crit;
    uint16_t sendCounter; // 4-byte cipher blocks
    uint16_t recvCounter;
    CryptArc4T sendCipher;
    CryptArc4T recvCipher;
    ProtoTunnelStatT sendStat;
    ProtoTunnelStatT recvStat;
    char keys[ProtoTunnelWire::K_KEYS][ProtoTunnelWire::K_KEY_SIZE];
    uint8_t active;
    uint8_t references;
    uint8_t sendKey;
    uint8_t recvKey;
    uint8_t controlPending;
    uint8_t slots[ProtoTunnelWire::K_MOST_DATAGRAMS]; // port slot of each buffered datagram
    uint16_t lengths[ProtoTunnelWire::K_MOST_DATAGRAMS];
    // Datagram data from K_DATA_START; the headers are built when the packet is.
    uint8_t buffer[ProtoTunnelWire::K_DATA_START + ProtoTunnelWire::K_PACKET];
};

struct ProtoTunnelRefT {
    int32_t memGroup;
    void* memGroupUser;
    SocketT* socket;
    uint16_t localPort;
    uint32_t clientId;
    int32_t count;
    int32_t maximum;
    int32_t spam;
    int32_t mode;
    int32_t nextId;
    int32_t rate;
    uint32_t lastFlush;
    NetCritT sendCrit; // "prototunnel-global-send"
    NetCritT recvCrit; // "prototunnel-global-recv"
    int32_t recvCalls;
    int32_t recvPackets;
    int32_t recvDatagrams;
    ProtoTunnelT* tunnels;
};

// The send hook and the socket's receive callback.
int32_t ProtoTunnelSendHook(SocketT* socket, int32_t type, const uint8_t* data, int32_t length,
                            const sockaddr* to, void* user);
int32_t ProtoTunnelRecvCallback(SocketT* socket, int32_t flags, void* user);
// Sends a tunnel's buffered datagrams; takes the tunnel's section.
void ProtoTunnelFlush(ProtoTunnelRefT* ref, ProtoTunnelT* tunnel);
// Decodes one packet from sender in place: the number of datagrams (written to lengths/slots/
// starts), 0 dropped, -1 not valid for the keys tried, -2 no tunnel. Under the receive section.
struct ProtoTunnelDecodedT {
    ProtoTunnelT* tunnel;
    int32_t count;
    int32_t starts[ProtoTunnelWire::K_MOST_DATAGRAMS + 1];
    int32_t lengths[ProtoTunnelWire::K_MOST_DATAGRAMS + 1];
    uint8_t slots[ProtoTunnelWire::K_MOST_DATAGRAMS + 1];
};
int32_t ProtoTunnelDecode(ProtoTunnelRefT* ref, uint8_t* packet, int32_t length, const sockaddr& from,
                          ProtoTunnelDecodedT& decoded);
