// The UDP comm's sending side: packing queued messages into datagrams with redundancy, the
// acknowledgement and retransmission timer, and writing one datagram.
#include <netinet/in.h>

#include <cstring>

#include "CommUDPState.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/Socket.h"
#include "platform/TextBytes.h"

namespace {

namespace W = CommUDPWire;

constexpr int32_t K_BATCH = 8; // new messages per datagram
constexpr int32_t K_MOST_BUNDLED = 15; // the sequence word's count field
// Floor for the send window, so that a full window slows sending but does not stop it for good.
constexpr int32_t K_MIN_WINDOW = 256;
// Compared with the whole sequence word, whose top four bits are the bundle count. At this value a
// datagram stops taking redundant messages once it holds two bundled ones, since a count of 2 plus
// any nonzero sequence number exceeds it.
constexpr uint32_t K_OUTPUT_MLIMIT_START = 0x20000000u;
constexpr uint32_t K_MLIMIT_MOST = 0xF0000000u;
constexpr int32_t K_OVERHEAD = 28; // IP and UDP headers

// Sums the payload of messages sent but not yet acknowledged, which lie from read up to send.
// Messages waiting between send and write are not counted.
int32_t PendingBytes(const CommUDPQueueT& queue)
{
    int32_t bytes = 0;
    for (int32_t offset = queue.read; offset != queue.send; offset = CommUDPNextSlot(queue, offset))
        bytes += CommUDPReadSlot(queue, offset).length;
    return bytes;
}

const uint8_t* Payload(CommUDPQueueT& queue, int32_t offset)
{
    return CommUDPSlot(queue, offset) + W::K_SLOT_HEADER;
}

} // namespace

// Builds the datagram in the shared global buffer, so two writes must not overlap. Returns 0, or
// -1 when the socket did not take the whole datagram; the send tick, the counters and the
// acknowledgement state then stay unchanged.
int32_t CommUDPWrite(CommUDPRefT* ref, uint32_t sequenceWord, uint32_t ackWord, const uint8_t* payload,
                     int32_t length, const sockaddr* destination, uint32_t now)
{
    uint8_t* out = CommUDPGlobal().out;
    const uint32_t number = sequenceWord & 0xFFFFFFu;
    int32_t position = W::K_HEADER;
    if (ref->meta == 1) {
        // The ids follow the client id of a connect request or hello, else lead the payload.
        sequenceWord = (sequenceWord & ~0x0F000000u) | (1u << 24);
        // ReadPacket looks for the ids at this same offset, so both must change together.
        const int32_t before = (number == W::K_CONNECT || number == W::K_HELLO) && length >= 4 ? 4 : 0;
        if (before > 0)
            std::memcpy(out + position, payload, static_cast<size_t>(before));
        position += before;
        GreltText::PutBigEndian32(out + position, ref->clientId);
        GreltText::PutBigEndian32(out + position + 4, ref->remoteClientId);
        position += W::K_META;
        if (length > before)
            std::memcpy(out + position, payload + before, static_cast<size_t>(length - before));
        position += length - before;
    } else {
        if (length > 0)
            std::memcpy(out + position, payload, static_cast<size_t>(length));
        position += length;
    }
    GreltText::PutBigEndian32(out, sequenceWord);
    GreltText::PutBigEndian32(out + 4, ackWord);
    // The tick is written into a copy of the address, in bytes 8-11, behind family, port and IPv4
    // address. The comm's own peer address stays unmarked.
    sockaddr to = destination != nullptr ? *destination : ref->peer;
    GreltText::PutBigEndian32(reinterpret_cast<unsigned char*>(&to) + 8, now);
    const int32_t sent =
        SocketSendto(ref->socket, reinterpret_cast<const char*>(out), position, 0, &to, sizeof(to));
    if (sent != position) {
        ref->sendError = sent;
        return -1;
    }
    ref->lastSend = now;
    ref->common.dataSent += length;
    ref->common.packetsSent += 1;
    ref->common.overheadSent += K_OVERHEAD;
    // A reliable number settles the count of bytes still to be acknowledged. The next test also
    // covers unreliable numbers: any data datagram records which acknowledgement was last sent,
    // and CommUDPAckTimer compares against that.
    if (number >= W::K_RELIABLE_FIRST)
        ref->bytesSinceAck = 0;
    if (number >= W::K_UNRELIABLE_FIRST)
        ref->lastAcked = ref->recvReliable;
    return 0;
}

void CommUDPProcessOutput(CommUDPRefT* ref, uint32_t now)
{
    CommUDPProcessOutputUpTo(ref, now, ref->output.write);
}

