#pragma once
// Framed lobby-protocol packets over one plain stream connection (ProtoSSL). Each packet is a
// 12-byte header (kind, code, whole size; big-endian) and its payload. Whole packets are buffered
// both ways in two fixed buffers of the size given at creation; the connection is (re)opened when
// there is something to send, and connection changes arrive as synthetic 12-byte packets of kind
// 0xFFFFFFFF (code 0xFFFFFFFF connected, 0xFEFEFEFE lost). The packet wallet stays off.
// One owner thread calls everything; nothing runs by itself.

#include <cstdint>

#include "GreltSDK/Socket.h"

struct ProtoSkarnRefT; // opaque

enum : int32_t {
    PROTOSKARN_ST_CREATED = 0,
    PROTOSKARN_ST_CONNECTING = 2,
    PROTOSKARN_ST_CONNECTED = 3,
    PROTOSKARN_ST_DISCONNECTED = 4
};

// bufferSize: capacity of each buffer in bytes, and the largest packet accepted.
ProtoSkarnRefT* ProtoSkarnCreate(int32_t bufferSize);
void ProtoSkarnDestroy(ProtoSkarnRefT* ref);
// address and port in host order; -1 while a stream exists.
int32_t ProtoSkarnConnect(ProtoSkarnRefT* ref, const char* host, uint32_t address, int32_t port);
void ProtoSkarnUnconnect(ProtoSkarnRefT* ref);
void ProtoSkarnUpdate(ProtoSkarnRefT* ref);
// Queues one packet; a negative length sends data as text with its terminator. -1 when full.
int32_t ProtoSkarnSend(ProtoSkarnRefT* ref, uint32_t kind, uint32_t code, const void* data, int32_t length);
// The payload length of the complete packet held (its payload is zero-terminated), or -1.
int32_t ProtoSkarnPeek(ProtoSkarnRefT* ref, uint32_t* kind, uint32_t* code, char** payload);
// As Peek, then copies min(length, size) payload bytes and releases the packet.
int32_t ProtoSkarnRecv(ProtoSkarnRefT* ref, uint32_t* kind, uint32_t* code, void* buffer, int32_t size);

// The selectors ProtoSkarnStatus answers itself: four-character codes, each with what it answers. Any other
// code goes to the stream's ProtoSSLStat (-1 without a stream).
enum ProtoSkarnStatusE : int32_t {
    // The peer's IPv4 address.
    PROTOSKARN_QUERY_ADDRESS = GRELT_CODE('a', 'd', 'd', 'r'),
    // Whether the packet wallet encrypts the packets.
    PROTOSKARN_QUERY_ENCRYPTED = GRELT_CODE('c', 'r', 'y', 'p'),
    // The bytes of the incoming packet not yet received.
    PROTOSKARN_QUERY_INPUTPENDING = GRELT_CODE('i', 'b', 'u', 'f'),
    // The local IPv4 address.
    PROTOSKARN_QUERY_LOCALADDRESS = GRELT_CODE('l', 'a', 'd', 'r'),
    // The local port.
    PROTOSKARN_QUERY_LOCALPORT = GRELT_CODE('l', 'p', 'r', 't'),
    // The bytes queued and not yet sent.
    PROTOSKARN_QUERY_OUTPUTPENDING = GRELT_CODE('o', 'b', 'u', 'f'),
    // The peer's port.
    PROTOSKARN_QUERY_PORT = GRELT_CODE('p', 'o', 'r', 't'),
    // Whether the connection runs over SSL.
    PROTOSKARN_QUERY_SECURE = GRELT_CODE('s', 'e', 'c', 'u'),
    // The connection state (PROTOSKARN_ST_*).
    PROTOSKARN_QUERY_STATE = GRELT_CODE('s', 't', 'a', 't'),
};

int32_t ProtoSkarnStatus(ProtoSkarnRefT* ref, int32_t selector, void* buffer, int32_t size);
