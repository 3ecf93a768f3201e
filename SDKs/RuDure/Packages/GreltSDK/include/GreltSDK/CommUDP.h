#pragma once
// A point-to-point packet connection over UDP: ordered reliable messages (acknowledged, negative
// acknowledgements on gaps, resent with redundancy) and an unreliable side channel. Many comms
// may share one socket; received datagrams are matched to a comm by sender, connection ident
// (the NetHash of the name after '#' in the address text) or client ids. Every comm of the
// process sits on one list under the section "commudp-global". Datagrams are processed by the
// socket's callback (receive thread or idle pass), or, when that finds the section busy, by the
// next send on the caller's thread. Nothing allocates after construction.
//
// Address texts: connect "address:localport:remoteport#name" (one port: remote = port, local =
// port + 1); listen "address:port[:remoteport][#name]" (a nonzero address becomes the peer).
// Unreliable broadcasts (COMM_FLAGS_BROADCAST) go to the LAN broadcast address setting of the
// advertiser (ProtoAdvtSettingsT), loopback by default.

#include "GreltSDK/CommAll.h"
#include "GreltSDK/Socket.h"

struct CommUDPRefT; // begins with CommRef

// maxWidth: largest payload in bytes (at most 1216: a whole message fits one datagram); depths
// 1-255. Null when out of range or memory is exhausted.
CommRef* CommUDPConstruct(int32_t maxWidth, int32_t maxInput, int32_t maxOutput);
void CommUDPDestroy(CommRef* comm);
int32_t CommUDPListen(CommRef* comm, const char* address);
int32_t CommUDPUnlisten(CommRef* comm);
int32_t CommUDPConnect(CommRef* comm, const char* address);
int32_t CommUDPUnconnect(CommRef* comm);
int32_t CommUDPCallback(CommRef* comm, CommEventProcT procedure);
int32_t CommUDPStatus(CommRef* comm);

// The selectors of CommUDPControl: four-character codes, each with what it sets. 0, or -1 for any other code.
enum CommUDPControlE : int32_t {
    // value: the local client id.
    COMMUDP_CONTROL_CLIENTID = GRELT_CODE('c', 'l', 'i', 'd'),
    // value: the remote client id.
    COMMUDP_CONTROL_REMOTECLIENTID = GRELT_CODE('r', 'c', 'i', 'd'),
    // value: 1 carries both client ids in every packet.
    COMMUDP_CONTROL_META = GRELT_CODE('m', 'e', 't', 'a'),
    // value: the redundancy limit in bytes (at most 1256).
    COMMUDP_CONTROL_REDUNDANCYLIMIT = GRELT_CODE('r', 'l', 'm', 't'),
    // value: the limit of unacknowledged bytes.
    COMMUDP_CONTROL_UNACKLIMIT = GRELT_CODE('u', 'l', 'm', 't'),
};

int32_t CommUDPControl(CommRef* comm, int32_t selector, int32_t value);
uint32_t CommUDPTick(CommRef* comm);
int32_t CommUDPSend(CommRef* comm, const void* data, int32_t length, uint32_t flags);
int32_t CommUDPPeek(CommRef* comm, void* buffer, int32_t size, uint32_t* tick);
int32_t CommUDPRecv(CommRef* comm, void* buffer, int32_t size, uint32_t* tick);
int32_t CommUDPResolve(CommRef* comm, const char* address, char* buffer, int32_t size, char divider);
void CommUDPUnresolve(CommRef* comm);
