// The UDP comm's life, its address texts, sockets, controls and the caller's side of its queues.
#include <netinet/in.h>

#include <cstring>
#include <new>

#include "CommUDPState.h"
#include "GreltSDK/NetHelpers.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/ProtoAdvt.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"

namespace {

namespace W = CommUDPWire;

constexpr int32_t K_COMMUDP_MEMID = GRELT_CODE('c', 'u', 'd', 'p');
constexpr int32_t K_COMMUDP_IDLE_MS = 100;
// Starting values for each new comm. CommUDPControl can replace both, the redundancy limit only up
// to K_REDUNDANCY_MOST.
constexpr int32_t K_UNACK_LIMIT = 2048;
constexpr int32_t K_REDUNDANCY_LIMIT = 64;
constexpr int32_t K_REDUNDANCY_MOST = 1256;
constexpr uint32_t K_MLIMIT_START = 0x20000000u;

// Shared by every comm: the list of live comms and the section guarding it, the sockets and the
// queues. The section exists only while the list has an entry: the first CommUDPConstruct makes it
// and the last CommUDPDestroy kills it.
CommUDPGlobalT g_global;

// Adds 28 bytes to the width for the slot header and rounds up to a multiple of four, so that
// consecutive slots stay aligned: 100 gives 128, 101 gives 132.
int32_t SlotSize(int32_t maxWidth)
{
    return (maxWidth + 31) & ~3;
}

// The port in host order. The address starts zeroed, so 0 comes back when the socket reports none.
uint16_t BoundPort(SocketT* socket)
{
    sockaddr local{};
    SocketInfo(socket, SOCKET_INFO_BIND, 0, &local, sizeof(local));
    return ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
}

// The connection ident: the hash of the name after '#', 0 without one.
int32_t IdentOf(const char* address)
{
    const char* mark = std::strchr(address, '#');
    return mark != nullptr ? NetHash(mark + 1) : 0;
}

// Equal read and write offsets mean an empty queue. In the output queue, send lies between read
// and write: slots before it went out and await acknowledgement, slots from it on have not gone
// out yet.
void ResetQueues(CommUDPRefT* ref)
{
    ref->input.write = ref->input.read = 0;
    ref->output.write = ref->output.read = ref->output.send = 0;
    ref->recvReliable = ref->sendReliable = W::K_RELIABLE_FIRST;
    ref->recvUnreliable = ref->sendUnreliable = W::K_UNRELIABLE_FIRST;
    ref->lastAcked = W::K_RELIABLE_FIRST;
    ref->bytesSinceAck = 0;
    const uint32_t now = NetTick();
    // Dated 5000 ticks back so a new connection doesn't look as if it had just sent or received.
    // The unsigned subtraction wraps harmlessly when the tick is below 5000.
    ref->lastSend = now - 5000;
    ref->lastRecv = now - 5000;
}

bool SocketShared(const CommUDPRefT* ref, SocketT* socket)
{
    for (const CommUDPRefT* other = g_global.list; other != nullptr; other = other->next)
        if (other != ref && other->socket == socket)
            return true;
    return false;
}

// Shares the socket of another comm bound to the port, or opens one: bound to the port, or to any
// free port when that fails. 0, or the error the caller reports.
int32_t OpenSocket(CommUDPRefT* ref, uint16_t port, bool listening)
{
    NetCritEnter(&g_global.crit);
    // Port 0 asks for any free port, so it never matches an existing socket. A shared socket
    // already has its callback from the comm that opened it, hence the early return.
    for (const CommUDPRefT* other = g_global.list; other != nullptr; other = other->next) {
        // Every comm binds the any-address, so a socket on the same port can serve.
        if (other != ref && other->socket != nullptr && port != 0 && BoundPort(other->socket) == port) {
            ref->socket = other->socket;
            NetCritLeave(&g_global.crit);
            return 0;
        }
    }
    NetCritLeave(&g_global.crit);
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    if (socket == nullptr)
        return COMM_NORESOURCE;
    sockaddr address = SockaddrInMake(0, port);
    int32_t result = SocketBind(socket, &address, sizeof(address));
    // After this fallback the comm sits on a different port from the one asked for, which is why
    // Start reads the real port back instead of trusting its argument.
    if (result != 0) {
        address = SockaddrInMake(0, 0);
        result = SocketBind(socket, &address, sizeof(address));
    }
    if (result != 0) {
        SocketClose(socket);
        return listening && result == SOCKERR_INVALID ? COMM_NODESCRIPTOR : COMM_UNEXPECTED;
    }
    // The user pointer is null because one socket may serve several comms; the callback is given
    // the socket, not a comm.
    SocketCallback(socket, 2, K_COMMUDP_IDLE_MS, nullptr, CommUDPEvent);
    NetCritEnter(&g_global.crit);
    ref->socket = socket;
    NetCritLeave(&g_global.crit);
    return 0;
}

// Resends what is unacknowledged, says goodbye when connected, and lets the socket go unless
// another comm uses it. Under the global section.
void CloseConnection(CommUDPRefT* ref, bool unlink)
{
    const uint32_t now = NetTick();
    if (ref->state == COMMUDP_ST_OPEN && ref->socket != nullptr) {
        // What went out unacknowledged goes once more; what never went out stays behind.
        const int32_t sent = ref->output.send;
        // Moving send back to read makes the acknowledged-pending slots eligible again, and the
        // old send offset is the stopping point. With slots 0 to 2 sent and 3 and 4 waiting, 0 to
        // 2 are repeated and 3 and 4 are not. The goodbye follows them so that it doesn't overtake
        // the data.
        ref->output.send = ref->output.read;
        CommUDPProcessOutputUpTo(ref, now, sent);
        CommUDPWrite(ref, W::K_DISCONNECT, static_cast<uint32_t>(ref->ident), nullptr, 0, nullptr, now);
        ref->state = COMMUDP_ST_CLOSE;
    }
    if (unlink) {
        for (CommUDPRefT** link = &g_global.list; *link != nullptr; link = &(*link)->next) {
            if (*link == ref) {
                *link = ref->next;
                break;
            }
        }
    }
    SocketT* socket = ref->socket;
    // Cleared while the section is still held, so no other comm can find the socket through this
    // one once it is about to close. The sharing test must also run before the section is left.
    ref->socket = nullptr;
    ref->common.socket = nullptr;
    ref->ident = 0;
    const bool shared = socket != nullptr && SocketShared(ref, socket);
    // The socket's callback may be waiting for this section. Closing the socket while holding it
    // would leave the two waiting for each other.
    NetCritLeave(&g_global.crit);
    // Closing waits for a callback that may be running on the socket.
    if (socket != nullptr && !shared)
        SocketClose(socket);
    NetCritEnter(&g_global.crit);
}

// The cast relies on common being the first member of CommUDPRefT: CommUDPConstruct hands out
// &ref->common, and CommUDPDestroy frees the pointer obtained here.
CommUDPRefT* Udp(CommRef* comm)
{
    return reinterpret_cast<CommUDPRefT*>(comm);
}

} // namespace

