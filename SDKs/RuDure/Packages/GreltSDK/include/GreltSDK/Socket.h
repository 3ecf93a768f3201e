#pragma once
// The network SDK's socket module: a thin non-blocking layer over BSD sockets (IPv4), one process-
// wide state made by SocketCreate. In threaded mode one receive thread polls every datagram
// socket, holds at most one received datagram per socket and calls the socket's callback with it;
// the library idle thread runs the sockets' idle callbacks every 50 ms. Host-name lookups run on
// detached threads of their own (SocketLookup). With a negative priority nothing runs on its own:
// the owner drives the module through the 'poll' and 'idle' controls.
//
// Socket addresses are the platform's 16-byte IPv4 `sockaddr` (family, then the port and the
// address in network order); on every received datagram bytes 8-11 of the source address carry
// the NetTick of its arrival, most significant byte first. Addresses passed as uint32 are in host
// order (first dotted number in the top byte).
//
// Results: 0 or a count for success; the error codes below for failures.

#include <sys/socket.h>

#include <atomic>
#include <cstdint>

// Error codes of the module (other modules pass them through).
enum : int32_t {
    SOCKERR_NONE = 0, // no error, or the call would block
    SOCKERR_CLOSED = -1, // peer closed, nothing to read, or a failed check of the module
    SOCKERR_NOTCONN = -2, // not connected
    SOCKERR_UNREACH = -5, // host unreachable
    SOCKERR_REFUSED = -6, // connection refused
    SOCKERR_OTHER = -7, // any other failure of the system
    SOCKERR_INVALID = -11, // the socket has no descriptor
    SOCKERR_CONNRESET = -13, // connection reset
};

// Socket types (SocketOpen).
enum : int32_t { SOCK_TYPE_STREAM = 1, SOCK_TYPE_DGRAM = 2, SOCK_TYPE_RAW = 3 };

// A four-character selector: 'conn' is GRELT_CODE('c','o','n','n').
constexpr int32_t GRELT_CODE(char a, char b, char c, char d)
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

struct SocketT; // opaque

// The callback of a socket: called as procedure(socket, 0, user) on receive (event bit 2) and
// every idle period; the result is ignored.
using SocketCallbackT = int32_t (*)(SocketT* socket, int32_t flags, void* user);
// The send hook ('sdcb'): a result above 0 means it took the packet.
using SocketSendCallbackT = int32_t (*)(SocketT* socket, int32_t type, const uint8_t* data, int32_t length,
                                        const sockaddr* to, void* user);

// One host-name lookup. Poll Done until it is nonzero (1: address holds the IPv4 address in host
// order, -1: failed), then always call Free; the record is gone after Free.
struct SocketLookupT {
    int32_t (*Done)(SocketLookupT* lookup);
    void (*Free)(SocketLookupT* lookup);
    std::atomic<int32_t> done;
    std::atomic<uint32_t> address;
    std::atomic<int32_t> inUse;
    bool hasThread;
    int32_t memGroup;
    void* memGroupUser;
    char name[64];
};

// Where the 'conn' control's connectivity check goes: a plain GET of path on host:port, given up
// after timeoutMs. Defaults: 127.0.0.1, port 80, "/util/test.jsp", 10,000 ms.
// macInterface names the interface whose hardware address 'ethr'/'macx' report; empty (the
// default) reports none, so no hardware address leaves the machine unless asked for.
struct SocketSettingsT {
    char connHost[256];
    int32_t connPort;
    char connPath[256];
    int32_t connTimeoutMs;
    char macInterface[32];
};

void SocketSetSettings(const SocketSettingsT& settings);
SocketSettingsT SocketGetSettings();

// The module. Create: 0, -1 when it exists, -2 when memory is exhausted. Destroy: 0, or -1 when it
// does not exist; closes every socket still open.
int32_t SocketCreate(int32_t threadPriority);
int32_t SocketDestroy(uint32_t flags);

SocketT* SocketOpen(int32_t family, int32_t type, int32_t protocol);
SocketT* SocketImport(intptr_t descriptor);
int32_t SocketRelease(SocketT* socket);
int32_t SocketClose(SocketT* socket);
int32_t SocketShutdown(SocketT* socket, int32_t how);
int32_t SocketBind(SocketT* socket, const sockaddr* address, int32_t length);
int32_t SocketConnect(SocketT* socket, const sockaddr* address, int32_t length);
SocketT* SocketAccept(SocketT* socket, sockaddr* address, int32_t* length);
int32_t SocketSendto(SocketT* socket, const char* data, int32_t length, int32_t flags, const sockaddr* to,
                     int32_t toLength);
int32_t SocketRecvfrom(SocketT* socket, char* buffer, int32_t size, int32_t flags, sockaddr* from,
                       int32_t* fromLength);
int32_t SocketCallback(SocketT* socket, int32_t mask, int32_t idlePeriodMs, void* user,
                       SocketCallbackT procedure);

