// The tunnel module's life, its tunnels and keys, its controls and queries.
#include "GreltSDK/ProtoTunnel.h"

#include <netinet/in.h>

#include <cstring>
#include <new>

#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/SocketAddr.h"
#include "ProtoTunnelState.h"

namespace {

namespace TunnelWire = ProtoTunnelWire;

constexpr int32_t K_PROTOTUNNEL_MEMID = GRELT_CODE('p', 't', 'u', 'n');
constexpr int32_t K_PROTOTUNNEL_IDLE_MS = 100;
// Ids double as IPv4 addresses: a program sends to address id and a mapped port, and the send hook
// finds the tunnel by that address. The first id, 0x1000000, reads as 1.0.0.0.
constexpr int32_t K_FIRST_ID = 0x1000000;

// Opens the tunnel socket on port, or any free port when that fails. Null when none opens.
SocketT* OpenSocket(ProtoTunnelRefT* ref, int32_t port)
{
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    if (socket == nullptr)
        return nullptr;
    sockaddr address = SockaddrInMake(0, static_cast<uint16_t>(port));
    if (SocketBind(socket, &address, sizeof(address)) != 0) {
        // The wanted port may be taken. Port 0 lets the system choose one, so a caller who needs
        // the real number must query it afterwards.
        address = SockaddrInMake(0, 0);
        if (SocketBind(socket, &address, sizeof(address)) != 0) {
            SocketClose(socket);
            return nullptr;
        }
    }
    // The port is read back from the socket because after the fallback it differs from the one
    // asked for. ProtoTunnelAlloc also uses it as the default remote port.
    sockaddr bound{};
    SocketInfo(socket, SOCKET_INFO_BIND, 0, &bound, sizeof(bound));
    ref->localPort = ntohs(reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
    SocketCallback(socket, 2, K_PROTOTUNNEL_IDLE_MS, ref, ProtoTunnelRecvCallback);
    return socket;
}

// Lock order is send, then receive, then a tunnel's own section. The send hook holds only the send
// section and the receive callback only the receive section, so a change to the tunnel array needs
// both to keep the two sides out.
void EnterBoth(ProtoTunnelRefT* ref)
{
    NetCritEnter(&ref->sendCrit);
    NetCritEnter(&ref->recvCrit);
}

void LeaveBoth(ProtoTunnelRefT* ref)
{
    NetCritLeave(&ref->recvCrit);
    NetCritLeave(&ref->sendCrit);
}

// Linear search by id, null when there is none. The result points into the array, and Remove
// shifts later records down, so keep the id rather than the pointer across a removal.
ProtoTunnelT* Find(ProtoTunnelRefT* ref, int32_t id)
{
    for (int32_t i = 0; i < ref->count; ++i)
        if (ref->tunnels[i].id == id)
            return &ref->tunnels[i];
    return nullptr;
}

// Starts the keystream from its beginning and leaves sendCounter alone. A tunnel that has already
// sent must also be advanced to its counter, as ProtoTunnelFree2 does.
void KeySendCipher(ProtoTunnelT& tunnel, const char* key)
{
    CryptArc4Init(&tunnel.sendCipher, key, static_cast<int32_t>(std::strlen(key)), TunnelWire::K_KEY_PASSES);
}

// Removes a tunnel; later records move down (their sections made afresh, as a section is never moved).
void Remove(ProtoTunnelRefT* ref, ProtoTunnelT* tunnel)
{
    const int32_t index = static_cast<int32_t>(tunnel - ref->tunnels);
    for (int32_t i = index; i < ref->count; ++i)
        NetCritKill(&ref->tunnels[i].crit);
    // With 5 tunnels and index 1, records 2 to 4 (5 - 1 - 1 = 3 of them) move to 1 to 3. For the
    // last record the size is 0 and nothing moves.
    std::memmove(tunnel, tunnel + 1, sizeof(ProtoTunnelT) * static_cast<size_t>(ref->count - index - 1));
    ref->count -= 1;
    for (int32_t i = index; i < ref->count; ++i)
        NetCritInit(&ref->tunnels[i].crit, "prototunnel-tunnel");
}

} // namespace

ProtoTunnelRefT* ProtoTunnelCreate(int32_t maxTunnels, int32_t port)
{
    if (maxTunnels < 1 || maxTunnels > 1024)
        return nullptr;
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    // One block holds the module record followed by its maxTunnels tunnel records, so a single
    // free releases both and the array never grows.
    const int32_t total = static_cast<int32_t>(sizeof(ProtoTunnelRefT)) +
                          maxTunnels * static_cast<int32_t>(sizeof(ProtoTunnelT));
    void* memory = GreltMemAlloc(total, K_PROTOTUNNEL_MEMID, group, user);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, static_cast<size_t>(total));
    auto* ref = new (memory) ProtoTunnelRefT();
    // Kept because the block must be freed with the same group and user it was allocated with.
    ref->memGroup = group;
    ref->memGroupUser = user;
    ref->maximum = maxTunnels;
    ref->nextId = K_FIRST_ID;
    ref->tunnels = reinterpret_cast<ProtoTunnelT*>(static_cast<uint8_t*>(memory) + sizeof(ProtoTunnelRefT));
    // Comes after ref is set up, since OpenSocket writes localPort into it and hands it to the
    // receive callback.
    ref->socket = OpenSocket(ref, port);
    if (ref->socket == nullptr) {
        ref->~ProtoTunnelRefT();
        GreltMemFree(memory, K_PROTOTUNNEL_MEMID, group, user);
        return nullptr;
    }
    NetCritInit(&ref->sendCrit, "prototunnel-global-send");
    NetCritInit(&ref->recvCrit, "prototunnel-global-recv");
    // Any datagram then fits into a tunnel packet.
    SocketControl(nullptr, SOCKET_CONTROL_MAXPACKET, TunnelWire::K_DATAGRAM_MOST, nullptr, nullptr);
    // Installed after the sections are made, as the hook enters sendCrit for datagrams sent on
    // other sockets.
    SocketControl(nullptr, SOCKET_CONTROL_SENDHOOK, 0, reinterpret_cast<void*>(&ProtoTunnelSendHook), ref);
    ref->lastFlush = NetTick();
    return ref;
}

