#pragma once
// The NAT demangler client: both peers of a connection register with a demangler server over
// HTTP under one session id and the local port they use. The server answers with the peer's
// public address and port, or asks for UDP probe datagrams to given targets (so that the router
// opens a mapping) and is asked again. After the peers tried the demangled address the outcome is
// reported to the server. Nothing runs by itself: the owner calls ProtoMangleUpdate every frame.
//
// States: 0 idle, 1 waiting for the peer query's answer, 2 success, 3 failure, 4 report in
// progress. Answers are lines of key=value; one that cannot be read whole ends in failure.

#include <cstdint>

#include "GreltSDK/Socket.h"

struct ProtoMangleRefT; // opaque
struct SocketT;

// Null when memory is exhausted or the HTTP client cannot be made. The fourth text is not used.
ProtoMangleRefT* ProtoMangleCreate(const char* server, int32_t port, const char* gameFeatureId,
                                   const char* unused);
void ProtoMangleDestroy(ProtoMangleRefT* ref);
// Starts the peer query for the local port under the session id; the HTTP client's GET result.
int32_t ProtoMangleConnect(ProtoMangleRefT* ref, int32_t localPort, const char* sessionId);
// As ProtoMangleConnect with the port the caller's socket is bound to; the socket is imported
// (and used for probes from that port). 0 when it cannot be imported.
int32_t ProtoMangleConnectSocket(ProtoMangleRefT* ref, intptr_t descriptor, const char* sessionId);
void ProtoMangleUpdate(ProtoMangleRefT* ref);
// 0 while waiting (state 1 or 4); 1 on success, with the peer's address (host order) and port
// written when both pointers are given; -1 otherwise. Both end in idle.
int32_t ProtoMangleComplete(ProtoMangleRefT* ref, int32_t* address, int32_t* port);
// Reports status 0 "connected" or 1 "failed", with a latency when it is 0 or more; -1 for
// another status.
int32_t ProtoMangleReport(ProtoMangleRefT* ref, int32_t status, int32_t latency);

// The selectors of ProtoMangleStatus: four-character codes, each with what it answers. -1 for any other code.
enum ProtoMangleStatusE : int32_t {
    // 1 when the demangler is idle, else 0.
    PROTOMANGLE_QUERY_IDLE = GRELT_CODE('i', 'd', 'l', 'e'),
    // Whether the HTTP request timed out (the HTTP client's answer).
    PROTOMANGLE_QUERY_TIMEDOUT = GRELT_CODE('t', 'i', 'm', 'e'),
};

int32_t ProtoMangleStatus(ProtoMangleRefT* ref, int32_t selector, void* buffer, int32_t size);

// The selectors of ProtoMangleControl: four-character codes, each with what it sets. -1 for any other code.
enum ProtoMangleControlE : int32_t {
    // value: the HTTP client's timeout in ms.
    PROTOMANGLE_CONTROL_TIMEOUT = GRELT_CODE('t', 'i', 'm', 'e'),
    // Closes the probe socket and returns to idle.
    PROTOMANGLE_CONTROL_ABORT = GRELT_CODE('a', 'b', 'r', 't'),
};

int32_t ProtoMangleControl(ProtoMangleRefT* ref, int32_t selector, int32_t value, void* pointer);
