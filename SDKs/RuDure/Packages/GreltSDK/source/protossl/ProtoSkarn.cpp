// Lobby-protocol packets over a plain ProtoSSL stream.
#include "protossl/ProtoSkarn.h"

#include "crypt/CryptStp1.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/ProtoSSL.h"
#include "GreltSDK/SocketAddr.h"

#include <netinet/in.h>

#include <cstring>

// One lobby connection: its stream, the single packet being received or held, and a queue of
// encoded output. A packet is a 12-byte header of kind, code and total size, followed by its
// payload.
struct ProtoSkarnRefT {
    ProtoSSLRefT* pStream;
    int32_t iMemGroup;
    void* pMemGroupUser;
    // Zero until known. UpdateConnecting fills it in from the connected socket, and a later
    // attempt can then go without a name lookup.
    uint32_t uPeerAddr; // host order
    int32_t iPeerPort;
    char strHost[64];
    uint32_t uLocalAddr;
    int32_t iLocalPort;
    int32_t iState;
    uint32_t uDeadline;
    int32_t iBufferSize;
    char* pInput; // iBufferSize + 1 bytes
    int32_t iInSize; // size of the packet being received, 0 until its header is complete
    // Bytes received so far, header included. Equal to a nonzero iInSize it means that a complete
    // packet is held.
    int32_t iInProg;
    // The header is collected here because it can arrive in pieces and its size field must be
    // checked before pInput is used.
    uint8_t aInHead[12];
    char* pOutput;
    // Bytes queued in pOutput; the first iOutSent of them have already gone to the stream.
    int32_t iOutLen;
    int32_t iOutSent;
    int32_t bSecure;
    // State handed to every CryptStp1 call. Received bytes go through it once, in stream order.
    CryptStp1T Wallet;
};

