// Plays the fuzz bytes as datagrams from a loopback peer to two UDP comms: one connected to the
// peer (made online by a connect acknowledgement first), with a game link reading its messages
// (kind bytes and synchronisation blocks), and one listening. The input is a run of
// chunks {target byte, length byte, datagram}; the target's low bit picks the comm, bit 1 turns
// on client ids. The tick steps 150 ms per chunk, so the comms' timers run too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "LoopbackPeer.h"
#include "GreltSDK/CommUDP.h"
#include "GreltSDK/NetGameLink.h"
#include "GreltSDK/NetHelpers.h"
#include "GreltSDK/Socket.h"
#include "Platform/TimeBase.h"
#include "commudp/CommUDPState.h"

namespace {

// Advances the overridden clock before the two control calls, so the work they trigger sees the
// new time. The tick counts microseconds: 150000 is the 150 ms of one step.
void Pump(uint64_t& tick)
{
    tick += 150000;
    Platform::TimeBase::SetOverride(tick);
    SocketControl(nullptr, GRELT_CODE('p', 'o', 'l', 'l'), 0, nullptr, nullptr);
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
}

// Read and write are byte offsets, not slot numbers: each must be a multiple of the slot size and
// strictly below the buffer size, so an offset that reaches the end has to have wrapped to 0.
// Equal offsets pass.
void CheckQueue(const CommUDPQueueT& queue)
{
    using FuzzSupport::Check;
    Check(queue.read >= 0 && queue.read < queue.size && queue.write >= 0 && queue.write < queue.size,
          "queue offset outside its buffer");
    Check(queue.read % queue.slotSize == 0 && queue.write % queue.slotSize == 0,
          "queue offset off its slots");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    // A chunk takes at least its two header bytes, so this cap allows at most 8192 chunks, and as
    // many pumps, per input.
    if (size > 16384)
        return 0;
    // The static makes the socket module start on the first input only; later inputs reuse it.
    static const bool started = SocketCreate(-1) == 0;
    Check(started, "no socket module");
    // Each input starts from the same time, so its timers run alike on every replay.
    uint64_t tick = 1000000000;
    Platform::TimeBase::SetOverride(tick);
    const int peer = FuzzSupport::LoopbackDatagramSender();
    sockaddr_in self{};
    socklen_t selfLength = sizeof(self);
    ::getsockname(peer, reinterpret_cast<sockaddr*>(&self), &selfLength);

    CommRef* connected = CommUDPConstruct(253, 16, 16);
    CommRef* listening = CommUDPConstruct(253, 16, 16);
    Check(connected != nullptr && listening != nullptr, "no comm");
    // The port goes into the address as decimal text, hence the conversion from network order.
    const std::string address = "127.0.0.1:0:" + std::to_string(ntohs(self.sin_port)) + "#fuzz";
    Check(CommUDPConnect(connected, address.c_str()) == 0, "connect refused");
    Check(CommUDPListen(listening, "0.0.0.0:0#fuzz") == 0, "listen refused");
    // Hashes the same word that follows the # in both addresses; it fills the last four bytes of
    // the acknowledgement, high byte first.
    const uint32_t ident = static_cast<uint32_t>(NetHash("fuzz"));
    const uint8_t hello[8] = {0,
                              0,
                              0,
                              2,
                              static_cast<uint8_t>(ident >> 24),
                              static_cast<uint8_t>(ident >> 16),
                              static_cast<uint8_t>(ident >> 8),
                              static_cast<uint8_t>(ident)};
    FuzzSupport::SendLoopbackDatagram(peer, connected->hostPort, hello, sizeof(hello));
    Pump(tick);
    // Created only after the pump above has given the comm a chance to take the acknowledgement.
    NetGameLinkRefT* link = NetGameLinkCreate(connected, 0, 0);
    Check(link != nullptr, "no link");

    size_t offset = 0;
    // A single byte left at the end has no length byte and is ignored.
    while (offset + 2 <= size) {
        const uint8_t target = data[offset];
        size_t length = data[offset + 1];
        offset += 2;
        // Clamps to what is left: with 10 bytes of input, a first length byte of 200 gives a
        // datagram of 8. The offset never passes the size, so the subtraction cannot wrap.
        length = length < size - offset ? length : size - offset;
        CommRef* comm = (target & 1) != 0 ? listening : connected;
        // Set again for every chunk, so client ids can switch on and off between datagrams to the
        // same comm.
        CommUDPControl(comm, GRELT_CODE('m', 'e', 't', 'a'), (target & 2) != 0 ? 1 : 0);
        FuzzSupport::SendLoopbackDatagram(peer, comm->hostPort, data + offset, length);
        offset += length;
        Pump(tick);
        // Always sent from the connected comm, whichever one the chunk targeted; bit 2 picks
        // unreliable delivery. The result is ignored, so a refused send does not end the run.
        CommUDPSend(connected, "reply", 5, (target & 4) != 0 ? COMM_FLAGS_UNRELIABLE : COMM_FLAGS_RELIABLE);
    }
    // Aligned because the records are read in place through a packet pointer.
    alignas(4) uint8_t packets[8192];
    for (const int32_t dist : {0, 1}) {
        const int32_t bytes =
            NetGameLinkRecv(link, reinterpret_cast<NetGamePacketT*>(packets), sizeof(packets), dist);
        Check(bytes >= 0 && bytes <= static_cast<int32_t>(sizeof(packets)), "link copied past the buffer");
        for (int32_t at = 0; at < bytes;) {
            const auto* packet = reinterpret_cast<const NetGamePacketT*>(packets + at);
            Check(packet->size == NetGameStoredRecordSize(packet->length) &&
                      packet->length <= K_NETGAME_MAXPAYLOAD,
                  "stored record of the wrong size");
            // The step is the size just checked against the payload length, so the walk stays on
            // record boundaries.
            at += packet->size;
        }
    }
    NetGameLinkUpdate(link);
    NetGameLinkStatT stat;
    NetGameLinkStatus(link, GRELT_CODE('s', 't', 'a', 't'), 0, &stat, sizeof(stat));
    // The link reads from the connected comm, so it goes before that comm is drained and
    // destroyed.
    NetGameLinkDestroy(link);
    for (CommRef* comm : {connected, listening}) {
        char buffer[512];
        int32_t n = 0;
        // Only a negative result ends the drain; a message of length 0 does not.
        while ((n = CommUDPRecv(comm, buffer, sizeof(buffer), nullptr)) >= 0)
            Check(n <= comm->maxWidth + 11, "message longer than a slot");
        auto* ref = reinterpret_cast<CommUDPRefT*>(comm);
        CheckQueue(ref->input);
        CheckQueue(ref->output);
    }
    // Whatever the comms sent back is read and dropped.
    uint8_t sink[2048];
    while (::recv(peer, sink, sizeof(sink), MSG_DONTWAIT) > 0) { }
    CommUDPDestroy(connected);
    CommUDPDestroy(listening);
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
    Platform::TimeBase::ClearOverride();
    return 0;
}