CommUDPGlobalT& CommUDPGlobal()
{
    return g_global;
}

// The offset is in bytes from the start of the queue's buffer. The result is a copy, so a changed
// field reaches the queue only through CommUDPWriteSlot.
CommUDPSlotT CommUDPReadSlot(const CommUDPQueueT& queue, int32_t offset)
{
    CommUDPSlotT slot;
    std::memcpy(&slot, queue.buffer + offset, sizeof(slot));
    return slot;
}

void CommUDPWriteSlot(CommUDPQueueT& queue, int32_t offset, const CommUDPSlotT& slot)
{
    std::memcpy(queue.buffer + offset, &slot, sizeof(slot));
}

CommRef* CommUDPConstruct(int32_t maxWidth, int32_t maxInput, int32_t maxOutput)
{
    // A whole message with its header and client ids fits one datagram.
    const int32_t slotSize = SlotSize(maxWidth);
    // At least two slots are needed because one always stays free to tell a full ring from an
    // empty one: maxOutput 32 holds 31 messages. The upper bound of 255 is what the uint8_t fields
    // can hold.
    if (maxWidth < 1 || slotSize - W::K_SLOT_HEADER + W::K_HEADER + W::K_META > W::K_DATAGRAM ||
        maxInput < 2 || maxInput > 255 || maxOutput < 2 || maxOutput > 255)
        return nullptr;
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    const int32_t inputSize = slotSize * maxInput;
    const int32_t outputSize = slotSize * maxOutput;
    // One block holds the record, then the input slots, then the output slots, so a single free
    // releases everything. With maxWidth 100 and maxInput 4, the output slots start 512 bytes
    // after the input slots.
    const int32_t total = static_cast<int32_t>(sizeof(CommUDPRefT)) + inputSize + outputSize;
    void* memory = GreltMemAlloc(total, K_COMMUDP_MEMID, group, user);
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(CommUDPRefT));
    auto* ref = new (memory) CommUDPRefT();
    CommRef& common = ref->common;
    common.Construct = CommUDPConstruct;
    common.Destroy = CommUDPDestroy;
    common.Resolve = CommUDPResolve;
    common.Unresolve = CommUDPUnresolve;
    common.Listen = CommUDPListen;
    common.Unlisten = CommUDPUnlisten;
    common.Connect = CommUDPConnect;
    common.Unconnect = CommUDPUnconnect;
    common.Callback = CommUDPCallback;
    common.Status = CommUDPStatus;
    common.Control = CommUDPControl;
    common.Tick = CommUDPTick;
    common.Send = CommUDPSend;
    common.Peek = CommUDPPeek;
    common.Recv = CommUDPRecv;
    common.memGroup = group;
    common.memGroupUser = user;
    common.maxWidth = static_cast<uint16_t>(maxWidth);
    common.maxInput = static_cast<uint8_t>(maxInput);
    common.maxOutput = static_cast<uint8_t>(maxOutput);
    ref->unackLimit = K_UNACK_LIMIT;
    ref->redundancyLimit = K_REDUNDANCY_LIMIT;
    ref->state = COMMUDP_ST_IDLE;
    ref->input = {slotSize, inputSize, 0, 0, 0, static_cast<uint8_t*>(memory) + sizeof(CommUDPRefT)};
    ref->output = {slotSize, outputSize, 0, 0, 0, ref->input.buffer + inputSize};
    ResetQueues(ref);
    // An empty list means the section does not exist yet, so it must be made before the first
    // NetCritEnter below.
    if (g_global.list == nullptr) {
        NetCritInit(&g_global.crit, "commudp-global");
        g_global.alive.store(true);
        g_global.deferred.store(0);
        g_global.mlimit = K_MLIMIT_START;
    }
    NetCritEnter(&g_global.crit);
    ref->next = g_global.list;
    g_global.list = ref;
    NetCritLeave(&g_global.crit);
    return &ref->common;
}

