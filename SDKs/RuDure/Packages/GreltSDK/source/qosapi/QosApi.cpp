// The QoS module: service requests, the shared probe socket, the receive loop and the update that
// drives each request through its phases.
#include <netinet/in.h>

#include <cstring>
#include <new>

#include "GreltSDK/NetConn.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/SocketAddr.h"
#include "GreltSDK/XmlParse.h"
#include "QosApiState.h"

namespace {

namespace QosWire = QosApiWire;

constexpr int32_t K_QOSAPI_MEMID = GRELT_CODE('g', 'q', 'o', 's');
// Tried first when no local port was set. OpenSocket falls back to a port the system picks if this
// one can't be bound.
constexpr uint16_t K_DEFAULT_LOCAL_PORT = 7673;
// Both the timeout a new module starts with and the least value the timeout control accepts.
constexpr int32_t K_MIN_TIMEOUT = 5000;
constexpr int32_t K_MIN_RESEND = 200;
constexpr int32_t K_LOOKUP_TIMEOUT = 5000;
constexpr int32_t K_FIREWALL_PASSES = 5;
// The type the module holds until a firetype answer replaces it. While it stands, a finished
// bandwidth test goes on to the firewall phases.
constexpr int32_t K_FIREWALL_UNKNOWN = 5;
constexpr int32_t K_VERSION = 1;
// Completion is not part of this mask, so a completed request still takes in late answers, while a
// failed or timed-out one ignores them.
constexpr uint32_t K_ENDED = QOSAPI_STATFL_TIMEDOUT | QOSAPI_STATFL_FAILED;

// Listen statistics, in the order 'list' returns them.
enum {
    // These are indexes into aListenStats, which QosApiStatus copies out as a block, so moving an
    // entry changes what callers read.
    K_STAT_ZERO,
    K_STAT_PROBES_WITH_DATA,
    K_STAT_PROBES,
    K_STAT_UNRECOGNISED,
    K_STAT_ANSWERS_WITH_DATA,
    K_STAT_ANSWERS
};

// Request phases.
enum {
    // The usual path runs from top to bottom. A request with the latency flag completes in the
    // latency phase, and a known firewall type ends the path after the bandwidth wait. The phase
    // stays put while its HTTP answer is awaited; bInProgress tells the two situations apart.
    K_PHASE_LOOKUP,
    K_PHASE_LATENCY,
    K_PHASE_BANDWIDTH_GET,
    K_PHASE_BURST,
    K_PHASE_BANDWIDTH_WAIT,
    K_PHASE_FIREWALL_GET,
    K_PHASE_FIRETYPE_GET,
    K_PHASE_FIREWALL_WAIT
};

// Stands in for a null callback, so the code that reports changes can call pCallback without
// testing it.
void QosNoCallback(QosApiRefT*, QosApiCBInfoT*, QosApiCBTypeE, void*) { }

// Reads four bytes, most significant first, whatever the host's byte order or the pointer's
// alignment: 00 00 1D F9 gives 7673. The caller checks that the bytes are there.
uint32_t GetWord(const uint8_t* data)
{
    return (static_cast<uint32_t>(data[0]) << 24) | (static_cast<uint32_t>(data[1]) << 16) |
           (static_cast<uint32_t>(data[2]) << 8) | data[3];
}

void PutWord(uint8_t* data, uint32_t value)
{
    data[0] = static_cast<uint8_t>(value >> 24);
    data[1] = static_cast<uint8_t>(value >> 16);
    data[2] = static_cast<uint8_t>(value >> 8);
    data[3] = static_cast<uint8_t>(value);
}

// In an IPv4 sockaddr the first two bytes of sa_data are the port and the next four the address,
// both in network order. The result is in host order.
uint32_t SockaddrAddress(const sockaddr& address)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(address.sa_data);
    return GetWord(bytes + 2);
}

uint16_t SockaddrPort(const sockaddr& address)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(address.sa_data);
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

bool Ended(const QosApiRequestT* request)
{
    return (request->Info.uStatusFlags & K_ENDED) != 0;
}

// The missing probes count as sent once the request ends.
void AddUnanswered(QosApiRequestT* request)
{
    // A resend takes the missing probes off uNumProbesSent and parks them in iUnanswered. With 10
    // probes and 3 missing, the count drops to 7, climbs back to 10 with the resend, and becomes
    // 13 here. Clearing the field keeps a second call from adding them again.
    request->Info.uNumProbesSent += static_cast<uint32_t>(request->iUnanswered);
    request->iUnanswered = 0;
}

// Ends the request without telling the caller directly: QosUpdate sees the changed flags and
// reports them. Clearing bInProgress and setting bBurstSent stops further polling and sending.
void Fail(QosApiRequestT* request)
{
    request->Info.uStatusFlags |= QOSAPI_STATFL_FAILED;
    request->bBurstSent = true;
    request->Http.bInProgress = false;
    AddUnanswered(request);
}

int32_t SendTo(QosApiRefT* ref, const uint8_t* data, int32_t length, uint32_t address, uint16_t port)
{
    const sockaddr to = SockaddrInMake(address, port);
    return SocketSendto(ref->pSocket, reinterpret_cast<const char*>(data), length, 0, &to, sizeof(to));
}

