// The HTTP client: building and sending requests, the response state machine, and handing the
// body out. The file's sections, in order, by the functions that open them:
//   - the constants, Touch ... ResetResponse: the connection's idle time, its close, a failed
//     request and the state a new response starts from.
//   - Compact ... FindLineEnd: the input buffer, and the status line's code, a length and a
//     line end read from it.
//   - RemoveBytes ... TakeBody: received bytes taken into the body, with chunk framing removed.
//   - FormatRequest, SendRequest: the request line and headers, and sending them.
//   - Redirect, ParseHeader: a response's header read into the state (length, keep-alive, chunks,
//     the redirect's location).
//   - UpdateResponseStart ... UpdateDone: the response state machine, one function a state.
//   - ProtoHttpCreate ... ProtoHttpSend: making and ending the client and starting a request.
//   - ProtoHttpUpdate: one step of the machine.
//   - ProtoHttpRecv ... ProtoHttpCheckKeepAlive: handing the body out, and whether a connection
//     to an address can be kept.
//   - ProtoHttpControl, ProtoHttpStatus, ProtoHttpState: the selectors and the state.
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/PlatTime.h"
#include "ProtoHttpState.h"

#include <cstring>

namespace {

constexpr int32_t kProtoHttpMemId = GRELT_CODE('p', 'h', 't', 'p');
constexpr int32_t kMinBuffer = 4096;
// The start of a response is read into the header buffer, not the input buffer: until its first
// byte comes, a GET stays there to go again on a new connection if the server had closed the
// idle one. At most this much is taken so (a whole short header at once), then the rest is read
// into the input buffer.
constexpr int32_t kResponseStart = 1023;
// The longest chunk-size or trailer line accepted; a longer one is not HTTP.
constexpr int32_t kMaxChunkLine = 1024;
constexpr int32_t kMaxPipeline = 31;

const char* const kMethods[] = {"HEAD", "GET", "POST", "PUT", "DELETE", "OPTIONS"};

// Where the chunk decoder stands.
enum : int32_t { kChunkLine = 0, kChunkData = 1, kChunkEnd = 2, kChunkTrailer = 3, kChunkDone = 4 };

void Touch(ProtoHttpRefT* ref)
{
    ref->uTimeoutTick = NetTick() + static_cast<uint32_t>(ref->iTimeout);
}

void CloseConnection(ProtoHttpRefT* ref)
{
    ProtoSSLDisconnect(ref->pSsl);
    ref->bConnected = 0;
}

void Fail(ProtoHttpRefT* ref)
{
    ref->eState = PROTOHTTP_ST_FAIL;
    CloseConnection(ref);
}

void ResetResponse(ProtoHttpRefT* ref)
{
    ref->strHdr[0] = '\0';
    ref->strRequestHdr[0] = '\0';
    ref->strInfoHdr[0] = '\0';
    ref->eState = PROTOHTTP_ST_IDLE;
    ref->iSslFail = 0;
    ref->iHdrCode = -1;
    ref->uHdrDate = 0;
    ref->iHeadSize = 0;
    ref->iBodySize = -1;
    ref->iBodyRcvd = 0;
    ref->iRecvAllCount = 0;
    ref->iInpOff = 0;
    ref->iInpLen = 0;
    ref->iBodyEnd = 0;
    ref->iInpCnt = 0;
    ref->iInpOvr = 0;
    ref->iChunkLeft = 0;
    ref->eChunkStep = kChunkLine;
    ref->iRespStart = 0;
    ref->bTimeout = 0;
    ref->bChunked = 0;
    ref->bHeadOnly = 0;
    ref->bInfoHdr = 0;
    ref->bPipeGetNext = 0;
    ref->bPipeLost = 0;
    ref->iPipelineDepth = 0;
    ref->uPipeHeadMask = 0;
}

// Moves the unread bytes to the front of the buffer.
void Compact(ProtoHttpRefT* ref)
{
    if (ref->iInpOff == 0)
        return;
    std::memmove(ref->pInpBuf, ref->pInpBuf + ref->iInpOff, static_cast<size_t>(ref->iInpLen - ref->iInpOff));
    ref->iInpLen -= ref->iInpOff;
    ref->iBodyEnd = ref->iBodyEnd > ref->iInpOff ? ref->iBodyEnd - ref->iInpOff : 0;
    ref->iInpOff = 0;
}

// The status code after the first word of the status line; -1 without one.
int32_t ParseCode(const char* header)
{
    const char* p = header;
    while (*p != '\0' && *p != ' ' && *p != '\r' && *p != '\n')
        ++p;
    while (*p == ' ')
        ++p;
    if (!(*p >= '0' && *p <= '9'))
        return -1;
    int32_t code = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (code < 100000)
            code = code * 10 + (*p - '0');
    return code;
}

// A length from the network: digits only (blanks around them allowed), 0 to 2^31 - 1 in the
// given base; -1 for anything else, so a negative or oversized length cannot pass.
int32_t ParseLength(const char* p, const char* end, int32_t base)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    int64_t value = 0;
    int32_t digits = 0;
    for (; p < end; ++p, ++digits) {
        int32_t digit = -1;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (base == 16 && *p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else if (base == 16 && *p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        if (digit < 0)
            break;
        value = value * base + digit;
        if (value > INT32_MAX)
            return -1;
    }
    if (digits == 0)
        return -1;
    // A chunk line may carry extensions after ';'; otherwise only blanks may follow.
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p < end && !(base == 16 && *p == ';'))
        return -1;
    return static_cast<int32_t>(value);
}

// The CR LF at or after from, before to; -1 when there is none yet.
int32_t FindLineEnd(const char* buffer, int32_t from, int32_t to)
{
    for (int32_t i = from; i + 1 < to; ++i)
        if (buffer[i] == '\r' && buffer[i + 1] == '\n')
            return i;
    return -1;
}

// Drops count received bytes at position at (chunk framing), closing the gap.
void RemoveBytes(ProtoHttpRefT* ref, int32_t at, int32_t count)
{
    std::memmove(ref->pInpBuf + at, ref->pInpBuf + at + count,
                 static_cast<size_t>(ref->iInpLen - at - count));
    ref->iInpLen -= count;
}

bool AddBody(ProtoHttpRefT* ref, int32_t count)
{
    if (ref->iInpCnt > INT32_MAX - count)
        return false;
    ref->iBodyEnd += count;
    ref->iInpCnt += count;
    return true;
}

// Takes received bytes into the body, removing chunk framing: 1 when the body is complete, 0
// when more must come, -1 for framing that is not HTTP.
int32_t TakeBody(ProtoHttpRefT* ref)
{
    if (!ref->bChunked) {
        int32_t take = ref->iInpLen - ref->iBodyEnd;
        if (ref->iBodySize >= 0 && take > ref->iBodySize - ref->iInpCnt)
            take = ref->iBodySize - ref->iInpCnt;
        if (!AddBody(ref, take))
            return -1;
        return ref->iBodySize >= 0 && ref->iInpCnt >= ref->iBodySize ? 1 : 0;
    }
    for (;;) {
        const int32_t raw = ref->iInpLen - ref->iBodyEnd;
        if (ref->eChunkStep == kChunkDone)
            return 1;
        if (ref->eChunkStep == kChunkData) {
            const int32_t take = raw < ref->iChunkLeft ? raw : ref->iChunkLeft;
            if (!AddBody(ref, take))
                return -1;
            ref->iChunkLeft -= take;
            if (ref->iChunkLeft > 0)
                return 0;
            ref->eChunkStep = kChunkEnd;
            continue;
        }
        if (ref->eChunkStep == kChunkEnd) {
            if (raw < 2)
                return 0;
            if (ref->pInpBuf[ref->iBodyEnd] != '\r' || ref->pInpBuf[ref->iBodyEnd + 1] != '\n')
                return -1;
            RemoveBytes(ref, ref->iBodyEnd, 2);
            ref->eChunkStep = kChunkLine;
            continue;
        }
        // A chunk-size line, or a trailer line after the last chunk.
        const int32_t end = FindLineEnd(ref->pInpBuf, ref->iBodyEnd, ref->iInpLen);
        if (end < 0)
            return raw > kMaxChunkLine ? -1 : 0;
        const int32_t lineLength = end - ref->iBodyEnd;
        if (lineLength > kMaxChunkLine)
            return -1;
        if (ref->eChunkStep == kChunkLine) {
            const int32_t size = ParseLength(ref->pInpBuf + ref->iBodyEnd, ref->pInpBuf + end, 16);
            if (size < 0)
                return -1;
            RemoveBytes(ref, ref->iBodyEnd, lineLength + 2);
            ref->iChunkLeft = size;
            ref->eChunkStep = size == 0 ? kChunkTrailer : kChunkData;
            continue;
        }
        RemoveBytes(ref, ref->iBodyEnd, lineLength + 2);
        if (lineLength == 0) {
            ref->eChunkStep = kChunkDone;
            ref->iBodySize = ref->iInpCnt;
        }
    }
}

// The request header (and as much of the body as fits) at the fill mark. The body bytes taken,
// or a negative result.
int32_t FormatRequest(ProtoHttpRefT* ref, const char* url, const char* data, int32_t length, int32_t type)
{
    const int32_t previousState = ref->eState;
    const bool queued = previousState == PROTOHTTP_ST_IDLE && ref->iInpLen > 0;
    // Answers to an earlier pipeline may still be on their way: they must not be read as the
    // answer to this request.
    const bool answersPending = previousState != PROTOHTTP_ST_IDLE && ref->iPipelineDepth > 0;
    if (previousState != PROTOHTTP_ST_IDLE) {
        ResetResponse(ref);
        ref->bReconnect = 0;
    } else if (!queued) {
        ref->bReconnect = 0;
    }

    char scheme[8];
    char host[256];
    int32_t port = 0;
    int32_t secure = 0;
    const char* rest = ProtoHttpUrlParse(url, scheme, sizeof(scheme), host, sizeof(host), &port, &secure);
    if (scheme[0] == '\0' && port == 443)
        port = 80;
    const bool otherServer = secure != ref->bSecure || gs_stricmp(host, ref->strHost) != 0 ||
                             std::strlen(host) != std::strlen(ref->strHost) || port != ref->iPort;
    if (otherServer) {
        // A pipeline goes to one server only.
        if (queued)
            return -1;
        ref->iKeepAlive = ref->iKeepAliveSetting;
        gs_strnzcpy(ref->strHost, host, sizeof(ref->strHost));
        ref->iPort = port;
        ref->bSecure = secure;
        ref->bReconnect = 1;
    } else if (ProtoSSLStat(ref->pSsl, PROTOSSL_QUERY_STATE, nullptr, 0) < 0 ||
               (previousState != PROTOHTTP_ST_IDLE && previousState != PROTOHTTP_ST_DONE) || answersPending) {
        ref->bReconnect = 1;
    }
    if (queued && ref->iPipelineDepth >= kMaxPipeline)
        return -1;

    char* out = ref->pInpBuf + ref->iInpLen;
    const int32_t space = ref->iInpMax - ref->iInpLen;
    int32_t used = 0;
    char spare[1];
    auto line = [&](const char* format, auto... values) {
        const int32_t room = space - used;
        used += gs_snzprintf2(room > 0 ? out + used : spare, room > 0 ? room : 1, format, values...);
    };
    line("%s %s HTTP/1.1\r\n", kMethods[type], *rest != '\0' ? rest : "/");
    if (port == 80 || (secure && port == 443))
        line("Host: %s\r\n", ref->strHost);
    else
        line("Host: %s:%d\r\n", ref->strHost, port);
    if (length == -1)
        line("Transfer-Encoding: chunked\r\n");
    else
        line("Content-Length: %d\r\n", length);
    if (ref->iKeepAlive == 0)
        line("Connection: Close\r\n");
    const bool haveAppend = ref->pAppendHdr != nullptr && ref->pAppendHdr[0] != '\0';
    if (!haveAppend || gs_stristr(ref->pAppendHdr, "User-Agent:") == nullptr)
        line("User-Agent: ProtoHttp %d.%d/GS %d.%d.%d.%d (AppleIOS)\r\n", 1, 3, 8, 14, 5, 0);
    line("%s", haveAppend ? ref->pAppendHdr : "Accept: */*\r\n");
    if (ref->pCustomHeaderCb != nullptr && used < space) {
        const int32_t result =
            ref->pCustomHeaderCb(ref, out, static_cast<uint32_t>(space), data, length, ref->pCallbackUser);
        if (result < 0)
            return result;
        if (result > 0)
            used = result;
        else
            used = static_cast<int32_t>(strnlen(out, static_cast<size_t>(space)));
    }
    line("\r\n");
    if (used >= space) {
        ref->iInpOvr = ref->iInpLen + used + 1;
        return PROTOHTTP_MINBUFF;
    }

    gs_strsubzcpy(ref->strRequestHdr, sizeof(ref->strRequestHdr), out, used);
    ref->iInpLen += used;
    ref->iReqHdrLen = used;
    ref->eRequestType = type;
    if (queued) {
        ++ref->iPipelineDepth;
        if (type == PROTOHTTP_REQ_HEAD)
            ref->uPipeHeadMask |= 1u << ref->iPipelineDepth;
    } else {
        ref->bHeadOnly = type == PROTOHTTP_REQ_HEAD;
        ref->uPipeHeadMask = ref->bHeadOnly ? 1u : 0u;
    }

    if (data != nullptr && length > 0) {
        int32_t take = ref->iInpMax - ref->iInpLen;
        if (take > length)
            take = length;
        std::memcpy(ref->pInpBuf + ref->iInpLen, data, static_cast<size_t>(take));
        ref->iInpLen += take;
        return take;
    }
    return 0; // the body, if any, comes with ProtoHttpSend
}

void SendRequest(ProtoHttpRefT* ref)
{
    if (!ref->bReconnect) {
        // An idle kept-alive connection that has data or an error waiting was closed (or spoken
        // on out of turn) by the server: start a new one.
        char probe = 0;
        if (ProtoSSLRecv(ref->pSsl, &probe, 1) != 0)
            ref->bReconnect = 1;
    }
    Touch(ref);
    ref->bReused = !ref->bReconnect;
    ref->bCloseHdr = 0;
    if (ref->bReconnect) {
        CloseConnection(ref);
        ref->bReconnect = 0;
        if (ProtoSSLConnect(ref->pSsl, ref->bSecure, ref->strHost, 0, ref->iPort) != 0) {
            Fail(ref);
            return;
        }
        ref->eState = PROTOHTTP_ST_CONN;
    } else {
        ref->eState = PROTOHTTP_ST_SEND;
    }
    if (ref->iKeepAlive == 0)
        ref->bCloseHdr = 1;
    ++ref->iKeepAlive;
    ProtoHttpUpdate(ref);
}

// Follows a redirect answer; false when the request fails instead.
bool Redirect(ProtoHttpRefT* ref, const char* header)
{
    if (++ref->iNumRedirect > ref->iMaxRedirect)
        return false;
    char location[2048];
    if (ProtoHttpGetHeaderValue(ref, header, "location", location, sizeof(location), nullptr) != 0 ||
        location[0] == '\0')
        return false;
    // A secure request never continues in the clear: the URL may carry a session key.
    if (ref->bSecure && gs_strnicmp(location, "https://", 8) != 0)
        return false;
    const int32_t type = ref->eRequestType >= PROTOHTTP_REQ_POST ? PROTOHTTP_REQ_GET : ref->eRequestType;
    ref->iPipelineDepth = 0;
    if (ref->bCloseHdr)
        CloseConnection(ref);
    if (FormatRequest(ref, location, nullptr, 0, type) < 0)
        return false;
    SendRequest(ref);
    return true;
}

// Parses the header that ends at headerEnd (the blank line's CR LF CR LF starts at
// headerEnd - 4) and decides what follows.
void ParseHeader(ProtoHttpRefT* ref, int32_t headerEnd)
{
    char* header = ref->pInpBuf + ref->iInpOff;
    ref->pInpBuf[headerEnd - 2] = '\0'; // cut after the last line's CR LF
    const int32_t textLength = headerEnd - 2 - ref->iInpOff;
    if (ref->bVerifyHdr && std::strncmp(header, "HTTP", 4) != 0) {
        Fail(ref);
        return;
    }
    ref->bHttp10 = std::strncmp(header, "HTTP/1.0", 8) == 0;
    ref->iHdrCode = ParseCode(header);
    ref->iHeadSize = headerEnd - ref->iInpOff;

    char value[128];
    ref->iBodySize = -1;
    ref->bChunked = 0;
    if (ProtoHttpGetHeaderValue(nullptr, header, "content-length", value, sizeof(value), nullptr) == 0) {
        ref->iBodySize = ParseLength(value, value + std::strlen(value), 10);
        if (ref->iBodySize < 0) {
            Fail(ref);
            return;
        }
    }
    ref->uHdrDate = 0;
    if (ProtoHttpGetHeaderValue(nullptr, header, "last-modified", value, sizeof(value), nullptr) == 0)
        ref->uHdrDate = gs_strtotime(value);
    if (ProtoHttpGetHeaderValue(nullptr, header, "transfer-encoding", value, sizeof(value), nullptr) == 0 &&
        gs_stricmp(value, "chunked") == 0) {
        ref->bChunked = 1; // chunked framing wins over a Content-Length
        ref->iBodySize = -1;
        ref->eChunkStep = kChunkLine;
        ref->iChunkLeft = 0;
    }
    if (!ref->bCloseHdr &&
        ProtoHttpGetHeaderValue(nullptr, header, "connection", value, sizeof(value), nullptr) == 0 &&
        gs_stricmp(value, "close") == 0) {
        ref->bCloseHdr = 1;
        if (ref->iPipelineDepth > 0) {
            ref->iPipelineDepth = 0;
            ref->bPipeLost = 1;
        }
    }
    const bool informational = ref->iHdrCode >= 100 && ref->iHdrCode <= 199;
    if (informational) {
        ref->bInfoHdr = 1;
        gs_strsubzcpy(ref->strInfoHdr, sizeof(ref->strInfoHdr), header, textLength);
    }
    gs_strsubzcpy(ref->strHdr, sizeof(ref->strHdr), header, textLength);
    if (ref->pReceiveHeaderCb != nullptr)
        ref->pReceiveHeaderCb(ref, header, static_cast<uint32_t>(textLength), ref->pCallbackUser);

    ref->iInpOff = headerEnd;
    ref->iBodyEnd = headerEnd;
    ref->iInpCnt = 0;
    if (ref->bHttp10 && ref->iBodySize == 0 && ref->iInpLen > headerEnd)
        ref->iBodySize = -1;

    if (informational) {
        // The real answer follows: wait for its header.
        Compact(ref);
        ref->iBodyEnd = 0;
        ref->iHeadSize = 0;
        return;
    }
    const int32_t code = ref->iHdrCode;
    if (code >= 301 && code <= 399 && code != 304 &&
        (ref->eRequestType < PROTOHTTP_REQ_POST || code == 302 || code == 303)) {
        if (!Redirect(ref, header))
            Fail(ref);
        return;
    }
    if (ref->bHeadOnly || code == 204 || code == 304) {
        ref->eState = PROTOHTTP_ST_DONE;
        return;
    }
    const int32_t taken = TakeBody(ref);
    ref->eState = taken < 0 ? PROTOHTTP_ST_FAIL : taken > 0 ? PROTOHTTP_ST_DONE : PROTOHTTP_ST_BODY;
    if (taken < 0)
        CloseConnection(ref);
}

void UpdateResponseStart(ProtoHttpRefT* ref)
{
    // Bytes of an upload that the connection did not take yet.
    if (ref->iInpOff < ref->iInpLen) {
        const int32_t sent =
            ProtoSSLSend(ref->pSsl, ref->pInpBuf + ref->iInpOff, ref->iInpLen - ref->iInpOff);
        if (sent < 0) {
            Fail(ref);
            return;
        }
        if (sent > 0)
            Touch(ref);
        ref->iInpOff += sent;
        if (ref->iInpOff == ref->iInpLen)
            ref->iInpOff = ref->iInpLen = 0;
    }
    bool closed = false;
    bool complete = false;
    // The input buffer (at least kMinBuffer) takes the start over whole.
    while (ref->iRespStart < kResponseStart && !complete) {
        const int32_t got =
            ProtoSSLRecv(ref->pSsl, ref->strHdr + ref->iRespStart, kResponseStart - ref->iRespStart);
        if (got == 0)
            return;
        if (got < 0) {
            if (got == -1 && ref->iRespStart > 0) {
                closed = true;
                break;
            }
            if (ref->bReused && ref->iRespStart == 0 && ref->eRequestType <= PROTOHTTP_REQ_GET) {
                // The kept-alive connection had been closed by the server: send the request
                // once more on a new one.
                ref->bReused = 0;
                ref->iKeepAlive = 1;
                ref->iInpOff = 0;
                CloseConnection(ref);
                if (ProtoSSLConnect(ref->pSsl, ref->bSecure, ref->strHost, 0, ref->iPort) != 0) {
                    Fail(ref);
                    return;
                }
                Touch(ref);
                ref->eState = PROTOHTTP_ST_CONN;
                return;
            }
            Fail(ref);
            return;
        }
        Touch(ref);
        ref->iRespStart += got;
        const int32_t n = ref->iRespStart;
        ref->strHdr[n] = '\0';
        if (memmem(ref->strHdr, static_cast<size_t>(n), "\r\n", 2) != nullptr) {
            const int32_t code = ParseCode(ref->strHdr);
            if (ref->iPostSize == -1 && code != 100)
                ref->iPostSize = 0; // the server answered: the chunked upload is over
            // A whole header within the start is taken in at once.
            complete = memmem(ref->strHdr, static_cast<size_t>(n), "\r\n\r\n", 4) != nullptr;
        }
    }
    std::memcpy(ref->pInpBuf, ref->strHdr, static_cast<size_t>(ref->iRespStart));
    ref->iInpOff = 0;
    ref->iInpLen = ref->iRespStart;
    ref->iBodyEnd = 0;
    ref->strHdr[0] = '\0';
    ref->eState = PROTOHTTP_ST_HEAD;
    if (closed)
        ref->bCloseHdr = 1;
}

void UpdateHeader(ProtoHttpRefT* ref)
{
    while (ref->eState == PROTOHTTP_ST_HEAD) {
        bool closed = false;
        if (ref->iInpLen < ref->iInpMax) {
            const int32_t got =
                ProtoSSLRecv(ref->pSsl, ref->pInpBuf + ref->iInpLen, ref->iInpMax - ref->iInpLen);
            if (got > 0) {
                ref->iInpLen += got;
                Touch(ref);
            } else if (got < 0) {
                if (got != -1 || ref->iInpLen - ref->iInpOff <= 4) {
                    Fail(ref);
                    return;
                }
                closed = true;
            }
        }
        const char* start = ref->pInpBuf + ref->iInpOff;
        const char* found = static_cast<const char*>(
            memmem(start, static_cast<size_t>(ref->iInpLen - ref->iInpOff), "\r\n\r\n", 4));
        if (found == nullptr) {
            if (ref->iInpLen == ref->iInpMax && ref->iInpOff == 0)
                ref->iInpOvr = ref->iInpMax + 1;
            else if (closed)
                Fail(ref);
            return;
        }
        if (closed)
            ref->bCloseHdr = 1;
        ref->iInpOvr = 0;
        ParseHeader(ref, static_cast<int32_t>(found - ref->pInpBuf) + 4);
    }
}

void UpdateBody(ProtoHttpRefT* ref)
{
    if (ref->iInpOff == ref->iInpLen) {
        ref->iInpOff = ref->iInpLen = ref->iBodyEnd = 0;
    }
    while (ref->eState == PROTOHTTP_ST_BODY) {
        if (ref->iInpLen == ref->iInpMax) {
            if (ref->iInpOff == 0)
                return; // full of body the owner has not taken yet
            Compact(ref);
        }
        const int32_t got = ProtoSSLRecv(ref->pSsl, ref->pInpBuf + ref->iInpLen, ref->iInpMax - ref->iInpLen);
        if (got == 0)
            return;
        if (got < 0) {
            // A close ends a body of no given length; any other end is a failure (a chunked body
            // without its last chunk was cut short).
            if (got == -1 && !ref->bChunked && (ref->iBodySize < 0 || ref->iBodySize == ref->iInpCnt)) {
                if (ref->iBodySize < 0)
                    ref->iBodySize = ref->iInpCnt;
                ref->bCloseHdr = 1;
                ref->eState = PROTOHTTP_ST_DONE;
            } else {
                Fail(ref);
            }
            return;
        }
        Touch(ref);
        ref->iInpLen += got;
        const int32_t taken = TakeBody(ref);
        if (taken < 0)
            Fail(ref);
        else if (taken > 0)
            ref->eState = PROTOHTTP_ST_DONE;
    }
}

void UpdateDone(ProtoHttpRefT* ref)
{
    if (ref->bPipelining && ref->iPipelineDepth > 0) {
        if (!ref->bPipeGetNext || ref->iInpOff < ref->iBodyEnd)
            return;
        // The next pipelined response starts where this body ended.
        std::memmove(ref->pInpBuf, ref->pInpBuf + ref->iBodyEnd,
                     static_cast<size_t>(ref->iInpLen - ref->iBodyEnd));
        ref->iInpLen -= ref->iBodyEnd;
        ref->iInpOff = ref->iBodyEnd = 0;
        ref->iHeadSize = 0;
        ref->iBodySize = -1;
        ref->iBodyRcvd = 0;
        ref->iInpCnt = 0;
        ref->iRecvAllCount = 0;
        ref->iHdrCode = -1;
        ref->bChunked = 0;
        ref->eChunkStep = kChunkLine;
        ref->strHdr[0] = '\0';
        --ref->iPipelineDepth;
        ref->uPipeHeadMask >>= 1;
        ref->bHeadOnly = (ref->uPipeHeadMask & 1) != 0;
        ref->bPipeGetNext = 0;
        ref->eState = PROTOHTTP_ST_HEAD;
        Touch(ref);
        return;
    }
    if (ref->bCloseHdr && ref->bConnected)
        CloseConnection(ref);
}

} // namespace

