// The socket module's life and its sockets: open, import, close, bind, connect, accept, send,
// receive and the callback. Every record lives until the idle pass after its close, so a thread
// walking the list never touches freed memory.
#include "GreltSDK/Socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "greltsock/NetLib.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "SocketState.h"

namespace {

// Runs the single socket module of the process, whose state exists from SocketCreate to
// SocketDestroy. Records enter its list through NewRecord, on open, import or accept, and leave it
// through Unlink, on close or release; both change the list under the global section. Datagrams
// wait in a one-packet buffer in their record until SocketRecvfrom takes them, while streams are
// read straight from the descriptor. Without a receive thread, an empty buffer makes
// SocketRecvfrom read datagrams directly too. System errors are turned into SOCKERR codes before
// they reach the caller.
SocketStateT* g_state = nullptr;

// Unlinks the record, waits for an idle pass that may hold it, and queues it for freeing.
int32_t Unlink(SocketT* socket)
{
    SocketStateT* state = g_state;
    NetCritEnter(nullptr);
    SocketT** link = &state->sockets;
    // Walking the links instead of the records makes removing the head and removing a middle
    // record the same assignment. A record that is not in the list gives -1 and stays unchanged.
    while (*link != nullptr && *link != socket)
        link = &(*link)->next;
    if (*link == nullptr) {
        NetCritLeave(nullptr);
        return -1;
    }
    *link = socket->next;
    NetCritLeave(nullptr);
    // Called outside the global section, because an idle pass that needs the section could
    // otherwise never finish.
    NetIdleDone();
    socket->descriptor = -1;
    socket->connectState = 0;
    NetCritKill(&socket->recvCrit);
    NetCritEnter(nullptr);
    // The kill list has its own link. The record's next is left alone, so a walker standing on it
    // can still reach the rest of the list.
    socket->kill = state->killList;
    state->killList = socket;
    NetCritLeave(nullptr);
    return 0;
}

SocketT* NewRecord(int32_t family, int32_t type, int32_t protocol, int32_t descriptor)
{
    SocketStateT* state = g_state;
    // Uses the memory group noted by SocketCreate, not the caller's current one, so all records
    // belong to the module's group.
    void* memory = GreltMemAlloc(static_cast<int32_t>(sizeof(SocketT)), K_SOCKET_MEMID, state->memGroup,
                                 state->memGroupUser);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(SocketT));
    auto* socket = new (memory) SocketT();
    socket->family = family;
    socket->type = type;
    socket->protocol = protocol;
    socket->descriptor = descriptor;
    NetCritInit(&socket->recvCrit, "inet-recv");
    NetCritEnter(nullptr);
    // The record is filled and its receive section initialised before this point, because other
    // threads can find it once it is linked.
    socket->next = state->sockets;
    state->sockets = socket;
    NetCritLeave(nullptr);
    return socket;
}

int OsType(int32_t type)
{
    // Any type other than stream or datagram is opened as raw.
    return type == SOCK_TYPE_STREAM ? SOCK_STREAM : (type == SOCK_TYPE_DGRAM ? SOCK_DGRAM : SOCK_RAW);
}

int32_t StoreResult(SocketT* socket, int result)
{
    // Must directly follow the system call, before anything else changes errno. Byte counts pass
    // through: 120 bytes sent stores and returns 120, while a refused connection stores
    // SOCKERR_REFUSED.
    const int32_t stored = result < 0 ? SocketTranslateError(errno) : result;
    socket->lastError = stored;
    return stored;
}

// A direct receive: 0 bytes is a close (-1); a failure its code, 0 when nothing was there yet.
int32_t ReceiveDirect(SocketT* socket, char* buffer, int32_t size, sockaddr* from, int32_t* fromLength)
{
    socklen_t length = sizeof(sockaddr);
    const ssize_t n = ::recvfrom(socket->descriptor, buffer, static_cast<size_t>(size > 0 ? size : 0), 0,
                                 from, from != nullptr ? &length : nullptr);
    if (n > 0) {
        if (from != nullptr) {
            // Datagrams carry their arrival tick inside the source address; stream addresses are
            // left as the system wrote them.
            if (socket->type != SOCK_TYPE_STREAM)
                SocketStampTick(from, NetTick());
            if (fromLength != nullptr)
                *fromLength = static_cast<int32_t>(sizeof(sockaddr));
        }
        return static_cast<int32_t>(n);
    }
    if (n == 0)
        return -1;
    return SocketTranslateError(errno);
}

} // namespace

SocketStateT* SocketModule()
{
    return g_state;
}