// Echoes the probe's fixed part, then appends the sender's address and port as seen here, the
// length of the service data and the data itself. The echoed send tick at byte 16 lets the prober
// work out its round trip without keeping a record of each probe.
void AnswerProbe(QosApiRefT* ref, const uint8_t* data, const sockaddr& from)
{
    uint8_t answer[QosWire::K_ANSWER_SIZE + sizeof(ref->aServiceData)];
    std::memcpy(answer, data, QosWire::K_PROBE_SIZE);
    PutWord(answer + 20, SockaddrAddress(from));
    const uint16_t port = SockaddrPort(from);
    answer[24] = static_cast<uint8_t>(port >> 8);
    answer[25] = static_cast<uint8_t>(port);
    PutWord(answer + 26, static_cast<uint32_t>(ref->iServiceDataLen));
    std::memcpy(answer + QosWire::K_ANSWER_SIZE, ref->aServiceData,
                static_cast<size_t>(ref->iServiceDataLen));
    SocketSendto(ref->pSocket, reinterpret_cast<const char*>(answer),
                 QosWire::K_ANSWER_SIZE + ref->iServiceDataLen, 0, &from, sizeof(from));
    ref->aListenStats[K_STAT_ANSWERS] += 1;
    if (ref->iServiceDataLen > 0)
        ref->aListenStats[K_STAT_ANSWERS_WITH_DATA] += 1;
}

// Stray datagrams are counted only while listening, so the statistics describe the listening
// periods.
void Unrecognised(QosApiRefT* ref)
{
    if (ref->bListen)
        ref->aListenStats[K_STAT_UNRECOGNISED] += 1;
}

void HandleLatencyAnswer(QosApiRequestT* request, const uint8_t* data, int32_t length, const sockaddr& from,
                         uint32_t tick)
{
    QosApiRequestInfoT& info = request->Info;
    // The answer echoes the tick this side wrote into the probe, so both ticks come from the same
    // clock. Unsigned subtraction survives a wrap: sent at 0xFFFFFFF0 and received at 0x10 gives
    // 32.
    const uint32_t roundTrip = tick - GetWord(data + 16);
    // The answering side reports the address and port it saw the probe come from, which is this
    // socket's address from outside.
    info.ExternalSockAddr =
        SockaddrInMake(GetWord(data + 20), static_cast<uint16_t>((data[24] << 8) | data[25]));
    // Sorted insertion; the list keeps its first 64 samples.
    if (request->iNumLatencies < QosWire::K_MAX_PROBES) {
        // Larger samples move up one place until the new one fits, which keeps the array in
        // ascending order for the minimum and median below.
        int32_t at = request->iNumLatencies;
        while (at > 0 && request->aLatencies[at - 1] > roundTrip) {
            request->aLatencies[at] = request->aLatencies[at - 1];
            --at;
        }
        request->aLatencies[at] = roundTrip;
        request->iNumLatencies += 1;
    }
    info.uAddr = SockaddrAddress(from);
    info.uMinLatency = request->aLatencies[0];
    // With an even count this picks the upper of the two middle samples: 20, 30, 50, 80 gives
    // index 2 and so 50.
    info.uMedianLatency = request->aLatencies[request->iNumLatencies / 2];
    // The service data is taken once, and only as far as the datagram holds it.
    const uint32_t dataLength = GetWord(data + 26);
    // The length is the sender's claim, so it is held against both the destination array and the
    // bytes that really arrived before anything is copied. A claim that fails either test leaves
    // the rest of the answer in use.
    if (info.uServiceDataLen == 0 && dataLength >= 1 && dataLength <= sizeof(info.aServiceData) &&
        static_cast<int64_t>(dataLength) <= length - QosWire::K_ANSWER_SIZE) {
        std::memcpy(info.aServiceData, data + QosWire::K_ANSWER_SIZE, dataLength);
        info.uServiceDataLen = dataLength;
        info.uStatusFlags |= QOSAPI_STATFL_DATA_RECEIVED;
    }
    info.uNumResponses += 1;
    if (info.uNumResponses == 1)
        info.uStatusFlags |= QOSAPI_STATFL_CONTACTED;
    const auto probes = static_cast<uint32_t>(request->iNumLatencyProbes);
    if ((request->uFlags & QOSAPI_REQUESTFL_LATENCY) == 0) {
        // Testing for equality makes the step happen once; an extra answer after the last expected
        // one can't send the request back to this phase. Clearing bBurstSent reopens the gate in
        // UpdateRequest, which then issues the bandwidth request.
        if (info.uNumResponses == probes) {
            info.uStatusFlags |= QOSAPI_STATFL_LATENCY_COMPLETE;
            AddUnanswered(request);
            request->Http.iPhase = K_PHASE_BANDWIDTH_GET;
            request->bBurstSent = false;
        }
        return;
    }
    // A latency-only request announces usable figures early: with 10 probes the flag comes at the
    // second answer, and completion at the tenth.
    if (info.uNumResponses == probes / 4)
        info.uStatusFlags |= QOSAPI_STATFL_LATENCY_COMPLETE;
    if (info.uNumResponses == probes) {
        info.uStatusFlags |= QOSAPI_STATFL_COMPLETE;
        AddUnanswered(request);
    }
}

