// Feeds a byte stream to the framing layer as a server would send it: the first byte sets how
// many bytes each receive call hands over (0: all it asks for), the second picks the receive
// block and the maximum receive size, the rest is the stream. Whatever the bytes, every frame
// handed on has its header's length and a payload within the maximum, the layer asks for no more
// than its buffer holds, and a frame too large ends the connection with the overflow error.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Check.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/ProtoFire.h"
#include "FakeFireTransport.h"
#include "FuzzTarget.h"

using FuzzSupport::Check;

namespace {

using namespace Corva;

constexpr uint32_t kReceiveSizes[] = {64, 256, 4096, 32768};
constexpr uint32_t kMaxReceiveSizes[] = {64, 1024, 8192, 524288};

struct Seen {
    ProtoFire* mpFire = nullptr;
    uint32_t miMaxReceive = 0;
    uint64_t miBytes = 0;
    int miFrames = 0;
    int miDisconnects = 0;
    int32_t miLastError = 0;

    void onConnect(int32_t, int32_t, int32_t) { }
    void onDisconnect(int32_t error, int32_t, int32_t)
    {
        ++miDisconnects;
        miLastError = error;
        Check(mpFire->getState() == ProtoFire::ST_IDLE, "a failure left the layer connected");
    }
    void onPacket(const FireFrame& frame, RawBuffer& payload)
    {
        ++miFrames;
        Check(payload.datasize() == frame.miPayloadLength, "payload length differs from the header");
        Check(frame.miPayloadLength <= miMaxReceive, "payload above the maximum receive size");
        Check(frame.miHeaderLength >= 12 && frame.miHeaderLength <= 18, "header length out of range");
        Check(frame.miMessageNumber <= FireFrame::K_MAX_MESSAGE_NUMBER, "message number above 20 bits");
        // Touch every payload byte, so a read outside the block is caught by the sanitizer.
        uint32_t sum = 0;
        for (const uint8_t* p = payload.data(); p != payload.tail(); ++p)
            sum += *p;
        miBytes += frame.miHeaderLength + frame.miPayloadLength + (sum & 0);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 1u << 20)
        return 0;
    CorvaTest::FakeFireTransport stream;
    stream.miChunk = data[0] == 0 ? (1 << 30) : data[0];
    const uint32_t receiveSize = kReceiveSizes[data[1] & 3];
    const uint32_t maxReceive = kMaxReceiveSizes[(data[1] >> 2) & 3] < receiveSize
                                    ? receiveSize
                                    : kMaxReceiveSizes[(data[1] >> 2) & 3];
    stream.queue(std::vector<uint8_t>(data + 2, data + size));
    stream.mbFailRecv = (data[1] & 0x10) != 0; // the stream closes once drained
    Seen seen;
    seen.miMaxReceive = maxReceive;
    ProtoFire::CreateParams params;
    params.miReceiveSize = receiveSize;
    params.miMaxReceiveSize = maxReceive;
    params.miSendSize = 256;
    params.mOnConnect = ProtoFire::ConnectCallback::bind<Seen, &Seen::onConnect>(&seen);
    params.mOnDisconnect = ProtoFire::ConnectCallback::bind<Seen, &Seen::onDisconnect>(&seen);
    params.mOnPacket = ProtoFire::PacketCallback::bind<Seen, &Seen::onPacket>(&seen);
    params.mpTransport = &stream;
    ProtoFire fire(params);
    seen.mpFire = &fire;
    Check(fire.isValid(), "no blocks");
    Check(fire.connect(true, "127.0.0.1", 42127, false) == 0, "connect refused");
    stream.miStat = 30;
    fire.idle();
    const size_t input = size - 2;
    // Each tick takes at least one chunk while the layer is connected; the bound only keeps a
    // fault from spinning for ever.
    for (size_t tick = 0; tick < input + 4 && fire.getState() == ProtoFire::ST_CONNECTED; ++tick) {
        fire.idle();
        Check(stream.miLargestRequest <= static_cast<int32_t>(maxReceive + 18),
              "asked for more than a frame");
        if (stream.mInbound.empty() && !stream.mbFailRecv)
            break;
    }
    Check(seen.miBytes <= input, "delivered more than was sent");
    Check(seen.miDisconnects <= 1, "more than one failure reported");
    if (seen.miDisconnects == 1)
        Check(seen.miLastError == SDK_ERR_DISCONNECT_OVERFLOW ||
                  seen.miLastError == SDK_ERR_SERVER_DISCONNECT,
              "an unexpected failure code");
    return 0;
}
