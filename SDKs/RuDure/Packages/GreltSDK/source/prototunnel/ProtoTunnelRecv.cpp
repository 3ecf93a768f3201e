// The tunnel's receiving side: a packet is matched to its tunnel (by sender, or by the first key
// whose decryption makes the datagram headers add up), decrypted from its counter, split, and each
// datagram pushed into the local socket bound to its virtual port.
#include <netinet/in.h>

#include <cstring>

#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "ProtoTunnelState.h"
#include "platform/TextBytes.h"

namespace {

namespace TunnelWire = ProtoTunnelWire;

constexpr int32_t K_PACKETS_PER_CALL = 16;

bool Encrypted(const ProtoTunnelT& tunnel, int32_t slot)
{
    return slot == TunnelWire::K_CONTROL_PORT || (tunnel.info.portFlags[slot] & 1) != 0;
}

// Reads datagram headers from packet + 2 (decrypting each pair with cipher when given) until they
// add up to length: the datagram count, or -1 when they do not add up exactly.
int32_t ReadHeaders(uint8_t* packet, int32_t length, CryptArc4T* cipher, ProtoTunnelDecodedT& decoded)
{
    int32_t total = 2;
    int32_t count = 0;
    while (total < length) {
        if (count > TunnelWire::K_MOST_DATAGRAMS || 2 + 2 * count + 2 > length)
            return -1;
        uint8_t* header = packet + 2 + 2 * count;
        if (cipher != nullptr)
            CryptArc4Apply(cipher, header, 2);
        decoded.lengths[count] = (header[0] << 4) | (header[1] >> 4);
        decoded.slots[count] = static_cast<uint8_t>(header[1] & 0xF);
        if (decoded.slots[count] >= TunnelWire::K_PORTS)
            return -1;
        total += 2 + decoded.lengths[count];
        ++count;
    }
    if (total != length)
        return -1;
    int32_t start = 2 + 2 * count;
    for (int32_t i = 0; i < count; ++i) {
        decoded.starts[i] = start;
        start += decoded.lengths[i];
    }
    decoded.count = count;
    return count;
}

// Whether the packet's first datagram is a control datagram from the tunnel's remote client.
bool ControlFrom(const ProtoTunnelT& tunnel, const uint8_t* packet, const ProtoTunnelDecodedT& decoded)
{
    return decoded.count > 0 && decoded.slots[0] == TunnelWire::K_CONTROL_PORT &&
           decoded.lengths[0] == TunnelWire::K_CONTROL_LENGTH &&
           GreltText::GetBigEndian32(packet + decoded.starts[0] + 1) == tunnel.info.remoteClientId;
}

// Tries every key of the tunnel on a copy of the packet; on a match the receive cipher is keyed
// afresh (counter 0) with that key.
bool Match(ProtoTunnelRefT* ref, ProtoTunnelT& tunnel, const uint8_t* packet, int32_t length)
{
    uint8_t copy[TunnelWire::K_PACKET];
    ProtoTunnelDecodedT decoded{};
    for (int32_t k = 0; k < TunnelWire::K_KEYS; ++k) {
        const char* key = tunnel.keys[k];
        if (key[0] == 0)
            continue;
        std::memcpy(copy, packet, static_cast<size_t>(length));
        CryptArc4T cipher;
        CryptArc4T* use = nullptr;
        if (ref->mode == 0) {
            CryptArc4Init(&cipher, key, static_cast<int32_t>(std::strlen(key)), TunnelWire::K_KEY_PASSES);
            CryptArc4Advance(&cipher, ((copy[0] << 8) | copy[1]) * 4);
            use = &cipher;
        }
        if (ReadHeaders(copy, length, use, decoded) < 0)
            continue;
        if (tunnel.active == 0) {
            if (use != nullptr && decoded.count > 0 && decoded.slots[0] == TunnelWire::K_CONTROL_PORT)
                CryptArc4Apply(use, copy + decoded.starts[0], TunnelWire::K_CONTROL_LENGTH);
            if (!ControlFrom(tunnel, copy, decoded))
                continue;
        }
        CryptArc4Init(&tunnel.recvCipher, key, static_cast<int32_t>(std::strlen(key)),
                      TunnelWire::K_KEY_PASSES);
        tunnel.recvKey = static_cast<uint8_t>(k);
        tunnel.recvCounter = 0;
        return true;
    }
    return false;
}

bool SameSender(const ProtoTunnelT& tunnel, const sockaddr& from)
{
    const auto* in = reinterpret_cast<const sockaddr_in*>(&from);
    return tunnel.info.remoteAddress == ntohl(in->sin_addr.s_addr) &&
           tunnel.info.remotePort == ntohs(in->sin_port);
}

// The first tunnel to the sender's address and port, when it is active or the packet matches it;
// otherwise any inactive tunnel the packet matches (the sender may be another remote client than
// the one expected there).
ProtoTunnelT* FindTunnel(ProtoTunnelRefT* ref, const uint8_t* packet, int32_t length, const sockaddr& from)
{
    const ProtoTunnelT* tried = nullptr;
    for (int32_t i = 0; i < ref->count; ++i) {
        ProtoTunnelT& tunnel = ref->tunnels[i];
        if (!SameSender(tunnel, from))
            continue;
        if (tunnel.active != 0 || Match(ref, tunnel, packet, length))
            return &tunnel;
        tried = &tunnel;
        break;
    }
    for (int32_t i = 0; i < ref->count; ++i) {
        ProtoTunnelT& tunnel = ref->tunnels[i];
        if (&tunnel != tried && tunnel.active == 0 && Match(ref, tunnel, packet, length))
            return &tunnel;
    }
    return nullptr;
}

} // namespace