void CommUDPDestroy(CommRef* comm)
{
    if (comm == nullptr)
        return;
    CommUDPRefT* ref = Udp(comm);
    NetCritEnter(&g_global.crit);
    CloseConnection(ref, true);
    // Read after CloseConnection, which unlinks this comm and may leave the section for a while;
    // an earlier answer could be out of date.
    const bool last = g_global.list == nullptr;
    NetCritLeave(&g_global.crit);
    if (last) {
        // Every socket of the comms is closed by now, so no callback can still want the section.
        g_global.alive.store(false);
        NetCritKill(&g_global.crit);
    }
    // Copied out first because they live in the memory about to be freed, and the free must name
    // the same group as the allocation.
    const int32_t group = comm->memGroup;
    void* user = comm->memGroupUser;
    ref->~CommUDPRefT();
    GreltMemFree(ref, K_COMMUDP_MEMID, group, user);
}

namespace {

// Opens (or shares) the socket on localPort and enters the given state towards peer (the any-
// address while unknown). The errors of listen and connect.
int32_t Start(CommUDPRefT* ref, const char* address, int32_t localPort, const sockaddr& peer, int32_t state)
{
    // Only an idle comm can start. After a connection, a failure or a close by the peer,
    // CommUDPUnconnect has to come first.
    if (ref->state != COMMUDP_ST_IDLE)
        return COMM_BADSTATE;
    const bool listening = state == COMMUDP_ST_LIST;
    const int32_t opened = OpenSocket(ref, static_cast<uint16_t>(localPort), listening);
    if (opened != 0) {
        // A failed listen stays visible as COMM_FAILURE until CommUDPUnconnect; a failed connect
        // leaves the comm idle, so it can be tried again directly.
        if (listening)
            ref->state = COMMUDP_ST_FAIL;
        return opened;
    }
    NetCritEnter(&g_global.crit);
    // CommUDPUnconnect leaves the queues alone, so messages received earlier can still be taken
    // until this point drops them.
    ResetQueues(ref);
    ref->ident = IdentOf(address);
    ref->peer = peer;
    CommRef& common = ref->common;
    common.socket = ref->socket;
    common.hostAddress = SocketGetLocalAddr();
    common.hostPort = BoundPort(ref->socket);
    if (!listening) {
        common.peerAddress = ntohl(reinterpret_cast<const sockaddr_in*>(&peer)->sin_addr.s_addr);
        common.peerPort = ntohs(reinterpret_cast<const sockaddr_in*>(&peer)->sin_port);
    }
    ref->state = state;
    NetCritLeave(&g_global.crit);
    return 0;
}

bool ValidPort(int32_t port)
{
    return port >= 0 && port <= 65535;
}

} // namespace

