// The NAT demangler client: the peer query and its answers, the probe datagrams a probe answer
// asks for, and the status report.
#include "protomangle/ProtoMangle.h"

#include <netinet/in.h>

#include <cstring>

#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/ProtoHttp.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "ProtoMangleState.h"

namespace {

constexpr int32_t K_PROTOMANGLE_MEMID = GRELT_CODE('p', 'm', 'g', 'l');
constexpr int32_t K_HTTP_BUFFER = 1024;
constexpr int32_t K_HTTP_TIMEOUT = 60000;
constexpr int32_t K_SHORT_VALUE = 32; // "status", "peerIP", "peerPort": 31 characters
constexpr int32_t K_PROBE_VALUE = 64; // the probe keys: 63 characters
const char* const K_STATUS_WORDS[] = {"connected", "failed"};

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r' || c == '\0';
}

// The position just after the first occurrence of key in [text, end), or null.
const char* FindKey(const char* text, const char* end, const char* key)
{
    const size_t keyLength = std::strlen(key);
    for (const char* at = text; at + keyLength <= end; ++at)
        if (std::memcmp(at, key, keyLength) == 0)
            return at + keyLength;
    return nullptr;
}

// The value of key within [text, end): from the character after the first '=' after the key to
// the end of its line, cut to size - 1 characters. False when the key (or its '=') is missing.
bool FindValue(const char* text, const char* end, const char* key, char* value, int32_t size)
{
    value[0] = '\0';
    const char* equals = FindKey(text, end, key);
    if (equals == nullptr)
        return false;
    while (equals < end && *equals != '=' && !IsLineEnd(*equals))
        ++equals;
    if (equals >= end || *equals != '=')
        return false;
    const char* start = equals + 1;
    const char* stop = start;
    while (stop < end && !IsLineEnd(*stop))
        ++stop;
    gs_strsubzcpy(value, size, start, static_cast<int32_t>(stop - start));
    return true;
}

// The digit after the first '-' following key in [text, end); -1 when the key is missing or the
// character there is no digit.
int32_t FindTargetNumber(const char* text, const char* end, const char* key)
{
    const char* dash = FindKey(text, end, key);
    if (dash == nullptr)
        return -1;
    while (dash < end && *dash != '-' && !IsLineEnd(*dash))
        ++dash;
    if (dash + 1 >= end || *dash != '-')
        return -1;
    const char digit = dash[1];
    return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

// A probe key's value, counted only when its own target number equals target.
bool FindProbeValue(const char* text, const char* end, const char* key, int32_t target, char* value)
{
    value[0] = '\0';
    if (FindTargetNumber(text, end, key) != target)
        return false;
    return FindValue(text, end, key, value, K_PROBE_VALUE);
}

// A decimal number of a value text; false for anything else or a value past 2^31 - 1.
bool ReadNumber(const char* text, int32_t* number)
{
    int64_t value = 0;
    int32_t digits = 0;
    for (; *text >= '0' && *text <= '9'; ++text, ++digits) {
        value = value * 10 + (*text - '0');
        if (value > INT32_MAX)
            return false;
    }
    if (digits == 0)
        return false;
    *number = static_cast<int32_t>(value);
    return true;
}

void CloseProbe(ProtoMangleRefT* ref)
{
    if (ref->pProbe != nullptr && ref->pProbe != ref->pImported) {
        SocketShutdown(ref->pProbe, 2);
        SocketClose(ref->pProbe);
    }
    ref->pProbe = nullptr;
    if (ref->pImported != nullptr) {
        SocketRelease(ref->pImported);
        ref->pImported = nullptr;
    }
}

int32_t IssueQuery(ProtoMangleRefT* ref)
{
    char address[20];
    char url[256];
    char header[128];
    SocketInAddrGetText(ref->uLocalAddr, address, sizeof(address));
    gs_snzprintf(url, sizeof(url), "http://%s:%d/getPeerAddress?myIP=%s&myPort=%d&version=1.0",
                 ref->strServer, ref->iServerPort, address, ref->iLocalPort);
    gs_snzprintf(header, sizeof(header), "Cookie: sessionID=%s\r\n", ref->strSessionId);
    ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_APPENDHEADER, 0, 0, header);
    ref->iState = PROTOMANGLE_ST_WAIT;
    return ProtoHttpGet(ref->pHttp, url, 0);
}

