// The game link: packets with synchronisation blocks over a comm, the latency measure, the store
// of received packets and the processing pass the comm's events drive.
#include <cstdlib>
#include <cstring>
#include <new>

#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/Socket.h"
#include "NetGameLinkState.h"
#include "platform/TextBytes.h"

namespace {

// Carries game packets over a comm, measures the latency with timing blocks attached to them, and
// keeps received packets in one buffer until the game asks for them. On the wire a message is the
// body, an optional 12-byte block and a kind byte, so it is parsed from its end. The comm's
// callback, Notify, runs Process, which drains the comm, updates the rates and keeps a quiet link
// alive. The public calls take link->crit, and when Notify finds it held it counts the event in
// deferred, for NetGameLinkSend to handle before it leaves. NetGameLinkCreate installs the
// callback and NetGameLinkDestroy removes it.
constexpr int32_t K_NETGAMELINK_MEMID = GRELT_CODE('n', 'g', 'l', 'k');
constexpr int32_t K_MIN_BUFFER = 4096;
constexpr int32_t K_BLOCK = 12;
constexpr int32_t K_WIRE_EXTRA = K_BLOCK + 1; // block and kind byte
constexpr uint32_t K_BLOCK_PERIOD_MS = 250;
constexpr uint32_t K_BUCKET_MS = 250;
// Samples above this are left out of the average and the history.
constexpr int32_t K_SAMPLE_MOST = 2500;
// historyIndex wraps at this value, so it must not exceed the length of stat.history.
constexpr int32_t K_HISTORY = 32;

// A phase tick of 0 means that phase is off, so a real tick of 0 is stored as 1.
uint32_t NonZero(uint32_t tick)
{
    return tick != 0 ? tick : 1;
}

// The two phase ticks alternate every 100 ms; in the processing pass the step back to A waits
// for recent traffic.
void AdvancePhase(uint32_t& a, uint32_t& b, uint32_t now, uint32_t lastTraffic, bool processing)
{
    // With A set at 1000, a call at 1101 switches to B. At 1202 the processing pass goes back to A
    // if the last traffic was under 50 ms ago, say at 1180. On a quiet link it stays in B.
    if (a != 0 && NetTickDiff(now, a) > 100) {
        a = 0;
        b = NonZero(now);
    } else if (b != 0 && NetTickDiff(now, b) > 100 && (!processing || NetTickDiff(now, lastTraffic) < 50)) {
        b = 0;
        a = NonZero(now);
    }
}

// Layout: total size in bytes 0-3, body length in 4-5, kind in 6. NetGameLinkRecv2 copies records
// unchanged into the caller's NetGamePacketT, so these offsets must agree with that type.
void WriteRecordHeader(uint8_t* record, int32_t size, uint16_t length, uint8_t kind)
{
    std::memcpy(record, &size, 4);
    std::memcpy(record + 4, &length, 2);
    record[6] = kind;
}

// The size covers header, body and rounding, so adding it to an offset gives the next record.
int32_t RecordSize(const uint8_t* record)
{
    int32_t size = 0;
    std::memcpy(&size, record, 4);
    return size;
}

// Closes the gap, so the same offset then names the following record and callers must not advance
// after it. Pointers to later records become stale. Removing 100 bytes at offset 50 from 300 moves
// the last 150 down.
void RemoveRecord(NetGameLinkRefT* link, int32_t offset, int32_t size)
{
    std::memmove(link->buffer + offset, link->buffer + offset + size,
                 static_cast<size_t>(link->stored - offset - size));
    link->stored -= size;
}

// Takes one timing block. The echo is this side's own earlier tick, advanced by the time the peer
// held it, so arrival minus echo is the round trip without that wait. A tick of 1000 held for 30
// ms comes back as 1030, and arriving at 1080 it gives 1080 - 1030 + 1 = 51.
void TakeSample(NetGameLinkRefT* link, const uint8_t* block, uint32_t arrival)
{
    NetGameLinkStatT& stat = link->stat;
    const uint32_t echo = GreltText::GetBigEndian32(block);
    const uint32_t peerTick = GreltText::GetBigEndian32(block + 4);
    int32_t dt = NetTickDiff(arrival, link->peerBlockArrival);
    // The gap since the last block is the new sample's weight. The floor of 10 lets blocks that
    // arrive together still count a little.
    dt = dt < 10 ? 10 : dt;
    link->peerBlockArrival = arrival;
    link->peerBlockTick = peerTick;
    stat.lastBlock = arrival;
    stat.peerLatency = (block[8] << 8) | block[9];
    // The mask turns an echo ahead of the arrival tick into a large number: a difference of -5
    // becomes 65532, which the limit below rejects.
    const int32_t sample = static_cast<int32_t>((arrival - echo + 1) & 0xFFFFu);
    if (sample <= K_SAMPLE_MOST) {
        const int32_t old = link->average;
        // The sample weighs dt/1024. Average 100, deviation 20, sample 200 and dt 256 give an
        // average of (100 * 768 + 200 * 256) / 1024 = 125 and a deviation of (20 * 768 + 100 *
        // 256) / 1024 = 40, so the latency is 165. The deviation is measured from the old average,
        // hence the copy. After a gap of 1024 ms or more the old values would have no weight left,
        // and the sample replaces them.
        if (dt < 1024) {
            link->average = (link->average * (1024 - dt) + sample * dt) / 1024;
            link->deviation = (link->deviation * (1024 - dt) + std::abs(sample - old) * dt) / 1024;
        } else {
            link->average = sample;
            link->deviation = 0;
        }
        stat.latency = link->average + link->deviation;
        stat.average = link->average;
        stat.deviation = link->deviation;
        NetGameLinkHistT& bucket = stat.history[stat.historyIndex];
        if (NetTickDiff(arrival, link->bucketStart) < static_cast<int32_t>(K_BUCKET_MS)) {
            bucket.minimum = static_cast<uint16_t>(sample < bucket.minimum ? sample : bucket.minimum);
            bucket.maximum = static_cast<uint16_t>(sample > bucket.maximum ? sample : bucket.maximum);
            bucket.average =
                static_cast<uint16_t>((bucket.average * bucket.count + sample) / (bucket.count + 1));
            bucket.count = static_cast<uint16_t>(bucket.count + 1);
        } else {
            // A sample 250 ms or more after the bucket began opens the next one, over the oldest
            // entry once the index wraps. A long silence moves on by one bucket only; no empty
            // ones are added.
            stat.historyIndex = (stat.historyIndex + 1) % K_HISTORY;
            const auto s = static_cast<uint16_t>(sample);
            stat.history[stat.historyIndex] = {s, s, s, 1};
            link->bucketStart = arrival;
        }
    }
    // Done for rejected samples too, since the peer's count covers only the time since its
    // previous block.
    stat.peerPacketsSent += block[10];
    stat.commPacketsReceived = link->comm->packetsReceived;
}

// Takes one message from the comm into the store; false when none was taken.
bool ReceivePacket(NetGameLinkRefT* link)
{
    // busy guards the unfinished record at the end of the store: should comm->Recv or Unconnect
    // call back into the link, the inner call takes nothing and cannot write over it.
    if (link->busy != 0)
        return false;
    CommRef* comm = link->comm;
    // Room for the record header and its rounding, and never past the largest payload.
    int32_t room = link->bufferSize - link->stored - K_NETGAME_HEADER - 8;
    const int32_t most = K_NETGAME_MAXPAYLOAD + K_WIRE_EXTRA;
    room = room < comm->maxWidth ? room : comm->maxWidth;
    room = room < most ? room : most;
    // With a full store the comm is not read, and its messages wait until records are taken out.
    if (room <= 0)
        return false;
    link->busy = 1;
    // The message is received where its body will be stored, so keeping it only takes writing the
    // header and raising link->stored. Until then the bytes are not part of the store.
    uint8_t* record = link->buffer + link->stored;
    uint8_t* message = record + K_NETGAME_HEADER;
    uint32_t arrival = 0;
    int32_t length = comm->Recv(comm, message, room, &arrival);
    if (length < 0) {
        link->busy = 0;
        return false;
    }
    NetGameLinkStatT& stat = link->stat;
    stat.lastReceive = arrival;
    AdvancePhase(stat.receivePhaseA, stat.receivePhaseB, arrival, stat.lastReceive, false);
    // An empty message still counts as taken, so the draining loops go on to the next.
    if (length < 1) {
        link->busy = 0;
        return true;
    }
    uint8_t kind = message[--length];
    bool valid = true;
    if ((kind & NETGAME_KIND_SYNC) != 0) {
        // The byte before the kind is the block's length, itself included. In a 33-byte message
        // with a block the kind is at 32, the length 12 at 31, the block at 20 to 31, and the body
        // is the first 20 bytes.
        const int32_t blockLength = length >= 1 ? message[length - 1] : 0;
        if (blockLength < 1 || blockLength > length) {
            valid = false; // a block longer than the message: malformed
        } else {
            // A shorter block gives no timing but is still cut off the body.
            if (blockLength >= K_BLOCK)
                TakeSample(link, message + length - blockLength, arrival);
            length -= blockLength;
        }
        kind = static_cast<uint8_t>(kind & ~NETGAME_KIND_SYNC);
    }
    stat.bytesReceived += length;
    // The length is tested again because the receive limit leaves room for a block: a message
    // without one could carry a body up to 12 bytes too long.
    if (valid && length <= K_NETGAME_MAXPAYLOAD) {
        if (kind == NETGAME_KIND_DISCONNECT) {
            comm->Unconnect(comm);
        } else if (kind != NETGAME_KIND_NONE) {
            // Kinds that are NONE once the sync bit is cleared, such as the keep-alive, end here
            // without being stored.
            const int32_t size = NetGameStoredRecordSize(length);
            WriteRecordHeader(record, size, static_cast<uint16_t>(length), kind);
            link->stored += size;
        }
    }
    link->busy = 0;
    return true;
}

// Sends one packet with the lock held. Returns the comm's result, or -1 when the packet is too
// long.
int32_t SendPacket(NetGameLinkRefT* link, const NetGamePacketT* packet, uint32_t now)
{
    CommRef* comm = link->comm;
    const int32_t length = packet->length;
    // Room for a block is always required, so whether a packet fits does not depend on when the
    // last block went out.
    if (length + K_WIRE_EXTRA > comm->maxWidth || length > K_NETGAME_MAXPAYLOAD)
        return -1;
    uint8_t out[K_NETGAME_MAXPAYLOAD + K_WIRE_EXTRA];
    std::memcpy(out, packet->body, static_cast<size_t>(length));
    int32_t position = length;
    uint8_t kind = packet->kind;
    const bool block = (kind & NETGAME_KIND_SYNC) != 0 || NetTickDiff(now, link->lastBlockSent) > 250;
    if (block) {
        // The echo is the peer's clock now: its last tick plus the time since it arrived.
        GreltText::PutBigEndian32(out + position, now + link->peerBlockTick - link->peerBlockArrival);
        // The peer sends this tick back, advanced by its own waiting time, as the echo from which
        // TakeSample measures.
        GreltText::PutBigEndian32(out + position + 4, now);
        // Half the latency, rounded up: an average of 125 and a deviation of 40 give 83.
        const int32_t half = (link->average + link->deviation + 1) / 2;
        out[position + 8] = static_cast<uint8_t>(half >> 8);
        out[position + 9] = static_cast<uint8_t>(half);
        out[position + 10] = static_cast<uint8_t>(comm->packetsSent - link->commPacketsAtBlock);
        // The length goes last, next to the kind byte, where ReceivePacket looks for it.
        out[position + 11] = K_BLOCK;
        position += K_BLOCK;
        kind = static_cast<uint8_t>(kind | NETGAME_KIND_SYNC);
    }
    out[position++] = kind;
    // The sync bit is removed first, so an attached block does not change how the packet is
    // delivered. Kinds other than the two tested here go reliably.
    const uint8_t base = static_cast<uint8_t>(kind & ~NETGAME_KIND_SYNC);
    const uint32_t flags =
        base == NETGAME_KIND_UNRELIABLE
            ? COMM_FLAGS_UNRELIABLE
            : (base == NETGAME_KIND_BROADCAST ? COMM_FLAGS_UNRELIABLE | COMM_FLAGS_BROADCAST
                                              : COMM_FLAGS_RELIABLE);
    const int32_t result = comm->Send(comm, out, position, flags);
    // A refused packet leaves the counters and lastBlockSent alone, so a block that was due is
    // tried again with the next packet.
    if (result <= 0)
        return result;
    link->lastSend = now;
    if (block) {
        link->lastBlockSent = now;
        link->commPacketsAtBlock = comm->packetsSent;
    }
    // Counts the body only. The block and kind byte show up in the comm's own totals.
    link->periodBytes += length;
    link->periodPackets += 1;
    NetGameLinkStatT& stat = link->stat;
    stat.bytesSent += length;
    stat.lastSend = now;
    AdvancePhase(stat.sendPhaseA, stat.sendPhaseB, now, now, false);
    return result;
}

// Must run with link->crit held, as Notify and NetGameLinkSend do.
void Process(NetGameLinkRefT* link)
{
    while (ReceivePacket(link)) { }
    link->deferred.store(0);
    CommRef* comm = link->comm;
    NetGameLinkStatT& stat = link->stat;
    const uint32_t now = NetTick();
    stat.tick = now;
    stat.tickSequence += 1;
    const int32_t elapsed = NetTickDiff(now, stat.rateStart);
    // Rates cover the time that really passed, at least a second: 1500 bytes in 1200 ms give 1250
    // a second. Packet rates add 500 to round: 25 packets in 1100 ms give 25500 / 1100 = 23. The
    // comm's counters run on, so their values at the start of the period are subtracted.
    if (elapsed >= 1000) {
        const int64_t commBytes = comm->dataSent - link->periodCommBytes;
        const int64_t commOverhead = comm->overheadSent - link->periodCommOverhead;
        const int64_t commPackets = comm->packetsSent - link->periodCommPackets;
        stat.bytesPerSecond = static_cast<int32_t>(link->periodBytes * 1000 / elapsed);
        stat.commBytesPerSecond = static_cast<int32_t>(commBytes * 1000 / elapsed);
        stat.commBytesWithOverheadPerSecond =
            static_cast<int32_t>((commBytes + commOverhead) * 1000 / elapsed);
        stat.packetsPerSecond = static_cast<int32_t>((int64_t{link->periodPackets} * 1000 + 500) / elapsed);
        stat.commPacketsPerSecond = static_cast<int32_t>((commPackets * 1000 + 500) / elapsed);
        link->periodBytes = 0;
        link->periodPackets = 0;
        link->periodCommBytes = comm->dataSent;
        link->periodCommOverhead = comm->overheadSent;
        link->periodCommPackets = comm->packetsSent;
        stat.rateStart = now;
    }
    AdvancePhase(stat.sendPhaseA, stat.sendPhaseB, now, stat.lastSend, true);
    AdvancePhase(stat.receivePhaseA, stat.receivePhaseB, now, stat.lastReceive, true);
    if (NetTickDiff(now, link->lastSend) > 500) {
        const int32_t queued = comm->Send(comm, nullptr, 0, COMM_FLAGS_RELIABLE);
        // The empty send serves as a query. The keep-alive goes out only if the result is positive
        // and under a quarter of maxOutput, so it does not add to a queue that is filling up.
        if (queued > 0 && queued < comm->maxOutput / 4) {
            // A block alone keeps the latency measured; the peer drops it after its timing.
            NetGamePacketT keepAlive;
            // With length 0 the body is never read, so it can stay uninitialised.
            keepAlive.length = 0;
            keepAlive.kind = NETGAME_KIND_SYNC;
            SendPacket(link, &keepAlive, now);
        }
    }
}

void Notify(CommRef* comm, int32_t)
{
    auto* link = static_cast<NetGameLinkRefT*>(comm->refPtr);
    if (link == nullptr)
        return;
    // Never waits for the lock, so the comm's thread is not held up by a call in progress.
    if (NetCritTry(&link->crit) == 0) {
        link->deferred.fetch_add(1);
        return;
    }
    Process(link);
    NetCritLeave(&link->crit);
}

} // namespace

