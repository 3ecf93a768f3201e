// The tunnel's sending side: the socket module's send hook buffers datagrams for a tunnel, and a
// flush packs them into one tunnel packet (control datagram and encrypted ports first, RC4 over
// the headers and encrypted data from the tunnel's send counter).
#include <netinet/in.h>

#include <cstring>

#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "ProtoTunnelState.h"
#include "platform/TextBytes.h"

namespace {

namespace TunnelWire = ProtoTunnelWire;

// What a control datagram adds to a packet: 2 header bytes and 6 of data, 8 in all.
constexpr int32_t K_CONTROL_ROOM = 2 + TunnelWire::K_CONTROL_LENGTH;

bool SendSlotEncrypted(const ProtoTunnelT& tunnel, int32_t slot)
{
    return slot == TunnelWire::K_CONTROL_PORT || (tunnel.info.portFlags[slot] & 1) != 0;
}

// Only the offsets and count are reset. Old bytes stay in the buffer but are no longer reached,
// since reading goes by count and lengths.
void ResetBuffer(ProtoTunnelT& tunnel)
{
    tunnel.writeOffset = TunnelWire::K_DATA_START;
    tunnel.packetSize = 2;
    tunnel.count = 0;
}

// Builds and sends one packet: the control datagram (when asked), then the buffered datagrams
// (when asked; they are then cleared).
void SendOne(ProtoTunnelRefT* ref, ProtoTunnelT& tunnel, bool control, bool data)
{
    uint8_t out[TunnelWire::K_PACKET];
    int32_t position = 2;
    const int32_t count = data ? tunnel.count : 0;
    // Packs 12 bits of length and 4 of slot into two bytes: length 300 (0x12C) for slot 3 becomes
    // 0x12 0xC3.
    const auto header = [&](int32_t length, int32_t slot) {
        out[position] = static_cast<uint8_t>(length >> 4);
        out[position + 1] = static_cast<uint8_t>(((length & 0xF) << 4) | slot);
        position += 2;
    };
    if (control)
        header(TunnelWire::K_CONTROL_LENGTH, TunnelWire::K_CONTROL_PORT);
    // Encrypted ports come first so that the headers and all encrypted data form one run for the
    // cipher. The data loop below uses the same order, as the receiver pairs headers with data by
    // position.
    for (const bool encrypted : {true, false})
        for (int32_t i = 0; i < count; ++i)
            if (SendSlotEncrypted(tunnel, tunnel.slots[i]) == encrypted)
                header(tunnel.lengths[i], tunnel.slots[i]);
    int32_t payload = 0;
    if (control) {
        out[position] = 0;
        // The receiver compares this ident with its tunnel's remoteClientId to match a first
        // packet. A nonzero remoteIdent replaces the module's own id for this tunnel.
        GreltText::PutBigEndian32(out + position + 1,
                                  tunnel.remoteIdent != 0 ? tunnel.remoteIdent : ref->clientId);
        // Tells the remote end whether we have matched a packet of its own; on 1 it stops sending
        // its control datagram.
        out[position + 5] = tunnel.active;
        position += TunnelWire::K_CONTROL_LENGTH;
    }
    int32_t encryptedEnd = position;
    for (const bool encrypted : {true, false}) {
        int32_t offset = TunnelWire::K_DATA_START;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t length = tunnel.lengths[i];
            if (SendSlotEncrypted(tunnel, tunnel.slots[i]) == encrypted) {
                std::memcpy(out + position, tunnel.buffer + offset, static_cast<size_t>(length));
                position += length;
                payload += length;
            }
            // Advances past skipped datagrams too, because the buffer holds them in the order they
            // were sent.
            offset += length;
        }
        if (encrypted)
            encryptedEnd = position;
    }
    const int32_t encryptedLength = encryptedEnd - 2;
    if (ref->mode == 0) {
        // The counter is written before it moves, so it names the block where this packet's
        // keystream begins and the receiver can skip over lost packets.
        out[0] = static_cast<uint8_t>(tunnel.sendCounter >> 8);
        out[1] = static_cast<uint8_t>(tunnel.sendCounter);
        CryptArc4Apply(&tunnel.sendCipher, out + 2, encryptedLength);
        // The counter names 4-byte blocks: a partial block's rest of the keystream is skipped.
        tunnel.sendCounter = static_cast<uint16_t>(tunnel.sendCounter + encryptedLength / 4);
        // With 21 encrypted bytes the counter gains 5 for the whole blocks, 3 keystream bytes are
        // skipped and it gains 1 more, so the next packet starts at block 6, byte 24.
        if (encryptedLength % 4 != 0) {
            CryptArc4Advance(&tunnel.sendCipher, 4 - encryptedLength % 4);
            tunnel.sendCounter = static_cast<uint16_t>(tunnel.sendCounter + 1);
        }
    } else {
        out[0] = static_cast<uint8_t>(encryptedLength >> 8);
        out[1] = static_cast<uint8_t>(encryptedLength);
    }
    tunnel.sendStat.bytes += static_cast<uint32_t>(position);
    tunnel.sendStat.payload += static_cast<uint32_t>(payload);
    tunnel.sendStat.packets = static_cast<uint16_t>(tunnel.sendStat.packets + 1);
    tunnel.sendStat.datagrams = static_cast<uint16_t>(tunnel.sendStat.datagrams + count + (control ? 1 : 0));
    // Cleared before the section is left below, so a datagram buffered during the send is not
    // wiped.
    if (data)
        ResetBuffer(tunnel);
    const sockaddr to = SockaddrInMake(tunnel.info.remoteAddress, tunnel.info.remotePort);
    // The caller holds the section. It is left during the socket call and taken again for the
    // caller, so tunnel fields may have changed when SendOne returns; out and to are local copies.
    NetCritLeave(&tunnel.crit);
    if (ref->socket != nullptr)
        SocketSendto(ref->socket, reinterpret_cast<const char*>(out), position, 0, &to, sizeof(to));
    NetCritEnter(&tunnel.crit);
}

