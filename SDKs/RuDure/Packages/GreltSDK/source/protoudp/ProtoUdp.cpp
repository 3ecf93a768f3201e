// The UDP wrapper: a socket and a ring of fixed-size slots, each {int32 length, 16-byte sender,
// datagram}. The read position names the slot taken last, the write position the slot filled
// next; equal positions mean the ring is full.
#include "protoudp/ProtoUdp.h"

#include <netinet/in.h>

#include <cstring>
#include <new>

#include "GreltSDK/NetCrit.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "ProtoUdpState.h"

namespace {

constexpr int32_t K_PROTOUDP_MEMID = GRELT_CODE('p', 'u', 'd', 'p');
constexpr uint32_t K_SLOT_HEADER = 4 + 16; // length, sender address
// Keeps slot size x queue length far inside 32 bits.
constexpr int32_t K_MAX_PACKET = 65536;
constexpr int32_t K_MAX_QUEUE = 4096;

} // namespace

namespace {

uint32_t Next(const ProtoUdpRefT* ref, uint32_t position)
{
    return (position + ref->slotSize) % ref->ringSize;
}

} // namespace

ProtoUdpRefT* ProtoUdpCreate(int32_t maxPacket, int32_t queueLength)
{
    if (maxPacket < 1 || maxPacket > K_MAX_PACKET || queueLength < 1 || queueLength > K_MAX_QUEUE)
        return nullptr;
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    const uint32_t slotSize = (static_cast<uint32_t>(maxPacket) + K_SLOT_HEADER + 3u) & ~3u;
    const uint32_t ringSize = slotSize * static_cast<uint32_t>(queueLength);
    const uint32_t total = static_cast<uint32_t>(sizeof(ProtoUdpRefT)) + ringSize;
    void* memory = GreltMemAlloc(static_cast<int32_t>(total), K_PROTOUDP_MEMID, group, user);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(ProtoUdpRefT));
    auto* ref = new (memory) ProtoUdpRefT();
    NetCritInit(&ref->crit, "protoudp");
    ref->memGroup = group;
    ref->memGroupUser = user;
    ref->ring = static_cast<uint8_t*>(memory) + sizeof(ProtoUdpRefT);
    ref->maxPacket = maxPacket;
    ref->slotSize = slotSize;
    ref->ringSize = ringSize;
    ref->readPos = 0;
    ref->writePos = Next(ref, 0);
    return ref;
}

int32_t ProtoUdpBind(ProtoUdpRefT* ref, int32_t port)
{
    if (ref->socket != nullptr) {
        SocketClose(ref->socket);
        ref->socket = nullptr;
    }
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    if (socket == nullptr)
        return -1;
    const sockaddr address = SockaddrInMake(0, static_cast<uint16_t>(port));
    ref->socket = socket;
    return SocketBind(socket, &address, sizeof(address));
}

int32_t ProtoUdpSendTo(ProtoUdpRefT* ref, const char* data, int32_t length, const sockaddr* to)
{
    if (ref->socket == nullptr)
        return -1;
    return SocketSendto(ref->socket, data, length, 0, to, sizeof(sockaddr));
}

void ProtoUdpUpdate(ProtoUdpRefT* ref)
{
    if (ref->socket == nullptr || NetCritTry(&ref->crit) == 0)
        return;
    while (ref->writePos != ref->readPos) {
        uint8_t* slot = ref->ring + ref->writePos;
        sockaddr from{};
        int32_t fromLength = sizeof(from);
        const int32_t received = SocketRecvfrom(ref->socket, reinterpret_cast<char*>(slot + K_SLOT_HEADER),
                                                ref->maxPacket, 0, &from, &fromLength);
        if (received < 1)
            break;
        std::memcpy(slot, &received, sizeof(received));
        std::memcpy(slot + 4, &from, sizeof(from));
        ref->writePos = Next(ref, ref->writePos);
    }
    NetCritLeave(&ref->crit);
}

int32_t ProtoUdpRecvFrom(ProtoUdpRefT* ref, char* buffer, uint32_t size, sockaddr* from)
{
    if (ref->socket == nullptr)
        return -1;
    NetCritEnter(&ref->crit);
    const uint32_t next = Next(ref, ref->readPos);
    if (next == ref->writePos) {
        NetCritLeave(&ref->crit);
        return 0;
    }
    const uint8_t* slot = ref->ring + next;
    int32_t length = 0;
    std::memcpy(&length, slot, sizeof(length));
    if (static_cast<uint32_t>(length) > size) {
        NetCritLeave(&ref->crit);
        return -1;
    }
    if (from != nullptr)
        std::memcpy(from, slot + 4, sizeof(sockaddr));
    std::memcpy(buffer, slot + K_SLOT_HEADER, static_cast<size_t>(length));
    ref->readPos = next;
    NetCritLeave(&ref->crit);
    return length;
}

void ProtoUdpDestroy(ProtoUdpRefT* ref)
{
    if (ref == nullptr)
        return;
    if (ref->socket != nullptr)
        SocketClose(ref->socket);
    NetCritKill(&ref->crit);
    const int32_t group = ref->memGroup;
    void* user = ref->memGroupUser;
    ref->~ProtoUdpRefT();
    GreltMemFree(ref, K_PROTOUDP_MEMID, group, user);
}
