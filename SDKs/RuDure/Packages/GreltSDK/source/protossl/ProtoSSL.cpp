// The stream connection: address and lookup, TCP connect, the secure phase's passes, and the
// owner's send, receive, status and control calls.
#include "GreltSDK/NetMem.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/SocketAddr.h"
#include "SSLState.h"

#include <netinet/in.h>

#include <cstdlib>
#include <cstring>

namespace {

// Tag given to both the allocation and the release of the connection and its secure state.
constexpr int32_t kProtoSslMemId = GRELT_CODE('p', 's', 's', 'l');
// Time limit handed to SocketLookup for resolving a host name, in milliseconds.
constexpr int32_t kLookupLimitMs = 30000;

// Failure states are told from the others by this one bit, whatever the particular reason.
bool IsFailure(int32_t state)
{
    return (state & 0x1000) != 0;
}

// Releases the socket and any lookup still running, but leaves iState to the caller. The socket's
// error is read before the close, because ProtoSSLStat has to answer from iLastSocketError once
// the socket is gone.
void CloseSocket(ProtoSSLRefT* ref)
{
    if (ref->pSocket != nullptr) {
        ref->iLastSocketError = SocketInfo(ref->pSocket, SOCKET_INFO_ERROR, 0, nullptr, 0);
        SocketClose(ref->pSocket);
        ref->pSocket = nullptr;
    }
    if (ref->pLookup != nullptr) {
        ref->pLookup->Free(ref->pLookup);
        ref->pLookup = nullptr;
    }
}

void ResetSecure(SecureStateT* secure)
{
    // Keys and secrets of the previous connection go with the rest.
    std::memset(secure, 0, sizeof(*secure));
    // MD5 and SHA-1 start from nonzero chaining values, so zeroed contexts would not do and both
    // must be initialised after the memset.
    CryptMD5Init(&secure->HandshakeMD5);
    CryptSha1Init(&secure->HandshakeSha1);
}

// Allocates the secure state on first use and resets it for a new handshake; false without
// memory.
bool PrepareSecure(ProtoSSLRefT* ref)
{
    // The block survives ProtoSSLDisconnect and is reused by the next secure connection.
    if (ref->pSecure == nullptr) {
        ref->pSecure = static_cast<SecureStateT*>(GreltMemAlloc(
            static_cast<int32_t>(sizeof(SecureStateT)), kProtoSslMemId, ref->iMemGroup, ref->pMemGroupUser));
        if (ref->pSecure == nullptr)
            return false;
    }
    ResetSecure(ref->pSecure);
    return true;
}

// Leaves pSecure null, which also marks the connection as plain: UpdateConnection looks at that
// pointer to choose between the handshake and the plain state.
void FreeSecure(ProtoSSLRefT* ref)
{
    if (ref->pSecure != nullptr) {
        std::memset(ref->pSecure, 0, sizeof(*ref->pSecure));
        GreltMemFree(ref->pSecure, kProtoSslMemId, ref->iMemGroup, ref->pMemGroupUser);
        ref->pSecure = nullptr;
    }
}

// Makes an unconnected reference, shared by ProtoSSLCreate and ProtoSSLAccept. The memory group
// current at this moment is stored in it, so later allocations and releases use the same group
// even if another one is current by then.
ProtoSSLRefT* NewRef()
{
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    ProtoSSLRefT* ref = static_cast<ProtoSSLRefT*>(
        GreltMemAlloc(static_cast<int32_t>(sizeof(ProtoSSLRefT)), kProtoSslMemId, group, user));
    if (ref == nullptr)
        return nullptr;
    std::memset(ref, 0, sizeof(*ref));
    ref->iMemGroup = group;
    ref->pMemGroupUser = user;
    ref->iCipherMask = 3;
    ref->PeerAddr.sa_family = AF_INET;
    return ref;
}

// Takes the address and port in host order and stores them in network order.
void SetPeer(ProtoSSLRefT* ref, uint32_t address, int32_t port)
{
    sockaddr_in* peer = reinterpret_cast<sockaddr_in*>(&ref->PeerAddr);
    peer->sin_port = htons(static_cast<uint16_t>(port));
    peer->sin_addr.s_addr = htonl(address);
}

// Advances lookup, connect and connecting. The steps are separate ifs and not an else chain, so
// one call can go from a finished lookup to starting the connect and checking its result.
void UpdateConnection(ProtoSSLRefT* ref)
{
    if (ref->iState == PROTOSSL_ST_LOOKUP) {
        if (!ref->pLookup->Done(ref->pLookup))
            return;
        // The address has to be taken before Free gives the lookup up. Zero stands for a name that
        // was not resolved.
        const uint32_t address = ref->pLookup->address.load();
        ref->pLookup->Free(ref->pLookup);
        ref->pLookup = nullptr;
        if (address == 0) {
            ref->iState = PROTOSSL_ST_FAIL_LOOKUP;
            return;
        }
        const sockaddr_in* peer = reinterpret_cast<const sockaddr_in*>(&ref->PeerAddr);
        // ProtoSSLConnect has already stored the port in PeerAddr, so it is read back and only the
        // address changes.
        SetPeer(ref, address, ntohs(peer->sin_port));
        ref->iState = PROTOSSL_ST_CONNECT;
    }
    if (ref->iState == PROTOSSL_ST_CONNECT) {
        if (SocketConnect(ref->pSocket, &ref->PeerAddr, sizeof(ref->PeerAddr)) != 0) {
            ref->iState = PROTOSSL_ST_FAIL_CONNECT;
            ref->bClosed = 1;
            return;
        }
        ref->iState = PROTOSSL_ST_CONNECTING;
    }
    if (ref->iState == PROTOSSL_ST_CONNECTING) {
        // Positive means connected, negative means failed, and zero leaves the state as it is for
        // the next update.
        const int32_t status = SocketInfo(ref->pSocket, SOCKET_INFO_STATE, 0, nullptr, 0);
        if (status > 0) {
            ref->iState = ref->pSecure ? PROTOSSL_ST_HELLO : PROTOSSL_ST_PLAIN;
            ref->bClosed = 0;
        } else if (status < 0) {
            ref->iState = PROTOSSL_ST_FAIL_CONNECT;
            ref->bClosed = 1;
        }
    }
}

// Repeats send, receive and handling until a pass achieves nothing, so that one call uses
// everything the socket can take or give now. The state is tested again on each pass because a
// handshake step may fail or finish the handshake.
void UpdateSecure(ProtoSSLRefT* ref)
{
    SecureStateT* secure = ref->pSecure;
    bool progress = true;
    while (progress && ref->pSocket != nullptr && ref->iState >= PROTOSSL_ST_HELLO &&
           ref->iState <= PROTOSSL_ST_SECURE) {
        progress = false;
        // A handshake message is produced only when the previous record has left completely, as
        // there is one send buffer.
        if (secure->iSendSize == 0)
            SSLHandshakeSend(ref);
        progress |= SSLSendWaiting(ref);
        if (IsFailure(ref->iState))
            break;
        progress |= SSLRecvRecord(ref);
        // Handling counts as progress only if it consumed bytes or changed the state; otherwise a
        // record that cannot be handled yet would keep the loop spinning.
        if (secure->bRecvReady && secure->iRecvParse < secure->iRecvEnd) {
            const int32_t before = secure->iRecvParse;
            const int32_t state = ref->iState;
            // Application data on a secured connection stays in the buffer for ProtoSSLRecv. Other
            // record types still go to the handshake code, even after the handshake.
            if (!(ref->iState == PROTOSSL_ST_SECURE && secure->aRecvBuf[0] == SSL_RECORD_APPDATA))
                SSLHandshakeRecv(ref);
            progress |= secure->iRecvParse != before || ref->iState != state;
        } else if (secure->bRecvReady && secure->aRecvBuf[0] == SSL_RECORD_CHANGECIPHERSPEC &&
                   ref->iState == PROTOSSL_ST_WAITSPEC) {
            SSLHandshakeRecv(ref);
        }
        // A used-up record is released so that the buffer can take the next one.
        if (secure->bRecvReady && secure->iRecvParse >= secure->iRecvEnd)
            SSLRecvRelease(secure);
    }
}

} // namespace