namespace {

constexpr int32_t kProtoSkarnMemId = GRELT_CODE('p', 's', 'k', 'n');
constexpr uint32_t kAttemptMs = 30000;
// Kind of the packets made locally to report connection changes; the code then tells connected
// from lost.
constexpr uint32_t kSynthetic = 0xFFFFFFFF;
constexpr uint32_t kConnectedCode = 0xFFFFFFFF;
constexpr uint32_t kLostCode = 0xFEFEFEFE;

// Header fields are big-endian: the bytes 00 00 01 02 read as 258. Each byte is widened before the
// shift so that a high first byte does not land in the sign bit of an int.
uint32_t Read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

void Write32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Leaves iState alone on purpose: ProtoSkarnUpdate recognises a lost connection by the connected
// state with no stream, and reports it to the reader.
void DropStream(ProtoSkarnRefT* ref)
{
    if (ref->pStream != nullptr) {
        ProtoSSLDestroy(ref->pStream);
        ref->pStream = nullptr;
    }
}

// Places a synthetic packet in the input, replacing whatever was there.
void PutSynthetic(ProtoSkarnRefT* ref, uint32_t code)
{
    uint8_t* input = reinterpret_cast<uint8_t*>(ref->pInput);
    Write32(input, kSynthetic);
    Write32(input + 4, code);
    Write32(input + 8, 12);
    // Equal counts make this a complete packet. It consists of the header alone, so ProtoSkarnPeek
    // returns a payload length of 0. It fits because ProtoSkarnCreate refuses buffers below 12
    // bytes.
    ref->iInSize = 12;
    ref->iInProg = 12;
}

void StartAttempt(ProtoSkarnRefT* ref)
{
    ref->iState = PROTOSKARN_ST_CONNECTING;
    // A deadline already past makes the next UpdateConnecting open the stream at once, through the
    // same branch that retries after a timeout.
    ref->uDeadline = NetTick() - 1;
}

// Opens a stream when the deadline has passed, then watches it until it connects or fails. An
// attempt that does neither is replaced by a new one after kAttemptMs.
void UpdateConnecting(ProtoSkarnRefT* ref)
{
    const uint32_t now = NetTick();
    if (NetTickDiff(now, ref->uDeadline) > 0) {
        DropStream(ref);
        ref->pStream = ProtoSSLCreate();
        // On this return and the next the deadline stays in the past, so the following update
        // tries again from the start.
        if (ref->pStream == nullptr)
            return;
        if (ProtoSSLConnect(ref->pStream, ref->bSecure, ref->strHost, ref->uPeerAddr, ref->iPeerPort) < 0)
            return;
        ref->uDeadline = now + kAttemptMs;
        CryptStp1UseSecret(&ref->Wallet, nullptr);
    }
    ProtoSSLUpdate(ref->pStream);
    const int32_t status = ProtoSSLStat(ref->pStream, PROTOSSL_QUERY_STATE, nullptr, 0);
    if (status < 0) {
        DropStream(ref);
        // The queue is emptied with the failed attempt; output left in it would make
        // ProtoSkarnUpdate start another attempt on its next call.
        ref->iOutLen = 0;
        ref->iOutSent = 0;
        ref->iState = PROTOSKARN_ST_DISCONNECTED;
    } else if (status > 0) {
        sockaddr_in address{};
        if (ref->uPeerAddr == 0 &&
            ProtoSSLStat(ref->pStream, SOCKET_INFO_PEER, &address, sizeof(address)) >= 0)
            ref->uPeerAddr = ntohl(address.sin_addr.s_addr);
        // The structure was possibly filled with the peer's address above, so it is cleared before
        // the local one is read.
        std::memset(&address, 0, sizeof(address));
        if (ProtoSSLStat(ref->pStream, SOCKET_INFO_BIND, &address, sizeof(address)) >= 0) {
            ref->uLocalAddr = ntohl(address.sin_addr.s_addr);
            ref->iLocalPort = ntohs(address.sin_port);
        }
        ref->iState = PROTOSKARN_ST_CONNECTED;
        PutSynthetic(ref, kConnectedCode);
    }
}

// Writes as much pending output as the stream takes, then reads until a packet is complete or no
// data is left. While a packet is held nothing more is read, so a slow reader leaves the data
// waiting in the stream.
void Pump(ProtoSkarnRefT* ref)
{
    ProtoSSLUpdate(ref->pStream);
    if (ref->iOutSent < ref->iOutLen) {
        const int32_t sent =
            ProtoSSLSend(ref->pStream, ref->pOutput + ref->iOutSent, ref->iOutLen - ref->iOutSent);
        if (sent < 0) {
            DropStream(ref);
            return;
        }
        ref->iOutSent += sent;
        // With everything sent, both counts go back to zero and the whole buffer is free again.
        if (ref->iOutSent == ref->iOutLen)
            ref->iOutLen = ref->iOutSent = 0;
    }
    // One complete packet is held at a time.
    while (!(ref->iInSize > 0 && ref->iInProg == ref->iInSize)) {
        if (ref->iInSize == 0) {
            const int32_t got = ProtoSSLRecv(
                ref->pStream, reinterpret_cast<char*>(ref->aInHead) + ref->iInProg, 12 - ref->iInProg);
            if (got < 0) {
                DropStream(ref);
                return;
            }
            if (got == 0)
                return;
            ref->iInProg += got;
            if (ref->iInProg < 12)
                return;
            // Decrypted only when all 12 bytes are there, so the pieces of a header are not run
            // through the cipher separately.
            CryptStp1DecryptData(&ref->Wallet, ref->aInHead, 12);
            const uint32_t size = Read32(ref->aInHead + 8);
            // The size counts the header and comes from the peer. It must be checked before it
            // becomes iInSize, which bounds the writes into pInput.
            if (size < 12 || size > static_cast<uint32_t>(ref->iBufferSize)) {
                DropStream(ref);
                ref->iInProg = 0;
                return;
            }
            std::memcpy(ref->pInput, ref->aInHead, 12);
            // iInProg stays at 12, so the body is appended right behind the copied header.
            ref->iInSize = static_cast<int32_t>(size);
            continue;
        }
        const int32_t got =
            ProtoSSLRecv(ref->pStream, ref->pInput + ref->iInProg, ref->iInSize - ref->iInProg);
        if (got < 0) {
            DropStream(ref);
            return;
        }
        if (got == 0)
            return;
        // Only the newly received bytes are decrypted; those before them have been through the
        // cipher already.
        CryptStp1DecryptData(&ref->Wallet, ref->pInput + ref->iInProg, got);
        ref->iInProg += got;
        if (ref->iInProg == ref->iInSize) {
            if (CryptStp1DecryptHash(&ref->Wallet, ref->pInput, ref->iInSize) != 0) {
                DropStream(ref);
                // Both counts are cleared because they are equal at this point, and HoldsPacket
                // would otherwise offer the rejected packet to the reader.
                ref->iInSize = ref->iInProg = 0;
                return;
            }
            // The packet shrinks to its size without what the encoding added. Both counts change
            // together, or it would no longer count as complete.
            ref->iInSize = ref->iInProg = CryptStp1DecryptSize(&ref->Wallet, ref->iInSize);
        }
    }
}

bool HoldsPacket(const ProtoSkarnRefT* ref)
{
    return ref->iInSize > 0 && ref->iInProg == ref->iInSize;
}

} // namespace