int32_t StartQuery(ProtoMangleRefT* ref, int32_t localPort, const char* sessionId)
{
    ref->uLocalAddr = SocketGetLocalAddr();
    ref->iLocalPort = localPort;
    gs_strnzcpy(ref->strSessionId, sessionId != nullptr ? sessionId : "", sizeof(ref->strSessionId));
    ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_DISCONNECT, 0, 0, nullptr);
    return IssueQuery(ref);
}

// Reads one probe section in [section, end); false when it is invalid.
bool ReadSection(const char* section, const char* end, ProtoMangleAnswer::ProbeT* probe)
{
    const int32_t target = FindTargetNumber(section, end, "targetIP");
    char value[K_PROBE_VALUE];
    if (target < 0 || !FindValue(section, end, "targetIP", value, sizeof(value)))
        return false;
    probe->uTargetAddr = SocketInTextGetAddr(value);
    if (!FindProbeValue(section, end, "targetPort", target, value) || !ReadNumber(value, &probe->iTargetPort))
        probe->iTargetPort = 0;
    const bool hasTag = FindProbeValue(section, end, "tag", target, probe->strTag);
    if (!FindProbeValue(section, end, "sendCount", target, value) || !ReadNumber(value, &probe->iSendCount))
        probe->iSendCount = 0;
    if (!FindProbeValue(section, end, "sourcePort", target, value) ||
        !ReadNumber(value, &probe->iSourcePort) || probe->iSourcePort > 65535)
        probe->iSourcePort = 0;
    return probe->uTargetAddr != 0 && probe->iTargetPort > 0 && probe->iTargetPort <= 65535 && hasTag &&
           probe->iSendCount >= 2 && probe->iSendCount <= 31;
}

// Opens (or picks) the probe socket for one section and sends its probes; false when no socket
// can be had.
bool SendProbes(ProtoMangleRefT* ref, const ProtoMangleAnswer::ProbeT& probe)
{
    if (ref->pProbe != nullptr && ref->pProbe != ref->pImported) {
        SocketShutdown(ref->pProbe, 2);
        SocketClose(ref->pProbe);
    }
    ref->pProbe = nullptr;
    if (ref->pImported != nullptr && probe.iSourcePort == ref->iLocalPort) {
        ref->pProbe = ref->pImported;
    } else {
        ref->pProbe = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
        if (ref->pProbe == nullptr)
            return false;
        int32_t bindPort = probe.iSourcePort;
        if (bindPort <= 0) {
            bindPort = ref->iNextPort + 1;
            ref->iNextPort += 2;
        }
        const sockaddr local = SockaddrInMake(0, static_cast<uint16_t>(bindPort));
        SocketBind(ref->pProbe, &local, sizeof(local));
    }
    sockaddr bound{};
    SocketInfo(ref->pProbe, SOCKET_INFO_BIND, 0, &bound, sizeof(bound));
    const int32_t boundPort = SocketNtohs(reinterpret_cast<const sockaddr_in&>(bound).sin_port);
    char address[20];
    SocketInAddrGetText(ref->uLocalAddr, address, sizeof(address));
    const sockaddr to = SockaddrInMake(probe.uTargetAddr, static_cast<uint16_t>(probe.iTargetPort));
    for (int32_t number = 0; number < probe.iSendCount; ++number) {
        char datagram[256];
        const int32_t length = gs_snzprintf(datagram, sizeof(datagram),
                                            "sourceIP=%s\r\nsourcePort=%d\r\ntag=%s\r\nsendCount=%d\r\n",
                                            address, boundPort, probe.strTag, number);
        SocketSendto(ref->pProbe, datagram, length + 1, 0, &to, sizeof(to));
    }
    return true;
}

} // namespace

