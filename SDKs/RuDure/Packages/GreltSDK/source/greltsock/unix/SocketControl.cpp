// The socket module's controls and queries, the local address and the connectivity settings.
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <netpacket/packet.h>
#include <poll.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "greltsock/NetLib.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "Platform/HttpProbe.h"
#include "SocketState.h"

// Changes and reports the state of the socket module and its sockets, with a selector choosing the
// action. SocketControl makes changes; SocketInfo answers about the whole module when its socket
// is null and about that socket otherwise. The connectivity settings have their own lock and work
// without a module, while controls and queries fail until SocketCreate has run. The local address
// and the hardware address are looked up on first demand and then kept in the module's state.
const SocketSettingsT K_SOCKET_SETTINGS_DEFAULT = {"127.0.0.1", 80, "/util/test.jsp", 10000, ""};

namespace {

// Separate from the global section, because settings can be read and written while no module
// exists.
std::mutex g_socketSettingsLock;
SocketSettingsT g_socketSettings = K_SOCKET_SETTINGS_DEFAULT;

// The first interface that is up, not loopback and has an IPv4 address; 0 when none.
uint32_t FirstInterfaceAddress()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return 0;
    uint32_t address = 0;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // Interfaces without an address are listed with a null pointer, so that test has to come
        // first.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        // Kept in host order, like the other address numbers of the SDK.
        address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        if (address != 0)
            break;
    }
    ::freeifaddrs(list);
    return address;
}

// The hardware address of the named interface; false when there is none of length 6.
bool InterfaceMac(const char* name, uint8_t mac[6])
{
    // Without a configured name there is nothing to look up, and the list is not fetched.
    if (name[0] == 0)
        return false;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        // On Linux the hardware address comes in a packet-family entry, apart from the interface's
        // IPv4 entry.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
            std::strcmp(entry->ifa_name, name) != 0)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen == 6) {
            std::memcpy(mac, link->sll_addr, 6);
            found = true;
        }
    }
    ::freeifaddrs(list);
    return found;
}

// Finds the socket (datagram sockets only when datagramOnly) whose local port is port.
SocketT* FindByPort(SocketStateT* state, int32_t port, bool datagramOnly)
{
    SocketT* found = nullptr;
    NetCritEnter(nullptr);
    // New sockets are put at the head of the list, so when several share a port the newest is
    // found.
    for (SocketT* socket = state->sockets; socket != nullptr && found == nullptr; socket = socket->next) {
        if (datagramOnly && socket->type != SOCK_TYPE_DGRAM)
            continue;
        sockaddr local;
        // Asks for the actual address instead of reading the stored one, so a port the system
        // chose after a bind to port 0 is found as well. Virtual sockets match by their virtual
        // port.
        SocketLocalAddress(socket, &local);
        if (ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port) == static_cast<uint16_t>(port))
            found = socket;
    }
    NetCritLeave(nullptr);
    return found;
}

// The 'poll' control: poll every socket with a descriptor, then call the receive callbacks of
// the readable ones.
int32_t PollSockets(SocketStateT* state, int32_t timeoutMs)
{
    constexpr int K_MAX = 1024;
    // Static per thread, which keeps about 16 KB off the stack. Sockets beyond the first 1024 with
    // a descriptor are not polled.
    static thread_local pollfd entries[K_MAX];
    static thread_local SocketT* sockets[K_MAX];
    int count = 0;
    NetCritEnter(nullptr);
    for (SocketT* socket = state->sockets; socket != nullptr && count < K_MAX; socket = socket->next) {
        if (socket->descriptor < 0)
            continue;
        socket->pollSlot = static_cast<uint16_t>(count);
        sockets[count] = socket;
        entries[count] = {socket->descriptor, POLLIN, 0};
        ++count;
    }
    // The section is released during the wait, so other threads can use the sockets for the whole
    // time-out.
    NetCritLeave(nullptr);
    const int ready = ::poll(entries, static_cast<nfds_t>(count), timeoutMs);
    // 0 is a time-out and a negative value a failed poll; no callback runs in either case.
    if (ready <= 0)
        return ready;
    NetCritEnter(nullptr);
    for (int i = 0; i < count; ++i) {
        // Only sockets still in the list are touched: a callback may have closed another one.
        SocketT* socket = state->sockets;
        // The remembered pointer is only compared, not followed, until it is found in the list
        // again.
        while (socket != nullptr && socket != sockets[i])
            socket = socket->next;
        if (socket == nullptr)
            continue;
        socket->readable.fetch_add((entries[i].revents & POLLIN) != 0 ? 1 : 0);
        // A count left from an earlier pass also triggers the callback, until SocketRecvfrom
        // clears it. inCallback stops a callback that polls again from being entered twice for the
        // same socket.
        if (socket->descriptor >= 0 && socket->readable.load() != 0 && !socket->inCallback.load() &&
            socket->callProc != nullptr && (socket->callMask & 2) != 0) {
            socket->inCallback.store(true);
            socket->callProc(socket, 0, socket->callUser);
            socket->inCallback.store(false);
            // Stamped after the callback returns, so the idle period counts from its end.
            socket->callLast.store(NetTick());
        }
    }
    NetCritLeave(nullptr);
    return ready;
}

} // namespace