// Sends from the send position up to the slot at end, which is itself not sent. The end must lie
// on the way from send to write, because the loop stops only on equality or a used-up window.
void CommUDPProcessOutputUpTo(CommUDPRefT* ref, uint32_t now, int32_t end)
{
    CommUDPGlobalT& global = CommUDPGlobal();
    CommUDPQueueT& queue = ref->output;
    // With a limit of 2048 and 2000 bytes unacknowledged, 48 remain. Once nothing has been sent
    // for more than 250 ticks this is raised to 256, so lost acknowledgements cannot block the
    // queue.
    int32_t window = ref->unackLimit - PendingBytes(queue);
    if (window < K_MIN_WINDOW && NetTickDiff(now, ref->lastSend) > 250)
        window = K_MIN_WINDOW;
    const int32_t idBytes = ref->meta == 1 ? W::K_META : 0;
    const int32_t maxPacket = SocketInfo(nullptr, SOCKET_INFO_MAXPACKET, 0, nullptr, 0);
    // What one datagram's payload may hold, whatever the settings say.
    const int32_t capacity = W::K_DATAGRAM - W::K_HEADER - idBytes;
    uint8_t payload[W::K_DATAGRAM];
    while (window > 0 && queue.send != end) {
        int32_t room = maxPacket - W::K_HEADER - idBytes;
        room = room < window ? room : window;
        int32_t batch[K_BATCH];
        int32_t count = 0;
        for (int32_t offset = queue.send; count < K_BATCH && offset != end && room > 0;
             offset = CommUDPNextSlot(queue, offset)) {
            const int32_t length = CommUDPReadSlot(queue, offset).length;
            // The first message is taken even if it is larger than the room, otherwise a small
            // window would never let it out. Later ones must fit with their length byte.
            if (count > 0 && length + 1 > room)
                break;
            batch[count++] = offset;
            room -= length + 1;
            if (length > W::K_BUNDLE_MESSAGE)
                break; // it stays the newest of its datagram: it cannot carry a length byte
        }
        if (count == 0)
            break;
        // The datagram carries the number of its newest message; the receiver derives the others
        // by counting back from it.
        const CommUDPSlotT newest = CommUDPReadSlot(queue, batch[count - 1]);
        int32_t length = newest.length;
        std::memcpy(payload, Payload(queue, batch[count - 1]), static_cast<size_t>(length));
        uint32_t bundled = 0;
        // The length goes behind the message because the receiver peels from the end. A newest
        // message of 10 bytes followed by ones of 4 and 6 gives 10 + 5 + 7 = 22 bytes.
        const auto append = [&](int32_t offset) {
            const int32_t size = CommUDPReadSlot(queue, offset).length;
            std::memcpy(payload + length, Payload(queue, offset), static_cast<size_t>(size));
            payload[length + size] = static_cast<uint8_t>(size);
            length += size + 1;
            ++bundled;
        };
        for (int32_t i = count - 2; i >= 0; --i)
            append(batch[i]);
        // Redundancy: older unacknowledged messages ride along while the window allows.
        int32_t older = queue.send;
        // The send position has not moved yet, so the walk starts with the message just before
        // this batch and goes back towards the oldest unacknowledged one, keeping the numbers
        // consecutive.
        while (older != queue.read && bundled < K_MOST_BUNDLED) {
            const uint32_t word = (bundled << 28) | newest.sequence;
            if (word > global.mlimit)
                break;
            const int32_t previous = CommUDPPrevSlot(queue, older);
            const int32_t size = CommUDPReadSlot(queue, previous).length;
            if (size > W::K_BUNDLE_MESSAGE || W::K_HEADER + length + size + 1 > ref->redundancyLimit ||
                length + size + 1 > capacity)
                break;
            append(previous);
            older = previous;
        }
        // If everything unacknowledged fitted, the limit falls back to its start. Otherwise it
        // doubles, raising the most bundled messages from 2 to 4, 8 and then 15. The limit is
        // global, so all comms share it.
        if (older == queue.read)
            global.mlimit = K_OUTPUT_MLIMIT_START;
        else
            global.mlimit = (global.mlimit & 0x80000000u) != 0 ? K_MLIMIT_MOST : global.mlimit * 2;
        // The position moves before the write, so messages of a failed write count as sent and are
        // repeated through the same path as lost ones.
        queue.send = CommUDPNextSlot(queue, batch[count - 1]);
        const uint32_t ack = CommUDPSeq::PrevReliable(ref->recvReliable);
        if (CommUDPWrite(ref, (bundled << 28) | newest.sequence, ack, payload, length, nullptr, now) < 0)
            break;
        // Redundant copies use up the window too, since length covers the whole payload.
        window -= length;
    }
}

void CommUDPAckTimer(CommUDPRefT* ref, uint32_t now)
{
    const int32_t elapsed = NetTickDiff(now, ref->lastSend);
    const bool unacknowledged = ref->output.read != ref->output.send;
    // With under 2048 bytes to acknowledge, nothing is sent within 100 ticks of the last send.
    // After that, an owed acknowledgement or an unacknowledged message triggers a datagram; a
    // fully idle comm waits until 2500 ticks have passed. At 600 ticks a comm with an unanswered
    // message resends, while an idle one stays quiet.
    if (ref->bytesSinceAck < 2048 &&
        (elapsed <= 100 || (ref->lastAcked == ref->recvReliable && !unacknowledged && elapsed <= 2500)))
        return;
    ref->bytesSinceAck = 0;
    if (!unacknowledged) {
        // A keep-alive: the next number, not consumed, carrying the acknowledgement.
        CommUDPWrite(ref, ref->sendReliable, CommUDPSeq::PrevReliable(ref->recvReliable), nullptr, 0, nullptr,
                     now);
        return;
    }
    // Stepping back one slot makes the newest sent message new again, and the redundancy adds
    // older ones. This is valid only because read and send differ here; otherwise send would move
    // behind read.
    ref->output.send = CommUDPPrevSlot(ref->output, ref->output.send);
    CommUDPProcessOutput(ref, now);
}
