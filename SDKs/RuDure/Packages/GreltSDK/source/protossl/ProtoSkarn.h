#pragma once
// Framed lobby-protocol packets over one plain stream connection (ProtoSSL). Each packet is a
// 12-byte header (kind, code, whole size; big-endian) and its payload. Whole packets are buffered
// both ways in two fixed buffers of the size given at creation; the connection is (re)opened when
// there is something to send, and connection changes arrive as synthetic 12-byte packets of kind
// 0xFFFFFFFF (code 0xFFFFFFFF connected, 0xFEFEFEFE lost). The packet wallet stays off.
// One owner thread calls everything; nothing runs by itself.

#include <cstdint>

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
int32_t ProtoSkarnStatus(ProtoSkarnRefT* ref, int32_t selector, void* buffer, int32_t size);