void SocketSetSettings(const SocketSettingsT& settings)
{
    std::lock_guard<std::mutex> hold(g_socketSettingsLock);
    g_socketSettings = settings;
    // The three texts are later used as C strings, so each gets a terminator even if the caller
    // filled the whole array.
    g_socketSettings.connHost[sizeof(g_socketSettings.connHost) - 1] = 0;
    g_socketSettings.connPath[sizeof(g_socketSettings.connPath) - 1] = 0;
    g_socketSettings.macInterface[sizeof(g_socketSettings.macInterface) - 1] = 0;
}

SocketSettingsT SocketGetSettings()
{
    std::lock_guard<std::mutex> hold(g_socketSettingsLock);
    // Returns a copy, so the caller's set stays consistent when another thread changes the
    // settings.
    return g_socketSettings;
}

void SocketLocalAddress(SocketT* socket, sockaddr* out)
{
    std::memset(out, 0, sizeof(*out));
    if (socket->isVirtual) {
        auto* in = reinterpret_cast<sockaddr_in*>(out);
        in->sin_family = AF_INET;
        in->sin_port = htons(socket->virtualPort);
        return;
    }
    socklen_t length = sizeof(*out);
    // Without a descriptor the result stays all zero.
    if (socket->descriptor >= 0)
        ::getsockname(socket->descriptor, out, &length);
}