// Returns null without a comm or when memory runs out. On failure the comm is left untouched and
// stays with the caller, even if ownsComm is set.
NetGameLinkRefT* NetGameLinkCreate(CommRef* comm, int32_t ownsComm, int32_t bufferSize)
{
    if (comm == nullptr)
        return nullptr;
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    const int32_t size = bufferSize > K_MIN_BUFFER ? bufferSize : K_MIN_BUFFER;
    void* memory =
        GreltMemAlloc(static_cast<int32_t>(sizeof(NetGameLinkRefT)), K_NETGAMELINK_MEMID, group, user);
    if (memory == nullptr)
        return nullptr;
    void* buffer = GreltMemAlloc(size, K_NETGAMELINK_MEMID, group, user);
    if (buffer == nullptr) {
        GreltMemFree(memory, K_NETGAMELINK_MEMID, group, user);
        return nullptr;
    }
    std::memset(memory, 0, sizeof(NetGameLinkRefT));
    auto* link = new (memory) NetGameLinkRefT();
    link->comm = comm;
    link->ownsComm = ownsComm;
    link->memGroup = group;
    link->memGroupUser = user;
    link->buffer = static_cast<uint8_t*>(buffer);
    link->bufferSize = size;
    const uint32_t now = NetTick();
    // Timers start at creation, so the first block and the first keep-alive fall due a full period
    // later, not at once.
    link->lastSend = link->peerBlockArrival = link->lastBlockSent = link->bucketStart = now;
    NetGameLinkStatT& stat = link->stat;
    stat.created = stat.tick = stat.rateStart = stat.lastSend = stat.lastReceive = stat.lastBlock = now;
    stat.sendPhaseA = stat.receivePhaseA = NonZero(now);
    for (NetGameLinkHistT& bucket : stat.history)
        bucket = {200, 200, 200, 1};
    // The comm may have sent data before the link existed, so its present totals are the starting
    // point.
    link->periodCommBytes = comm->dataSent;
    link->periodCommOverhead = comm->overheadSent;
    link->periodCommPackets = comm->packetsSent;
    link->commPacketsAtBlock = comm->packetsSent;
    NetCritInit(&link->crit, "netgamelink");
    // The callback is installed last: Notify may run as soon as it is set, and needs refPtr, the
    // lock and the buffer ready.
    comm->refPtr = link;
    comm->Callback(comm, Notify);
    return link;
}