void HandleBandwidthAnswer(QosApiRefT* ref, QosApiRequestT* request, const uint8_t* data, uint32_t tick)
{
    QosApiHttpT& http = request->Http;
    // The id and secret come from the server's reply to the bandwidth request. Answers that carry
    // other values leave the measurement untouched.
    if (GetWord(data + 4) != http.uServerRequestId || GetWord(data + 8) != http.uServerSecret)
        return;
    http.iBandwidthReplies += 1;
    if (http.iBandwidthReplies == 1) {
        // The first answer starts the clock, so no rate exists until an answer arrives on a later
        // tick. That also keeps the divisor below from being zero.
        http.uFirstBandwidthTick = tick;
        request->Info.uExternalAddr = GetWord(data + 20);
    } else if (tick != http.uFirstBandwidthTick) {
        // The factor 8000 turns bytes per millisecond into bits per second. Ten answers of 1200
        // bytes over 40 ms give 96000000 / 40, or 2400000. The product is taken in 64 bits before
        // it is cut back to 32.
        const uint64_t bits =
            static_cast<uint64_t>(http.iProbeSize) * static_cast<uint64_t>(http.iBandwidthReplies) * 8000u;
        request->Info.uUpBitsPerSec = static_cast<uint32_t>(bits / (tick - http.uFirstBandwidthTick));
    }
    if (static_cast<int32_t>(GetWord(data + 12)) == http.iNumProbes) {
        // The firewall type belongs to the module, not to the request, so once one request has
        // learned it, later ones complete here.
        if (ref->iFirewallType == K_FIREWALL_UNKNOWN) {
            http.iPhase = K_PHASE_FIREWALL_GET;
            request->bBurstSent = false;
        } else {
            request->Info.uStatusFlags |= QOSAPI_STATFL_COMPLETE;
        }
    }
}

// Drains the socket until a read yields nothing. The caller must hold the critical section,
// because the packets change requests and statistics.
void RecvLoop(QosApiRefT* ref)
{
    uint8_t packet[QosWire::K_MAX_PACKET];
    for (;;) {
        sockaddr from{};
        int32_t fromLength = sizeof(from);
        const int32_t length = SocketRecvfrom(ref->pSocket, reinterpret_cast<char*>(packet), sizeof(packet),
                                              0, &from, &fromLength);
        if (length <= 0)
            return;
        _QosApiHandlePacket(ref, packet, length, from, NetTick());
    }
}

int32_t RecvCallback(SocketT*, int32_t, void* user)
{
    auto* ref = static_cast<QosApiRefT*>(user);
    // The receive path must not wait for the section while an update holds it. It leaves a mark
    // instead, and the next QosUpdate reads what is queued.
    if (NetCritTry(&ref->Crit) == 0) {
        ref->bRecvPending = true;
        return 0;
    }
    RecvLoop(ref);
    NetCritLeave(&ref->Crit);
    return 0;
}

bool OpenSocket(QosApiRefT* ref)
{
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    if (socket == nullptr)
        return false;
    const uint16_t port = ref->uLocalPort != 0 ? ref->uLocalPort : K_DEFAULT_LOCAL_PORT;
    sockaddr local = SockaddrInMake(0, port);
    if (SocketBind(socket, &local, sizeof(local)) != 0) {
        // The preferred port may be taken, for instance by another process. Port 0 lets the system
        // choose.
        local = SockaddrInMake(0, 0);
        if (SocketBind(socket, &local, sizeof(local)) != 0) {
            SocketClose(socket);
            return false;
        }
    }
    sockaddr bound{};
    // The port has to be read back because the system may have chosen it. It is later sent to the
    // server in the firetype request.
    SocketInfo(socket, SOCKET_INFO_BIND, 0, &bound, sizeof(bound));
    ref->uBoundPort = SockaddrPort(bound);
    // The section must exist before the callback is registered, since the callback enters it. From
    // here on a non-null pSocket also means that Crit is initialised, which the other functions
    // rely on.
    NetCritInit(&ref->Crit, "qosapi");
    ref->pSocket = socket;
    SocketCallback(socket, 2, 0, ref, &RecvCallback);
    return true;
}

void IssueGet(QosApiRefT* ref, QosApiRequestT* request, const char* url)
{
    QosApiHttpT& http = request->Http;
    // A null pHttp means its creation failed in QosApiServiceRequest; the failure surfaces here,
    // at the first GET.
    if (http.pHttp == nullptr || ProtoHttpGet(http.pHttp, url, 0) < 0) {
        Fail(request);
        return;
    }
    (void)ref;
    // Sends the following updates to UpdateHttp to poll for the answer instead of issuing the same
    // GET again.
    http.bInProgress = true;
    http.strReply[0] = 0;
}

// Kind 1 is asked after the name lookup and sets up the latency probes; kind 2 is asked after them
// and sets up the bandwidth burst.
void IssueQosGet(QosApiRefT* ref, QosApiRequestT* request, int32_t kind)
{
    char url[256];
    gs_snzprintf(url, sizeof(url), "http://%s:%u/qos/qos?vers=%d", request->Http.strServer,
                 static_cast<unsigned>(ref->uServicePort), K_VERSION);
    ProtoHttpUrlEncodeIntParm(url, sizeof(url), "&qtyp=", kind);
    ProtoHttpUrlEncodeIntParm(url, sizeof(url), "&prpt=", request->Http.uProbePort);
    IssueGet(ref, request, url);
}

void IssueFirewallGet(QosApiRefT* ref, QosApiRequestT* request)
{
    char url[256];
    gs_snzprintf(url, sizeof(url), "http://%s:%u/qos/firewall?vers=%d", request->Http.strServer,
                 static_cast<unsigned>(ref->uServicePort), K_VERSION);
    ProtoHttpUrlEncodeIntParm(url, sizeof(url), "&nint=", 2);
    IssueGet(ref, request, url);
}

void IssueFiretypeGet(QosApiRefT* ref, QosApiRequestT* request)
{
    char url[256];
    gs_snzprintf(url, sizeof(url), "http://%s:%u/qos/firetype?vers=%d", request->Http.strServer,
                 static_cast<unsigned>(ref->uServicePort), K_VERSION);
    ProtoHttpUrlEncodeIntParm(url, sizeof(url),
                              "&rqid=", static_cast<int32_t>(request->Http.uFirewallRequestId));
    ProtoHttpUrlEncodeIntParm(url, sizeof(url),
                              "&rqsc=", static_cast<int32_t>(request->Http.uFirewallSecret));
    // The server is told the local address and the port the probes leave from, next to the id and
    // secret that the firewall reply handed out.
    ProtoHttpUrlEncodeIntParm(url, sizeof(url), "&inip=", NetConnStatus(SOCKET_INFO_ADDRESS, 0, nullptr, 0));
    ProtoHttpUrlEncodeIntParm(url, sizeof(url), "&inpt=", ref->uBoundPort);
    IssueGet(ref, request, url);
}