int32_t SocketTranslateError(int error)
{
    switch (error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Compiled only when the two values differ, since duplicate case labels are an error.
    case EWOULDBLOCK:
#endif
    case EINPROGRESS:
        // On a non-blocking socket these mean "not yet" and are not reported as failures.
        return SOCKERR_NONE;
    case EHOSTUNREACH:
        return SOCKERR_UNREACH;
    case ECONNRESET:
        return SOCKERR_CONNRESET;
    case ENOTCONN:
        return SOCKERR_NOTCONN;
    case ECONNREFUSED:
        return SOCKERR_REFUSED;
    default:
        return SOCKERR_OTHER;
    }
}

int32_t SocketCreate(int32_t threadPriority)
{
    // A second create is refused with -1 and leaves the running module alone; -2 means there was
    // no memory.
    if (g_state != nullptr)
        return -1;
    int32_t group = 0;
    void* user = nullptr;
    // The group current at this moment is kept in the state, because records are allocated from it
    // and SocketDestroy must free with the same pair.
    GreltMemGroupQuery(&group, &user);
    void* memory = GreltMemAlloc(static_cast<int32_t>(sizeof(SocketStateT)), K_SOCKET_MEMID, group, user);
    if (memory == nullptr)
        return -2;
    std::memset(memory, 0, sizeof(SocketStateT));
    auto* state = new (memory) SocketStateT();
    state->memGroup = group;
    state->memGroupUser = user;
    state->maxPacket = K_SOCKET_PACKET;
    // A negative priority selects single-threaded use: no receive thread and no registered idle
    // function, so the caller drives the module through SOCKET_CONTROL_IDLE and
    // SOCKET_CONTROL_POLL.
    state->singleThreaded = threadPriority < 0;
    // Writing to a closed stream then fails with an error instead of ending the process.
    ::signal(SIGPIPE, SIG_IGN);
    NetLibCreate(threadPriority);
    // Set before the receive thread starts, so a callback run from that thread already finds the
    // module.
    g_state = state;
    if (!state->singleThreaded) {
        NetIdleAdd(SocketIdle, state);
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        // The thread is never joined; recvLife alone reports its start and its end.
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        pthread_t thread;
        if (pthread_create(&thread, &attributes, SocketRecvThread, state) == 0) {
            // Waits until the thread has announced itself, so that SocketDestroy cannot mistake a
            // starting thread for one that never ran. If creation fails, recvLife stays 0 and
            // SocketDestroy skips its wait.
            while (state->recvLife.load() == 0)
                usleep(100);
        }
        pthread_attr_destroy(&attributes);
    }
    return 0;
}

int32_t SocketDestroy(uint32_t)
{
    SocketStateT* state = g_state;
    if (state == nullptr)
        return -1;
    // The idle function goes first and any running pass is waited for, so the direct SocketIdle
    // call below cannot overlap with one.
    NetIdleDel(SocketIdle, state);
    NetIdleDone();
    if (!state->singleThreaded && state->recvLife.load() != 0) {
        // The value 2 asks the receive thread to stop. The wait is needed because the thread works
        // on the state that is freed below.
        state->recvLife.store(2);
        while (state->recvLife.load() > 0)
            usleep(1000);
    }
    // Each close takes the head off the list, so the loop ends when the list is empty. g_state
    // must still be set here, because SocketClose does nothing without it.
    while (state->sockets != nullptr)
        SocketClose(state->sockets);
    // The closed records are only queued so far; this last pass frees them while the state still
    // exists.
    SocketIdle(state);
    NetLibDestroy();
    g_state = nullptr;
    // Copied out first, since both values lie in the memory about to be freed.
    const int32_t group = state->memGroup;
    void* user = state->memGroupUser;
    state->~SocketStateT();
    GreltMemFree(state, K_SOCKET_MEMID, group, user);
    return 0;
}

SocketT* SocketOpen(int32_t family, int32_t type, int32_t protocol)
{
    if (g_state == nullptr)
        return nullptr;
    // Always IPv4, whatever family is asked for.
    int descriptor = ::socket(AF_INET, OsType(type) | SOCK_CLOEXEC, protocol);
    // The descriptor becomes non-blocking, so connect, send and receive return at once. Raw
    // sockets supply their own IP header, and datagram sockets may send to broadcast addresses.
    if (descriptor >= 0) {
        const int on = 1;
        if (type == SOCK_TYPE_RAW)
            ::setsockopt(descriptor, IPPROTO_IP, IP_HDRINCL, &on, sizeof(on));
        else if (type == SOCK_TYPE_DGRAM)
            ::setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    }
    // A record is made even when the system gave no socket. Its descriptor is then negative, and
    // later calls such as bind and connect answer SOCKERR_INVALID.
    SocketT* socket = NewRecord(family, type, protocol, descriptor);
    if (socket == nullptr && descriptor >= 0)
        ::close(descriptor);
    return socket;
}