void NetGameLinkDestroy(NetGameLinkRefT* link)
{
    if (link == nullptr)
        return;
    CommRef* comm = link->comm;
    // The comm is detached before anything is freed, so its later events find no link. No other
    // thread may still be using the link, as the lock is destroyed here.
    comm->Callback(comm, nullptr);
    comm->refPtr = nullptr;
    if (link->ownsComm != 0)
        comm->Destroy(comm);
    NetCritKill(&link->crit);
    // Copied out because they are needed after the link's destructor has run.
    const int32_t group = link->memGroup;
    void* user = link->memGroupUser;
    GreltMemFree(link->buffer, K_NETGAMELINK_MEMID, group, user);
    link->~NetGameLinkRefT();
    GreltMemFree(link, K_NETGAMELINK_MEMID, group, user);
}

// Sends records laid end to end in size bytes, or a single packet when size is 1, and writes each
// record's size field. Returns the bytes of records sent, or the first packet's failing result if
// none went out.
int32_t NetGameLinkSend(NetGameLinkRefT* link, NetGamePacketT* packets, int32_t size)
{
    NetCritEnter(&link->crit);
    const uint32_t now = NetTick();
    auto* cursor = reinterpret_cast<uint8_t*>(packets);
    int32_t left = size;
    int32_t total = 0;
    int32_t result = 0;
    for (;;) {
        auto* packet = reinterpret_cast<NetGamePacketT*>(cursor);
        // The header must fit before packet->length can be read, so the order of the two tests
        // matters. An incomplete record at the end is not sent.
        if (size != 1 && (left < K_NETGAME_HEADER || K_NETGAME_HEADER + packet->length > left))
            break;
        packet->size = NetGameSendRecordSize(packet->length);
        int32_t sent = 0;
        if (packet->kind == NETGAME_KIND_DISCONNECT) {
            link->comm->Unconnect(link->comm);
            sent = 1;
        } else {
            sent = SendPacket(link, packet, now);
        }
        if (sent <= 0) {
            // If records of 40 and 24 bytes went out and the third fails, the result is 64, the
            // offset from which the caller can go on.
            result = total > 0 ? total : sent;
            break;
        }
        total += packet->size;
        result = total;
        if (size == 1 || packet->size >= left)
            break;
        cursor += packet->size;
        left -= packet->size;
    }
    // Handles comm events that arrived while this call held the lock.
    if (link->deferred.load() > 0)
        Process(link);
    NetCritLeave(&link->crit);
    return result;
}