// Sends one probe per call, so the latency probes are spread over successive updates. A short or
// failed send ends the request at once.
void SendLatencyProbe(QosApiRefT* ref, QosApiRequestT* request)
{
    uint8_t probe[QosWire::K_PROBE_SIZE];
    PutWord(probe, request->Info.uRequestId);
    PutWord(probe + 4, request->Http.uServerRequestId);
    PutWord(probe + 8, request->Http.uServerSecret);
    PutWord(probe + 12, request->uFlags);
    // The tick is written as late as possible, since HandleLatencyAnswer subtracts it from the
    // arrival tick.
    PutWord(probe + 16, NetTick());
    const int32_t sent = SendTo(ref, probe, sizeof(probe), request->uTargetAddr, request->uTargetPort);
    request->Info.uNumProbesSent += 1;
    if (sent != QosWire::K_PROBE_SIZE) {
        Fail(request);
        return;
    }
    if (request->Info.uNumProbesSent >= static_cast<uint32_t>(request->iNumLatencyProbes)) {
        request->bBurstSent = true;
        // Starts the resend interval, counted from the last probe of the round.
        request->uBurstTick = NetTick();
    }
}

void SendBurst(QosApiRefT* ref, QosApiRequestT* request)
{
    QosApiHttpT& http = request->Http;
    // The bandwidth answer's checks made these figures fit; a burst never reads past its buffer.
    if (http.iProbeSize < QosWire::K_ANSWER_SIZE || http.iProbeSize > QosWire::K_MAX_PACKET ||
        http.iNumProbes < 2 || http.iNumProbes > QosWire::K_MAX_PROBES) {
        Fail(request);
        return;
    }
    uint8_t probe[QosWire::K_MAX_PACKET] = {};
    PutWord(probe, request->Info.uRequestId);
    PutWord(probe + 4, http.uServerRequestId);
    PutWord(probe + 8, http.uServerSecret);
    PutWord(probe + 16, static_cast<uint32_t>(http.iNumProbes));
    // The whole burst leaves in one call, because the rate is taken from how the answers are
    // spaced. Send results are not checked: a lost probe lowers the figure but doesn't fail the
    // request.
    for (int32_t i = 0; i < http.iNumProbes; ++i) {
        PutWord(probe + 12, static_cast<uint32_t>(http.iBandwidthSent));
        SendTo(ref, probe, http.iProbeSize, request->uTargetAddr, request->uTargetPort);
        http.iBandwidthSent += 1;
    }
    http.iPhase = K_PHASE_BANDWIDTH_WAIT;
    // Closes the gate in UpdateRequest. No resend covers the bandwidth wait, so it ends with a
    // matching answer or with the timeout.
    request->bBurstSent = true;
    request->uBurstTick = NetTick();
}

// Runs once per update while the firetype GET is still waiting, so the probes reach the server's
// interfaces during that request. After five passes the phase changes to the wait, which starts
// the resend interval.
void SendFirewallPass(QosApiRefT* ref, QosApiRequestT* request)
{
    QosApiHttpT& http = request->Http;
    uint8_t probe[QosWire::K_FIREWALL_PROBE_SIZE];
    PutWord(probe, http.uFirewallRequestId);
    PutWord(probe + 4, http.uFirewallSecret);
    for (int32_t i = 0; i < http.iNumInterfaces && i < 2; ++i)
        SendTo(ref, probe, sizeof(probe), http.aInterfaceAddr[i], http.aInterfacePort[i]);
    http.iFirewallPasses += 1;
    if (http.iFirewallPasses >= K_FIREWALL_PASSES) {
        http.iPhase = K_PHASE_FIREWALL_WAIT;
        request->uBurstTick = NetTick();
    }
}

// Called once a reply has been parsed and accepted. The latency and burst phases are missing here
// because datagrams, not HTTP replies, move them on.
void Advance(QosApiRequestT* request)
{
    QosApiHttpT& http = request->Http;
    switch (http.iPhase) {
    case K_PHASE_LOOKUP:
        http.iPhase = K_PHASE_LATENCY;
        break;
    case K_PHASE_BANDWIDTH_GET:
        http.iPhase = K_PHASE_BURST;
        break;
    case K_PHASE_FIREWALL_GET:
        http.iPhase = K_PHASE_FIRETYPE_GET;
        break;
    // The firetype reply can arrive while passes are still going out or after the last one, so
    // both phases lead to completion.
    case K_PHASE_FIRETYPE_GET:
    case K_PHASE_FIREWALL_WAIT:
        request->Info.uStatusFlags |= QOSAPI_STATFL_COMPLETE;
        break;
    default:
        break;
    }
}

void UpdateHttp(QosApiRefT* ref, QosApiRequestT* request)
{
    QosApiHttpT& http = request->Http;
    ProtoHttpUpdate(http.pHttp);
    const int32_t result = ProtoHttpRecvAll(http.pHttp, http.strReply, sizeof(http.strReply));
    if (result == PROTOHTTP_RECVWAIT) {
        if (http.iPhase == K_PHASE_FIRETYPE_GET)
            SendFirewallPass(ref, request);
        return;
    }
    if (result < 0) {
        Fail(request);
        return;
    }
    _QosApiParseReply(ref, request, http.strReply);
}