// Sends the buffered datagrams with the control datagram while it is pending; when both do not fit
// one packet, the control datagram goes first, alone, so the remote end can still match us.
void SendPacket(ProtoTunnelRefT* ref, ProtoTunnelT& tunnel)
{
    const bool control = tunnel.controlPending != 0;
    // For example, a packetSize of 1257 plus 8 makes 1265, over the 1264 limit, so two packets go
    // out.
    if (control && tunnel.packetSize + K_CONTROL_ROOM > TunnelWire::K_PACKET) {
        SendOne(ref, tunnel, true, false);
        SendOne(ref, tunnel, false, true);
        return;
    }
    SendOne(ref, tunnel, control, true);
}

} // namespace

void ProtoTunnelFlush(ProtoTunnelRefT* ref, ProtoTunnelT* tunnel)
{
    NetCritEnter(&tunnel->crit);
    // With nothing buffered no packet is sent, even when a control datagram is pending; it waits
    // for data to travel with. Without a socket the datagrams stay buffered.
    if (ref->socket != nullptr && tunnel->count > 0)
        SendPacket(ref, *tunnel);
    NetCritLeave(&tunnel->crit);
}

int32_t ProtoTunnelSendHook(SocketT* socket, int32_t type, const uint8_t* data, int32_t length,
                            const sockaddr* to, void* user)
{
    auto* ref = static_cast<ProtoTunnelRefT*>(user);
    // The module's own packets must pass through, or SendOne's send would be buffered into a
    // tunnel again. A return of 0 means the hook did not take the datagram.
    if (type != SOCK_TYPE_DGRAM || socket == ref->socket)
        return 0;
    sockaddr destination{};
    if (to != nullptr)
        destination = *to;
    else
        SocketInfo(socket, SOCKET_INFO_PEER, 0, &destination, sizeof(destination));
    const uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(&destination)->sin_addr.s_addr);
    const uint16_t port = ntohs(reinterpret_cast<const sockaddr_in*>(&destination)->sin_port);
    NetCritEnter(&ref->sendCrit);
    ProtoTunnelT* tunnel = nullptr;
    int32_t slot = -1;
    for (int32_t i = 0; i < ref->count && tunnel == nullptr; ++i) {
        if (static_cast<uint32_t>(ref->tunnels[i].id) != address)
            continue;
        for (int32_t s = 0; s < TunnelWire::K_PORTS; ++s) {
            // Port 0 marks an unused slot and must not match a destination without a port.
            if (port != 0 && ref->tunnels[i].info.ports[s] == port) {
                tunnel = &ref->tunnels[i];
                slot = s;
                break;
            }
        }
    }
    if (tunnel == nullptr || length < 1 || length > TunnelWire::K_DATAGRAM_MOST) {
        NetCritLeave(&ref->sendCrit);
        return 0;
    }
    NetCritEnter(&tunnel->crit);
    // Sends what is buffered to make room. The largest datagram fits an empty packet exactly: 2 +
    // 1260 + 2 = 1264.
    if (tunnel->packetSize + length + 2 > TunnelWire::K_PACKET ||
        tunnel->count >= TunnelWire::K_MOST_DATAGRAMS)
        SendPacket(ref, *tunnel);
    // Read after the possible send, which resets count to 0.
    const int32_t index = tunnel->count;
    tunnel->slots[index] = static_cast<uint8_t>(slot);
    tunnel->lengths[index] = static_cast<uint16_t>(length);
    std::memcpy(tunnel->buffer + tunnel->writeOffset, data, static_cast<size_t>(length));
    tunnel->writeOffset += length;
    tunnel->packetSize += length + 2;
    tunnel->count = static_cast<uint8_t>(index + 1);
    NetCritLeave(&tunnel->crit);
    NetCritLeave(&ref->sendCrit);
    // The datagram counts as sent once it is buffered. It leaves with a later flush, or when
    // another datagram finds the packet full.
    return length;
}