// The address part is optional and names the one expected peer; without it the peer stays the
// any-address. With no second port the peer is expected one above the local port: "A:3000" listens
// on 3000 for a peer on 3001, the mirror of what CommUDPConnect does with the same port.
int32_t CommUDPListen(CommRef* comm, const char* address)
{
    uint32_t peer = 0;
    int32_t port = 0;
    int32_t remotePort = 0;
    const int32_t parsed = SockaddrInParse2(&peer, &port, &remotePort, address);
    // Port 0 listens on any free port (hostPort tells which).
    if ((parsed & 2) == 0 || !ValidPort(port))
        return COMM_BADADDRESS;
    sockaddr peerAddress{};
    if (peer != 0) {
        const int32_t remote = (parsed & 4) != 0 ? remotePort : port + 1;
        if (!ValidPort(remote))
            return COMM_BADADDRESS;
        peerAddress = SockaddrInMake(peer, static_cast<uint16_t>(remote));
    }
    return Start(Udp(comm), address, port, peerAddress, COMMUDP_ST_LIST);
}

// Address and first port are required. "A:3000" sends to 3000 from local port 3001, while
// "A:3000:4000" sends to 4000 from local port 3000. A lone port 65535 is refused, since the local
// port would be 65536.
int32_t CommUDPConnect(CommRef* comm, const char* address)
{
    uint32_t peer = 0;
    int32_t port = 0;
    int32_t remotePort = 0;
    const int32_t parsed = SockaddrInParse2(&peer, &port, &remotePort, address);
    int32_t localPort = port;
    if ((parsed & 4) == 0) {
        remotePort = port;
        localPort = port + 1;
    }
    if ((parsed & 3) != 3 || !ValidPort(localPort) || !ValidPort(remotePort) || remotePort == 0)
        return COMM_BADADDRESS;
    return Start(Udp(comm), address, localPort, SockaddrInMake(peer, static_cast<uint16_t>(remotePort)),
                 COMMUDP_ST_CONN);
}