void UpdatePhase(QosApiRefT* ref, QosApiRequestT* request)
{
    QosApiHttpT& http = request->Http;
    switch (http.iPhase) {
    case K_PHASE_LOOKUP: {
        // The lookup could not be started in QosApiServiceRequest, so the request fails here and
        // the caller learns of it through the callback.
        if (http.pLookup == nullptr) {
            Fail(request);
            return;
        }
        const int32_t done = http.pLookup->Done(http.pLookup);
        if (done == 0)
            return;
        // The address is read before Free, since the lookup record must not be touched afterwards.
        const uint32_t address = http.pLookup->address.load();
        http.pLookup->Free(http.pLookup);
        http.pLookup = nullptr;
        if (done < 0) {
            Fail(request);
            return;
        }
        request->uTargetAddr = address;
        // The name is replaced by the numeric address, so the later URLs reach the host that the
        // probes go to without another lookup.
        SocketInAddrGetText(address, http.strServer, sizeof(http.strServer));
        IssueQosGet(ref, request, 1);
        return;
    }
    case K_PHASE_LATENCY:
        SendLatencyProbe(ref, request);
        return;
    case K_PHASE_BANDWIDTH_GET:
        IssueQosGet(ref, request, 2);
        return;
    case K_PHASE_BURST:
        SendBurst(ref, request);
        return;
    case K_PHASE_FIREWALL_GET:
        IssueFirewallGet(ref, request);
        return;
    case K_PHASE_FIRETYPE_GET:
        IssueFiretypeGet(ref, request);
        return;
    default:
        return;
    }
}

void UpdateRequest(QosApiRefT* ref, QosApiRequestT* request, uint32_t now)
{
    QosApiRequestInfoT& info = request->Info;
    const auto sinceBurst = NetTickDiff(now, request->uBurstTick);
    // Missing latency probes go out again after the resend interval.
    if (request->bBurstSent && request->Http.iPhase == K_PHASE_LATENCY &&
        info.uNumResponses < static_cast<uint32_t>(request->iNumLatencyProbes) && !Ended(request) &&
        sinceBurst > ref->iResendInterval) {
        // With 10 probes and 7 answers, uNumProbesSent falls to 7, so SendLatencyProbe sends
        // exactly three more before it closes the gate again.
        request->bBurstSent = false;
        const int32_t missing = request->iNumLatencyProbes - static_cast<int32_t>(info.uNumResponses);
        request->iUnanswered += missing;
        info.uNumProbesSent -= static_cast<uint32_t>(missing);
    }
    if (request->Http.iPhase == K_PHASE_FIREWALL_WAIT && (info.uStatusFlags & QOSAPI_STATFL_COMPLETE) == 0 &&
        !Ended(request) && sinceBurst > ref->iResendInterval) {
        // The firetype GET is still in progress at this point. Going back to its phase makes
        // UpdateHttp send another five passes for the same request, not a new GET.
        request->Http.iFirewallPasses = 0;
        request->Http.iPhase = K_PHASE_FIRETYPE_GET;
    }
    if (!request->bBurstSent && (info.uStatusFlags & (QOSAPI_STATFL_COMPLETE | K_ENDED)) == 0) {
        if (request->Http.bInProgress)
            UpdateHttp(ref, request);
        else
            UpdatePhase(ref, request);
    }
    // Checked after the work above, so a reply that completes the request in this very update wins
    // over the timeout. The limit covers the whole request from its creation, not a single phase.
    if ((info.uStatusFlags & (QOSAPI_STATFL_COMPLETE | K_ENDED)) == 0 &&
        NetTickDiff(now, info.uWhenRequested) > request->iTimeout) {
        info.uStatusFlags |= QOSAPI_STATFL_TIMEDOUT;
        request->bBurstSent = true;
        request->Http.bInProgress = false;
        AddUnanswered(request);
    }
}

void QosUpdate(void* data, uint32_t)
{
    auto* ref = static_cast<QosApiRefT*>(data);
    // Without a socket there are no requests and no initialised section to enter.
    if (ref->pSocket == nullptr)
        return;
    NetCritEnter(&ref->Crit);
    // Queued packets are read before the requests are updated, so answers that have already
    // arrived count before a resend or timeout is decided.
    if (ref->bRecvPending) {
        ref->bRecvPending = false;
        RecvLoop(ref);
    }
    for (QosApiRequestT* request = ref->pRequests; request != nullptr; request = request->pNext) {
        UpdateRequest(ref, request, NetTick());
        if (request->Info.uStatusFlags == request->uReportedFlags)
            continue;
        QosApiCBInfoT callbackInfo{};
        // The callback gets a copy, because packets may change the request once the section is
        // left.
        QosApiRequestInfoT copy = request->Info;
        callbackInfo.pRequestInfo = &copy;
        callbackInfo.uFirewallType = static_cast<uint32_t>(ref->iFirewallType);
        callbackInfo.uOldStatus = request->uReportedFlags;
        callbackInfo.uNewStatus = copy.uStatusFlags;
        // Stored before the callback runs, so a change is reported once. Flags gained since the
        // last report arrive together as one step from the old to the new status.
        request->uReportedFlags = copy.uStatusFlags;
        // The list changes only on this thread, so the walk survives leaving the section.
        NetCritLeave(&ref->Crit);
        ref->pCallback(ref, &callbackInfo, QOSAPI_CBTYPE_STATUS, ref->pCallbackUser);
        NetCritEnter(&ref->Crit);
    }
    NetCritLeave(&ref->Crit);
}