SocketT* SocketImport(intptr_t descriptor)
{
    SocketStateT* state = g_state;
    if (state == nullptr)
        return nullptr;
    // A value that is one of our records is answered with it.
    NetCritEnter(nullptr);
    for (SocketT* s = state->sockets; s != nullptr; s = s->next) {
        if (reinterpret_cast<intptr_t>(s) == descriptor) {
            NetCritLeave(nullptr);
            return s;
        }
    }
    NetCritLeave(nullptr);
    const int fd = static_cast<int>(descriptor);
    int osType = 0;
    socklen_t length = sizeof(osType);
    // Asking for the type also proves that the number is an open socket; a plain file or a closed
    // descriptor fails here.
    if (descriptor < 0 || ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &osType, &length) != 0)
        return nullptr;
    const int32_t type =
        osType == SOCK_STREAM ? SOCK_TYPE_STREAM : (osType == SOCK_DGRAM ? SOCK_TYPE_DGRAM : SOCK_TYPE_RAW);
    SocketT* socket = NewRecord(AF_INET, type, 0, fd);
    // On failure the descriptor stays open and still belongs to the caller.
    if (socket == nullptr)
        return nullptr;
    // SocketInfo clears the buffer first, so an unbound or unconnected socket gets zeroed
    // addresses.
    SocketInfo(socket, SOCKET_INFO_BIND, 0, &socket->local, sizeof(socket->local));
    SocketInfo(socket, SOCKET_INFO_PEER, 0, &socket->remote, sizeof(socket->remote));
    socket->imported = true;
    return socket;
}

int32_t SocketRelease(SocketT* socket)
{
    if (g_state == nullptr)
        return -1;
    // Only imported sockets can be given back. The record goes but the descriptor stays open for
    // its owner; for other sockets this does nothing and returns 0.
    if (!socket->imported)
        return 0;
    return Unlink(socket);
}

int32_t SocketClose(SocketT* socket)
{
    if (g_state == nullptr)
        return -1;
    // Saved now, because Unlink sets the field to -1.
    const int descriptor = socket->descriptor;
    if (socket->type == SOCK_TYPE_STREAM && descriptor >= 0)
        StoreResult(socket, ::shutdown(descriptor, SHUT_WR));
    else
        socket->lastError = 0;
    if (Unlink(socket) < 0)
        return -1;
    // Closed only after the record has left the list, so a reused descriptor number never matches
    // a record that is still listed.
    if (descriptor >= 0)
        ::close(descriptor);
    return 0;
}

int32_t SocketShutdown(SocketT* socket, int32_t how)
{
    if (socket->type != SOCK_TYPE_STREAM || socket->descriptor < 0)
        return 0;
    // 1, 2 and 3 mean read, write and both; other values go to the system unchanged.
    const int osHow = how == 1 ? SHUT_RD : (how == 2 ? SHUT_WR : (how == 3 ? SHUT_RDWR : how));
    return StoreResult(socket, ::shutdown(socket->descriptor, osHow));
}

int32_t SocketBind(SocketT* socket, const sockaddr* address, int32_t length)
{
    if (g_state == nullptr)
        return SOCKERR_CLOSED;
    if (socket->descriptor < 0)
        return SOCKERR_INVALID;
    std::memcpy(&socket->local, address, sizeof(sockaddr));
    const uint16_t port = ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
    // Port 0 is never virtual, since 0 marks a free entry in the port table.
    if (socket->type == SOCK_TYPE_DGRAM && port != 0) {
        // Under the global section: the receive thread reads the descriptor and the virtual flag.
        NetCritEnter(nullptr);
        bool isVirtual = false;
        for (uint16_t entry : g_state->virtualPorts)
            isVirtual = isVirtual || entry == port;
        if (isVirtual) {
            ::shutdown(socket->descriptor, SHUT_RDWR);
            ::close(socket->descriptor);
            // From here the socket has no system socket: packets arrive through
            // SOCKET_CONTROL_PUSH and leave through the send hook.
            socket->descriptor = -1;
            socket->virtualPort = port;
            socket->isVirtual = true;
        }
        NetCritLeave(nullptr);
        if (isVirtual)
            return 0;
    }
    return StoreResult(socket, ::bind(socket->descriptor, address, static_cast<socklen_t>(length)));
}

int32_t SocketConnect(SocketT* socket, const sockaddr* address, int32_t length)
{
    // 0 means undecided and makes SOCKET_INFO_STATE poll again, also after an earlier failure.
    socket->connectState = 0;
    if (socket->descriptor < 0)
        return socket->lastError = SOCKERR_INVALID;
    std::memcpy(&socket->remote, address, sizeof(sockaddr));
    // A connect still under way yields SOCKERR_NONE, so the result does not say that the
    // connection stands; SOCKET_INFO_STATE does.
    return StoreResult(socket, ::connect(socket->descriptor, address, static_cast<socklen_t>(length)));
}