ProtoHttpRefT* ProtoHttpCreate(int32_t bufferSize)
{
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    ProtoHttpRefT* ref = static_cast<ProtoHttpRefT*>(
        GreltMemAlloc(static_cast<int32_t>(sizeof(ProtoHttpRefT)), kProtoHttpMemId, group, user));
    if (ref == nullptr)
        return nullptr;
    std::memset(ref, 0, sizeof(*ref));
    ref->iMemGroup = group;
    ref->pMemGroupUser = user;
    ref->iInpMax = bufferSize < kMinBuffer ? kMinBuffer : bufferSize;
    ref->pInpBuf = static_cast<char*>(GreltMemAlloc(ref->iInpMax, kProtoHttpMemId, group, user));
    ref->pSsl = ref->pInpBuf != nullptr ? ProtoSSLCreate() : nullptr;
    if (ref->pSsl == nullptr) {
        if (ref->pInpBuf != nullptr)
            GreltMemFree(ref->pInpBuf, kProtoHttpMemId, group, user);
        GreltMemFree(ref, kProtoHttpMemId, group, user);
        return nullptr;
    }
    ResetResponse(ref);
    ref->iMaxRedirect = 3;
    ref->iTimeout = 30000;
    ref->bSpam = 1;
    ref->bVerifyHdr = 1;
    return ref;
}

