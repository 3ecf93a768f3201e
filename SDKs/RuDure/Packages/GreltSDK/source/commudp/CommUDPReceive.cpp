// The UDP comm's receiving side: one datagram read from the comms' sockets, matched to its comm,
// acknowledged, peeled into messages and queued; the connection set-up; every comm's periodic
// work. All of it runs under "commudp-global".
#include <netinet/in.h>

#include <cstring>

#include "CommUDPState.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/Socket.h"
#include "platform/TextBytes.h"

namespace {

namespace W = CommUDPWire;
namespace S = CommUDPSeq;

constexpr int32_t K_MOST_MESSAGES = 16; // the newest and up to 15 bundled ones

// One datagram read, its words split and the client ids taken out of its payload.
struct PacketT {
    SocketT* socket;
    // Bytes 8-11 hold the arrival tick rather than part of the address, so compare with
    // SameEndpoint and store through Endpoint.
    sockaddr from;
    uint32_t arrival;
    uint32_t number; // sequence number or control code
    uint32_t count; // messages bundled behind the newest
    // The meaning depends on the number: the connection's ident for set-up codes, the next wanted
    // number for a negative acknowledgement, else the last reliable number the peer received.
    uint32_t ack;
    int32_t meta;
    // Both ids are filled only when meta is 1.
    uint32_t senderClientId;
    uint32_t senderRemoteClientId;
    // Points into the global input buffer, so it holds only until the next datagram is read.
    uint8_t* payload;
    int32_t length;
};

bool IsSetupCode(uint32_t number)
{
    return number == W::K_CONNECT || number == W::K_CONNECT_ACK || number == W::K_DISCONNECT ||
           number == W::K_HELLO;
}

// In host byte order. Zero is used here to mean that a comm has no peer address yet.
uint32_t AddressOf(const sockaddr& address)
{
    return ntohl(reinterpret_cast<const sockaddr_in*>(&address)->sin_addr.s_addr);
}

uint16_t PortOf(const sockaddr& address)
{
    return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

// Family, port and address (the arrival tick in bytes 8-11 aside).
bool SameEndpoint(const sockaddr& a, const sockaddr& b)
{
    return a.sa_family == b.sa_family && std::memcmp(a.sa_data, b.sa_data, 6) == 0;
}

// Keeps family, port and address and zeroes the rest, so the arrival tick does not end up in a
// comm's peer address.
sockaddr Endpoint(const sockaddr& address)
{
    sockaddr result{};
    std::memcpy(&result, &address, 8);
    return result;
}

// Returns false for a datagram too short for its header or its ids; the caller then hands it to no
// comm.
bool ReadPacket(PacketT& packet, uint8_t* data, int32_t received)
{
    if (received < W::K_HEADER)
        return false;
    const uint32_t word = GreltText::GetBigEndian32(data);
    packet.ack = GreltText::GetBigEndian32(data + 4);
    packet.number = word & 0xFFFFFFu;
    // A word of 0x21000123 splits into number 0x123, meta 1 and count 2.
    packet.meta = static_cast<int32_t>((word >> 24) & 0xFu);
    packet.count = word >> 28;
    packet.payload = data + W::K_HEADER;
    packet.length = received - W::K_HEADER;
    packet.arrival = GreltText::GetBigEndian32(reinterpret_cast<const unsigned char*>(&packet.from) + 8);
    if (packet.meta != 1)
        return true;
    const int32_t at = packet.number == W::K_CONNECT || packet.number == W::K_HELLO ? 4 : 0;
    if (packet.length < at + W::K_META)
        return false;
    packet.senderClientId = GreltText::GetBigEndian32(packet.payload + at);
    packet.senderRemoteClientId = GreltText::GetBigEndian32(packet.payload + at + 4);
    // Closes the gap left by the ids, so later code sees the same payload layout with or without
    // them. The ranges can overlap, hence memmove.
    std::memmove(packet.payload + at, packet.payload + at + W::K_META,
                 static_cast<size_t>(packet.length - at - W::K_META));
    packet.length -= W::K_META;
    return true;
}

// Listening comms never match here; CommUDPThreadData picks them out itself. The ids are compared
// crosswise, because the sender's own id is this side's remote id.
bool Matches(const CommUDPRefT* ref, const PacketT& packet)
{
    if (ref->state == COMMUDP_ST_LIST || ref->state == COMMUDP_ST_CLOSE || ref->socket != packet.socket ||
        !SameEndpoint(ref->peer, packet.from))
        return false;
    if (packet.meta == 1)
        return packet.senderClientId == ref->remoteClientId && packet.senderRemoteClientId == ref->clientId;
    // Without ids, only the ident ties a connect or hello to this connection, so one with another
    // ident is left unmatched.
    if (packet.number == W::K_CONNECT || packet.number == W::K_HELLO)
        return packet.ack == static_cast<uint32_t>(ref->ident);
    return true;
}

// The acknowledgement word carries the ident here, which ProcessSetup checks on the other side.
// Only connect and hello have a payload, the client id.
void SendControl(CommUDPRefT* ref, uint32_t code, uint32_t now)
{
    uint8_t clientId[4];
    GreltText::PutBigEndian32(clientId, ref->clientId);
    const bool withId = code == W::K_CONNECT || code == W::K_HELLO;
    CommUDPWrite(ref, code, static_cast<uint32_t>(ref->ident), clientId, withId ? 4 : 0, nullptr, now);
}

void ProcessSetup(CommUDPRefT* ref, const PacketT& packet, uint32_t now)
{
    if (packet.ack != static_cast<uint32_t>(ref->ident)) {
        // Reached only by a connect that matched through its client ids, since without ids Matches
        // already requires the same ident.
        if (packet.number == W::K_CONNECT)
            ref->state = COMMUDP_ST_CLOSE; // the peer started a new connection
        return;
    }
    ref->lastRecv = now - 1000;
    if (packet.number == W::K_CONNECT || packet.number == W::K_HELLO) {
        ref->common.peerAddress = AddressOf(packet.from);
        ref->common.peerPort = PortOf(packet.from);
        // Every repeated connect or hello is answered again, so a lost answer is made good by the
        // peer's next try. The state does not change here; a connect acknowledgement or first data
        // message opens the comm.
        SendControl(ref, W::K_CONNECT_ACK, now);
    } else if (packet.number == W::K_CONNECT_ACK && ref->state == COMMUDP_ST_CONN) {
        ref->common.peerAddress = AddressOf(packet.from);
        ref->common.peerPort = PortOf(packet.from);
        ref->state = COMMUDP_ST_OPEN;
    } else if (packet.number == W::K_DISCONNECT && ref->state == COMMUDP_ST_OPEN) {
        ref->state = COMMUDP_ST_CLOSE;
    }
}

// Releases the sent messages up to and including reliable number a.
void Acknowledge(CommUDPRefT* ref, uint32_t a)
{
    // Control codes and zero are not reliable numbers and release nothing.
    if (a < W::K_RELIABLE_FIRST || a > 0xFFFFFFu)
        return;
    CommUDPQueueT& queue = ref->output;
    // Stops at the send position, so an unsent message is not released whatever the peer claims.
    // With 10, 11 and 12 sent and a of 11, read ends on 12.
    while (queue.read != queue.send) {
        if (!S::NotAfter(CommUDPReadSlot(queue, queue.read).sequence, a))
            break;
        queue.read = CommUDPNextSlot(queue, queue.read);
    }
}

// Queues one message; true when it sent a negative acknowledgement (a gap before it).
bool ProcessInput(CommUDPRefT* ref, uint32_t number, const uint8_t* data, int32_t length,
                  const PacketT& packet, uint32_t now)
{
    CommUDPQueueT& queue = ref->input;
    // One slot always stays empty, so that equal read and write positions mean an empty queue.
    // With maxInput 32, 31 messages fill it.
    const int32_t free = ref->common.maxInput - 1 - CommUDPQueued(queue, queue.read, queue.write);
    // The expected number does not advance for a message dropped here, so a reliable one stays
    // unacknowledged and the peer sends it again.
    if (free <= 0)
        return false;
    const bool reliable = number >= W::K_RELIABLE_FIRST;
    if (number >= W::K_UNRELIABLE_FIRST && !reliable) {
        // Unreliable numbers wrap within 128 values. If the expected number is n and n + 3
        // arrives, three are counted lost and n + 4 is expected next. A late message leaves the
        // expected number alone but can still be queued.
        const uint32_t gap = (number - ref->recvUnreliable) & 127u;
        if (number > ref->recvUnreliable || gap < 32) {
            ref->common.packetsLost += static_cast<int32_t>(gap);
            ref->recvUnreliable = S::NextUnreliable(number);
        }
        if (free < 5)
            return false; // reliable messages keep their room
    } else if (reliable) {
        if (number != ref->recvReliable) {
            // Duplicates are normal, since redundant copies ride in later datagrams. They must be
            // sorted out before the gap test, or each copy would ask for a retransmission.
            if (S::NotAfter(number, S::PrevReliable(ref->recvReliable)))
                return false; // a duplicate
            ref->common.packetsLost += static_cast<int32_t>(S::Distance(number, ref->recvReliable));
            // The acknowledgement word names the number still wanted, and the peer resends from
            // there.
            CommUDPWrite(ref, W::K_NAK, ref->recvReliable, nullptr, 0, nullptr, now);
            return true;
        }
        if (length == 0)
            return false; // a keep-alive
    } else {
        return false;
    }
    if (length > queue.slotSize - W::K_SLOT_HEADER)
        return false;
    CommUDPWriteSlot(queue, queue.write, {length, packet.arrival, packet.meta, number, packet.ack});
    std::memcpy(CommUDPSlot(queue, queue.write) + W::K_SLOT_HEADER, data, static_cast<size_t>(length));
    queue.write = CommUDPNextSlot(queue, queue.write);
    if (reliable) {
        // Advanced only once the message is in the queue, so an acknowledgement never covers one
        // that was not stored.
        ref->recvReliable = S::NextReliable(ref->recvReliable);
        ref->bytesSinceAck += length;
    }
    ref->eventMask |= 1;
    // The hook gets the datagram's own bytes, in addition to the queued copy.
    if (ref->common.recvHook != nullptr)
        ref->common.recvHook(&ref->common, data, length, packet.arrival);
    return false;
}

// A bundle: the newest payload first, then each older one followed by its length byte; peeled
// from the end and delivered oldest first.
void ProcessBundle(CommUDPRefT* ref, const PacketT& packet, uint32_t now)
{
    // Only reliable messages come bundled, because the older numbers are derived from the newest.
    if (packet.number < W::K_RELIABLE_FIRST || packet.count >= K_MOST_MESSAGES)
        return;
    int32_t starts[K_MOST_MESSAGES];
    int32_t lengths[K_MOST_MESSAGES];
    int32_t end = packet.length;
    // All boundaries are found before anything is delivered, so a malformed bundle is dropped
    // whole. For 22 bytes ending in length 6, the oldest message starts at 15; the byte at 14 says
    // 4, giving a start of 10; the remaining 10 bytes are the newest.
    for (uint32_t i = 0; i < packet.count; ++i) {
        if (end < 1)
            return;
        const int32_t length = packet.payload[end - 1];
        end -= 1;
        if (length > end)
            return; // a length byte pointing before the start: malformed
        starts[i] = end - length;
        lengths[i] = length;
        end -= length;
    }
    starts[packet.count] = 0;
    lengths[packet.count] = end;
    // Counts back to the oldest number: newest 12 with two bundled messages starts at 10.
    // PrevReliable takes care of the wrap.
    uint32_t number = packet.number;
    for (uint32_t i = 0; i < packet.count; ++i)
        number = S::PrevReliable(number);
    for (uint32_t i = 0; i <= packet.count; ++i) {
        Acknowledge(ref, packet.ack);
        // After a gap the rest of the bundle would be out of order as well, and each message would
        // send another negative acknowledgement.
        if (ProcessInput(ref, number, packet.payload + starts[i], lengths[i], packet, now))
            return;
        number = S::NextReliable(number);
    }
}

void ProcessMatched(CommUDPRefT* ref, const PacketT& packet, uint32_t now)
{
    ref->common.packetsReceived += 1;
    ref->common.dataReceived += packet.length;
    // First data from the peer shows that it considers the connection open, so a lost connect
    // acknowledgement does not hold this side back.
    if (ref->state == COMMUDP_ST_CONN &&
        (packet.number == W::K_RELIABLE_FIRST || packet.number == W::K_UNRELIABLE_FIRST))
        ref->state = COMMUDP_ST_OPEN;
    if (IsSetupCode(packet.number)) {
        ProcessSetup(ref, packet, now);
        return;
    }
    if (ref->state != COMMUDP_ST_OPEN)
        return;
    ref->lastRecv = packet.arrival;
    if (packet.number == W::K_NAK) {
        // The peer wants packet.ack next, so everything before it has arrived. Releasing first and
        // then moving send back to read resends just what is missing: a request for 12 releases up
        // to 11 and resends from 12.
        Acknowledge(ref, packet.ack >= W::K_RELIABLE_FIRST ? S::PrevReliable(packet.ack) : packet.ack - 1);
        ref->output.send = ref->output.read;
        CommUDPProcessOutput(ref, now);
        return;
    }
    Acknowledge(ref, packet.ack);
    if (packet.count == 0)
        ProcessInput(ref, packet.number, packet.payload, packet.length, packet, now);
    else
        ProcessBundle(ref, packet, now);
}

// Runs for each listed comm on every CommUDPThreadData call, whether or not a datagram came in, so
// all steps go by elapsed ticks and not by call counts.
void Periodic(CommUDPRefT* ref, uint32_t now)
{
    const int32_t sinceSend = NetTickDiff(now, ref->lastSend);
    if (ref->state == COMMUDP_ST_CONN && sinceSend > 1000) {
        SendControl(ref, W::K_CONNECT, now);
    } else if (ref->state == COMMUDP_ST_OPEN) {
        // Picks up messages that a full window held back earlier.
        if (ref->output.send != ref->output.write)
            CommUDPProcessOutput(ref, now);
        // A silent peer is given up after 120000 ticks, but only if this side has sent within the
        // last 2000. The disconnect goes out before the ident is cleared, because it carries the
        // ident.
        if (NetTickDiff(now, ref->lastRecv) > 120000 && NetTickDiff(now, ref->lastSend) < 2000) {
            SendControl(ref, W::K_DISCONNECT, now);
            ref->ident = 0;
            ref->state = COMMUDP_ST_CLOSE;
        }
    } else if (ref->state == COMMUDP_ST_LIST && AddressOf(ref->peer) != 0 && sinceSend > 1000) {
        // A listener that knows its peer calls out as well. The peer's connect acknowledgement
        // then makes CommUDPThreadData take this listener up.
        SendControl(ref, W::K_HELLO, now);
    }
    // An idle event, raised when nothing else is pending and more than 250 ticks have passed since
    // the last idle one.
    if (ref->eventMask == 0 && NetTickDiff(now, ref->lastEvent) > 250) {
        ref->eventMask |= 4;
        ref->lastEvent = now;
    }
    // The flag keeps a callback that leads back here from being entered twice. The mask is cleared
    // before the call, so events raised during it survive for the next round.
    if (ref->inEvent == 0 && ref->eventMask != 0) {
        const int32_t mask = ref->eventMask;
        ref->eventMask = 0;
        if (ref->eventProc != nullptr) {
            ref->inEvent = 1;
            ref->eventProc(&ref->common, mask);
            ref->inEvent = 0;
        }
    }
    // Tested after the callback, which may have queued messages or changed the state. The timer
    // steps the send position back, so it runs only when nothing new is waiting.
    if (ref->state == COMMUDP_ST_OPEN && ref->output.send == ref->output.write)
        CommUDPAckTimer(ref, now);
}

// The peer's router changed its mapping: a comm setting up with the same ident and peer address
// on another port takes the new port.
void AdoptPort(const PacketT& packet)
{
    for (CommUDPRefT* ref = CommUDPGlobal().list; ref != nullptr; ref = ref->next) {
        if ((ref->state != COMMUDP_ST_CONN && ref->state != COMMUDP_ST_LIST) ||
            ref->socket != packet.socket || AddressOf(ref->peer) == 0 ||
            packet.ack != static_cast<uint32_t>(ref->ident))
            continue;
        if (AddressOf(ref->peer) == AddressOf(packet.from) && PortOf(ref->peer) != PortOf(packet.from))
            reinterpret_cast<sockaddr_in*>(&ref->peer)->sin_port = htons(PortOf(packet.from));
    }
}

} // namespace

// Reads at most one datagram and then serves all comms. Returns true if one was read, even a
// malformed one, so callers can loop until the sockets are empty.
bool CommUDPThreadData(SocketT* only)
{
    CommUDPGlobalT& global = CommUDPGlobal();
    const uint32_t now = NetTick();
    PacketT packet{};
    bool read = false;
    bool valid = false;
    SocketT* previous = nullptr;
    for (CommUDPRefT* ref = global.list; ref != nullptr && !read; ref = ref->next) {
        // Neighbouring comms in the list that share a socket poll it once.
        if (ref->socket == nullptr || ref->socket == previous || (only != nullptr && ref->socket != only))
            continue;
        previous = ref->socket;
        int32_t fromLength = sizeof(packet.from);
        const int32_t received = SocketRecvfrom(ref->socket, reinterpret_cast<char*>(global.in),
                                                W::K_DATAGRAM, 0, &packet.from, &fromLength);
        if (received > 0) {
            read = true;
            packet.socket = ref->socket;
            valid = ReadPacket(packet, global.in, received);
        }
    }
    CommUDPRefT* listener = nullptr;
    for (CommUDPRefT* ref = global.list; ref != nullptr; ref = ref->next) {
        if (valid && ref->socket == packet.socket) {
            // The first listener with the right ident is only remembered here and answered after
            // the walk, once any port change has been adopted.
            if (ref->state == COMMUDP_ST_LIST && listener == nullptr &&
                (packet.number == W::K_CONNECT || packet.number == W::K_CONNECT_ACK) &&
                packet.ack == static_cast<uint32_t>(ref->ident))
                listener = ref;
            else if (Matches(ref, packet))
                ProcessMatched(ref, packet, now);
        }
        Periodic(ref, now);
    }
    // Must come before the listener is answered, because the answer goes to the port stored in its
    // peer address. For a connecting comm, the new port counts from the peer's next datagram.
    if (valid && packet.from.sa_family == AF_INET &&
        (packet.number == W::K_CONNECT || packet.number == W::K_CONNECT_ACK || packet.number == W::K_HELLO))
        AdoptPort(packet);
    if (listener != nullptr) {
        // A listener without a peer takes the first sender with the right ident; one with a peer
        // accepts only that address.
        if (AddressOf(listener->peer) == 0)
            listener->peer = Endpoint(packet.from);
        else if (AddressOf(listener->peer) != AddressOf(packet.from))
            return read;
        // ProcessSetup opens a comm on a connect acknowledgement only from this state, so it has
        // to be set first.
        listener->state = COMMUDP_ST_CONN;
        ProcessSetup(listener, packet, now);
    }
    return read;
}

// Catches up on reads that CommUDPEvent could not do. Expects the caller to hold the global
// section, as it does not enter it. The exchange takes all deferred calls at once, and one drain
// of every socket serves them all.
void CommUDPRunDeferred()
{
    CommUDPGlobalT& global = CommUDPGlobal();
    if (global.deferred.exchange(0) == 0)
        return;
    while (CommUDPThreadData(nullptr)) { }
}

int32_t CommUDPEvent(SocketT* socket, int32_t, void*)
{
    CommUDPGlobalT& global = CommUDPGlobal();
    if (!global.alive.load())
        return 0;
    // Tries instead of waiting, because the caller holds its socket's receive section and the
    // current owner may need that one. The count leaves the reading to CommUDPRunDeferred.
    if (NetCritTry(&global.crit) == 0) {
        global.deferred += 1;
        return 0;
    }
    // Only the socket that called: the receive thread calls while it holds that socket's receive
    // section, so reading another socket here would nest two of them.
    while (CommUDPThreadData(socket)) { }
    NetCritLeave(&global.crit);
    return 0;
}