// Returns null for a buffer that cannot hold a header, or without memory. bufferSize limits a
// single incoming packet and also the whole output queue.
ProtoSkarnRefT* ProtoSkarnCreate(int32_t bufferSize)
{
    if (bufferSize < 12)
        return nullptr;
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    ProtoSkarnRefT* ref = static_cast<ProtoSkarnRefT*>(
        GreltMemAlloc(static_cast<int32_t>(sizeof(ProtoSkarnRefT)), kProtoSkarnMemId, group, user));
    if (ref == nullptr)
        return nullptr;
    std::memset(ref, 0, sizeof(*ref));
    ref->iMemGroup = group;
    ref->pMemGroupUser = user;
    ref->iBufferSize = bufferSize;
    ref->pInput = static_cast<char*>(GreltMemAlloc(bufferSize + 1, kProtoSkarnMemId, group, user));
    ref->pOutput = static_cast<char*>(GreltMemAlloc(bufferSize, kProtoSkarnMemId, group, user));
    // Destroy copes with a half-built reference, since the memset above left null in whichever
    // pointer was not allocated.
    if (ref->pInput == nullptr || ref->pOutput == nullptr) {
        ProtoSkarnDestroy(ref);
        return nullptr;
    }
    return ref;
}

void ProtoSkarnDestroy(ProtoSkarnRefT* ref)
{
    if (ref == nullptr)
        return;
    DropStream(ref);
    if (ref->pInput)
        GreltMemFree(ref->pInput, kProtoSkarnMemId, ref->iMemGroup, ref->pMemGroupUser);
    if (ref->pOutput)
        GreltMemFree(ref->pOutput, kProtoSkarnMemId, ref->iMemGroup, ref->pMemGroupUser);
    GreltMemFree(ref, kProtoSkarnMemId, ref->iMemGroup, ref->pMemGroupUser);
}

// Records the destination and arms the first attempt; the stream itself is opened by
// ProtoSkarnUpdate. Refused with -1 while a stream exists. A packet held or partly received from
// before is discarded.
int32_t ProtoSkarnConnect(ProtoSkarnRefT* ref, const char* host, uint32_t address, int32_t port)
{
    if (ref->pStream != nullptr)
        return -1;
    ref->iInSize = ref->iInProg = 0;
    ref->uPeerAddr = address;
    ref->iPeerPort = port;
    const char* text = host ? host : "";
    std::strncpy(ref->strHost, text, sizeof(ref->strHost) - 1);
    // strncpy writes no terminator when the name fills the field, so it is set here; longer names
    // are cut to 63 characters.
    ref->strHost[sizeof(ref->strHost) - 1] = '\0';
    ref->bSecure = 0;
    StartAttempt(ref);
    return 0;
}

// Ends the connection without a lost packet, as the state no longer says connected. Clearing the
// output keeps the next update from reconnecting. A complete packet already held can still be
// read.
void ProtoSkarnUnconnect(ProtoSkarnRefT* ref)
{
    DropStream(ref);
    ref->iOutLen = ref->iOutSent = 0;
    ref->iState = PROTOSKARN_ST_DISCONNECTED;
}

void ProtoSkarnUpdate(ProtoSkarnRefT* ref)
{
    // Turns a stream dropped by Pump into a packet for the reader. This comes first, so that
    // output still pending can start a new attempt in the same call.
    if (ref->iState == PROTOSKARN_ST_CONNECTED && ref->pStream == nullptr) {
        PutSynthetic(ref, kLostCode);
        ref->iState = PROTOSKARN_ST_DISCONNECTED;
    }
    if (ref->iState == PROTOSKARN_ST_DISCONNECTED && ref->iOutLen > 0)
        StartAttempt(ref);
    if (ref->iState == PROTOSKARN_ST_CONNECTING)
        UpdateConnecting(ref);
    // Only a connected stream is pumped: a write to one that is still connecting fails, and the
    // failure would drop the attempt that the pending output has just started.
    if (ref->iState == PROTOSKARN_ST_CONNECTED && ref->pStream != nullptr)
        Pump(ref);
}