// Returns the first request with the id, or null. The caller must keep the list from changing,
// with the section once the socket is open.
QosApiRequestT* FindRequest(QosApiRefT* ref, uint32_t id)
{
    for (QosApiRequestT* request = ref->pRequests; request != nullptr; request = request->pNext) {
        if (request->Info.uRequestId == id)
            return request;
    }
    return nullptr;
}

// The caller unlinks the request first. The memory goes back with the same id and group it was
// allocated with.
void DestroyRequest(QosApiRefT* ref, QosApiRequestT* request)
{
    if (request->Http.pHttp != nullptr)
        ProtoHttpDestroy(request->Http.pHttp);
    if (request->Http.pLookup != nullptr)
        request->Http.pLookup->Free(request->Http.pLookup);
    request->~QosApiRequestT();
    GreltMemFree(request, K_QOSAPI_MEMID, ref->iMemGroup, ref->pMemGroupUser);
}

} // namespace

void _QosApiHandlePacket(QosApiRefT* ref, const uint8_t* data, int32_t length, const sockaddr& from,
                         uint32_t tick)
{
    // Datagrams start with a request id, and ids handed out here begin at 2, so a leading zero
    // can't belong to a request.
    if (length < 4 || GetWord(data) == 0) {
        Unrecognised(ref);
        return;
    }
    // The exact length marks a probe from another host; answers are longer. Probes are dropped
    // uncounted while not listening.
    if (length == QosWire::K_PROBE_SIZE) {
        if (!ref->bListen)
            return;
        ref->aListenStats[K_STAT_PROBES] += 1;
        if (ref->iServiceDataLen > 0)
            ref->aListenStats[K_STAT_PROBES_WITH_DATA] += 1;
        AnswerProbe(ref, data, from);
        return;
    }
    QosApiRequestT* request = FindRequest(ref, GetWord(data));
    // Both answer kinds are read up to their fixed part: shorter ones are not answers.
    if (request == nullptr || length < QosWire::K_ANSWER_SIZE) {
        Unrecognised(ref);
        return;
    }
    // Figures and counts of an ended request stay as they were when its end was reported.
    if (Ended(request))
        return;
    // The second word tells the answer kinds apart: 0 or 1 is a latency answer, anything higher is
    // taken as the server's bandwidth request id.
    if (GetWord(data + 4) < 2)
        HandleLatencyAnswer(request, data, length, from, tick);
    else
        HandleBandwidthAnswer(ref, request, data, tick);
}

void _QosApiParseReply(QosApiRefT* ref, QosApiRequestT* request, const char* text)
{
    QosApiHttpT& http = request->Http;
    // Cleared before anything can fail, so that the next phase starts with its own GET.
    http.bInProgress = false;
    // Only the answer the phase asked for moves it on: another kind would start a phase with
    // figures nobody checked (a burst of an unchecked probe size, for one).
    const bool askedQos = http.iPhase == K_PHASE_LOOKUP || http.iPhase == K_PHASE_BANDWIDTH_GET;
    const bool askedFirewall = http.iPhase == K_PHASE_FIREWALL_GET;
    const bool askedFiretype = http.iPhase == K_PHASE_FIRETYPE_GET || http.iPhase == K_PHASE_FIREWALL_WAIT;
    const char* firewall = XmlFind(text, "firewall");
    const char* firetype = firewall == nullptr ? XmlFind(text, "firetype") : nullptr;
    const char* qos = firewall == nullptr && firetype == nullptr ? XmlFind(text, "qos") : nullptr;
    if ((firewall != nullptr && !askedFirewall) || (firetype != nullptr && !askedFiretype) ||
        (qos != nullptr && !askedQos)) {
        Fail(request);
        return;
    }
    if (firewall != nullptr) {
        http.iFirewallPasses = 0;
        const int32_t interfaces = XmlContentGetInteger(XmlFind(firewall, ".numinterfaces"), 0);
        // The record holds two interfaces; more announced are not read.
        http.iNumInterfaces = interfaces < 0 ? 0 : (interfaces > 2 ? 2 : interfaces);
        const char* address = XmlFind(firewall, ".ips.ips");
        const char* port = XmlFind(firewall, ".ports.ports");
        for (int32_t i = 0; i < http.iNumInterfaces; ++i) {
            // Fewer addresses or ports than announced fail the request, so an accepted record has
            // every counted interface filled.
            if (address == nullptr || port == nullptr) {
                Fail(request);
                return;
            }
            http.aInterfaceAddr[i] = XmlContentGetAddress(address, 0);
            http.aInterfacePort[i] = static_cast<uint16_t>(XmlContentGetInteger(port, 0));
            address = XmlNext(address);
            port = XmlNext(port);
        }
        http.uFirewallRequestId =
            static_cast<uint32_t>(XmlContentGetInteger(XmlFind(firewall, ".requestid"), 0));
        http.uFirewallSecret =
            static_cast<uint32_t>(XmlContentGetInteger(XmlFind(firewall, ".reqsecret"), 0));
        if (http.uFirewallRequestId == 0) {
            Fail(request);
            return;
        }
    } else if (firetype != nullptr) {
        // A reply without the element leaves the known type in place. If it is still unknown, no
        // callback is made, yet the request completes and a later one will ask again.
        ref->iFirewallType = XmlContentGetInteger(XmlFind(firetype, ".firetype"), ref->iFirewallType);
        http.iFirewallPasses = K_FIREWALL_PASSES;
        if (ref->iFirewallType != K_FIREWALL_UNKNOWN) {
            QosApiCBInfoT info{};
            info.uFirewallType = static_cast<uint32_t>(ref->iFirewallType);
            // When reached through QosUpdate this callback runs inside the critical section,
            // unlike the status callback.
            ref->pCallback(ref, &info, QOSAPI_CBTYPE_NATTYPE, ref->pCallbackUser);
        }
    } else if (qos != nullptr) {
        http.iNumProbes = XmlContentGetInteger(XmlFind(qos, ".numprobes"), 0);
        http.iProbeSize = XmlContentGetInteger(XmlFind(qos, ".probesize"), 0);
        const int32_t port = XmlContentGetInteger(XmlFind(qos, ".qosport"), 0);
        http.uServerRequestId = static_cast<uint32_t>(XmlContentGetInteger(XmlFind(qos, ".requestid"), 0));
        http.uServerSecret = static_cast<uint32_t>(XmlContentGetInteger(XmlFind(qos, ".reqsecret"), 0));
        // Stored before the range test below, which looks at the full value: 70000 would be cut to
        // 4464 here, but then fails the request.
        request->uTargetPort = static_cast<uint16_t>(port);
        // A burst is only as large as the server's figures allow within one datagram each.
        const bool badBurst =
            http.iPhase == K_PHASE_BANDWIDTH_GET &&
            (http.iProbeSize < QosWire::K_ANSWER_SIZE || http.iProbeSize > QosWire::K_MAX_PACKET ||
             http.iNumProbes < 2 || http.iNumProbes > QosWire::K_MAX_PROBES);
        if (badBurst || port <= 0 || port > 0xFFFF || http.uServerRequestId == 0) {
            Fail(request);
            return;
        }
    } else {
        Fail(request);
        return;
    }
    Advance(request);
}