namespace ProtoMangleAnswer {

void Parse(const char* body, AnswerT* answer)
{
    const char* end = body + std::strlen(body);
    char value[K_SHORT_VALUE];
    answer->iResponse = -1;
    answer->uPeerAddr = 0;
    answer->iPeerPort = -1;
    answer->iNumProbes = 0;
    if (FindValue(body, end, "status", value, sizeof(value))) {
        if (std::strncmp(value, "success", 7) == 0)
            answer->iResponse = 0;
        else if (std::strncmp(value, "probe", 5) == 0)
            answer->iResponse = 1;
        else if (std::strncmp(value, "failure", 7) == 0)
            answer->iResponse = 2;
    }
    // The rest of the answer starts after the first line break.
    const char* rest = std::strchr(body, '\n');
    rest = rest != nullptr ? rest : end;
    while (*rest == '\n' || *rest == '\r')
        ++rest;
    if (answer->iResponse == 0) {
        if (FindValue(rest, end, "peerIP", value, sizeof(value)))
            answer->uPeerAddr = SocketInTextGetAddr(value);
        int32_t port = 0;
        if (FindValue(rest, end, "peerPort", value, sizeof(value)) && ReadNumber(value, &port))
            answer->iPeerPort = port;
        return;
    }
    if (answer->iResponse != 1)
        return;
    // Sections are separated by an empty line; the first invalid one ends the probing.
    for (const char* section = rest; section < end && answer->iNumProbes < K_MAX_PROBES;) {
        const char* next = std::strstr(section, "\n\n");
        if (!ReadSection(section, next != nullptr ? next : end, &answer->Probes[answer->iNumProbes]))
            break;
        ++answer->iNumProbes;
        if (next == nullptr)
            break;
        section = next + 2;
    }
}

bool Process(ProtoMangleRefT* ref)
{
    AnswerT answer;
    Parse(ref->strReply, &answer);
    ref->iResponse = answer.iResponse;
    if (answer.iResponse == 0 && answer.uPeerAddr != 0 && answer.iPeerPort >= 0) {
        ref->uPeerAddr = answer.uPeerAddr;
        ref->iPeerPort = answer.iPeerPort;
        ref->iState = PROTOMANGLE_ST_SUCCESS;
        return false;
    }
    if (answer.iResponse != 1) {
        ref->iState = PROTOMANGLE_ST_FAILURE;
        return false;
    }
    for (int32_t index = 0; index < answer.iNumProbes; ++index) {
        if (!SendProbes(ref, answer.Probes[index])) {
            ref->iState = PROTOMANGLE_ST_FAILURE;
            return false;
        }
    }
    return true;
}

} // namespace ProtoMangleAnswer

ProtoMangleRefT* ProtoMangleCreate(const char* server, int32_t port, const char* gameFeatureId, const char*)
{
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    auto* ref = static_cast<ProtoMangleRefT*>(
        GreltMemAlloc(sizeof(ProtoMangleRefT), K_PROTOMANGLE_MEMID, group, user));
    if (ref == nullptr)
        return nullptr;
    std::memset(ref, 0, sizeof(*ref));
    ref->iMemGroup = group;
    ref->pMemGroupUser = user;
    ref->pHttp = ProtoHttpCreate(K_HTTP_BUFFER);
    if (ref->pHttp == nullptr) {
        GreltMemFree(ref, K_PROTOMANGLE_MEMID, group, user);
        return nullptr;
    }
    ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_KEEPALIVE, 1, 0, nullptr);
    ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_TIMEOUT, K_HTTP_TIMEOUT, 0, nullptr);
    gs_strnzcpy(ref->strServer, server != nullptr ? server : "", sizeof(ref->strServer));
    gs_strnzcpy(ref->strGameFeatureId, gameFeatureId != nullptr ? gameFeatureId : "",
                sizeof(ref->strGameFeatureId));
    ref->iServerPort = port;
    ref->iResponse = -1;
    ref->iNextPort = static_cast<int32_t>(NetTick() % 8000) + 2000;
    return ref;
}

void ProtoMangleDestroy(ProtoMangleRefT* ref)
{
    if (ref == nullptr)
        return;
    CloseProbe(ref);
    ProtoHttpDestroy(ref->pHttp);
    GreltMemFree(ref, K_PROTOMANGLE_MEMID, ref->iMemGroup, ref->pMemGroupUser);
}

int32_t ProtoMangleConnect(ProtoMangleRefT* ref, int32_t localPort, const char* sessionId)
{
    return StartQuery(ref, localPort, sessionId);
}

int32_t ProtoMangleConnectSocket(ProtoMangleRefT* ref, intptr_t descriptor, const char* sessionId)
{
    CloseProbe(ref);
    ref->pImported = SocketImport(descriptor);
    if (ref->pImported == nullptr)
        return 0;
    sockaddr bound{};
    SocketInfo(ref->pImported, SOCKET_INFO_BIND, 0, &bound, sizeof(bound));
    return StartQuery(ref, SocketNtohs(reinterpret_cast<const sockaddr_in&>(bound).sin_port), sessionId);
}