// The selectors of SocketControl: four-character codes, each with what it sets or does. -1 for any
// other code.
enum SocketControlE : int32_t {
    // Runs the connectivity check (bounded by its time limit); the status then reads on-line.
    SOCKET_CONTROL_CONNECT = GRELT_CODE('c', 'o', 'n', 'n'),
    // Sets the connection status off-line.
    SOCKET_CONTROL_DISCONNECT = GRELT_CODE('d', 'i', 's', 'c'),
    // value: the tick: runs an idle pass when the module is single-threaded.
    SOCKET_CONTROL_IDLE = GRELT_CODE('i', 'd', 'l', 'e'),
    // value: the largest datagram accepted.
    SOCKET_CONTROL_MAXPACKET = GRELT_CODE('m', 'a', 'x', 'p'),
    // value: nonzero turns send coalescing off on a stream socket.
    SOCKET_CONTROL_NODELAY = GRELT_CODE('n', 'd', 'l', 'y'),
    // value: ms to wait: polls the sockets when single-threaded, else -1.
    SOCKET_CONTROL_POLL = GRELT_CODE('p', 'o', 'l', 'l'),
    // value, pointer1, pointer2: a datagram's length, bytes and source, handed to the socket.
    SOCKET_CONTROL_PUSH = GRELT_CODE('p', 'u', 's', 'h'),
    // value: nonzero lets the socket's address be reused.
    SOCKET_CONTROL_REUSEADDRESS = GRELT_CODE('r', 'a', 'd', 'r'),
    // pointer1: the hook every send goes through (null: none); pointer2: its user data.
    SOCKET_CONTROL_SENDHOOK = GRELT_CODE('s', 'd', 'c', 'b'),
    // value: a port to mark virtual (carried by the tunnel); -1 when the table is full.
    SOCKET_CONTROL_VIRTUALADD = GRELT_CODE('v', 'a', 'd', 'd'),
    // value: a virtual port to unmark; -1 when it was not marked.
    SOCKET_CONTROL_VIRTUALDELETE = GRELT_CODE('v', 'd', 'e', 'l'),
};

// The selectors of SocketInfo: four-character codes, each with what it answers (with no socket: of
// the module). A buffer, when given, is cleared first; -1 for any other code.
enum SocketInfoE : int32_t {
    // No socket: this host's IPv4 address (the first interface that is up).
    SOCKET_INFO_ADDRESS = GRELT_CODE('a', 'd', 'd', 'r'),
    // No socket: value: a port; buffer: the socket bound to it. Socket: buffer: its local address.
    SOCKET_INFO_BIND = GRELT_CODE('b', 'i', 'n', 'd'),
    // No socket: value: a port; buffer: the datagram socket bound to it.
    SOCKET_INFO_BINDDATAGRAM = GRELT_CODE('b', 'n', 'd', 'u'),
    // No socket: the connection status (SOCKET_CONN_*). Socket: as SOCKET_INFO_PEER.
    SOCKET_INFO_CONNECTION = GRELT_CODE('c', 'o', 'n', 'n'),
    // No socket: buffer (6 bytes): the hardware address of the interface the settings name.
    SOCKET_INFO_ETHERNET = GRELT_CODE('e', 't', 'h', 'r'),
    // No socket: as SOCKET_INFO_ETHERNET.
    SOCKET_INFO_MAC = GRELT_CODE('m', 'a', 'c', 'x'),
    // No socket: the largest datagram accepted.
    SOCKET_INFO_MAXPACKET = GRELT_CODE('m', 'a', 'x', 'p'),
    // No socket: buffer (exactly a pointer's size): the send hook.
    SOCKET_INFO_SENDHOOK = GRELT_CODE('s', 'd', 'c', 'f'),
    // No socket: buffer (exactly a pointer's size): the send hook's user data.
    SOCKET_INFO_SENDHOOKUSER = GRELT_CODE('s', 'd', 'c', 'u'),
    // 1 when the socket is virtual, else 0.
    SOCKET_INFO_VIRTUAL = GRELT_CODE('v', 'i', 'r', 't'),
    // buffer (a sockaddr): the socket's peer address.
    SOCKET_INFO_PEER = GRELT_CODE('p', 'e', 'e', 'r'),
    // 1 when received data waits, else 0.
    SOCKET_INFO_READABLE = GRELT_CODE('r', 'e', 'a', 'd'),
    // The socket's last error (SOCKERR_*).
    SOCKET_INFO_ERROR = GRELT_CODE('s', 'e', 'r', 'r'),
    // The connection state: 1 connected, 0 connecting, -1 failed.
    SOCKET_INFO_STATE = GRELT_CODE('s', 't', 'a', 't'),
};

// The connection status SocketInfo(nullptr, SOCKET_INFO_CONNECTION) answers.
enum SocketConnStatusE : int32_t {
    // The connectivity check ran: on-line.
    SOCKET_CONN_ONLINE = GRELT_CODE('+', 'o', 'n', 'l'),
    // Disconnected: off-line.
    SOCKET_CONN_OFFLINE = GRELT_CODE('-', 'o', 'f', 'f'),
};

int32_t SocketControl(SocketT* socket, int32_t selector, int32_t value, void* pointer1, void* pointer2);
int32_t SocketInfo(SocketT* socket, int32_t selector, int32_t value, void* buffer, int32_t size);
uint32_t SocketGetLocalAddr();
int32_t SocketHost(sockaddr* host, int32_t hostLength, const sockaddr* destination,
                   int32_t destinationLength);

// Starts a lookup; null for a negative timeout or when memory is exhausted. A dotted quad is done
// at once without a thread.
SocketLookupT* SocketLookup(const char* name, int32_t timeout);
SocketLookupT* ProtoNameAsync(const char* name, int32_t timeout);