// The caller holds the section when the socket is open, as QosApiServiceRequest does, since the
// list is also read from the receive path.
QosApiRequestT* _QosApiAddRequest(QosApiRefT* ref, uint32_t probes, uint32_t flags)
{
    void* memory = GreltMemAlloc(static_cast<int32_t>(sizeof(QosApiRequestT)), K_QOSAPI_MEMID, ref->iMemGroup,
                                 ref->pMemGroupUser);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(QosApiRequestT));
    auto* request = new (memory) QosApiRequestT;
    request->Info.uRequestId = static_cast<uint32_t>(ref->iNextRequestId);
    // Ids run from 2 to 0xFFFF and then start again at 2. Zero is kept free as the failure result
    // of QosApiServiceRequest.
    ref->iNextRequestId = ref->iNextRequestId >= 0xFFFF ? 2 : ref->iNextRequestId + 1;
    request->uFlags = flags;
    request->iKind = 1;
    // The upper limit is tested before the cast, so a huge unsigned count becomes the maximum and
    // not a negative number. Zero becomes one.
    request->iNumLatencyProbes =
        probes == 0 ? 1
                    : (probes > QosWire::K_MAX_PROBES ? QosWire::K_MAX_PROBES : static_cast<int32_t>(probes));
    // Copied per request: a later change of the timeout affects new requests only, whereas the
    // resend interval is read from the module at each check.
    request->iTimeout = ref->iTimeout;
    request->Info.uWhenRequested = NetTick();
    QosApiRequestT** tail = &ref->pRequests;
    while (*tail != nullptr)
        tail = &(*tail)->pNext;
    *tail = request;
    return request;
}

// No socket is opened here; the first service request does that. Until then the registered update
// returns at once.
QosApiRefT* QosApiCreate(QosApiCallbackT callback, void* user, int32_t servicePort)
{
    int32_t group = 0;
    void* groupUser = nullptr;
    GreltMemGroupQuery(&group, &groupUser);
    void* memory = GreltMemAlloc(static_cast<int32_t>(sizeof(QosApiRefT)), K_QOSAPI_MEMID, group, groupUser);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(QosApiRefT));
    auto* ref = new (memory) QosApiRefT;
    ref->iMemGroup = group;
    ref->pMemGroupUser = groupUser;
    ref->iNextRequestId = 2;
    ref->uServicePort = static_cast<uint16_t>(servicePort);
    ref->pCallback = callback != nullptr ? callback : &QosNoCallback;
    ref->pCallbackUser = user;
    ref->iTimeout = K_MIN_TIMEOUT;
    ref->iResendInterval = 1000;
    ref->iFirewallType = K_FIREWALL_UNKNOWN;
    // Registered last, so the update finds a fully set up module.
    NetConnIdleAdd(&QosUpdate, ref);
    return ref;
}

uint32_t QosApiServiceRequest(QosApiRefT* ref, const char* server, uint16_t probePort, uint32_t,
                              uint32_t probes, int32_t, uint32_t flags)
{
    if (ref == nullptr || server == nullptr)
        return 0;
    // The local port is read when the socket opens, so setting it after the first request has no
    // effect on that socket.
    if (ref->pSocket == nullptr && !OpenSocket(ref))
        return 0;
    NetCritEnter(&ref->Crit);
    QosApiRequestT* request = _QosApiAddRequest(ref, probes, flags);
    if (request != nullptr) {
        request->Http.uProbePort = probePort;
        gs_strnzcpy(request->Http.strServer, server, sizeof(request->Http.strServer));
        // A failed creation, here or of the lookup below, still returns an id. The request then
        // fails during an update, and the caller hears of it through the callback.
        request->Http.pHttp = ProtoHttpCreate(4096);
        if (request->Http.pHttp != nullptr) {
            ProtoHttpControl(request->Http.pHttp, PROTOHTTP_CONTROL_KEEPALIVE, 1, 0, nullptr);
            ProtoHttpControl(request->Http.pHttp, PROTOHTTP_CONTROL_VERBOSE, ref->uDebugLevel, 0, nullptr);
        }
        request->Http.pLookup = SocketLookup(server, K_LOOKUP_TIMEOUT);
    }
    NetCritLeave(&ref->Crit);
    return request != nullptr ? request->Info.uRequestId : 0;
}