ProtoSSLRefT* ProtoSSLCreate()
{
    return NewRef();
}

// Accepts null. The socket and secure state go first, since releasing them needs the fields of
// ref, including its memory group.
void ProtoSSLDestroy(ProtoSSLRefT* ref)
{
    if (ref == nullptr)
        return;
    ProtoSSLDisconnect(ref);
    FreeSecure(ref);
    GreltMemFree(ref, kProtoSslMemId, ref->iMemGroup, ref->pMemGroupUser);
}

// Starts a connection and returns without waiting; ProtoSSLUpdate carries it on. Only a lack of
// memory (-8) or of a socket (-9) is returned as an error. A lookup that cannot start still
// returns 0 and shows up as a failure state. An earlier connection on the same reference is closed
// first.
int32_t ProtoSSLConnect(ProtoSSLRefT* ref, int32_t secure, const char* address, uint32_t ip, int32_t port)
{
    CloseSocket(ref);
    ref->iState = PROTOSSL_ST_IDLE;
    ref->bClosed = 1;
    if (secure) {
        if (!PrepareSecure(ref))
            return -8;
    } else {
        FreeSecure(ref);
    }
    ref->pSocket = SocketOpen(AF_INET, SOCK_TYPE_STREAM, 0);
    if (ref->pSocket == nullptr)
        return -9;
    // Every connect opens a new socket, so the settings kept by ProtoSSLControl are applied again
    // here, before connecting. A buffer size of zero leaves the socket's own default.
    if (ref->iRecvBufSize != 0)
        SocketControl(ref->pSocket, GRELT_CODE('r', 'b', 'u', 'f'), ref->iRecvBufSize, nullptr, nullptr);
    if (ref->bExtraDns)
        SocketControl(ref->pSocket, GRELT_CODE('x', 'i', 'n', 's'), 1, nullptr, nullptr);
    // The handshake sends its small records one after another, each waiting for the previous one
    // to leave: with the send coalescing on, each would wait for the peer's delayed
    // acknowledgement of the last (about 40 ms on loopback).
    if (secure)
        SocketControl(ref->pSocket, SOCKET_CONTROL_NODELAY, 1, nullptr, nullptr);

    std::memset(&ref->PeerAddr, 0, sizeof(ref->PeerAddr));
    ref->PeerAddr.sa_family = AF_INET;
    std::memset(&ref->CertInfo, 0, sizeof(ref->CertInfo));
    ref->bCertInfoSet = 0;

    // The text may be "name" or "name:port". A port in the text replaces the argument and is cut
    // to 16 bits: "name:8080" gives 8080, and 70000 would become 4464.
    const char* text = address ? address : "";
    size_t length = 0;
    while (text[length] != '\0' && text[length] != ':' && length < sizeof(ref->strHost) - 1)
        ++length;
    std::memcpy(ref->strHost, text, length);
    ref->strHost[length] = '\0';
    if (text[length] == ':')
        port = static_cast<int32_t>(std::strtol(text + length + 1, nullptr, 10) & 0xFFFF);
    // A numeric address in the text wins, then the ip argument; the name is looked up only when
    // both are zero.
    uint32_t host = SocketInTextGetAddr(ref->strHost);
    if (host == 0)
        host = ip;
    // Called even when host is still zero, because UpdateConnection later takes the port from
    // PeerAddr.
    SetPeer(ref, host, port);
    if (host != 0) {
        ref->iState = PROTOSSL_ST_CONNECT;
    } else {
        ref->pLookup = SocketLookup(ref->strHost, kLookupLimitMs);
        ref->iState = ref->pLookup ? PROTOSSL_ST_LOOKUP : PROTOSSL_ST_FAIL_LOOKUP;
    }
    return 0;
}

