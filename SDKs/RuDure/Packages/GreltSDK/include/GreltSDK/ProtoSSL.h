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

// The selectors ProtoSSLStat answers itself: four-character codes, each with what it answers. Any other code
// goes to the socket module's SocketInfo on the connection's socket (-1 without one).
enum ProtoSSLStatE : int32_t {
    // The peer's IPv4 address.
    PROTOSSL_QUERY_ADDRESS = GRELT_CODE('a', 'd', 'd', 'r'),
    // buffer (exactly a ProtoSSLCertInfoT): the certificate information of a failed check.
    PROTOSSL_QUERY_CERTINFO = GRELT_CODE('c', 'e', 'r', 't'),
    // 0 unless failed; else the failure as -1 (name lookup) down to -8.
    PROTOSSL_QUERY_FAILURE = GRELT_CODE('f', 'a', 'i', 'l'),
    // buffer (exactly a pointer's size): the connection's socket; -1 otherwise.
    PROTOSSL_QUERY_SOCKET = GRELT_CODE('s', 'o', 'c', 'k'),
    // The socket's last error, kept after the socket closes.
    PROTOSSL_QUERY_SOCKETERROR = GRELT_CODE('s', 'e', 'r', 'r'),
    // -1 when failed, 0 before the handshake ends, then the socket's connection state.
    PROTOSSL_QUERY_STATE = GRELT_CODE('s', 't', 'a', 't'),
};

int32_t ProtoSSLStat(ProtoSSLRefT* ref, int32_t selector, void* buffer, int32_t size);

// The selectors of ProtoSSLControl: four-character codes, each with what it sets. -1 for any other code.
enum ProtoSSLControlE : int32_t {
    // value: the mask of cipher suites offered.
    PROTOSSL_CONTROL_CIPHERS = GRELT_CODE('c', 'i', 'p', 'h'),
    // value: nonzero accepts any certificate, unchecked; for tests and fuzzing only.
    PROTOSSL_CONTROL_ANYCERT = GRELT_CODE('n', 'c', 'r', 't'),
    // value: a receive buffer size handed on to the sockets opened next (the socket module ignores it).
    PROTOSSL_CONTROL_RECVBUFFER = GRELT_CODE('r', 'b', 'u', 'f'),
    // value: nonzero hands 'xins' to the sockets opened next (the socket module ignores it).
    PROTOSSL_CONTROL_EXTRADNS = GRELT_CODE('x', 'd', 'n', 's'),
    // Starts the handshake on a plain connection; -1 when not plain or it cannot start.
    PROTOSSL_CONTROL_SECURE = GRELT_CODE('s', 'e', 'c', 'u'),
};

int32_t ProtoSSLControl(ProtoSSLRefT* ref, int32_t selector, int32_t value, int32_t value2, void* pointer);
// Plain connections waiting on ref's listening socket; secure gives null.
ProtoSSLRefT* ProtoSSLAccept(ProtoSSLRefT* ref, int32_t secure, sockaddr* address, int32_t* addressLength);

// Test and diagnosis view of the state machine.
int32_t ProtoSSLState(const ProtoSSLRefT* ref);
