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
int32_t QosApiControl(QosApiRefT* ref, int32_t selector, int32_t value, void* pointer);
int32_t QosApiStatus(QosApiRefT* ref, int32_t selector, uint32_t requestId, void* buffer, int32_t size);
void QosApiDestroy(QosApiRefT* ref);