// Works from any state, also when idle or failed, and is the way back to idle. The state is set
// after CloseConnection because that sets COMMUDP_ST_CLOSE on an open comm.
int32_t CommUDPUnconnect(CommRef* comm)
{
    CommUDPRefT* ref = Udp(comm);
    NetCritEnter(&g_global.crit);
    CloseConnection(ref, false);
    comm->hostAddress = 0;
    comm->hostPort = 0;
    ref->state = COMMUDP_ST_IDLE;
    NetCritLeave(&g_global.crit);
    return 0;
}

int32_t CommUDPUnlisten(CommRef* comm)
{
    return CommUDPUnconnect(comm);
}

int32_t CommUDPCallback(CommRef* comm, CommEventProcT procedure)
{
    CommUDPRefT* ref = Udp(comm);
    NetCritEnter(&g_global.crit);
    ref->eventProc = procedure;
    ref->eventMask |= 2;
    NetCritLeave(&g_global.crit);
    return 0;
}

// A closed comm reads as offline just like an idle one, yet Start still refuses it until
// CommUDPUnconnect has run.
int32_t CommUDPStatus(CommRef* comm)
{
    NetCritEnter(&g_global.crit);
    const int32_t state = Udp(comm)->state;
    NetCritLeave(&g_global.crit);
    switch (state) {
    case COMMUDP_ST_IDLE:
    case COMMUDP_ST_CLOSE:
        return COMM_OFFLINE;
    case COMMUDP_ST_CONN:
    case COMMUDP_ST_LIST:
        return COMM_CONNECTING;
    case COMMUDP_ST_OPEN:
        return COMM_ONLINE;
    default:
        return COMM_FAILURE;
    }
}

int32_t CommUDPControl(CommRef* comm, int32_t selector, int32_t value)
{
    CommUDPRefT* ref = Udp(comm);
    if (selector == COMMUDP_CONTROL_CLIENTID)
        ref->clientId = static_cast<uint32_t>(value);
    else if (selector == COMMUDP_CONTROL_REMOTECLIENTID)
        ref->remoteClientId = static_cast<uint32_t>(value);
    else if (selector == COMMUDP_CONTROL_META)
        ref->meta = value;
    else if (selector == COMMUDP_CONTROL_REDUNDANCYLIMIT)
        ref->redundancyLimit = value < K_REDUNDANCY_MOST ? value : K_REDUNDANCY_MOST;
    else if (selector == COMMUDP_CONTROL_UNACKLIMIT)
        ref->unackLimit = value;
    else
        return -1;
    return 0;
}

uint32_t CommUDPTick(CommRef*)
{
    return NetTick();
}