int32_t SocketControl(SocketT* socket, int32_t selector, int32_t value, void* pointer1, void* pointer2)
{
    SocketStateT* state = SocketModule();
    if (state == nullptr)
        return -1;
    if (selector == SOCKET_CONTROL_CONNECT) {
        // The check is bounded by its time limit and its outcome does not matter: the status
        // becomes on-line either way.
        const SocketSettingsT settings = SocketGetSettings();
        // Works on a copy of the settings, so their lock is not held while the request runs. The
        // calling thread waits for the outcome.
        Platform::HttpProbe::Get(settings.connHost, settings.connPort, settings.connPath,
                                 settings.connTimeoutMs);
        state->connStatus = SOCKET_CONN_ONLINE;
        return 0;
    }
    if (selector == SOCKET_CONTROL_DISCONNECT) {
        state->connStatus = SOCKET_CONN_OFFLINE;
        return 0;
    }
    if (selector == SOCKET_CONTROL_IDLE) {
        // With a receive thread the pass is registered through NetIdleAdd, so the request is
        // accepted but does nothing.
        if (state->singleThreaded)
            SocketIdle(state);
        return 0;
    }
    if (selector == SOCKET_CONTROL_MAXPACKET) {
        state->maxPacket = value;
        return 0;
    }
    if (selector == SOCKET_CONTROL_NODELAY) {
        if (socket == nullptr || socket->type != SOCK_TYPE_STREAM)
            return -1;
        const int on = value;
        const int result = ::setsockopt(socket->descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        // Any success is stored as 0, and a failure is kept in lastError for SOCKET_INFO_ERROR.
        const int32_t stored = result < 0 ? SocketTranslateError(errno) : 0;
        socket->lastError = stored;
        return stored;
    }
    // The value is the time-out in milliseconds. With a receive thread the call is refused.
    if (selector == SOCKET_CONTROL_POLL)
        return state->singleThreaded ? PollSockets(state, value) : -1;
    if (selector == SOCKET_CONTROL_PUSH) {
        if (socket == nullptr)
            return -1;
        // The caller keeps to the buffer's size; a longer packet is cut to it.
        const int32_t length = value < 0 ? 0 : (value > K_SOCKET_PACKET ? K_SOCKET_PACKET : value);
        // Length, data and source change together under the receive section, so SocketRecvfrom
        // never sees half a packet. A packet that was not yet read is replaced. Both pointers must
        // be valid, and pointer2 must give a full sockaddr.
        NetCritEnter(&socket->recvCrit);
        socket->recvLength = length;
        socket->readable.store(1);
        std::memcpy(socket->recvData, pointer1, static_cast<size_t>(length));
        std::memcpy(&socket->recvFrom, pointer2, sizeof(sockaddr));
        SocketStampTick(&socket->recvFrom, NetTick());
        NetCritLeave(&socket->recvCrit);
        // Called after the section is left, so that the callback can fetch the packet with
        // SocketRecvfrom, which enters the same section.
        if (socket->callProc != nullptr && (socket->callMask & 2) != 0)
            socket->callProc(socket, 0, socket->callUser);
        return 0;
    }
    if (selector == SOCKET_CONTROL_REUSEADDRESS) {
        if (socket == nullptr || socket->descriptor < 0)
            return -1;
        const int on = value;
        return ::setsockopt(socket->descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0 ? 0 : -1;
    }
    if (selector == SOCKET_CONTROL_SENDHOOK) {
        NetCritEnter(nullptr);
        // A null pointer1 removes the hook, and SocketSendto then goes straight to the system.
        state->sendHook = reinterpret_cast<SocketSendCallbackT>(pointer1);
        state->sendHookUser = pointer2;
        NetCritLeave(nullptr);
        return 0;
    }
    if (selector == SOCKET_CONTROL_VIRTUALADD || selector == SOCKET_CONTROL_VIRTUALDELETE) {
        const bool add = selector == SOCKET_CONTROL_VIRTUALADD;
        const uint16_t port = static_cast<uint16_t>(value);
        int32_t result = -1;
        NetCritEnter(nullptr);
        for (uint16_t& entry : state->virtualPorts) {
            // Adding looks for a free entry (0), deleting for the port itself. Adding 3074 twice
            // fills two entries and needs two deletes. A full table or an unknown port gives -1.
            // Sockets already bound are not affected.
            if (entry == (add ? 0 : port)) {
                entry = add ? port : 0;
                result = 0;
                break;
            }
        }
        NetCritLeave(nullptr);
        return result;
    }
    return -1;
}

int32_t SocketInfo(SocketT* socket, int32_t selector, int32_t value, void* buffer, int32_t size)
{
    SocketStateT* state = SocketModule();
    // Cleared before any check, so the caller finds zeros instead of old data even when the query
    // fails.
    if (buffer != nullptr && size > 0)
        std::memset(buffer, 0, static_cast<size_t>(size));
    if (state == nullptr)
        return -1;
    if (socket == nullptr) {
        if (selector == SOCKET_INFO_ADDRESS) {
            // 0 means not found yet, so each query tries again until an interface is up.
            if (state->localAddress == 0)
                state->localAddress = FirstInterfaceAddress();
            return static_cast<int32_t>(state->localAddress);
        }
        if (selector == SOCKET_INFO_BIND || selector == SOCKET_INFO_BINDDATAGRAM) {
            SocketT* found = FindByPort(state, value, selector == SOCKET_INFO_BINDDATAGRAM);
            if (found == nullptr)
                return -1;
            // The buffer receives the record's pointer, not an address. Without room for it the
            // result still tells that a match exists.
            if (buffer != nullptr && size >= static_cast<int32_t>(sizeof(found)))
                std::memcpy(buffer, &found, sizeof(found));
            return 0;
        }
        if (selector == SOCKET_INFO_CONNECTION)
            return state->connStatus;
        if (selector == SOCKET_INFO_ETHERNET || selector == SOCKET_INFO_MAC) {
            if (buffer == nullptr || size < 6)
                return -1;
            static const uint8_t K_ZERO[6] = {};
            // An all-zero address means it has not been looked up. InterfaceMac writes only on
            // success, so a failed query can be repeated after the settings change.
            if (std::memcmp(state->mac, K_ZERO, 6) == 0 &&
                !InterfaceMac(SocketGetSettings().macInterface, state->mac))
                return -1;
            std::memcpy(buffer, state->mac, 6);
            return 0;
        }
        if (selector == SOCKET_INFO_MAXPACKET)
            return state->maxPacket;
        if (selector == SOCKET_INFO_SENDHOOK || selector == SOCKET_INFO_SENDHOOKUSER) {
            // Pointers here are 8 bytes: the buffer must hold exactly one.
            if (buffer == nullptr || size != static_cast<int32_t>(sizeof(void*)))
                return -1;
            if (selector == SOCKET_INFO_SENDHOOK)
                std::memcpy(buffer, &state->sendHook, sizeof(void*));
            else
                std::memcpy(buffer, &state->sendHookUser, sizeof(void*));
            return 0;
        }
        return -1;
    }
    // This and the bind query come before the descriptor check, because virtual sockets have no
    // descriptor and must still be answered.
    if (selector == SOCKET_INFO_VIRTUAL)
        return socket->isVirtual ? 1 : 0;
    if (selector == SOCKET_INFO_BIND && buffer != nullptr && size >= static_cast<int32_t>(sizeof(sockaddr))) {
        SocketLocalAddress(socket, static_cast<sockaddr*>(buffer));
        return 0;
    }
    // -2 tells a socket without a descriptor from an unknown selector, which gives -1.
    if (socket->descriptor < 0)
        return -2;
    if (selector == SOCKET_INFO_CONNECTION || selector == SOCKET_INFO_PEER) {
        if (buffer != nullptr && size >= static_cast<int32_t>(sizeof(sockaddr))) {
            // For an unconnected socket the buffer stays zeroed and the result is still 0.
            socklen_t length = sizeof(sockaddr);
            ::getpeername(socket->descriptor, static_cast<sockaddr*>(buffer), &length);
        }
        return 0;
    }
    if (selector == SOCKET_INFO_READABLE)
        return socket->readable.load();
    if (selector == SOCKET_INFO_ERROR)
        return socket->lastError;
    if (selector == SOCKET_INFO_STATE) {
        // 0 is undecided, 1 connected and -1 failed. Only the undecided state polls, and with no
        // wait, so a caller can repeat this query until the connect settles.
        if (socket->connectState == 0) {
            pollfd entry{socket->descriptor, POLLOUT, 0};
            if (::poll(&entry, 1, 0) > 0) {
                // Tested before POLLOUT, because a failed connect can report the socket as
                // writable too.
                if ((entry.revents & (POLLERR | POLLHUP)) != 0) {
                    // The connect's own failure (refused, unreachable) is the socket's error.
                    int error = 0;
                    socklen_t length = sizeof(error);
                    // Reading SO_ERROR also clears it in the system, so the translated code is
                    // kept in lastError.
                    if (::getsockopt(socket->descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                        error != 0)
                        socket->lastError = SocketTranslateError(error);
                    socket->connectState = -1;
                } else if ((entry.revents & POLLOUT) != 0)
                    socket->connectState = 1;
            }
        }
        // Still under way returns 0. A failure keeps returning -1 until the next SocketConnect
        // resets the state.
        if (socket->connectState != 1)
            return socket->connectState;
        sockaddr peer;
        socklen_t length = sizeof(peer);
        // Confirms at each query that a peer is still there, so a connection lost since the last
        // query turns to -1.
        if (::getpeername(socket->descriptor, &peer, &length) != 0) {
            socket->connectState = -1;
            return -1;
        }
        return 1;
    }
    return -1;
}

uint32_t SocketGetLocalAddr()
{
    SocketStateT* state = SocketModule();
    if (state == nullptr)
        return 0;
    // The query is made for its side effect of filling the stored address; its own result is not
    // needed.
    if (state->localAddress == 0)
        SocketInfo(nullptr, SOCKET_INFO_ADDRESS, 0, nullptr, 0);
    return state->localAddress;
}

int32_t SocketHost(sockaddr* host, int32_t hostLength, const sockaddr* destination, int32_t destinationLength)
{
    // Both lengths must agree, because the same length is used to clear or copy the whole address.
    if (hostLength != destinationLength)
        return -1;
    if (destination->sa_family != AF_INET) {
        std::memset(host, 0, static_cast<size_t>(hostLength));
        return -3;
    }
    const uint32_t to = ntohl(reinterpret_cast<const sockaddr_in*>(destination)->sin_addr.s_addr);
    if (to == 0 || to == 0x7F000000u) {
        std::memcpy(host, destination, static_cast<size_t>(hostLength));
        return 0;
    }
    std::memset(host, 0, static_cast<size_t>(hostLength));
    auto* in = reinterpret_cast<sockaddr_in*>(host);
    in->sin_family = AF_INET;
    SocketStateT* state = SocketModule();
    in->sin_addr.s_addr = htonl(state != nullptr ? state->localAddress : 0);
    return 0;
}
