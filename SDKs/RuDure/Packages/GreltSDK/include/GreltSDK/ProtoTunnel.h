#pragma once
// The tunnel: carries the UDP traffic of local sockets to each remote client through one socket
// and port, optionally encrypted with RC4. A socket-module send hook catches every datagram sent
// to a tunnel's virtual address (its id) and one of its virtual ports, buffers it, and sends the
// buffered datagrams of a tunnel together as one tunnel packet; received packets are decrypted,
// split, and each datagram is pushed into the local socket bound to its virtual port, as if it
// came from the tunnel id and that port. Several clients may share a tunnel, each with its own key.
// One tunnel module per process (it owns the socket module's one send hook).

#include <cstdint>

#include "GreltSDK/Socket.h"

struct ProtoTunnelInfoT {
    uint32_t remoteClientId;
    uint32_t remoteAddress; // host order
    uint16_t remotePort; // 0: the tunnel's own port
    uint16_t ports[8]; // virtual ports, 0 = empty
    uint8_t portFlags[8]; // bit 0: encrypt this port's traffic
};

struct ProtoTunnelRefT; // opaque

// port: the tunnel socket's port (any free port when it is taken). Null when no socket opens.
ProtoTunnelRefT* ProtoTunnelCreate(int32_t maxTunnels, int32_t port);
void ProtoTunnelDestroy(ProtoTunnelRefT* ref);
// key: at most 127 characters. The tunnel id, or -1 (array full, or all 8 key slots used).
int32_t ProtoTunnelAlloc(ProtoTunnelRefT* ref, const ProtoTunnelInfoT* info, const char* key);
// The remaining reference count, 0 when the tunnel was removed, -1 for an unknown id.
int32_t ProtoTunnelFree2(ProtoTunnelRefT* ref, int32_t tunnelId, const char* key, uint32_t ignored);
int32_t ProtoTunnelUpdatePortList(ProtoTunnelRefT* ref, int32_t tunnelId, const ProtoTunnelInfoT* info);
void ProtoTunnelUpdate(ProtoTunnelRefT* ref);

// The selectors of ProtoTunnelControl: four-character codes, each with what it sets. Any other code goes on
// to the socket module's global control (SocketControl with no socket).
enum ProtoTunnelControlE : int32_t {
    // value: the port the tunnel's socket is bound to; the old socket is closed.
    PROTOTUNNEL_CONTROL_BIND = GRELT_CODE('b', 'i', 'n', 'd'),
    // value: the local client id sent as the packets' identity.
    PROTOTUNNEL_CONTROL_CLIENTID = GRELT_CODE('c', 'l', 'i', 'd'),
    // value: nonzero sends and receives without encryption.
    PROTOTUNNEL_CONTROL_MODE = GRELT_CODE('m', 'o', 'd', 'e'),
    // value: the interval in ms at which queued packets are flushed.
    PROTOTUNNEL_CONTROL_FLUSHRATE = GRELT_CODE('r', 'a', 't', 'e'),
    // value: the verbosity level.
    PROTOTUNNEL_CONTROL_VERBOSE = GRELT_CODE('s', 'p', 'a', 'm'),
    // value: a tunnel id whose queued packets go now; -1 for an unknown id.
    PROTOTUNNEL_CONTROL_FLUSH = GRELT_CODE('f', 'l', 's', 'h'),
    // value: a tunnel id; value2: its remote port. -1 for an unknown id.
    PROTOTUNNEL_CONTROL_REMOTEPORT = GRELT_CODE('r', 'p', 'r', 't'),
    // value: a tunnel id; value2: the identity its packets carry. -1 for an unknown id.
    PROTOTUNNEL_CONTROL_REMOTEID = GRELT_CODE('t', 'c', 'i', 'd'),
};

int32_t ProtoTunnelControl(ProtoTunnelRefT* ref, int32_t selector, int32_t value, int32_t value2,
                           void* pointer);

// The selectors of ProtoTunnelStatus: four-character codes, each with what it answers. -1 for any other code.
enum ProtoTunnelStatusE : int32_t {
    // The local port the tunnel's socket is bound to.
    PROTOTUNNEL_QUERY_LOCALPORT = GRELT_CODE('l', 'p', 'r', 't'),
    // The count of receive callbacks that read at least one packet.
    PROTOTUNNEL_QUERY_RECVCALLS = GRELT_CODE('r', 'c', 'a', 'l'),
    // The count of tunnel packets received.
    PROTOTUNNEL_QUERY_RECVPACKETS = GRELT_CODE('r', 't', 'o', 't'),
    // The count of datagrams unpacked from received packets.
    PROTOTUNNEL_QUERY_RECVDATAGRAMS = GRELT_CODE('r', 's', 'u', 'b'),
    // value: a tunnel index; buffer (a ProtoTunnelStatT): its receive statistics.
    PROTOTUNNEL_QUERY_RECVSTATS = GRELT_CODE('r', 'c', 'v', 's'),
    // value: a tunnel index; buffer (a ProtoTunnelStatT): its send statistics.
    PROTOTUNNEL_QUERY_SENDSTATS = GRELT_CODE('s', 'n', 'd', 's'),
    // buffer (a pointer's size): the tunnel's socket.
    PROTOTUNNEL_QUERY_SOCKET = GRELT_CODE('s', 'o', 'c', 'k'),
    // value: a tunnel id; buffer (2 bytes): its remote port. -1 for an unknown id.
    PROTOTUNNEL_QUERY_REMOTEPORT = GRELT_CODE('r', 'p', 'r', 't'),
    // value: a tunnel id: its remote address (0 unknown); buffer (a sockaddr): address and port.
    PROTOTUNNEL_QUERY_REMOTEADDRESS = GRELT_CODE('v', 't', 'o', 'p'),
};

int32_t ProtoTunnelStatus(ProtoTunnelRefT* ref, int32_t selector, int32_t value, void* buffer, int32_t size);
