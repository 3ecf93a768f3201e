#pragma once
// The QoS module's state, shared by its source and its fuzz target.

#include "GreltSDK/NetCrit.h"
#include "GreltSDK/ProtoHttp.h"
#include "GreltSDK/QosApi.h"
#include "GreltSDK/Socket.h"

namespace QosApiWire {
inline constexpr int32_t K_PROBE_SIZE = 20; // latency probe
inline constexpr int32_t K_ANSWER_SIZE = 30; // probe answer before the service data
inline constexpr int32_t K_FIREWALL_PROBE_SIZE = 8;
inline constexpr int32_t K_MAX_PACKET = 2048;
inline constexpr int32_t K_MAX_PROBES = 64;
inline constexpr int32_t K_REPLY_SIZE = 4096;
} // namespace QosApiWire

struct QosApiHttpT {
    ProtoHttpRefT* pHttp;
    SocketLookupT* pLookup;
    uint16_t uProbePort;
    char strServer[128];
    char strReply[QosApiWire::K_REPLY_SIZE];
    bool bInProgress;
    int32_t iPhase;
    int32_t iProbeSize;
    int32_t iBandwidthSent;
    int32_t iNumProbes; // server's 'numprobes'
    int32_t iBandwidthReplies;
    uint32_t uFirstBandwidthTick;
    uint32_t uServerRequestId;
    uint32_t uServerSecret;
    int32_t iNumInterfaces;
    uint32_t aInterfaceAddr[2];
    uint16_t aInterfacePort[2];
    int32_t iFirewallPasses;
    uint32_t uFirewallRequestId;
    uint32_t uFirewallSecret;
};

struct QosApiRequestT {
    QosApiRequestT* pNext;
    QosApiRequestInfoT Info;
    uint32_t uReportedFlags;
    uint32_t uFlags;
    int32_t iNumLatencies;
    uint32_t aLatencies[QosApiWire::K_MAX_PROBES];
    uint32_t uTargetAddr;
    uint16_t uTargetPort;
    QosApiHttpT Http;
    int32_t iKind; // 1: service request
    bool bBurstSent;
    uint32_t uBurstTick;
    int32_t iNumLatencyProbes;
    int32_t iUnanswered;
    int32_t iTimeout;
};

struct QosApiRefT {
    int32_t iMemGroup;
    void* pMemGroupUser;
    int32_t iNextRequestId;
    int32_t iUserIndex;
    uint16_t uServicePort;
    uint16_t uDebugLevel;
    QosApiCallbackT pCallback;
    void* pCallbackUser;
    uint8_t aServiceData[256];
    int32_t iServiceDataLen;
    SocketT* pSocket;
    NetCritT Crit;
    bool bRecvPending;
    bool bListen;
    uint16_t uLocalPort;
    uint16_t uBoundPort;
    uint32_t aListenStats[6];
    int32_t iTimeout;
    int32_t iResendInterval;
    QosApiRequestT* pRequests;
    int32_t iFirewallType; // 5 until known
};

// One received datagram from the address, at the tick; under the section.
void _QosApiHandlePacket(QosApiRefT* ref, const uint8_t* data, int32_t length, const sockaddr& from,
                         uint32_t tick);
// A complete HTTP reply text of the request; under the section.
void _QosApiParseReply(QosApiRefT* ref, QosApiRequestT* request, const char* text);
// A request in the list without starting its lookup (the fuzz target's way in).
QosApiRequestT* _QosApiAddRequest(QosApiRefT* ref, uint32_t probes, uint32_t flags);