int32_t ProtoTunnelDecode(ProtoTunnelRefT* ref, uint8_t* packet, int32_t length, const sockaddr& from,
                          ProtoTunnelDecodedT& decoded)
{
    if (length < 2 || length > TunnelWire::K_PACKET)
        return -2;
    ProtoTunnelT* tunnel = FindTunnel(ref, packet, length, from);
    if (tunnel == nullptr)
        return -2;
    decoded.tunnel = tunnel;
    // What the sending side reads (remote address, active, control pending) changes under the
    // tunnel's section.
    NetCritEnter(&tunnel->crit);
    if (tunnel->active == 0) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&from);
        tunnel->info.remoteAddress = ntohl(in->sin_addr.s_addr);
        tunnel->info.remotePort = ntohs(in->sin_port);
        tunnel->active = 1;
    }
    NetCritLeave(&tunnel->crit);
    if (ref->mode != 0) {
        if (ReadHeaders(packet, length, nullptr, decoded) < 0)
            return -1;
    } else {
        const uint16_t counter = static_cast<uint16_t>((packet[0] << 8) | packet[1]);
        const auto ahead = static_cast<int16_t>(counter - tunnel->recvCounter);
        if (ahead < 0)
            return 0; // older than what was received: a replay or a late copy
        uint8_t original[TunnelWire::K_PACKET];
        std::memcpy(original, packet, static_cast<size_t>(length));
        CryptArc4T cipher = tunnel->recvCipher;
        CryptArc4Advance(&cipher, ahead * 4);
        if (ReadHeaders(packet, length, &cipher, decoded) < 0) {
            // The remote end may have changed its key: match again for the retry.
            std::memcpy(packet, original, static_cast<size_t>(length));
            Match(ref, *tunnel, packet, length);
            return -1;
        }
        int32_t encrypted = 0;
        for (int32_t i = 0; i < decoded.count; ++i)
            if (Encrypted(*tunnel, decoded.slots[i]))
                encrypted += decoded.lengths[i];
        CryptArc4Apply(&cipher, packet + 2 + 2 * decoded.count, encrypted);
        const int32_t decrypted = 2 * decoded.count + encrypted;
        uint16_t next = static_cast<uint16_t>(counter + decrypted / 4);
        if (decrypted % 4 != 0) {
            CryptArc4Advance(&cipher, 4 - decrypted % 4);
            next = static_cast<uint16_t>(next + 1);
        }
        tunnel->recvCipher = cipher;
        tunnel->recvCounter = next;
    }
    bool control = false;
    NetCritEnter(&tunnel->crit);
    for (int32_t i = 0; i < decoded.count; ++i) {
        if (decoded.slots[i] != TunnelWire::K_CONTROL_PORT ||
            decoded.lengths[i] != TunnelWire::K_CONTROL_LENGTH)
            continue;
        control = true;
        if (packet[decoded.starts[i] + TunnelWire::K_CONTROL_LENGTH - 1] == 1)
            tunnel->controlPending = 0; // the remote end has matched us
    }
    if (!control && tunnel->active != 0)
        tunnel->controlPending = 0;
    NetCritLeave(&tunnel->crit);
    tunnel->recvStat.bytes += static_cast<uint32_t>(length);
    tunnel->recvStat.payload += static_cast<uint32_t>(length - 2 - 2 * decoded.count);
    tunnel->recvStat.packets = static_cast<uint16_t>(tunnel->recvStat.packets + 1);
    tunnel->recvStat.datagrams = static_cast<uint16_t>(tunnel->recvStat.datagrams + decoded.count);
    ref->recvDatagrams += decoded.count;
    return decoded.count;
}

int32_t ProtoTunnelRecvCallback(SocketT* socket, int32_t, void* user)
{
    auto* ref = static_cast<ProtoTunnelRefT*>(user);
    uint8_t packet[TunnelWire::K_PACKET];
    bool readSomething = false;
    for (int32_t n = 0; n < K_PACKETS_PER_CALL; ++n) {
        sockaddr from{};
        int32_t fromLength = sizeof(from);
        const int32_t length =
            SocketRecvfrom(socket, reinterpret_cast<char*>(packet), sizeof(packet), 0, &from, &fromLength);
        if (length <= 0)
            break;
        readSomething = true;
        ref->recvPackets += 1;
        ProtoTunnelDecodedT decoded{};
        uint16_t ports[TunnelWire::K_MOST_DATAGRAMS + 1] = {};
        int32_t id = 0;
        NetCritEnter(&ref->recvCrit);
        int32_t count = ProtoTunnelDecode(ref, packet, length, from, decoded);
        if (count == -1)
            count = ProtoTunnelDecode(ref, packet, length, from, decoded);
        if (count > 0) {
            id = decoded.tunnel->id;
            for (int32_t i = 0; i < count; ++i)
                ports[i] = decoded.slots[i] == TunnelWire::K_CONTROL_PORT
                               ? 0
                               : decoded.tunnel->info.ports[decoded.slots[i]];
        }
        NetCritLeave(&ref->recvCrit);
        // A packet of no tunnel is dropped: no raw-packet procedure is installed.
        for (int32_t i = 0; i < count; ++i) {
            if (ports[i] == 0)
                continue;
            SocketT* target = nullptr;
            if (SocketInfo(nullptr, SOCKET_INFO_BINDDATAGRAM, ports[i], &target, sizeof(target)) != 0 ||
                target == nullptr || target == ref->socket)
                continue;
            sockaddr source = SockaddrInMake(static_cast<uint32_t>(id), ports[i]);
            SocketControl(target, SOCKET_CONTROL_PUSH, decoded.lengths[i], packet + decoded.starts[i],
                          &source);
        }
    }
    if (readSomething)
        ref->recvCalls += 1;
    return 0;
}