SocketT* SocketAccept(SocketT* socket, sockaddr* address, int32_t* length)
{
    // The length is required even when no address is wanted.
    if (socket->descriptor < 0 || socket->family != AF_INET || length == nullptr)
        return nullptr;
    if (address != nullptr && *length < static_cast<int32_t>(sizeof(sockaddr)))
        return nullptr;
    socklen_t osLength = sizeof(sockaddr);
    *length = static_cast<int32_t>(sizeof(sockaddr));
    const int descriptor = ::accept4(socket->descriptor, address, address != nullptr ? &osLength : nullptr,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor <= 0)
        return nullptr;
    // The new socket takes over family, type and protocol from the listener.
    SocketT* accepted = NewRecord(socket->family, socket->type, socket->protocol, descriptor);
    if (accepted == nullptr) {
        ::close(descriptor);
        return nullptr;
    }
    // Already connected, so SOCKET_INFO_STATE can skip its poll for writability.
    accepted->connectState = 1;
    return accepted;
}

int32_t SocketSendto(SocketT* socket, const char* data, int32_t length, int32_t, const sockaddr* to,
                     int32_t toLength)
{
    SocketStateT* state = g_state;
    if (state == nullptr)
        return SOCKERR_CLOSED;
    // The hook comes before the descriptor check, so virtual sockets can send too. A positive
    // answer is the number of bytes taken and ends the call; 0 or less lets the normal send go on.
    if (state->sendHook != nullptr) {
        const int32_t taken = state->sendHook(socket, socket->type, reinterpret_cast<const uint8_t*>(data),
                                              length, to, state->sendHookUser);
        if (taken > 0)
            return taken;
    }
    if (socket->descriptor < 0)
        return SOCKERR_INVALID;
    const size_t size = static_cast<size_t>(length > 0 ? length : 0);
    const ssize_t n = to == nullptr ? ::send(socket->descriptor, data, size, MSG_NOSIGNAL)
                                    : ::sendto(socket->descriptor, data, size, MSG_NOSIGNAL, to,
                                               static_cast<socklen_t>(toLength));
    return StoreResult(socket, static_cast<int>(n));
}

int32_t SocketRecvfrom(SocketT* socket, char* buffer, int32_t size, int32_t, sockaddr* from,
                       int32_t* fromLength)
{
    if (g_state == nullptr)
        return SOCKERR_CLOSED;
    // Cleared before reading, so a packet that arrives during the read marks the socket again.
    socket->readable.store(0);
    int32_t result = 0;
    if (socket->type == SOCK_TYPE_DGRAM || socket->type == SOCK_TYPE_RAW) {
        NetCritEnter(&socket->recvCrit);
        // Above 0 a datagram waits, below 0 an error code waits, and 0 means empty.
        const int32_t pending = socket->recvLength;
        if (pending > 0 && size >= 1) {
            if (from != nullptr) {
                std::memcpy(from, &socket->recvFrom, sizeof(sockaddr));
                if (fromLength != nullptr)
                    *fromLength = static_cast<int32_t>(sizeof(sockaddr));
            }
            // With 1200 bytes waiting and room for 512, the caller gets 512.
            result = pending < size ? pending : size;
            std::memcpy(buffer, socket->recvData, static_cast<size_t>(result));
            socket->recvLength = 0; // the rest of a longer datagram is dropped
            NetCritLeave(&socket->recvCrit);
        } else if (pending < 0) {
            // A stored error is handed out once and then cleared.
            socket->recvLength = 0;
            NetCritLeave(&socket->recvCrit);
            result = pending;
        } else {
            NetCritLeave(&socket->recvCrit);
            // With a receive thread, an empty buffer simply means nothing has arrived.
            if (!g_state->singleThreaded)
                result = -1;
            else if (socket->descriptor < 0)
                result = SOCKERR_INVALID;
            else
                result = ReceiveDirect(socket, buffer, size, from, fromLength);
        }
    } else {
        if (socket->descriptor < 0)
            return socket->lastError = SOCKERR_INVALID;
        result = ReceiveDirect(socket, buffer, size, from, fromLength);
    }
    socket->lastError = result;
    return result;
}

int32_t SocketCallback(SocketT* socket, int32_t mask, int32_t idlePeriodMs, void* user,
                       SocketCallbackT procedure)
{
    // Under the global section: the receive thread and the idle pass read the callback.
    NetCritEnter(nullptr);
    socket->callMask = mask;
    socket->callIdle = idlePeriodMs;
    socket->callUser = user;
    // Dated back by one period, so the first idle call is due at once: at tick 5000 with a period
    // of 200, 4800 is stored. Unsigned wrap-around keeps the difference right near tick 0.
    socket->callLast.store(NetTick() - static_cast<uint32_t>(idlePeriodMs));
    socket->callProc = procedure;
    NetCritLeave(nullptr);
    return 0;
}
