// The receive thread (threaded mode): one for all datagram sockets. Each socket holds at most one
// received datagram; the next waits in the system until the owner has taken it. Callbacks run
// with the global section held, so no two socket callbacks ever run at once.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "greltsock/NetLib.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "SocketState.h"

namespace {

constexpr int K_POLL_MS = 50;
constexpr uint32_t K_IN_CALLBACK = 0xFFFFFFFFu;

struct PollList {
    SocketT* sockets[K_RECV_LIST];
    pollfd entries[K_RECV_LIST];
    int count = 0;
};

// Whether the socket was polled in the previous pass with the same descriptor and came back
// readable (a record freed and reused at the same address has another descriptor or none).
bool WasReadable(const PollList& previous, const SocketT* socket)
{
    for (int i = 0; i < previous.count; ++i)
        if (previous.sockets[i] == socket && previous.entries[i].fd == socket->descriptor)
            return (previous.entries[i].revents & POLLIN) != 0;
    return false;
}

void ReceiveOne(SocketT* socket)
{
    socklen_t length = sizeof(sockaddr);
    const ssize_t n = ::recvfrom(socket->descriptor, socket->recvData, sizeof(socket->recvData), 0,
                                 &socket->recvFrom, &length);
    if (n < 0) {
        // Nothing after all (another reader took it): nothing to report.
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            socket->recvLength = SocketTranslateError(errno);
        return;
    }
    socket->recvLength = static_cast<int32_t>(n);
    if (n == 0)
        return;
    SocketStampTick(&socket->recvFrom, NetTick());
    if (socket->callLast.load() == K_IN_CALLBACK || socket->callProc == nullptr ||
        (socket->callMask & 2) == 0)
        return;
    socket->callLast.store(K_IN_CALLBACK);
    socket->callProc(socket, 0, socket->callUser);
    socket->callLast.store(NetTick());
}

} // namespace

void* SocketRecvThread(void* stateData)
{
    auto* state = static_cast<SocketStateT*>(stateData);
    PollList lists[2];
    int current = 0;
    state->recvLife.store(1);
    while (state->recvLife.load() == 1) {
        const PollList& previous = lists[current];
        PollList& next = lists[1 - current];
        next.count = 0;
        NetCritEnter(nullptr);
        for (SocketT* socket = state->sockets; socket != nullptr && next.count < K_RECV_LIST;
             socket = socket->next) {
            if (socket->isVirtual || socket->descriptor < 0 ||
                (socket->type != SOCK_TYPE_DGRAM && socket->type != SOCK_TYPE_RAW))
                continue;
            NetCritEnter(&socket->recvCrit);
            if (socket->recvLength == 0 && WasReadable(previous, socket))
                ReceiveOne(socket);
            if (socket->recvLength <= 0) {
                next.sockets[next.count] = socket;
                next.entries[next.count] = {socket->descriptor, POLLIN, 0};
                ++next.count;
            }
            NetCritLeave(&socket->recvCrit);
        }
        NetCritLeave(nullptr);
        current = 1 - current;
        if (next.count == 0 || ::poll(next.entries, static_cast<nfds_t>(next.count), K_POLL_MS) < 0) {
            for (int i = 0; i < next.count; ++i)
                next.entries[i].revents = 0;
            usleep(K_POLL_MS * 1000);
        }
    }
    state->recvLife.store(0);
    return nullptr;
}

void SocketIdle(void* stateData)
{
    auto* state = static_cast<SocketStateT*>(stateData);
    NetCritEnter(nullptr);
    for (SocketT* socket = state->sockets; socket != nullptr; socket = socket->next) {
        if (socket->callIdle <= 0 || socket->callProc == nullptr || socket->inCallback.load())
            continue;
        if (NetTickDiff(NetTick(), socket->callLast.load()) <= socket->callIdle)
            continue;
        socket->inCallback.store(true);
        socket->callProc(socket, 0, socket->callUser);
        socket->inCallback.store(false);
        socket->callLast.store(NetTick());
    }
    while (state->killList != nullptr) {
        SocketT* dead = state->killList;
        state->killList = dead->kill;
        dead->~SocketT();
        GreltMemFree(dead, K_SOCKET_MEMID, state->memGroup, state->memGroupUser);
    }
    NetCritLeave(nullptr);
}