// A positive result is success, 0 means the output queue is full, and an error code means refusal.
// The full test comes before the length tests and the flags, so a full queue also holds back
// unreliable messages and gives 0 for an oversized one.
int32_t CommUDPSend(CommRef* comm, const void* data, int32_t length, uint32_t flags)
{
    CommUDPRefT* ref = Udp(comm);
    NetCritEnter(&g_global.crit);
    CommUDPQueueT& queue = ref->output;
    int32_t result = 0;
    if (ref->state != COMMUDP_ST_OPEN) {
        result = COMM_BADSTATE;
    } else if (CommUDPNextSlot(queue, queue.write) == queue.read) {
        result = 0;
    } else if (length < 0 || length + (ref->meta == 1 ? W::K_META : 0) > queue.slotSize - W::K_SLOT_HEADER) {
        // With meta 1 the client ids travel in the same packet, so the largest message shrinks by
        // K_META bytes.
        result = COMM_MINBUFFER;
    } else if (length == 0) {
        // An empty message sends nothing and only asks for the fill. The added 1 keeps an empty
        // queue from reading as 0, which means full.
        result = CommUDPQueued(queue, queue.read, queue.write) + 1;
    } else {
        const uint32_t now = NetTick();
        // recvReliable is the next number expected, so the one before it is the last received in
        // order; every outgoing message carries it as an acknowledgement.
        const uint32_t ack = CommUDPSeq::PrevReliable(ref->recvReliable);
        if ((flags & COMM_FLAGS_UNRELIABLE) != 0) {
            sockaddr destination = ref->peer;
            // A broadcast changes only the address and keeps the peer's port. The flag has no
            // effect on reliable messages, which never reach this branch.
            if ((flags & COMM_FLAGS_BROADCAST) != 0)
                destination =
                    SockaddrInMake(ProtoAdvtGetSettings().broadcastAddress,
                                   ntohs(reinterpret_cast<const sockaddr_in*>(&ref->peer)->sin_port));
            CommUDPWrite(ref, ref->sendUnreliable, ack, static_cast<const uint8_t*>(data), length,
                         &destination, now);
            ref->sendUnreliable = CommUDPSeq::NextUnreliable(ref->sendUnreliable);
            result = 1;
        } else {
            // Header and data are both in place before write moves on, since moving it is what
            // makes the slot part of the queue.
            CommUDPWriteSlot(queue, queue.write, {length, now, ref->meta, ref->sendReliable, ack});
            std::memcpy(CommUDPSlot(queue, queue.write) + W::K_SLOT_HEADER, data,
                        static_cast<size_t>(length));
            queue.write = CommUDPNextSlot(queue, queue.write);
            ref->sendReliable = CommUDPSeq::NextReliable(ref->sendReliable);
            result = CommUDPQueued(queue, queue.read, queue.write);
            // Below half full the queue is processed at once; above that this call only queues.
            // With maxOutput 32, the message that brings the count to 15 triggers processing, the
            // one that makes it 16 does not.
            if (result < comm->maxOutput / 2)
                CommUDPProcessOutput(ref, now);
        }
        CommUDPRunDeferred();
    }
    NetCritLeave(&g_global.crit);
    return result;
}

namespace {

// The connection state is not checked, so messages that arrived before a close can still be read.
// A size of 0 or less skips the copy and the buffer is not touched: peeking that way tells the
// length, receiving that way discards the message. A buffer that is too small leaves the message
// queued for another try.
int32_t Take(CommRef* comm, void* buffer, int32_t size, uint32_t* tick, bool remove)
{
    CommUDPRefT* ref = Udp(comm);
    NetCritEnter(&g_global.crit);
    CommUDPQueueT& queue = ref->input;
    if (queue.read == queue.write) {
        NetCritLeave(&g_global.crit);
        return COMM_NODATA;
    }
    const CommUDPSlotT slot = CommUDPReadSlot(queue, queue.read);
    if (size > 0) {
        if (size < slot.length) {
            NetCritLeave(&g_global.crit);
            return COMM_MINBUFFER;
        }
        std::memcpy(buffer, CommUDPSlot(queue, queue.read) + W::K_SLOT_HEADER,
                    static_cast<size_t>(slot.length));
    }
    if (tick != nullptr)
        *tick = slot.tick;
    if (remove)
        queue.read = CommUDPNextSlot(queue, queue.read);
    NetCritLeave(&g_global.crit);
    return slot.length;
}

} // namespace

int32_t CommUDPPeek(CommRef* comm, void* buffer, int32_t size, uint32_t* tick)
{
    return Take(comm, buffer, size, tick, false);
}

int32_t CommUDPRecv(CommRef* comm, void* buffer, int32_t size, uint32_t* tick)
{
    return Take(comm, buffer, size, tick, true);
}

// Names are not looked up here; CommUDPListen and CommUDPConnect parse numeric addresses
// themselves.
int32_t CommUDPResolve(CommRef*, const char*, char*, int32_t, char)
{
    return -1;
}

void CommUDPUnresolve(CommRef*) { }