void ProtoHttpDestroy(ProtoHttpRefT* ref)
{
    if (ref == nullptr)
        return;
    ProtoSSLDestroy(ref->pSsl);
    GreltMemFree(ref->pInpBuf, kProtoHttpMemId, ref->iMemGroup, ref->pMemGroupUser);
    if (ref->pAppendHdr != nullptr)
        GreltMemFree(ref->pAppendHdr, kProtoHttpMemId, ref->iMemGroup, ref->pMemGroupUser);
    GreltMemFree(ref, kProtoHttpMemId, ref->iMemGroup, ref->pMemGroupUser);
}

void ProtoHttpCallback(ProtoHttpRefT* ref, ProtoHttpCustomHeaderCbT customHeader,
                       ProtoHttpReceiveHeaderCbT receiveHeader, void* user)
{
    ref->pCustomHeaderCb = customHeader;
    ref->pReceiveHeaderCb = receiveHeader;
    ref->pCallbackUser = user;
}

int32_t ProtoHttpGet(ProtoHttpRefT* ref, const char* url, int32_t headOnly)
{
    ref->iNumRedirect = 0;
    if (url != nullptr) {
        const int32_t result =
            FormatRequest(ref, url, nullptr, 0, headOnly ? PROTOHTTP_REQ_HEAD : PROTOHTTP_REQ_GET);
        if (result < 0)
            return result;
        if (ref->bPipelining)
            return 0; // queued; a call without a URL sends the pipeline
    } else if (ref->eState != PROTOHTTP_ST_IDLE || ref->iInpLen == 0) {
        return 0; // nothing queued
    }
    SendRequest(ref);
    return 0;
}

