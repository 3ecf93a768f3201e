#pragma once
// The UDP comm's records, sequence arithmetic and the steps its source files share; tests reach
// them to set numbers near their wrap and to craft packets.

#include <sys/socket.h>

#include <atomic>
#include <cstdint>

#include "GreltSDK/CommUDP.h"
#include "GreltSDK/NetCrit.h"

namespace CommUDPWire {
constexpr int32_t K_DATAGRAM = 1264; // the largest datagram read or written
constexpr int32_t K_HEADER = 8; // sequence word and acknowledgement word
constexpr int32_t K_META = 8; // client id and remote client id
constexpr uint32_t K_RELIABLE_FIRST = 256;
constexpr uint32_t K_RELIABLE_SPAN = 0xFFFF00; // 256..0xFFFFFF
constexpr uint32_t K_UNRELIABLE_FIRST = 128; // 128..255
constexpr uint32_t K_CONNECT = 1;
constexpr uint32_t K_CONNECT_ACK = 2;
constexpr uint32_t K_DISCONNECT = 3;
constexpr uint32_t K_NAK = 4;
constexpr uint32_t K_HELLO = 5;
constexpr int32_t K_SLOT_HEADER = 20; // length, tick, meta, sequence word, acknowledgement word
constexpr int32_t K_BUNDLE_MESSAGE = 250; // longest message that carries a length byte
} // namespace CommUDPWire

enum : int32_t {
    COMMUDP_ST_FAIL = 0,
    COMMUDP_ST_IDLE = 1,
    COMMUDP_ST_CONN = 2,
    COMMUDP_ST_LIST = 3,
    COMMUDP_ST_OPEN = 4,
    COMMUDP_ST_CLOSE = 5,
};

// A queue of fixed slots; one slot always stays free, so equal offsets mean empty.
struct CommUDPQueueT {
    int32_t slotSize;
    int32_t size;
    int32_t write;
    int32_t read; // input: next to take; output: oldest not yet acknowledged
    int32_t send; // output only: next not yet sent
    uint8_t* buffer;
};

// One queue slot's header (stored natively before its payload).
struct CommUDPSlotT {
    int32_t length;
    uint32_t tick;
    int32_t meta;
    uint32_t sequence;
    uint32_t ack;
};

struct CommUDPRefT {
    CommRef common;
    int32_t unackLimit; // 'ulmt'
    int32_t redundancyLimit; // 'rlmt'
    CommUDPRefT* next;
    SocketT* socket;
    sockaddr peer;
    int32_t state;
    int32_t ident;
    int32_t meta;
    uint32_t clientId;
    uint32_t remoteClientId;
    CommUDPQueueT input;
    uint32_t recvReliable; // next expected
    uint32_t recvUnreliable;
    uint32_t lastAcked; // the expected number when the last packet was sent
    int32_t bytesSinceAck;
    CommUDPQueueT output;
    uint32_t sendReliable; // next to send
    uint32_t sendUnreliable;
    int32_t sendError;
    uint32_t lastSend;
    uint32_t lastRecv;
    uint32_t lastEvent;
    int32_t inEvent;
    int32_t eventMask;
    CommEventProcT eventProc;
};

namespace CommUDPSeq {
inline uint32_t NextReliable(uint32_t s)
{
    return (s - CommUDPWire::K_RELIABLE_FIRST + 1) % CommUDPWire::K_RELIABLE_SPAN +
           CommUDPWire::K_RELIABLE_FIRST;
}
inline uint32_t PrevReliable(uint32_t s)
{
    return (s - CommUDPWire::K_RELIABLE_FIRST + CommUDPWire::K_RELIABLE_SPAN - 1) %
               CommUDPWire::K_RELIABLE_SPAN +
           CommUDPWire::K_RELIABLE_FIRST;
}
inline uint32_t NextUnreliable(uint32_t s)
{
    return s >= 255 ? CommUDPWire::K_UNRELIABLE_FIRST : s + 1;
}
// Whether reliable number a is not after b (the space wraps, so half of it lies ahead).
inline bool NotAfter(uint32_t a, uint32_t b)
{
    const int64_t d =
        (static_cast<int64_t>(b) - static_cast<int64_t>(a) + 0x17FFE80) % CommUDPWire::K_RELIABLE_SPAN;
    return d >= 0x7FFF80;
}
// How far a lies ahead of b in the reliable space (0..span-1).
inline uint32_t Distance(uint32_t a, uint32_t b)
{
    return (a + CommUDPWire::K_RELIABLE_SPAN - b) % CommUDPWire::K_RELIABLE_SPAN;
}
} // namespace CommUDPSeq

// The process-wide state, under "commudp-global" once the first comm exists.
struct CommUDPGlobalT {
    CommUDPRefT* list;
    NetCritT crit;
    std::atomic<int32_t> deferred; // datagram steps a busy section put off
    std::atomic<bool> alive; // the section exists (read by socket callbacks without it)
    uint32_t mlimit; // redundancy window of the sequence word
    uint8_t out[CommUDPWire::K_DATAGRAM];
    uint8_t in[CommUDPWire::K_DATAGRAM];
};
CommUDPGlobalT& CommUDPGlobal();

// Slot helpers.
inline uint8_t* CommUDPSlot(CommUDPQueueT& queue, int32_t offset)
{
    return queue.buffer + offset;
}
inline int32_t CommUDPNextSlot(const CommUDPQueueT& queue, int32_t offset)
{
    return (offset + queue.slotSize) % queue.size;
}
inline int32_t CommUDPPrevSlot(const CommUDPQueueT& queue, int32_t offset)
{
    return (offset + queue.size - queue.slotSize) % queue.size;
}
inline int32_t CommUDPQueued(const CommUDPQueueT& queue, int32_t from, int32_t to)
{
    return ((to - from + queue.size) % queue.size) / queue.slotSize;
}
CommUDPSlotT CommUDPReadSlot(const CommUDPQueueT& queue, int32_t offset);
void CommUDPWriteSlot(CommUDPQueueT& queue, int32_t offset, const CommUDPSlotT& slot);

// Steps, all under the global section.
// Reads and handles one datagram (from only, or from any comm socket when null), then runs every
// comm's periodic work; false when none was read.
bool CommUDPThreadData(SocketT* only);
// Runs the datagram steps deferred by a busy section.
void CommUDPRunDeferred();
void CommUDPProcessOutput(CommUDPRefT* ref, uint32_t now);
// The same for the messages from the send offset up to end only.
void CommUDPProcessOutputUpTo(CommUDPRefT* ref, uint32_t now, int32_t end);
// The acknowledgement and retransmission timer of a connected comm with everything sent.
void CommUDPAckTimer(CommUDPRefT* ref, uint32_t now);
// Writes one datagram to destination (the peer when null): 0, or -1 on a short send.
int32_t CommUDPWrite(CommUDPRefT* ref, uint32_t sequenceWord, uint32_t ackWord, const uint8_t* payload,
                     int32_t length, const sockaddr* destination, uint32_t now);
// The socket callback of every comm socket.
int32_t CommUDPEvent(SocketT* socket, int32_t flags, void* user);