// Closes the connection but keeps the reference usable for another ProtoSSLConnect. The secure
// state is wiped, not released.
int32_t ProtoSSLDisconnect(ProtoSSLRefT* ref)
{
    CloseSocket(ref);
    ref->iState = PROTOSSL_ST_IDLE;
    ref->bClosed = 1;
    if (ref->pSecure != nullptr)
        ResetSecure(ref->pSecure);
    return 0;
}

// Drives all the work and has to be called repeatedly. The second test reads the state again, so a
// connection completed by the first begins its handshake in the same call.
void ProtoSSLUpdate(ProtoSSLRefT* ref)
{
    if (ref->iState >= PROTOSSL_ST_LOOKUP && ref->iState <= PROTOSSL_ST_CONNECTING)
        UpdateConnection(ref);
    if (ref->pSecure != nullptr && ref->iState >= PROTOSSL_ST_HELLO && ref->iState <= PROTOSSL_ST_SECURE)
        UpdateSecure(ref);
}

// Returns the number of bytes accepted, which can be less than length, or -1 when the connection
// is not ready for data. A negative length means that data is a terminated string.
int32_t ProtoSSLSend(ProtoSSLRefT* ref, const char* data, int32_t length)
{
    if (length < 0)
        length = static_cast<int32_t>(std::strlen(data));
    if (ref->iState == PROTOSSL_ST_SECURE && ref->pSecure != nullptr) {
        if (ref->bClosed)
            return -1;
        // Zero tells the caller to try again later: the previous record is still waiting, and a
        // new one would need its buffer.
        if (ref->pSecure->iSendSize != 0)
            return 0;
        // One call fills at most one record; the caller sends the rest using the returned count.
        if (length > SSL_MAXSEND)
            length = SSL_MAXSEND;
        SSLSendPacket(ref, SSL_RECORD_APPDATA, nullptr, 0, reinterpret_cast<const uint8_t*>(data), length);
        ProtoSSLUpdate(ref);
        return length;
    }
    if (ref->iState == PROTOSSL_ST_PLAIN)
        return SocketSendto(ref->pSocket, data, length, 0, nullptr, 0);
    return -1;
}