int32_t ProtoHttpPost(ProtoHttpRefT* ref, const char* url, const char* data, int32_t length, int32_t put)
{
    if (data != nullptr && length <= 0)
        length = static_cast<int32_t>(std::strlen(data));
    if (data == nullptr && length < -1)
        length = 0;
    ref->iPostSize = length;
    const int32_t result =
        FormatRequest(ref, url, data, length, put ? PROTOHTTP_REQ_PUT : PROTOHTTP_REQ_POST);
    if (result < 0)
        return result;
    SendRequest(ref);
    return result;
}

int32_t ProtoHttpRequest(ProtoHttpRefT* ref, const char* url, const char* data, int32_t length, int32_t type)
{
    if (type == PROTOHTTP_REQ_HEAD || type == PROTOHTTP_REQ_GET)
        return ProtoHttpGet(ref, url, type == PROTOHTTP_REQ_HEAD);
    if (type == PROTOHTTP_REQ_POST || type == PROTOHTTP_REQ_PUT)
        return ProtoHttpPost(ref, url, data, length, type == PROTOHTTP_REQ_PUT);
    if (type != PROTOHTTP_REQ_DELETE && type != PROTOHTTP_REQ_OPTIONS)
        return -1;
    ref->iNumRedirect = 0;
    const int32_t result = FormatRequest(ref, url, nullptr, 0, type);
    if (result < 0)
        return result;
    SendRequest(ref);
    return result;
}