void ProtoTunnelDestroy(ProtoTunnelRefT* ref)
{
    if (ref == nullptr)
        return;
    // The hook goes first, so that later sends no longer reach a ref that is being torn down.
    SocketControl(nullptr, SOCKET_CONTROL_SENDHOOK, 0, nullptr, nullptr);
    if (ref->socket != nullptr)
        SocketClose(ref->socket);
    for (int32_t i = 0; i < ref->count; ++i)
        NetCritKill(&ref->tunnels[i].crit);
    NetCritKill(&ref->sendCrit);
    NetCritKill(&ref->recvCrit);
    // Copied out before the destructor runs, because the free below still needs them.
    const int32_t group = ref->memGroup;
    void* user = ref->memGroupUser;
    ref->~ProtoTunnelRefT();
    GreltMemFree(ref, K_PROTOTUNNEL_MEMID, group, user);
}

int32_t ProtoTunnelAlloc(ProtoTunnelRefT* ref, const ProtoTunnelInfoT* info, const char* key)
{
    // A slot whose first character is 0 counts as free, so an empty key could not be told from no
    // key.
    if (key == nullptr || key[0] == 0)
        return -1;
    EnterBoth(ref);
    int32_t result = -1;
    ProtoTunnelT* existing = nullptr;
    // A remote client has one tunnel. Allocating again for the same remoteClientId adds a key and
    // a reference and returns the same id; with all 8 key slots taken the result stays -1.
    for (int32_t i = 0; i < ref->count && existing == nullptr; ++i)
        if (ref->tunnels[i].info.remoteClientId == info->remoteClientId)
            existing = &ref->tunnels[i];
    if (existing != nullptr) {
        for (char(&slot)[TunnelWire::K_KEY_SIZE] : existing->keys) {
            if (slot[0] == 0) {
                gs_strnzcpy(slot, key, TunnelWire::K_KEY_SIZE);
                existing->references = static_cast<uint8_t>(existing->references + 1);
                result = existing->id;
                break;
            }
        }
    } else if (ref->count < ref->maximum) {
        ProtoTunnelT& tunnel = ref->tunnels[ref->count++];
        std::memset(&tunnel, 0, sizeof(tunnel));
        tunnel.info = *info;
        // A remote port of 0 means the remote end is assumed to use the same port number as this
        // one.
        if (tunnel.info.remotePort == 0)
            tunnel.info.remotePort = ref->localPort;
        tunnel.info.portFlags[TunnelWire::K_CONTROL_PORT] = 1; // the control port is always encrypted
        NetCritInit(&tunnel.crit, "prototunnel-tunnel");
        gs_strnzcpy(tunnel.keys[0], key, TunnelWire::K_KEY_SIZE);
        // Keyed from the stored copy, which is also the string the receiving side tries when it
        // matches packets.
        KeySendCipher(tunnel, tunnel.keys[0]);
        tunnel.references = 1;
        // Packets carry the control datagram, which names this client, until the receiving side
        // clears the flag.
        tunnel.controlPending = 1;
        tunnel.id = ref->nextId++;
        // The same empty state that ResetBuffer restores: data begins after the room for headers,
        // and the packet size already counts its 2-byte first word.
        tunnel.writeOffset = TunnelWire::K_DATA_START;
        tunnel.packetSize = 2;
        result = tunnel.id;
    }
    LeaveBoth(ref);
    return result;
}

