// Plays the fuzz bytes as tunnel packets from the tunnel's remote end (a loopback socket). The
// first byte chooses: bit 0 no encryption ('mode' 1), bit 1 make the tunnel active first with a
// packet of its own (so later packets are decoded with its running cipher). The rest is a run of
// packets {length high, length low, bytes}. Datagrams go to two local sockets on free ports.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Check.h"
#include "FuzzTarget.h"
#include "LoopbackPeer.h"
#include "GreltSDK/ProtoTunnel.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "prototunnel/ProtoTunnelState.h"

namespace {

SocketT* LocalSocket()
{
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    const sockaddr address = SockaddrInMake(0x7F000001u, 0);
    SocketBind(socket, &address, sizeof(address));
    return socket;
}

void Poll()
{
    SocketControl(nullptr, GRELT_CODE('p', 'o', 'l', 'l'), 0, nullptr, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    if (size < 1 || size > 20000)
        return 0;
    static const bool started = SocketCreate(-1) == 0;
    Check(started, "no socket module");
    const int remote = FuzzSupport::LoopbackDatagramSender();
    sockaddr remoteAddress{};
    socklen_t remoteLength = sizeof(remoteAddress);
    ::getsockname(remote, &remoteAddress, &remoteLength);

    ProtoTunnelRefT* tunnel = ProtoTunnelCreate(2, 0);
    Check(tunnel != nullptr, "no tunnel");
    ProtoTunnelControl(tunnel, GRELT_CODE('c', 'l', 'i', 'd'), 77, 0, nullptr);
    ProtoTunnelControl(tunnel, GRELT_CODE('m', 'o', 'd', 'e'), data[0] & 1, 0, nullptr);
    SocketT* game = LocalSocket();
    SocketT* voice = LocalSocket();
    SocketT* sender = LocalSocket();
    ProtoTunnelInfoT info{};
    info.remoteClientId = 77;
    info.remoteAddress = 0x7F000001u;
    info.remotePort = ntohs(reinterpret_cast<const sockaddr_in*>(&remoteAddress)->sin_port);
    info.ports[0] = static_cast<uint16_t>(FuzzSupport::BoundPort(game));
    info.portFlags[0] = 1;
    info.ports[1] = static_cast<uint16_t>(FuzzSupport::BoundPort(voice));
    const int32_t id = ProtoTunnelAlloc(tunnel, &info, "fuzz-key");
    Check(id > 0, "no tunnel id");
    uint8_t buffer[2048];
    if ((data[0] & 2) != 0) {
        // The tunnel's own first packet, sent back by the remote end, makes it active.
        const sockaddr to = SockaddrInMake(static_cast<uint32_t>(id), info.ports[0]);
        SocketSendto(sender, "warm-up", 7, 0, &to, sizeof(to));
        ProtoTunnelControl(tunnel, GRELT_CODE('f', 'l', 's', 'h'), id, 0, nullptr);
        const ssize_t n = ::recv(remote, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n > 0)
            FuzzSupport::SendLoopbackDatagram(remote, tunnel->localPort, buffer, static_cast<size_t>(n));
        Poll();
    }
    size_t offset = 1;
    while (offset + 2 <= size) {
        size_t length = (static_cast<size_t>(data[offset]) << 8) | data[offset + 1];
        offset += 2;
        length = length < size - offset ? length : size - offset;
        FuzzSupport::SendLoopbackDatagram(remote, tunnel->localPort, data + offset, length);
        offset += length;
        Poll();
        for (SocketT* socket : {game, voice}) {
            sockaddr from{};
            int32_t fromLength = sizeof(from);
            const int32_t n = SocketRecvfrom(socket, reinterpret_cast<char*>(buffer), sizeof(buffer), 0,
                                             &from, &fromLength);
            Check(n <= ProtoTunnelWire::K_PACKET, "datagram longer than a packet");
        }
    }
    while (::recv(remote, buffer, sizeof(buffer), MSG_DONTWAIT) > 0) { }
    ProtoTunnelDestroy(tunnel);
    for (SocketT* socket : {game, voice, sender})
        SocketClose(socket);
    SocketControl(nullptr, GRELT_CODE('m', 'a', 'x', 'p'), 1264, nullptr, nullptr);
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
    return 0;
}