int32_t NetGameLinkRecv(NetGameLinkRefT* link, NetGamePacketT* buffer, int32_t size, int32_t dist)
{
    return NetGameLinkRecv2(link, buffer, size, dist != 0 ? K_NETGAME_DIST_MASK : K_NETGAME_GAME_MASK);
}

// Moves records whose kind is in the mask to the caller, oldest first, and returns the bytes
// copied, 0 if none. Others stay in the store for a call with another mask.
int32_t NetGameLinkRecv2(NetGameLinkRefT* link, NetGamePacketT* buffer, int32_t size, uint32_t kindMask)
{
    NetCritEnter(&link->crit);
    // The comm is read only when the store is empty.
    if (link->stored == 0)
        while (ReceivePacket(link)) { }
    auto* out = reinterpret_cast<uint8_t*>(buffer);
    int32_t copied = 0;
    int32_t offset = 0;
    while (offset < link->stored) {
        const uint8_t* record = link->buffer + offset;
        const int32_t recordSize = RecordSize(record);
        const uint8_t kind = record[6];
        // Shifting a 32-bit mask by 32 or more is undefined, so such kinds are ruled out first.
        if (kind >= 32 || ((kindMask >> kind) & 1u) == 0) {
            offset += recordSize;
            continue;
        }
        // size 1: the caller's buffer holds one whole packet.
        const int32_t space = size == 1 ? static_cast<int32_t>(sizeof(NetGamePacketT)) : size - copied;
        // Stops at the first matching record that does not fit and does not look for a smaller one
        // behind it, which keeps the packets in order.
        if (recordSize > space)
            break;
        std::memcpy(out + copied, record, static_cast<size_t>(recordSize));
        copied += recordSize;
        RemoveRecord(link, offset, recordSize);
        if (size == 1)
            break;
    }
    NetCritLeave(&link->crit);
    return copied;
}