int32_t ProtoHttpSend(ProtoHttpRefT* ref, const char* data, int32_t length)
{
    // A request without a body (also a POST that a redirect turned into a GET) takes none.
    if (ref->eState == PROTOHTTP_ST_FAIL || ref->eState >= PROTOHTTP_ST_HEAD ||
        ref->eRequestType < PROTOHTTP_REQ_POST || ref->eRequestType > PROTOHTTP_REQ_PUT)
        return -1;
    if (ref->eState < PROTOHTTP_ST_RESP)
        return 0;
    if (length > ref->iInpMax)
        length = ref->iInpMax;
    if (ref->iPostSize != -1) {
        const int32_t sent = ProtoSSLSend(ref->pSsl, data, length);
        if (sent > 0)
            Touch(ref);
        else if (sent < 0)
            Fail(ref);
        return sent;
    }
    // Chunked upload: each call adds one chunk to the buffer, then sends what is waiting.
    int32_t taken = 0;
    if (ref->iInpMax - ref->iInpLen < 16 + (length > 0 ? 1 : 0))
        Compact(ref);
    if (length > 0) {
        int32_t room = ref->iInpMax - ref->iInpLen - 15;
        if (room > 0) {
            taken = length < room ? length : room;
            char* out = ref->pInpBuf + ref->iInpLen;
            const int32_t head = gs_snzprintf(out, 12, "%x\r\n", taken);
            std::memcpy(out + head, data, static_cast<size_t>(taken));
            std::memcpy(out + head + taken, "\r\n", 2);
            ref->iInpLen += head + taken + 2;
        }
    } else if (ref->iInpMax - ref->iInpLen >= 5) {
        std::memcpy(ref->pInpBuf + ref->iInpLen, "0\r\n\r\n", 5);
        ref->iInpLen += 5;
        ref->iPostSize = 0;
    }
    if (ref->iInpOff < ref->iInpLen) {
        const int32_t sent =
            ProtoSSLSend(ref->pSsl, ref->pInpBuf + ref->iInpOff, ref->iInpLen - ref->iInpOff);
        if (sent < 0) {
            Fail(ref);
            return -1;
        }
        if (sent > 0)
            Touch(ref);
        ref->iInpOff += sent;
        if (ref->iInpOff == ref->iInpLen)
            ref->iInpOff = ref->iInpLen = 0;
    }
    return taken;
}