int32_t ProtoSkarnSend(ProtoSkarnRefT* ref, uint32_t kind, uint32_t code, const void* data, int32_t length)
{
    // Lets the stream take pending output first, which may free room for this packet.
    ProtoSkarnUpdate(ref);
    // Packets written out whole leave the front of the buffer; a partly written one stays.
    int32_t at = 0;
    while (at + 12 <= ref->iOutLen) {
        const int32_t size = static_cast<int32_t>(Read32(reinterpret_cast<uint8_t*>(ref->pOutput) + at + 8));
        if (size < 12 || at + size > ref->iOutSent)
            break;
        at += size;
    }
    // memmove is needed because the ranges can overlap, and both counts move by the same amount.
    // With packets of 20 and 30 bytes queued and 25 bytes sent, at is 20, which leaves 30 queued
    // and 5 sent.
    if (at > 0) {
        std::memmove(ref->pOutput, ref->pOutput + at, static_cast<size_t>(ref->iOutLen - at));
        ref->iOutLen -= at;
        ref->iOutSent -= at;
    }
    // A negative length means a string, sent with its terminator: "abc" counts as 4 bytes.
    if (length < 0)
        length = static_cast<int32_t>(std::strlen(static_cast<const char*>(data))) + 1;
    // The encoded size can exceed header plus payload. It is this larger size that goes into the
    // header and that the receiver reads before cutting it back.
    const int32_t size = CryptStp1EncryptSize(&ref->Wallet, 12 + length);
    // A packet is queued whole or not at all; on -1 it has not been added.
    if (size > ref->iBufferSize - ref->iOutLen)
        return -1;
    uint8_t* packet = reinterpret_cast<uint8_t*>(ref->pOutput) + ref->iOutLen;
    Write32(packet, kind);
    Write32(packet + 4, code);
    Write32(packet + 8, static_cast<uint32_t>(size));
    if (length > 0)
        std::memcpy(packet + 12, data, static_cast<size_t>(length));
    // The hash is made over the plain packet and then encrypted with it; Pump undoes this in the
    // reverse order.
    CryptStp1EncryptHash(&ref->Wallet, packet, size);
    CryptStp1EncryptData(&ref->Wallet, packet, size);
    ref->iOutLen += size;
    // Sends at once when connected. When disconnected, the pending output makes this call start a
    // connection.
    ProtoSkarnUpdate(ref);
    return 0;
}

// Shows the held packet without taking it and returns its payload length, or -1 if there is none.
// With all three pointers null it only tests and never updates the connection. The payload points
// into the input buffer, so it must be used before the packet is taken or replaced.
int32_t ProtoSkarnPeek(ProtoSkarnRefT* ref, uint32_t* kind, uint32_t* code, char** payload)
{
    if (!HoldsPacket(ref)) {
        if (kind == nullptr && code == nullptr && payload == nullptr)
            return -1;
        ProtoSkarnUpdate(ref);
        if (!HoldsPacket(ref))
            return -1;
    }
    const uint8_t* input = reinterpret_cast<const uint8_t*>(ref->pInput);
    if (kind)
        *kind = Read32(input);
    if (code)
        *code = Read32(input + 4);
    // The input buffer has one byte beyond its capacity for this terminator.
    ref->pInput[ref->iInSize] = '\0';
    if (payload)
        *payload = ref->pInput + 12;
    return ref->iInSize - 12;
}

// Takes the held packet. The returned length is that of the full payload, even when size is
// smaller: a 100-byte payload read into 40 bytes copies 40, returns 100 and drops the rest.
int32_t ProtoSkarnRecv(ProtoSkarnRefT* ref, uint32_t* kind, uint32_t* code, void* buffer, int32_t size)
{
    uint32_t k = 0, c = 0;
    char* payload = nullptr;
    // Passing local variables keeps the pointers non-null, so Peek updates the connection even
    // when the caller wants neither kind nor code.
    const int32_t length = ProtoSkarnPeek(ref, &k, &c, &payload);
    if (length < 0)
        return -1;
    if (kind)
        *kind = k;
    if (code)
        *code = c;
    if (buffer != nullptr && size > 0)
        std::memcpy(buffer, payload, static_cast<size_t>(length < size ? length : size));
    // Frees the single input slot; without this Pump would read nothing more.
    ref->iInSize = ref->iInProg = 0;
    return length;
}

int32_t ProtoSkarnStatus(ProtoSkarnRefT* ref, int32_t selector, void* buffer, int32_t size)
{
    switch (static_cast<ProtoSkarnStatusE>(selector)) {
    case PROTOSKARN_QUERY_ADDRESS:
        return static_cast<int32_t>(ref->uPeerAddr);
    case PROTOSKARN_QUERY_ENCRYPTED:
        return ref->Wallet.bEnabled;
    case PROTOSKARN_QUERY_INPUTPENDING:
        return ref->iInSize - ref->iInProg;
    case PROTOSKARN_QUERY_LOCALADDRESS:
        return static_cast<int32_t>(ref->uLocalAddr);
    case PROTOSKARN_QUERY_LOCALPORT:
        return ref->iLocalPort;
    case PROTOSKARN_QUERY_OUTPUTPENDING:
        return ref->iOutLen - ref->iOutSent;
    case PROTOSKARN_QUERY_PORT:
        return ref->iPeerPort;
    case PROTOSKARN_QUERY_SECURE:
        return ref->bSecure;
    case PROTOSKARN_QUERY_STATE:
        return ref->iState;
    default:
        // Selectors not handled here go to the stream, which exists only during an attempt or a
        // connection.
        return ref->pStream ? ProtoSSLStat(ref->pStream, selector, buffer, size) : -1;
    }
}