// On a secure connection returns the bytes copied, 0 when nothing has arrived yet, or -1 once
// closed with no application data left. A record already in the buffer is still delivered after
// the close.
int32_t ProtoSSLRecv(ProtoSSLRefT* ref, char* buffer, int32_t size)
{
    int32_t got = -1;
    if (ref->iState == PROTOSSL_ST_SECURE && ref->pSecure != nullptr) {
        SecureStateT* secure = ref->pSecure;
        if (!secure->bRecvReady)
            ProtoSSLUpdate(ref);
        if (!secure->bRecvReady || secure->aRecvBuf[0] != SSL_RECORD_APPDATA)
            return ref->bClosed ? -1 : 0;
        // A record may be read in parts: 100 bytes read with a 60-byte buffer give 60 and then 40,
        // and only then is the record released.
        got = secure->iRecvEnd - secure->iRecvParse;
        if (got > size)
            got = size;
        std::memcpy(buffer, secure->aRecvBuf + secure->iRecvParse, static_cast<size_t>(got));
        secure->iRecvParse += got;
        if (secure->iRecvParse >= secure->iRecvEnd)
            SSLRecvRelease(secure);
    } else if (ref->iState == PROTOSSL_ST_PLAIN) {
        got = SocketRecvfrom(ref->pSocket, buffer, size, 0, nullptr, nullptr);
    } else {
        return -1;
    }
    // The terminator is added only when there is room; a read that fills the buffer is not
    // terminated, so callers must go by the count.
    if (got > 0 && got < size)
        buffer[got] = '\0';
    return got;
}