int32_t ProtoTunnelFree2(ProtoTunnelRefT* ref, int32_t tunnelId, const char* key, uint32_t)
{
    EnterBoth(ref);
    ProtoTunnelT* tunnel = Find(ref, tunnelId);
    int32_t result = -1;
    if (tunnel != nullptr && tunnel->references <= 1) {
        // Buffered datagrams go out while the record still has its address and cipher. The flush
        // has left the tunnel's section by the time Remove kills it.
        ProtoTunnelFlush(ref, tunnel);
        Remove(ref, tunnel);
        result = 0;
    } else if (tunnel != nullptr) {
        for (int32_t k = 0; k < TunnelWire::K_KEYS; ++k) {
            // Empty slots never match, so a null or empty key removes no key.
            if (key == nullptr || std::strcmp(tunnel->keys[k], key) != 0 || tunnel->keys[k][0] == 0)
                continue;
            tunnel->keys[k][0] = 0;
            // Only losing the key in use for sending touches the cipher; the other keys serve just
            // to match received packets.
            if (k == tunnel->sendKey) {
                // Re-keyed with the first key left, at the same place in its stream.
                for (int32_t other = 0; other < TunnelWire::K_KEYS; ++other) {
                    if (tunnel->keys[other][0] == 0)
                        continue;
                    KeySendCipher(*tunnel, tunnel->keys[other]);
                    // The counter is in 4-byte blocks: at sendCounter 5 the new keystream skips 20
                    // bytes. The receiver skips by the counter in the packet, so both ends land on
                    // the same byte.
                    CryptArc4Advance(&tunnel->sendCipher, tunnel->sendCounter * 4);
                    tunnel->sendKey = static_cast<uint8_t>(other);
                    break;
                }
            }
            break;
        }
        tunnel->references = static_cast<uint8_t>(tunnel->references - 1);
        // While references remain, the result is how many are left; 0 means the tunnel itself is
        // gone.
        result = tunnel->references;
    }
    LeaveBoth(ref);
    return result;
}

int32_t ProtoTunnelUpdatePortList(ProtoTunnelRefT* ref, int32_t tunnelId, const ProtoTunnelInfoT* info)
{
    EnterBoth(ref);
    ProtoTunnelT* tunnel = Find(ref, tunnelId);
    if (tunnel != nullptr) {
        for (int32_t i = 0; i < TunnelWire::K_PORTS; ++i) {
            // A zero port leaves the slot's port and flags as they were, so a caller can fill in
            // only the slots it wants to change.
            if (info->ports[i] == 0)
                continue;
            tunnel->info.ports[i] = info->ports[i];
            tunnel->info.portFlags[i] = info->portFlags[i];
        }
    }
    LeaveBoth(ref);
    return tunnel != nullptr ? 0 : -1;
}

void ProtoTunnelUpdate(ProtoTunnelRefT* ref)
{
    const uint32_t now = NetTick();
    // With rate 16 and the last flush at tick 1000, a call at 1010 returns at once and one at 1016
    // flushes every tunnel.
    if (NetTickDiff(now, ref->lastFlush) < ref->rate)
        return;
    EnterBoth(ref);
    for (int32_t i = 0; i < ref->count; ++i)
        ProtoTunnelFlush(ref, &ref->tunnels[i]);
    LeaveBoth(ref);
    ref->lastFlush = now;
}