void ProtoMangleUpdate(ProtoMangleRefT* ref)
{
    if (ref->iState == PROTOMANGLE_ST_WAIT) {
        ProtoHttpUpdate(ref->pHttp);
        const int32_t result = ProtoHttpRecvAll(ref->pHttp, ref->strReply, sizeof(ref->strReply));
        if (result == PROTOHTTP_RECVWAIT)
            return;
        if (result < 0) {
            // A failed request, or an answer longer than the reply buffer that cannot be read whole.
            ref->iState = PROTOMANGLE_ST_FAILURE;
            return;
        }
        ref->strReply[result] = '\0';
        if (ProtoMangleAnswer::Process(ref))
            IssueQuery(ref);
        return;
    }
    if (ref->iState == PROTOMANGLE_ST_REPORT) {
        ProtoHttpUpdate(ref->pHttp);
        // The answer's body is not needed: it is read and dropped so that the request can end.
        ProtoHttpRecv(ref->pHttp, nullptr, 1, 1 << 20);
        if (ProtoHttpStatus(ref->pHttp, PROTOHTTP_QUERY_DONE, nullptr, 0) == 0)
            return;
        ref->iState = ProtoHttpStatus(ref->pHttp, PROTOHTTP_QUERY_CODE, nullptr, 0) == 200
                          ? PROTOMANGLE_ST_SUCCESS
                          : PROTOMANGLE_ST_FAILURE;
    }
}

int32_t ProtoMangleComplete(ProtoMangleRefT* ref, int32_t* address, int32_t* port)
{
    if (ref->iState == PROTOMANGLE_ST_WAIT || ref->iState == PROTOMANGLE_ST_REPORT)
        return 0;
    if (ref->iState == PROTOMANGLE_ST_SUCCESS) {
        CloseProbe(ref);
        if (address != nullptr && port != nullptr) {
            *address = static_cast<int32_t>(ref->uPeerAddr);
            *port = ref->iPeerPort;
        }
        ref->iState = PROTOMANGLE_ST_IDLE;
        return 1;
    }
    ref->iState = PROTOMANGLE_ST_IDLE;
    return -1;
}

int32_t ProtoMangleReport(ProtoMangleRefT* ref, int32_t status, int32_t latency)
{
    if (status < 0 || status > 1)
        return -1;
    char address[20];
    char url[128];
    char body[128];
    char header[192];
    SocketInAddrGetText(ref->uLocalAddr, address, sizeof(address));
    gs_snzprintf(url, sizeof(url), "http://%s:%d/%s", ref->strServer, ref->iServerPort, "connectionStatus");
    int32_t length =
        gs_snzprintf(body, sizeof(body), "myIP=%s&myPort=%d&version=1.0&status=%s&gameFeatureID=%s\n",
                     address, ref->iPeerPort, K_STATUS_WORDS[status], ref->strGameFeatureId);
    if (latency >= 0 && length < static_cast<int32_t>(sizeof(body)) - 1)
        gs_snzprintf(body + length, static_cast<int32_t>(sizeof(body)) - length, "&latency=%d", latency);
    gs_snzprintf(header, sizeof(header),
                 "Cookie: sessionID=%s\r\nContent-Type: application/x-www-form-urlencoded\r\n",
                 ref->strSessionId);
    ProtoHttpControl(ref->pHttp, PROTOHTTP_CONTROL_APPENDHEADER, 0, 0, header);
    ProtoHttpPost(ref->pHttp, url, body, static_cast<int32_t>(std::strlen(body)), 0);
    ref->iState = PROTOMANGLE_ST_REPORT;
    return 0;
}

int32_t ProtoMangleStatus(ProtoMangleRefT* ref, int32_t selector, void* buffer, int32_t size)
{
    if (selector == PROTOMANGLE_QUERY_IDLE)
        return ref->iState == PROTOMANGLE_ST_IDLE ? 1 : 0;
    if (selector == PROTOMANGLE_QUERY_TIMEDOUT)
        return ProtoHttpStatus(ref->pHttp, selector, buffer, size);
    return -1;
}

int32_t ProtoMangleControl(ProtoMangleRefT* ref, int32_t selector, int32_t value, void*)
{
    if (selector == PROTOMANGLE_CONTROL_TIMEOUT)
        return ProtoHttpControl(ref->pHttp, selector, value, 0, nullptr);
    if (selector == PROTOMANGLE_CONTROL_ABORT) {
        CloseProbe(ref);
        ref->iState = PROTOMANGLE_ST_IDLE;
        return 0;
    }
    return -1;
}