// The order of the tests matters: queries answered from the reference itself come before the check
// for a socket, so address, certificate details and failure reason remain available after a close.
int32_t ProtoSSLStat(ProtoSSLRefT* ref, int32_t selector, void* buffer, int32_t size)
{
    const int32_t state = ref->iState;
    if (selector == PROTOSSL_QUERY_ADDRESS) {
        const sockaddr_in* peer = reinterpret_cast<const sockaddr_in*>(&ref->PeerAddr);
        return static_cast<int32_t>(ntohl(peer->sin_addr.s_addr));
    }
    if (selector == PROTOSSL_QUERY_CERTINFO && buffer != nullptr &&
        size == static_cast<int32_t>(sizeof(ProtoSSLCertInfoT))) {
        std::memcpy(buffer, &ref->CertInfo, sizeof(ProtoSSLCertInfoT));
        return 0;
    }
    if (selector == PROTOSSL_QUERY_FAILURE) {
        if (!IsFailure(state))
            return 0;
        // Maps consecutive failure states to -1, -2 and so on, starting at the failed lookup. A
        // failure outside that range gives -8.
        if (state >= PROTOSSL_ST_FAIL_LOOKUP && state <= PROTOSSL_ST_FAIL_TOOLARGE)
            return -(state - PROTOSSL_ST_FAIL_LOOKUP + 1);
        return -8;
    }
    if (selector == PROTOSSL_QUERY_SOCKET) {
        if (buffer == nullptr || size != static_cast<int32_t>(sizeof(SocketT*)))
            return -1;
        // Hands out the pointer only; the reference still owns the socket and will close it.
        std::memcpy(buffer, &ref->pSocket, sizeof(SocketT*));
        return 0;
    }
    if (selector == PROTOSSL_QUERY_SOCKETERROR)
        return ref->pSocket ? SocketInfo(ref->pSocket, selector, 0, nullptr, 0) : ref->iLastSocketError;
    if (ref->pSocket == nullptr)
        return -1;
    // Negative for a failure, 0 while connecting or in the handshake, and the socket's own status
    // after that. UpdateConnecting in ProtoSkarn.cpp waits on this result.
    if (selector == PROTOSSL_QUERY_STATE) {
        if (IsFailure(state))
            return -1;
        if (state < PROTOSSL_ST_SECURE)
            return 0;
        return SocketInfo(ref->pSocket, selector, 0, nullptr, 0);
    }
    return SocketInfo(ref->pSocket, selector, 0, buffer, size);
}

// Most selectors just store a value. The receive buffer and extra DNS settings reach a socket only
// in the next ProtoSSLConnect.
int32_t ProtoSSLControl(ProtoSSLRefT* ref, int32_t selector, int32_t value, int32_t, void*)
{
    switch (static_cast<ProtoSSLControlE>(selector)) {
    case PROTOSSL_CONTROL_CIPHERS:
        ref->iCipherMask = value;
        return 0;
    case PROTOSSL_CONTROL_ANYCERT:
        ref->bAllowAnyCert = value != 0;
        return 0;
    case PROTOSSL_CONTROL_RECVBUFFER:
        ref->iRecvBufSize = value;
        return 0;
    case PROTOSSL_CONTROL_EXTRADNS:
        ref->bExtraDns = value != 0;
        return 0;
    case PROTOSSL_CONTROL_SECURE:
        // Turns an open plain stream into a secure one on the same socket. Any other state is
        // refused, as there would be no established stream to start the handshake on.
        if (ref->iState != PROTOSSL_ST_PLAIN)
            return -1;
        if (!PrepareSecure(ref))
            return -1;
        ref->iState = PROTOSSL_ST_HELLO;
        return 0;
    default:
        return -1;
    }
}

// Accepts on a plain listening socket only; asking for a secure connection returns null. The new
// reference owns the accepted socket and starts in the plain state, with no lookup or connect to
// go through.
ProtoSSLRefT* ProtoSSLAccept(ProtoSSLRefT* ref, int32_t secure, sockaddr* address, int32_t* addressLength)
{
    if (secure || ref->pSocket == nullptr)
        return nullptr;
    SocketT* accepted = SocketAccept(ref->pSocket, address, addressLength);
    if (accepted == nullptr)
        return nullptr;
    ProtoSSLRefT* made = NewRef();
    if (made == nullptr) {
        // Without a reference nothing would own the accepted socket, so it is closed here.
        SocketClose(accepted);
        return nullptr;
    }
    made->pSocket = accepted;
    if (address != nullptr)
        std::memcpy(&made->PeerAddr, address, sizeof(sockaddr));
    made->iState = PROTOSSL_ST_PLAIN;
    made->bClosed = 0;
    return made;
}

int32_t ProtoSSLState(const ProtoSSLRefT* ref)
{
    return ref->iState;
}