int32_t ProtoTunnelControl(ProtoTunnelRefT* ref, int32_t selector, int32_t value, int32_t value2,
                           void* pointer)
{
    if (selector == PROTOTUNNEL_CONTROL_BIND) {
        EnterBoth(ref);
        // The old socket is closed before the new one opens, so that its own port can be bound
        // again. If none opens, ref->socket is null, which the flush checks for.
        if (ref->socket != nullptr)
            SocketClose(ref->socket);
        ref->socket = OpenSocket(ref, value);
        LeaveBoth(ref);
        return 0;
    }
    if (selector == PROTOTUNNEL_CONTROL_CLIENTID) {
        ref->clientId = static_cast<uint32_t>(value);
        return 0;
    }
    if (selector == PROTOTUNNEL_CONTROL_MODE) {
        // 0 encrypts with RC4 and any other value sends plain. Both ends must agree, since the
        // packet's first word is a cipher counter in one mode and a length in the other.
        ref->mode = value;
        return 0;
    }
    if (selector == PROTOTUNNEL_CONTROL_FLUSHRATE) {
        ref->rate = value;
        return 0;
    }
    if (selector == PROTOTUNNEL_CONTROL_VERBOSE) {
        ref->spam = value;
        return 0;
    }
    if (selector == PROTOTUNNEL_CONTROL_FLUSH || selector == PROTOTUNNEL_CONTROL_REMOTEPORT ||
        selector == PROTOTUNNEL_CONTROL_REMOTEID) {
        EnterBoth(ref);
        // For these three selectors value is a tunnel id, and an unknown id gives -1.
        ProtoTunnelT* tunnel = Find(ref, value);
        if (tunnel != nullptr) {
            if (selector == PROTOTUNNEL_CONTROL_FLUSH)
                ProtoTunnelFlush(ref, tunnel);
            else if (selector == PROTOTUNNEL_CONTROL_REMOTEPORT)
                tunnel->info.remotePort = static_cast<uint16_t>(value2);
            else
                tunnel->remoteIdent = static_cast<uint32_t>(value2);
        }
        LeaveBoth(ref);
        return tunnel != nullptr ? 0 : -1;
    }
    // Selectors not handled here go on to the socket module, without value2.
    return SocketControl(nullptr, selector, value, pointer, nullptr);
}

int32_t ProtoTunnelStatus(ProtoTunnelRefT* ref, int32_t selector, int32_t value, void* buffer, int32_t size)
{
    if (selector == PROTOTUNNEL_QUERY_LOCALPORT)
        return ref->localPort;
    if (selector == PROTOTUNNEL_QUERY_RECVCALLS)
        return ref->recvCalls;
    if (selector == PROTOTUNNEL_QUERY_RECVPACKETS)
        return ref->recvPackets;
    if (selector == PROTOTUNNEL_QUERY_RECVDATAGRAMS)
        return ref->recvDatagrams;
    // Here value is an index from 0 to count - 1, not a tunnel id as in the remote port and
    // address queries. The buffer size must match exactly.
    if ((selector == PROTOTUNNEL_QUERY_RECVSTATS || selector == PROTOTUNNEL_QUERY_SENDSTATS) &&
        buffer != nullptr && size == static_cast<int32_t>(sizeof(ProtoTunnelStatT)) && value >= 0 &&
        value < ref->count) {
        const ProtoTunnelT& tunnel = ref->tunnels[value];
        std::memcpy(buffer, selector == PROTOTUNNEL_QUERY_RECVSTATS ? &tunnel.recvStat : &tunnel.sendStat,
                    sizeof(ProtoTunnelStatT));
        return 0;
    }
    if (selector == PROTOTUNNEL_QUERY_SOCKET && buffer != nullptr &&
        size == static_cast<int32_t>(sizeof(void*))) {
        // Copies the pointer, not the socket. The module still owns it, and a later bind control
        // closes it.
        std::memcpy(buffer, &ref->socket, sizeof(void*));
        return 0;
    }
    if (selector == PROTOTUNNEL_QUERY_REMOTEPORT || selector == PROTOTUNNEL_QUERY_REMOTEADDRESS) {
        const ProtoTunnelT* tunnel = Find(ref, value);
        if (selector == PROTOTUNNEL_QUERY_REMOTEPORT) {
            if (tunnel == nullptr || buffer == nullptr || size != 2)
                return -1;
            std::memcpy(buffer, &tunnel->info.remotePort, 2);
            return 0;
        }
        // An unknown tunnel gives 0 here rather than -1, because the result is itself the address.
        // The buffer is optional and is filled only when its size is exact.
        if (tunnel == nullptr)
            return 0;
        if (buffer != nullptr && size == static_cast<int32_t>(sizeof(sockaddr))) {
            const sockaddr address = SockaddrInMake(tunnel->info.remoteAddress, tunnel->info.remotePort);
            std::memcpy(buffer, &address, sizeof(address));
        }
        return static_cast<int32_t>(tunnel->info.remoteAddress);
    }
    return -1;
}