namespace {

// The controls that set one number: ports and levels cut to 16 bits, intervals raised to their
// least value.
int32_t SetShort(uint16_t& field, int32_t value)
{
    // Keeps the low 16 bits: 70000 becomes 4464.
    field = static_cast<uint16_t>(value);
    return 0;
}

int32_t SetAtLeast(int32_t& field, int32_t value, int32_t least)
{
    // A resend interval of 50, for example, is stored as 200. Low values are raised silently and
    // the result is still 0.
    field = value < least ? least : value;
    return 0;
}

} // namespace

int32_t QosApiControl(QosApiRefT* ref, int32_t selector, int32_t value, void* pointer)
{
    switch (static_cast<QosApiControlE>(selector)) {
    case QOSAPI_CONTROL_CALLBACK:
        ref->pCallback = pointer != nullptr ? reinterpret_cast<QosApiCallbackT>(pointer) : &QosNoCallback;
        return 0;
    case QOSAPI_CONTROL_LISTENON:
        // Listening needs the shared socket, which the first service request opens, so this
        // returns -2 before then.
        if (ref->pSocket == nullptr)
            return -2;
        ref->bListen = true;
        return 0;
    case QOSAPI_CONTROL_LISTENOFF:
        ref->bListen = false;
        return 0;
    case QOSAPI_CONTROL_LOCALPORT:
        return SetShort(ref->uLocalPort, value);
    case QOSAPI_CONTROL_RESENDINTERVAL:
        return SetAtLeast(ref->iResendInterval, value, K_MIN_RESEND);
    case QOSAPI_CONTROL_BANDWIDTH:
        return 0;
    case QOSAPI_CONTROL_SERVICEDATA:
        if (pointer == nullptr || value <= 0) {
            ref->iServiceDataLen = 0;
            return 0;
        }
        // Longer data is cut to 256 bytes. It is copied, so the caller may reuse its buffer after
        // the call.
        ref->iServiceDataLen = value > 256 ? 256 : value;
        std::memcpy(ref->aServiceData, pointer, static_cast<size_t>(ref->iServiceDataLen));
        return 0;
    case QOSAPI_CONTROL_VERBOSE:
        return SetShort(ref->uDebugLevel, value);
    case QOSAPI_CONTROL_SERVICEPORT:
        return SetShort(ref->uServicePort, value);
    case QOSAPI_CONTROL_TIMEOUT:
        return SetAtLeast(ref->iTimeout, value, K_MIN_TIMEOUT);
    case QOSAPI_CONTROL_USERINDEX:
        ref->iUserIndex = value;
        return 0;
    default:
        return -1;
    }
}

int32_t QosApiStatus(QosApiRefT* ref, int32_t selector, uint32_t requestId, void* buffer, int32_t size)
{
    switch (static_cast<QosApiStatusE>(selector)) {
    case QOSAPI_QUERY_LISTENSTATS:
        if (buffer == nullptr || size < static_cast<int32_t>(sizeof(ref->aListenStats)))
            return -1;
        std::memcpy(buffer, ref->aListenStats, sizeof(ref->aListenStats));
        return 0;
    case QOSAPI_QUERY_REQUEST:
    case QOSAPI_QUERY_EXTERNALADDRESS: {
        const bool whole = selector == QOSAPI_QUERY_REQUEST;
        const int32_t needed =
            whole ? static_cast<int32_t>(sizeof(QosApiRequestInfoT)) : static_cast<int32_t>(sizeof(sockaddr));
        if (buffer == nullptr || size < needed)
            return -1;
        // The section exists only once the socket has been opened. Holding it keeps a packet from
        // changing the record halfway through the copy.
        if (ref->pSocket != nullptr)
            NetCritEnter(&ref->Crit);
        const QosApiRequestT* request = FindRequest(ref, requestId);
        if (request != nullptr) {
            if (whole)
                std::memcpy(buffer, &request->Info, sizeof(request->Info));
            else
                std::memcpy(buffer, &request->Info.ExternalSockAddr, sizeof(sockaddr));
        }
        if (ref->pSocket != nullptr)
            NetCritLeave(&ref->Crit);
        // An unknown id gives -2 and leaves the buffer untouched; a null or short buffer gave -1
        // earlier.
        return request != nullptr ? 0 : -2;
    }
    case QOSAPI_QUERY_TIMEOUT:
        return ref->iTimeout;
    case QOSAPI_QUERY_BOUNDPORT:
        return ref->uBoundPort;
    case QOSAPI_QUERY_SESSION:
        return 0;
    default:
        return -1;
    }
}

void QosApiDestroy(QosApiRefT* ref)
{
    if (ref == nullptr)
        return;
    // The update is removed first and the socket closed next, so neither idle work nor received
    // packets reach the requests while they are being freed.
    NetConnIdleDel(&QosUpdate, ref);
    const bool opened = ref->pSocket != nullptr;
    if (opened)
        SocketClose(ref->pSocket);
    ref->pSocket = nullptr;
    while (ref->pRequests != nullptr) {
        QosApiRequestT* request = ref->pRequests;
        ref->pRequests = request->pNext;
        DestroyRequest(ref, request);
    }
    // The section goes last, after the socket whose callback enters it, and only if OpenSocket
    // created it.
    if (opened)
        NetCritKill(&ref->Crit);
    // The group is copied out because the object that holds it is destroyed before its memory is
    // released.
    const int32_t group = ref->iMemGroup;
    void* groupUser = ref->pMemGroupUser;
    ref->~QosApiRefT();
    GreltMemFree(ref, K_QOSAPI_MEMID, group, groupUser);
}
