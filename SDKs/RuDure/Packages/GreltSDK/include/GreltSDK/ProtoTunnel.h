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
// 'bind' port, 'clid', 'flsh' id, 'rprt' id/port, 'mode' (nonzero: no encryption), 'rate' flush
// interval ms, 'spam', 'tcid' id/ident; others go to the socket module's global control.
int32_t ProtoTunnelControl(ProtoTunnelRefT* ref, int32_t selector, int32_t value, int32_t value2,
                           void* pointer);
// 'lprt', 'rcal', 'rtot', 'rsub', 'rcvs'/'snds' (value = index, size 12), 'rprt' (value = id,
// size 2), 'sock' (size of a pointer), 'vtop' (value = id). -1 for others.
int32_t ProtoTunnelStatus(ProtoTunnelRefT* ref, int32_t selector, int32_t value, void* buffer, int32_t size);