void ProtoHttpUpdate(ProtoHttpRefT* ref)
{
    ProtoSSLUpdate(ref->pSsl);
    if (ref->eState >= PROTOHTTP_ST_CONN && ref->eState <= PROTOHTTP_ST_BODY &&
        NetTickDiff(NetTick(), ref->uTimeoutTick) >= 0) {
        ref->bTimeout = 1;
        Fail(ref);
        return;
    }
    if (ref->eState == PROTOHTTP_ST_CONN) {
        const int32_t status = ProtoSSLStat(ref->pSsl, PROTOSSL_QUERY_STATE, nullptr, 0);
        if (status > 0) {
            ref->eState = PROTOHTTP_ST_SEND;
            ref->bConnected = 1;
            Touch(ref);
        } else if (status < 0) {
            ref->iSslFail = ProtoSSLStat(ref->pSsl, PROTOSSL_QUERY_FAILURE, nullptr, 0);
            Fail(ref);
        }
    }
    if (ref->eState == PROTOHTTP_ST_SEND) {
        while (ref->iInpOff < ref->iInpLen) {
            const int32_t sent =
                ProtoSSLSend(ref->pSsl, ref->pInpBuf + ref->iInpOff, ref->iInpLen - ref->iInpOff);
            if (sent < 0) {
                ref->iInpOff = ref->iInpLen = 0;
                Fail(ref);
                return;
            }
            if (sent == 0)
                break;
            ref->iInpOff += sent;
            Touch(ref);
        }
        if (ref->iInpOff == ref->iInpLen) {
            // A GET or HEAD stays in the buffer in case it must go again on a new connection;
            // an upload's buffer is free for its chunks.
            if (ref->eRequestType >= PROTOHTTP_REQ_POST)
                ref->iInpOff = ref->iInpLen = 0;
            ref->iRespStart = 0;
            ref->eState = PROTOHTTP_ST_RESP;
        }
    }
    if (ref->eState == PROTOHTTP_ST_RESP)
        UpdateResponseStart(ref);
    if (ref->eState == PROTOHTTP_ST_HEAD)
        UpdateHeader(ref);
    if (ref->eState == PROTOHTTP_ST_BODY)
        UpdateBody(ref);
    if (ref->eState == PROTOHTTP_ST_DONE) {
        UpdateDone(ref);
        if (ref->eState == PROTOHTTP_ST_HEAD)
            UpdateHeader(ref);
        if (ref->eState == PROTOHTTP_ST_BODY)
            UpdateBody(ref);
    }
    if (ref->eState == PROTOHTTP_ST_FAIL && ref->bConnected)
        CloseConnection(ref);
}