// Drops the stored stream packets that nobody has taken, which frees their room for new messages.
// Other kinds stay.
int32_t NetGameLinkUpdate(NetGameLinkRefT* link)
{
    NetCritEnter(&link->crit);
    int32_t offset = 0;
    while (offset < link->stored) {
        const int32_t recordSize = RecordSize(link->buffer + offset);
        if (link->buffer[offset + 6] == NETGAME_KIND_STREAM)
            RemoveRecord(link, offset, recordSize);
        else
            offset += recordSize;
    }
    NetCritLeave(&link->crit);
    return 0;
}

// Answers only the statistics query, and returns -1 for another selector or a buffer too small for
// the whole structure.
int32_t NetGameLinkStatus(NetGameLinkRefT* link, int32_t selector, int32_t, void* buffer, int32_t size)
{
    if (selector != NETGAMELINK_QUERY_STATS || buffer == nullptr ||
        size < static_cast<int32_t>(sizeof(NetGameLinkStatT)))
        return -1;
    NetCritEnter(&link->crit);
    NetGameLinkStatT& stat = link->stat;
    stat.tick = NetTick();
    const int32_t status = link->comm->Status(link->comm);
    stat.connecting = status == COMM_CONNECTING ? 1 : 0;
    // A link counts as open while it is still connecting; the connecting field tells the two
    // apart.
    stat.open = status == COMM_CONNECTING || status == COMM_ONLINE ? 1 : 0;
    stat.commPacketsSent = link->comm->packetsSent;
    // Copied under the lock, so the figures belong together.
    std::memcpy(buffer, &stat, sizeof(stat));
    NetCritLeave(&link->crit);
    return 0;
}
