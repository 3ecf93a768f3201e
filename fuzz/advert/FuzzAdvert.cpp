// Feeds the fuzz bytes, cut into 384-byte datagrams (at most 8), to an advertiser bound to a free
// port and broadcasting to 127.0.0.1, then lists and looks up what it heard. The socket module runs
// single-threaded, so one callback pass reads every datagram.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Check.h"
#include "FuzzTarget.h"
#include "LoopbackPeer.h"
#include "GreltSDK/ProtoAdvt.h"
#include "GreltSDK/Socket.h"
#include "protoadvt/ProtoAdvtState.h"

// Each input gets its own advertiser, which also announces an entry itself, so the queries run
// even when an empty input sends no datagram. The settings must be in place before construction
// and go back to their defaults after the destroy, so nothing set here carries over to the next
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    constexpr size_t K_PACKET = 384;
    if (size > 8 * K_PACKET)
        return 0;
    // A static, so the socket module starts once per process and later inputs share it.
    static const bool started = SocketCreate(-1) == 0;
    Check(started, "no socket module");
    ProtoAdvtSetSettings({0x7F000001u, 0});
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(4);
    Check(ref != nullptr, "no advertiser");
    ProtoAdvtAnnounce(ref, "game", "self", "note", "TCP:~1:1024\tUDP:~1:1024", 30);
    const int sender = FuzzSupport::LoopbackDatagramSender();
    const int port = FuzzSupport::BoundPort(ref->socket);
    for (size_t offset = 0; offset < size; offset += K_PACKET) {
        // The last datagram may be short: 1000 bytes go out as 384, 384 and 232.
        const size_t length = size - offset < K_PACKET ? size - offset : K_PACKET;
        FuzzSupport::SendLoopbackDatagram(sender, port, data + offset, length);
    }
    _ProtoAdvtCallback(ref->socket, 0, ref);

    char text[600];
    const char* kinds[] = {"game", "", "?"};
    for (const char* kind : kinds) {
        const int32_t lines = ProtoAdvtQuery(ref, kind, "", text, sizeof(text), 1);
        Check(lines >= 0 && std::strlen(text) < sizeof(text), "query text overran its buffer");
        // Five bytes are too few for a full listing, which drives the query's handling of a short
        // buffer.
        ProtoAdvtQuery(ref, kind, "TCP", text, 5, 0);
    }
    for (const ProtoAdvtAdvertT* advert = ref->tableBegin; advert != ref->tableEnd; ++advert) {
        if (!ProtoAdvtLive(advert))
            continue;
        const char* kind = ProtoAdvtField(advert, ProtoAdvtPacket::K_KIND);
        // Checked before kind is passed on as a C string to the look-ups below.
        Check(std::strlen(kind) < ProtoAdvtPacket::K_KIND_SIZE, "kind not ended within its width");
        uint32_t local = 0;
        ProtoAdvtLocate(ref, kind, ProtoAdvtField(advert, ProtoAdvtPacket::K_NAME), &local, 0);
        ProtoAdvtQuery(ref, kind, "", text, sizeof(text), 0);
    }
    ProtoAdvtDestroy(ref);
    ProtoAdvtSetSettings(K_PROTOADVT_SETTINGS_DEFAULT);
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
    return 0;
}
