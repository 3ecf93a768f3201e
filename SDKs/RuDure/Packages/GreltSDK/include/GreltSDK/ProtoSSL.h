#pragma once
// The SDK's stream connection: one TCP connection to one host, plain or carrying an SSL 3.0
// client session (RSA key exchange; RC4-128 with SHA-1 or MD5, AES-128/256-CBC with SHA-1).
// SSL 3.0 is what the servers of this system speak; nothing newer is offered.
//
// Nothing runs by itself: the owner calls ProtoSSLUpdate (directly or through Send and Recv)
// from one thread and polls ProtoSSLStat. The server certificate must name the host and be
// signed directly by a trusted authority (ProtoSSLSetAuthorities); 'ncrt' turns those two checks
// off and is meant for tests only. Randoms and the pre-master secret come from the system's
// secure random source. No key or secret is ever logged.

#include "GreltSDK/ProtoSSLCert.h"
#include "GreltSDK/Socket.h"

#include <cstdint>

struct ProtoSSLRefT; // opaque

// States; 4096 and above are failures.
enum : int32_t {
    PROTOSSL_ST_IDLE = 0,
    PROTOSSL_ST_LOOKUP = 1,
    PROTOSSL_ST_CONNECT = 2,
    PROTOSSL_ST_CONNECTING = 3,
    PROTOSSL_ST_HELLO = 20,
    PROTOSSL_ST_SERVER = 21,
    PROTOSSL_ST_KEYEXCHANGE = 22,
    PROTOSSL_ST_CHANGESPEC = 23,
    PROTOSSL_ST_FINISHED = 24,
    PROTOSSL_ST_WAITSPEC = 25,
    PROTOSSL_ST_WAITFINISHED = 26,
    PROTOSSL_ST_SECURE = 30,
    PROTOSSL_ST_PLAIN = 31,
    PROTOSSL_ST_FAIL_LOOKUP = 4097,
    PROTOSSL_ST_FAIL_CONNECT = 4098,
    PROTOSSL_ST_FAIL_CERTINVALID = 4099,
    PROTOSSL_ST_FAIL_CERTHOST = 4100,
    PROTOSSL_ST_FAIL_CERTTRUST = 4101,
    PROTOSSL_ST_FAIL_SECURE = 4102,
    PROTOSSL_ST_FAIL_TOOLARGE = 4103
};

ProtoSSLRefT* ProtoSSLCreate();
void ProtoSSLDestroy(ProtoSSLRefT* ref);
// address: "host[:port]"; ip (host order) is used when the host is not a dotted address; port
// when the text has none. 0, -8 without memory for the secure state, -9 without a socket.
int32_t ProtoSSLConnect(ProtoSSLRefT* ref, int32_t secure, const char* address, uint32_t ip, int32_t port);
int32_t ProtoSSLDisconnect(ProtoSSLRefT* ref);
void ProtoSSLUpdate(ProtoSSLRefT* ref);
// Bytes accepted (at most 16,000 per record when secure), 0 for none now, -1 when not connected.
int32_t ProtoSSLSend(ProtoSSLRefT* ref, const char* data, int32_t length);
// Bytes delivered, 0 when nothing is ready, -1 when closed, failed or not connected.
int32_t ProtoSSLRecv(ProtoSSLRefT* ref, char* buffer, int32_t size);
int32_t ProtoSSLStat(ProtoSSLRefT* ref, int32_t selector, void* buffer, int32_t size);
int32_t ProtoSSLControl(ProtoSSLRefT* ref, int32_t selector, int32_t value, int32_t value2, void* pointer);
// Plain connections waiting on ref's listening socket; secure gives null.
ProtoSSLRefT* ProtoSSLAccept(ProtoSSLRefT* ref, int32_t secure, sockaddr* address, int32_t* addressLength);

// Test and diagnosis view of the state machine.
int32_t ProtoSSLState(const ProtoSSLRefT* ref);