int32_t ProtoHttpRecv(ProtoHttpRefT* ref, char* buffer, int32_t minimum, int32_t maximum)
{
    if (ref->eState == PROTOHTTP_ST_FAIL)
        return PROTOHTTP_RECVFAIL;
    if (ref->iInpOvr > 0 && ref->eState == PROTOHTTP_ST_HEAD)
        return PROTOHTTP_MINBUFF;
    if (ref->eState < PROTOHTTP_ST_BODY)
        return PROTOHTTP_RECVWAIT;
    if (ref->bHeadOnly)
        return PROTOHTTP_RECVHEAD;
    if (maximum < 1)
        return 0;
    if (minimum < 1)
        minimum = 1;
    if (minimum > ref->iInpMax)
        minimum = ref->iInpMax;
    if (maximum < minimum)
        maximum = minimum;
    if (maximum > ref->iInpMax)
        maximum = ref->iInpMax;
    if (ref->iInpMax - ref->iInpOff < minimum && ref->eState == PROTOHTTP_ST_BODY) {
        Compact(ref);
        ProtoHttpUpdate(ref);
        if (ref->eState == PROTOHTTP_ST_FAIL)
            return PROTOHTTP_RECVFAIL;
    }
    const int32_t available = ref->iBodyEnd - ref->iInpOff;
    if (available == 0)
        return ref->eState == PROTOHTTP_ST_DONE ? PROTOHTTP_RECVDONE : 0;
    // Fewer than the minimum only once the whole body is in (or when the buffer can hold no
    // more of it).
    const bool bufferFull = ref->iInpOff == 0 && ref->iInpLen == ref->iInpMax;
    if (available < minimum && ref->eState != PROTOHTTP_ST_DONE && !bufferFull)
        return 0;
    const int32_t count = available < maximum ? available : maximum;
    if (buffer != nullptr)
        std::memcpy(buffer, ref->pInpBuf + ref->iInpOff, static_cast<size_t>(count));
    ref->iInpOff += count;
    ref->iBodyRcvd += count;
    if (ref->iInpOff == ref->iInpLen)
        ref->iInpOff = ref->iInpLen = ref->iBodyEnd = 0;
    return count;
}

int32_t ProtoHttpRecvAll(ProtoHttpRefT* ref, char* buffer, int32_t size)
{
    if (buffer == nullptr || size < 1)
        return PROTOHTTP_RECVBUFF;
    int32_t result = 0;
    while (ref->iRecvAllCount < size - 1) {
        result = ProtoHttpRecv(ref, buffer + ref->iRecvAllCount, 1, size - 1 - ref->iRecvAllCount);
        if (result <= 0)
            break;
        ref->iRecvAllCount += result;
    }
    if (ref->iRecvAllCount == size - 1 && result >= 0) {
        // Full: done only when nothing of the body is left.
        result = ref->eState == PROTOHTTP_ST_DONE && ref->iBodyEnd == ref->iInpOff ? PROTOHTTP_RECVDONE
                                                                                   : PROTOHTTP_RECVBUFF;
    }
    if (result == PROTOHTTP_RECVDONE) {
        buffer[ref->iRecvAllCount] = '\0';
        return ref->iRecvAllCount;
    }
    if (result < 0)
        return result;
    return PROTOHTTP_RECVWAIT;
}

int32_t ProtoHttpCheckKeepAlive(ProtoHttpRefT* ref, const char* url)
{
    if (!ref->bConnected)
        return 0;
    if (ProtoSSLStat(ref->pSsl, PROTOSSL_QUERY_STATE, nullptr, 0) <= 0) {
        ref->bConnected = 0;
        return 0;
    }
    if (ref->iKeepAlive < 1)
        return 0;
    char scheme[8];
    char host[256];
    int32_t port = 0;
    int32_t secure = 0;
    ProtoHttpUrlParse(url, scheme, sizeof(scheme), host, sizeof(host), &port, &secure);
    if (scheme[0] == '\0' && port == 443)
        port = 80;
    return secure == ref->bSecure && port == ref->iPort && gs_stricmp(host, ref->strHost) == 0 &&
                   std::strlen(host) == std::strlen(ref->strHost)
               ? 1
               : 0;
}

