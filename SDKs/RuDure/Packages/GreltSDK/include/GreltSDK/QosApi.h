#pragma once
// The SDK's QoS module: measures the path to a QoS server. A service request asks the server over
// HTTP for its probe parameters ("/qos/qos"), then sends it UDP latency probes and, unless the
// request is latency-only (flag bit 0), a burst of bandwidth probes and the firewall phases
// ("/qos/firewall", "/qos/firetype") that tell the NAT type. All requests share one UDP socket,
// which can also answer other clients' probes (listen mode). Progress is reported through the
// callback whenever a request's status flags change.
//
// Nothing runs by itself: the module registers its update on the connection layer's idle list
// (NetConnIdle). Datagrams are read by the socket module's receive callback, which never waits
// for the owner's thread. Every wire word is big-endian.

#include <sys/socket.h>

#include <cstdint>

#include "GreltSDK/Socket.h"

struct QosApiRefT; // opaque

// Status flags of a request.
enum : uint32_t {
    QOSAPI_STATFL_COMPLETE = 1,
    QOSAPI_STATFL_LATENCY_COMPLETE = 2,
    QOSAPI_STATFL_DATA_RECEIVED = 4,
    QOSAPI_STATFL_CONTACTED = 16,
    QOSAPI_STATFL_TIMEDOUT = 32,
    QOSAPI_STATFL_FAILED = 64,
};

// Request flags: bit 0 asks for the latency phase alone.
enum : uint32_t { QOSAPI_REQUESTFL_LATENCY = 1 };

// What the callback and the 'requ' status see of one request.
struct QosApiRequestInfoT {
    uint32_t uRequestId;
    uint32_t uWhenRequested; // start tick
    uint32_t uAddr; // the last responder, host order
    uint32_t uNumProbesSent;
    uint32_t uNumResponses;
    uint8_t aServiceData[256];
    uint32_t uServiceDataLen;
    uint32_t uMinLatency; // ms
    uint32_t uMedianLatency; // ms
    uint32_t uExternalAddr; // seen by the bandwidth phase, host order
    uint32_t uUpBitsPerSec;
    uint32_t uStatusFlags;
    sockaddr ExternalSockAddr; // the prober's address as the server saw it
};

enum QosApiCBTypeE : int32_t {
    QOSAPI_CBTYPE_NATTYPE = 0, // the firewall type became known (no info)
    QOSAPI_CBTYPE_STATUS = 1, // a request's status flags changed
};

struct QosApiCBInfoT {
    const QosApiRequestInfoT* pRequestInfo;
    uint32_t uFirewallType;
    uint32_t uOldStatus;
    uint32_t uNewStatus;
};

using QosApiCallbackT = void (*)(QosApiRefT* ref, QosApiCBInfoT* info, QosApiCBTypeE type, void* user);

// Null when memory is exhausted. The default callback does nothing.
QosApiRefT* QosApiCreate(QosApiCallbackT callback, void* user, int32_t servicePort);
// Starts a request to the server (a name or dotted quad) with probes sent from probePort: its id,
// or 0 when the socket cannot be opened or bound or memory is exhausted. Probes 0 become 1 and
// more than 64 become 64. The two ignored arguments are kept for the callers' sake.
uint32_t QosApiServiceRequest(QosApiRefT* ref, const char* server, uint16_t probePort, uint32_t ignored,
                              uint32_t probes, int32_t ignored2, uint32_t flags);

// The selectors of QosApiControl: four-character codes, each with what it sets. -1 for any other code.
enum QosApiControlE : int32_t {
    // pointer: the callback; null installs one that does nothing.
    QOSAPI_CONTROL_CALLBACK = GRELT_CODE('c', 'b', 'f', 'p'),
    // Answers other hosts' probes; -2 without a socket.
    QOSAPI_CONTROL_LISTENON = GRELT_CODE('l', 'e', 'n', 'a'),
    // Stops answering other hosts' probes.
    QOSAPI_CONTROL_LISTENOFF = GRELT_CODE('l', 'd', 'i', 's'),
    // value: the local port of the socket opened next.
    QOSAPI_CONTROL_LOCALPORT = GRELT_CODE('l', 'p', 'r', 't'),
    // value: the probe resend interval in ms (at least the minimum).
    QOSAPI_CONTROL_RESENDINTERVAL = GRELT_CODE('r', 'i', 'r', 'a'),
    // Accepted and ignored.
    QOSAPI_CONTROL_BANDWIDTH = GRELT_CODE('s', 'b', 'p', 's'),
    // pointer, value: up to 256 bytes sent with each answer; null or value <= 0 clears them.
    QOSAPI_CONTROL_SERVICEDATA = GRELT_CODE('s', 'd', 'a', 't'),
    // value: the verbosity level, also handed to its HTTP requests.
    QOSAPI_CONTROL_VERBOSE = GRELT_CODE('s', 'p', 'a', 'm'),
    // value: the QoS service's port.
    QOSAPI_CONTROL_SERVICEPORT = GRELT_CODE('s', 'p', 'r', 't'),
    // value: the request timeout in ms (at least the minimum).
    QOSAPI_CONTROL_TIMEOUT = GRELT_CODE('t', 'i', 'm', 'e'),
    // value: the user index.
    QOSAPI_CONTROL_USERINDEX = GRELT_CODE('u', 'i', 'd', 'x'),
};

int32_t QosApiControl(QosApiRefT* ref, int32_t selector, int32_t value, void* pointer);

// The selectors of QosApiStatus: four-character codes, each with what it answers. -1 for any other code or a
// buffer too small.
enum QosApiStatusE : int32_t {
    // buffer: the listener's counters; 0 when copied.
    QOSAPI_QUERY_LISTENSTATS = GRELT_CODE('l', 'i', 's', 't'),
    // requestId; buffer (a QosApiRequestInfoT): that request's information; -2 for an unknown id.
    QOSAPI_QUERY_REQUEST = GRELT_CODE('r', 'e', 'q', 'u'),
    // requestId; buffer (a sockaddr): that request's external address; -2 for an unknown id.
    QOSAPI_QUERY_EXTERNALADDRESS = GRELT_CODE('e', 'x', 't', 'n'),
    // The request timeout in ms.
    QOSAPI_QUERY_TIMEOUT = GRELT_CODE('t', 'i', 'm', 'e'),
    // The port the socket is bound to.
    QOSAPI_QUERY_BOUNDPORT = GRELT_CODE('c', 'l', 'p', 't'),
    // Always 0.
    QOSAPI_QUERY_SESSION = GRELT_CODE('s', 'e', 's', 's'),
};

int32_t QosApiStatus(QosApiRefT* ref, int32_t selector, uint32_t requestId, void* buffer, int32_t size);
void QosApiDestroy(QosApiRefT* ref);