int32_t ProtoHttpControl(ProtoHttpRefT* ref, int32_t selector, int32_t value, int32_t value2, void* pointer)
{
    switch (static_cast<ProtoHttpControlE>(selector)) {
    case PROTOHTTP_CONTROL_APPENDHEADER: {
        const char* text = static_cast<const char*>(pointer);
        const int32_t length = text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
        if (length == 0) {
            if (ref->pAppendHdr != nullptr)
                ref->pAppendHdr[0] = '\0';
            ref->iAppendLen = 0;
            return 0;
        }
        if (length + 1 > ref->iAppendMax) {
            char* grown = static_cast<char*>(
                GreltMemAlloc(length + 1, kProtoHttpMemId, ref->iMemGroup, ref->pMemGroupUser));
            if (ref->pAppendHdr != nullptr)
                GreltMemFree(ref->pAppendHdr, kProtoHttpMemId, ref->iMemGroup, ref->pMemGroupUser);
            ref->pAppendHdr = grown;
            ref->iAppendMax = grown != nullptr ? length + 1 : 0;
            ref->iAppendLen = 0;
            if (grown == nullptr)
                return -1;
        }
        std::memcpy(ref->pAppendHdr, text, static_cast<size_t>(length + 1));
        ref->iAppendLen = length;
        return 0;
    }
    case PROTOHTTP_CONTROL_DISCONNECT:
        if (ref->bConnected)
            CloseConnection(ref);
        return 0;
    case PROTOHTTP_CONTROL_VERIFYHEADER:
        ref->bVerifyHdr = value != 0;
        return ProtoSSLControl(ref->pSsl, selector, value, value2, pointer);
    case PROTOHTTP_CONTROL_INPUTSIZE: {
        const int32_t size = value < kMinBuffer ? kMinBuffer : value;
        char* grown =
            static_cast<char*>(GreltMemAlloc(size, kProtoHttpMemId, ref->iMemGroup, ref->pMemGroupUser));
        if (grown == nullptr)
            return -1;
        int32_t keep = ref->iInpLen - ref->iInpOff;
        if (keep > size)
            keep = size;
        std::memcpy(grown, ref->pInpBuf + ref->iInpOff, static_cast<size_t>(keep));
        GreltMemFree(ref->pInpBuf, kProtoHttpMemId, ref->iMemGroup, ref->pMemGroupUser);
        ref->pInpBuf = grown;
        ref->iInpMax = size;
        ref->iBodyEnd = ref->iBodyEnd > ref->iInpOff ? ref->iBodyEnd - ref->iInpOff : 0;
        if (ref->iBodyEnd > keep)
            ref->iBodyEnd = keep;
        ref->iInpLen = keep;
        ref->iInpOff = 0;
        ref->iInpOvr = 0;
        return 0;
    }
    case PROTOHTTP_CONTROL_KEEPALIVE:
        ref->iKeepAlive = value;
        ref->iKeepAliveSetting = value;
        return 0;
    case PROTOHTTP_CONTROL_PIPELINE:
        ref->bPipelining = value != 0;
        return 0;
    case PROTOHTTP_CONTROL_PIPENEXT:
        ref->bPipeGetNext = 1;
        return 0;
    case PROTOHTTP_CONTROL_MAXREDIRECTS:
        ref->iMaxRedirect = value;
        return 0;
    case PROTOHTTP_CONTROL_VERBOSE:
        ref->bSpam = value != 0;
        return 0;
    case PROTOHTTP_CONTROL_TIMEOUT:
        ref->iTimeout = value;
        return 0;
    default:
        return ProtoSSLControl(ref->pSsl, selector, value, value2, pointer);
    }
}

int32_t ProtoHttpStatus(ProtoHttpRefT* ref, int32_t selector, void* buffer, int32_t size)
{
    char* text = static_cast<char*>(buffer);
    const bool failed = ref->eState == PROTOHTTP_ST_FAIL;
    const bool headerIn = ref->eState == PROTOHTTP_ST_BODY || ref->eState == PROTOHTTP_ST_DONE;
    switch (static_cast<ProtoHttpStatusE>(selector)) {
    case PROTOHTTP_QUERY_ADDRESS:
    case PROTOHTTP_QUERY_CERTINFO:
        return ProtoSSLStat(ref->pSsl, selector, buffer, size);
    case PROTOHTTP_QUERY_CODE:
        return ref->iHdrCode;
    case PROTOHTTP_QUERY_DATA:
        return failed ? -1 : headerIn ? ref->iBodyEnd - ref->iInpOff : 0;
    case PROTOHTTP_QUERY_DONE:
        return failed ? -1 : ref->eState == PROTOHTTP_ST_DONE ? 1 : 0;
    case PROTOHTTP_QUERY_SSLFAILURE:
        return ref->iSslFail;
    case PROTOHTTP_QUERY_HOST:
        if (text != nullptr)
            gs_strnzcpy(text, ref->strHost, size);
        return 0;
    case PROTOHTTP_QUERY_INPUTSIZE:
        return ref->iInpMax;
    case PROTOHTTP_QUERY_INFOHEADER:
        if (!ref->bInfoHdr)
            return 0;
        if (text != nullptr)
            gs_strnzcpy(text, ref->strInfoHdr, size);
        ref->bInfoHdr = 0;
        return ParseCode(ref->strInfoHdr);
    case PROTOHTTP_QUERY_INPUTOVERFLOW:
        return ref->iInpOvr;
    case PROTOHTTP_QUERY_PIPELOST:
        return ref->bPipeLost;
    case PROTOHTTP_QUERY_PORT:
        return ref->iPort;
    case PROTOHTTP_QUERY_REQUESTHEADER:
        if (text != nullptr)
            gs_strnzcpy(text, ref->strRequestHdr, size);
        return 0;
    case PROTOHTTP_QUERY_TIMEDOUT:
        return ref->bTimeout;
    case PROTOHTTP_QUERY_BODYSIZE:
    case PROTOHTTP_QUERY_DATE:
    case PROTOHTTP_QUERY_HEADERSIZE:
    case PROTOHTTP_QUERY_HEADER:
        if (failed)
            return -1;
        if (!headerIn)
            return -2;
        if (selector == PROTOHTTP_QUERY_BODYSIZE)
            return ref->iBodySize;
        if (selector == PROTOHTTP_QUERY_DATE)
            return static_cast<int32_t>(ref->uHdrDate);
        if (selector == PROTOHTTP_QUERY_HEADERSIZE)
            return ref->iHeadSize;
        if (text != nullptr)
            gs_strnzcpy(text, ref->strHdr, size);
        return 0;
    default:
        return -1;
    }
}

int32_t ProtoHttpState(const ProtoHttpRefT* ref)
{
    return ref->eState;
}
