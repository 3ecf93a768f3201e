// Sockets over loopback: datagrams from a Python sender through the receive thread, the same in
// single-threaded mode through 'poll', a TCP exchange with Python's HTTP server, the connectivity
// check, virtual ports and the module's controls.
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/Socket.h"
#include "GreltTestSupport.h"
#include "PythonPeer.h"
#include "TestSupport/TempDir.h"
#include "greltsock/unix/SocketState.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace {

using SocketTest = GreltTest::Fixture;

// Loops that reach this limit just stop waiting, so the assertion after the loop is what reports
// the failure.
constexpr auto K_LIMIT = std::chrono::minutes(1); // only keeps a fault from hanging a test

const std::string K_UDP_SENDER = std::string(ZARVO_TEST_DIR) + "/peers/udp_send.py";

// Builds an IPv4 loopback address in the generic form the socket calls take. The port comes in
// host order and is swapped here. Port 0 lets the kernel pick a free port at bind time, so tests
// can run side by side; LocalPort then tells which one it was.
sockaddr Loopback(uint16_t port)
{
    // Zeroed first because all 16 bytes are copied out below, including the padding after the
    // address.
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(port);
    in.sin_addr.s_addr = htonl(0x7F000001);
    sockaddr address;
    // A sockaddr_in and a sockaddr have the same size, so the copy moves the whole address without
    // reading one type through a pointer to the other.
    std::memcpy(&address, &in, sizeof(address));
    return address;
}

// Asks the module for the bound address through the 'bind' selector and returns its port in host
// order. Tests that bind to port 0 need this before they can tell a peer where to send.
uint16_t LocalPort(SocketT* socket)
{
    sockaddr local;
    EXPECT_EQ(SocketInfo(socket, GRELT_CODE('b', 'i', 'n', 'd'), 0, &local, sizeof(local)), 0);
    return ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
}

// The module must have been created before this is called. A failed bind is recorded as a test
// failure, but the socket is still returned.
SocketT* OpenBoundDatagram()
{
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    const sockaddr any = Loopback(0);
    EXPECT_EQ(SocketBind(socket, &any, sizeof(any)), 0);
    return socket;
}

// What a receive callback saw: each datagram it read, with the thread it ran on.
struct Received {
    // Guards the fields that ReadAll writes on the receive thread. A test on a single-threaded
    // module can read them without it, because there the callback runs inside its own call.
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> datagrams;
    std::thread::id thread;
    // Sender address of the latest datagram; each new one overwrites it.
    sockaddr from{};
    // Size that ReadAll offers for each read. It must not exceed the 1264 bytes of ReadAll's
    // buffer, and it has to be set before the callback is registered, since it is read without the
    // lock.
    int32_t bufferSize = 1264;

    // The condition is checked before sleeping, so datagrams that came in before the call count
    // too. It returns false when the limit passes. The lock is released on return, so the caller
    // takes it again before looking at the datagrams.
    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, K_LIMIT, [&] { return datagrams.size() >= count; });
    }
};

// Receive callback whose user pointer must be a Received that outlives the registration. It reads
// until the socket has nothing more, so one call may store several datagrams, and a socket
// signalled once is still drained.
int32_t ReadAll(SocketT* socket, int32_t, void* user)
{
    auto* received = static_cast<Received*>(user);
    char buffer[1264];
    sockaddr from;
    // Goes in as 0: for SocketRecvfrom the length is a result. SocketAccept differs, as it checks
    // the length passed in against the size of an address.
    int32_t fromLength = 0;
    int32_t n = 0;
    while ((n = SocketRecvfrom(socket, buffer, received->bufferSize, 0, &from, &fromLength)) > 0) {
        // Taken only after the read has returned, so the test thread is not kept waiting during a
        // socket call. The waiter is notified with the lock held and sees the datagram, thread and
        // address as one consistent set.
        std::lock_guard<std::mutex> hold(received->lock);
        received->datagrams.emplace_back(buffer, static_cast<size_t>(n));
        received->thread = std::this_thread::get_id();
        received->from = from;
        received->changed.notify_all();
    }
    return 0;
}

TEST_F(SocketTest, DatagramReachesTheCallbackOnTheReceiveThread)
{
    // Mode 0 starts the module with its receive thread; the tests that pass -1 have to drive it
    // themselves with 'poll' or 'idle'.
    ASSERT_EQ(SocketCreate(0), 0);
    SocketT* socket = OpenBoundDatagram();
    Received received;
    // Registered before the sender process starts, so the first datagram already finds a callback.
    SocketCallback(socket, 2, 0, &received, ReadAll);
    // Taken before the sender exists, which makes it a lower bound for the arrival tick checked
    // below.
    const uint32_t before = NetTick();
    GreltTest::PythonPeer sender({K_UDP_SENDER, std::to_string(LocalPort(socket)), "hello"});
    ASSERT_TRUE(received.WaitFor(1));
    // Held to the end of the test because the receive thread is still running and shares these
    // fields.
    std::lock_guard<std::mutex> hold(received.lock);
    EXPECT_EQ(received.datagrams.front(), "hello");
    EXPECT_NE(received.thread, std::this_thread::get_id());
    const auto* in = reinterpret_cast<const sockaddr_in*>(&received.from);
    EXPECT_EQ(ntohl(in->sin_addr.s_addr), 0x7F000001u);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&received.from);
    // The module stores the arrival tick in bytes 8 to 11 of the sender's address, which are
    // padding in an IPv4 address, with the most significant byte first. Bytes 00 01 02 03 would
    // read as 0x00010203, which is 66051.
    const uint32_t arrival =
        (uint32_t{bytes[8]} << 24) | (uint32_t{bytes[9]} << 16) | (uint32_t{bytes[10]} << 8) | bytes[11];
    // With the next line this brackets the arrival: not before the tick taken ahead of the send,
    // and not after the present one.
    EXPECT_GE(NetTickDiff(arrival, before), 0);
    EXPECT_GE(NetTickDiff(NetTick(), arrival), 0);
}

// A 20-byte datagram read with room for 10 gives "0123456789", and the other ten bytes are gone.
// The next read must start at the following datagram, not at "abcdefghij".
TEST_F(SocketTest, LongDatagramDeliversItsFirstBytesAndTheNextArrivesWhole)
{
    ASSERT_EQ(SocketCreate(0), 0);
    SocketT* socket = OpenBoundDatagram();
    Received received;
    received.bufferSize = 10;
    SocketCallback(socket, 2, 0, &received, ReadAll);
    GreltTest::PythonPeer sender(
        {K_UDP_SENDER, std::to_string(LocalPort(socket)), "0123456789abcdefghij", "next"});
    // Two entries are expected, not three: the cut-off tail does not count as a datagram of its
    // own.
    ASSERT_TRUE(received.WaitFor(2));
    std::lock_guard<std::mutex> hold(received.lock);
    EXPECT_EQ(received.datagrams[0], "0123456789");
    EXPECT_EQ(received.datagrams[1], "next");
}

// With the receive thread running, an empty datagram socket answers -1, and 'serr' gives -1 as
// well. On a single-threaded module the same read returns 0 when nothing is waiting, which the
// send hook test loops on.
TEST_F(SocketTest, ThreadedReceiveWithNothingPendingIsMinusOne)
{
    ASSERT_EQ(SocketCreate(0), 0);
    SocketT* socket = OpenBoundDatagram();
    char buffer[16];
    EXPECT_EQ(SocketRecvfrom(socket, buffer, sizeof(buffer), 0, nullptr, nullptr), -1);
    EXPECT_EQ(SocketInfo(socket, GRELT_CODE('s', 'e', 'r', 'r'), 0, nullptr, 0), -1);
}

// Without a receive thread nothing is delivered until the test calls 'poll', and the callback then
// runs inside that call.
TEST_F(SocketTest, SingleThreadedPollCallsTheCallbackOnTheCallersThread)
{
    ASSERT_EQ(SocketCreate(-1), 0);
    SocketT* socket = OpenBoundDatagram();
    Received received;
    SocketCallback(socket, 2, 0, &received, ReadAll);
    GreltTest::PythonPeer sender({K_UDP_SENDER, std::to_string(LocalPort(socket)), "one", "two"});
    // Holds back the first poll until the script has reported its sends, so the loop below has
    // something to collect.
    ASSERT_TRUE(sender.WaitForText("sent"));
    const auto limit = std::chrono::steady_clock::now() + K_LIMIT;
    // Polls repeatedly because one call need not deliver both datagrams. The queue is read without
    // the lock, since only this thread touches it.
    while (received.datagrams.size() < 2 && std::chrono::steady_clock::now() < limit)
        SocketControl(nullptr, GRELT_CODE('p', 'o', 'l', 'l'), 1000, nullptr, nullptr);
    ASSERT_EQ(received.datagrams.size(), 2u);
    EXPECT_EQ(received.datagrams[0], "one");
    EXPECT_EQ(received.datagrams[1], "two");
    // The reverse of the threaded test, where the two thread ids must differ.
    EXPECT_EQ(received.thread, std::this_thread::get_id());
}

// Waits until a stream socket's 'stat' leaves 0 (pending).
int32_t WaitConnected(SocketT* socket)
{
    const auto limit = std::chrono::steady_clock::now() + K_LIMIT;
    int32_t state = 0;
    // The result is 1 once connected, -1 after a failure and still 0 if the limit ran out, so
    // callers compare with the exact state they expect.
    while ((state = SocketInfo(socket, GRELT_CODE('s', 't', 'a', 't'), 0, nullptr, 0)) == 0 &&
           std::chrono::steady_clock::now() < limit)
        sched_yield();
    return state;
}

// Starts Python's HTTP server on a free loopback port serving dir; its port.
int32_t StartHttpServer(GreltTest::PythonPeer& server)
{
    // The peer is already running when this is called. Python's startup line ends its address in
    // ')', so once that character is there the port before it has been printed in full.
    if (!server.WaitForText(")"))
        return 0;
    const size_t at = server.output().find(" port ");
    // The text " port " is six characters long, so at + 6 is the first digit, and atoi stops at
    // the blank after the number. A missing port gives 0, which callers reject with their check
    // for a value above 0.
    return at == std::string::npos ? 0 : std::atoi(server.output().c_str() + at + 6);
}

// Runs a whole exchange over a stream socket: connect, send, and read until the peer closes. An
// HTTP/1.0 request makes the server close after its answer, so the end of the stream marks the end
// of the reply.
TEST_F(SocketTest, TcpExchangeWithPythonsHttpServer)
{
    TestSupport::TempDir dir;
    dir.WriteFile("hello.txt", "hello from the server\n");
    // The trailing "0" asks the server for a free port, which StartHttpServer then reads from its
    // output.
    GreltTest::PythonPeer server(
        {"-m", "http.server", "--bind", "127.0.0.1", "--directory", dir.Path().string(), "0"});
    const int32_t port = StartHttpServer(server);
    ASSERT_GT(port, 0) << server.output();

    ASSERT_EQ(SocketCreate(0), 0);
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_STREAM, 0);
    const sockaddr to = Loopback(static_cast<uint16_t>(port));
    EXPECT_EQ(SocketConnect(socket, &to, sizeof(to)), 0);
    // A result of 0 from SocketConnect only means that the attempt has begun. Sending has to wait
    // until 'stat' reports 1.
    ASSERT_EQ(WaitConnected(socket), 1);
    EXPECT_EQ(SocketControl(socket, GRELT_CODE('n', 'd', 'l', 'y'), 1, nullptr, nullptr), 0);
    const char request[] = "GET /hello.txt HTTP/1.0\r\n\r\n";
    // The array includes a terminating null that is not part of the request, hence the - 1 in both
    // places.
    EXPECT_EQ(SocketSendto(socket, request, sizeof(request) - 1, 0, nullptr, 0),
              static_cast<int32_t>(sizeof(request) - 1));

    std::string answer;
    const auto limit = std::chrono::steady_clock::now() + K_LIMIT;
    char buffer[256];
    int32_t n = 0;
    // For a stream a positive result is data, 0 means nothing has arrived yet and a negative one
    // ends the loop. If the time limit ends it instead, n is not -1 and the check below fails.
    while ((n = SocketRecvfrom(socket, buffer, sizeof(buffer), 0, nullptr, nullptr)) >= 0 &&
           std::chrono::steady_clock::now() < limit) {
        answer.append(buffer, static_cast<size_t>(n)); // 0: nothing yet
        if (n == 0)
            sched_yield();
    }
    EXPECT_EQ(n, -1); // the server closed
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(answer.rfind("HTTP/1.0 200 OK\r\n", 0), 0u) << answer;
    // The blank line ends the headers, so this also proves that the body follows them directly and
    // is complete.
    EXPECT_NE(answer.find("\r\n\r\nhello from the server\n"), std::string::npos) << answer;
    EXPECT_EQ(SocketClose(socket), 0);
}

// Wraps a descriptor made outside the module, accepts a connection through it, and shows that
// release gives up the record while leaving the descriptor with its owner.
TEST_F(SocketTest, ImportedListenerAcceptsAndReleaseKeepsItsDescriptor)
{
    ASSERT_EQ(SocketCreate(0), 0);
    // Opened with plain system calls, so the test owns it and closes it itself at the end.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const sockaddr any = Loopback(0);
    ASSERT_EQ(::bind(fd, &any, sizeof(any)), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    SocketT* listener = SocketImport(fd);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(SocketImport(reinterpret_cast<intptr_t>(listener)), listener); // a record is itself
    const uint16_t port = LocalPort(listener);
    // The record's own address field must agree with what the 'bind' query returned.
    EXPECT_EQ(ntohs(reinterpret_cast<const sockaddr_in*>(&listener->local)->sin_port), port);

    SocketT* client = SocketOpen(AF_INET, SOCK_TYPE_STREAM, 0);
    const sockaddr to = Loopback(port);
    SocketConnect(client, &to, sizeof(to));
    sockaddr from;
    int32_t fromLength = 8;
    // The refused call must not cost the pending connection, because the loop below still has to
    // accept the same client.
    EXPECT_EQ(SocketAccept(listener, &from, &fromLength), nullptr); // the address buffer is too short
    // The length works both ways: on input it states the room, on output it is the 16 bytes
    // written.
    fromLength = sizeof(from);
    SocketT* accepted = nullptr;
    // One deadline covers both the accept loop and the later read loop.
    const auto limit = std::chrono::steady_clock::now() + K_LIMIT;
    while ((accepted = SocketAccept(listener, &from, &fromLength)) == nullptr &&
           std::chrono::steady_clock::now() < limit)
        sched_yield();
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(fromLength, 16);
    // The accepted side counts as connected at once, whereas the connecting side may still be
    // pending and has to be waited for.
    EXPECT_EQ(SocketInfo(accepted, GRELT_CODE('s', 't', 'a', 't'), 0, nullptr, 0), 1);
    EXPECT_EQ(WaitConnected(client), 1);
    EXPECT_EQ(SocketSendto(accepted, "ping", 4, 0, nullptr, 0), 4);
    char buffer[8];
    int32_t n = 0;
    // 0 means the bytes have not arrived yet; any other result ends the loop and is checked
    // against the four bytes sent.
    while ((n = SocketRecvfrom(client, buffer, sizeof(buffer), 0, nullptr, nullptr)) == 0 &&
           std::chrono::steady_clock::now() < limit)
        sched_yield();
    EXPECT_EQ(n, 4);

    EXPECT_EQ(SocketRelease(listener), 0);
    EXPECT_NE(::fcntl(fd, F_GETFD), -1); // still open
    EXPECT_EQ(SocketRelease(client), 0); // not imported: nothing happens
    // Still connected, which shows that the release above left a socket opened by the module alone
    // although it returned 0.
    EXPECT_EQ(SocketInfo(client, GRELT_CODE('s', 't', 'a', 't'), 0, nullptr, 0), 1);
    ::close(fd);
}

TEST_F(SocketTest, ConnectToAClosedPortFails)
{
    ASSERT_EQ(SocketCreate(0), 0);
    // A port bound but never listened on refuses connections.
    SocketT* holder = SocketOpen(AF_INET, SOCK_TYPE_STREAM, 0);
    const sockaddr any = Loopback(0);
    // Holding the port for the whole test keeps the kernel from giving it to a listener that would
    // accept the connection.
    ASSERT_EQ(SocketBind(holder, &any, sizeof(any)), 0);
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_STREAM, 0);
    const sockaddr to = Loopback(LocalPort(holder));
    const int32_t result = SocketConnect(socket, &to, sizeof(to));
    // Loopback may refuse during the call itself or only afterwards, so both results are accepted
    // here. The state and the error checked next must be the same either way.
    EXPECT_TRUE(result == 0 || result == SOCKERR_REFUSED) << result;
    EXPECT_EQ(WaitConnected(socket), -1);
    // The refusal is the socket's error, whether the connect said it at once or later.
    EXPECT_EQ(SocketInfo(socket, GRELT_CODE('s', 'e', 'r', 'r'), 0, nullptr, 0), SOCKERR_REFUSED);
}

// Follows the 'conn' state through one check: 0 before it, '+onl' after it and '-off' after
// 'disc'. The served directory is empty, so the page request ends in a 404, and that still counts
// as being online.
TEST_F(SocketTest, ConnectivityCheckGetsTheConfiguredPage)
{
    EXPECT_STREQ(SocketGetSettings().connHost, "127.0.0.1"); // loopback unless configured
    TestSupport::TempDir dir;
    GreltTest::PythonPeer server(
        {"-m", "http.server", "--bind", "127.0.0.1", "--directory", dir.Path().string(), "0"});
    const int32_t port = StartHttpServer(server);
    ASSERT_GT(port, 0);
    // The settings are copied, changed and set again, so everything but the port keeps its value.
    // This comes before the check, which connects to the configured port.
    SocketSettingsT settings = SocketGetSettings();
    settings.connPort = port;
    SocketSetSettings(settings);

    ASSERT_EQ(SocketCreate(0), 0);
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('c', 'o', 'n', 'n'), 0, nullptr, 0), 0);
    EXPECT_EQ(SocketControl(nullptr, GRELT_CODE('c', 'o', 'n', 'n'), 0, nullptr, nullptr), 0);
    // Read straight after the control call with no loop, so the check must have finished by the
    // time that call returns.
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('c', 'o', 'n', 'n'), 0, nullptr, 0),
              GRELT_CODE('+', 'o', 'n', 'l'));
    // Python's server logs requests on its error stream, so this confirms both the path asked for
    // and the HTTP version.
    EXPECT_TRUE(server.WaitForText("\"GET /util/test.jsp HTTP/1.1\" 404", true)) << server.errors();
    EXPECT_EQ(SocketControl(nullptr, GRELT_CODE('d', 'i', 's', 'c'), 0, nullptr, nullptr), 0);
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('c', 'o', 'n', 'n'), 0, nullptr, 0),
              GRELT_CODE('-', 'o', 'f', 'f'));
}

TEST_F(SocketTest, ConnectivityCheckGivesUpOnASilentServer)
{
    // A listener that never accepts or answers: the connection completes in the backlog and the
    // request goes unanswered, so only the time limit ends the check.
    ASSERT_EQ(SocketCreate(0), 0);
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr any = Loopback(0);
    ASSERT_EQ(::bind(listener, &any, sizeof(any)), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    sockaddr local;
    // The kernel picked the port at bind, so it is read back here to go into the settings.
    socklen_t length = sizeof(local);
    ::getsockname(listener, &local, &length);
    SocketSettingsT settings = SocketGetSettings();
    settings.connPort = ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    // Keeps the test short; the check waits this long for an answer that does not come.
    settings.connTimeoutMs = 200;
    SocketSetSettings(settings);
    EXPECT_EQ(SocketControl(nullptr, GRELT_CODE('c', 'o', 'n', 'n'), 0, nullptr, nullptr), 0);
    // Running out of time does not count as offline: a completed connection is enough for '+onl',
    // even without a reply.
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('c', 'o', 'n', 'n'), 0, nullptr, 0),
              GRELT_CODE('+', 'o', 'n', 'l'));
    ::close(listener);
}

// Counts calls through the int behind the user pointer. It does not read the socket, so a packet
// that triggered it stays pending. The counter has no lock, which is fine on the single-threaded
// modules it is used with.
int32_t CountCall(SocketT*, int32_t, void* user)
{
    ++*static_cast<int*>(user);
    return 0;
}

// A virtual port is a port number in the module's table. A socket bound to one has no descriptor
// and gets its packets through 'push' instead of the network.
TEST_F(SocketTest, VirtualPorts)
{
    ASSERT_EQ(SocketCreate(-1), 0);
    const int32_t vadd = GRELT_CODE('v', 'a', 'd', 'd');
    const int32_t vdel = GRELT_CODE('v', 'd', 'e', 'l');
    // Ports 5000 to 5031 fill all 32 entries, so port 5003 sits at index 3.
    for (int32_t i = 0; i < 32; ++i)
        ASSERT_EQ(SocketControl(nullptr, vadd, 5000 + i, nullptr, nullptr), 0);
    EXPECT_EQ(SocketControl(nullptr, vadd, 6000, nullptr, nullptr), -1); // a 33rd port
    EXPECT_EQ(SocketControl(nullptr, vdel, 7000, nullptr, nullptr), -1); // not in the table
    EXPECT_EQ(SocketControl(nullptr, vdel, 5003, nullptr, nullptr), 0);
    EXPECT_EQ(SocketControl(nullptr, vadd, 6000, nullptr, nullptr), 0); // fills the hole
    // Deleting 5003 left index 3 empty without moving the entries after it, and the new port took
    // that slot.
    EXPECT_EQ(SocketModule()->virtualPorts[3], 6000);

    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    const sockaddr port = Loopback(6000);
    // The port has to be in the table before the bind, since that is what makes the socket
    // virtual.
    EXPECT_EQ(SocketBind(socket, &port, sizeof(port)), 0);
    EXPECT_EQ(SocketInfo(socket, GRELT_CODE('v', 'i', 'r', 't'), 0, nullptr, 0), 1);
    sockaddr local;
    EXPECT_EQ(SocketInfo(socket, GRELT_CODE('b', 'i', 'n', 'd'), 0, &local, sizeof(local)), 0);
    const auto* in = reinterpret_cast<const sockaddr_in*>(&local);
    EXPECT_EQ(ntohs(in->sin_port), 6000);
    // Only the port survives a virtual bind: loopback was asked for, yet the reported address is
    // zero.
    EXPECT_EQ(in->sin_addr.s_addr, 0u);
    EXPECT_EQ(SocketInfo(socket, GRELT_CODE('s', 'e', 'r', 'r'), 0, nullptr, 0), -2); // no descriptor
    SocketT* found = nullptr;
    // Looks a socket up by its port and writes the record's pointer into the caller's variable,
    // whose size is passed along.
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('b', 'n', 'd', 'u'), 6000, &found, sizeof(found)), 0);
    EXPECT_EQ(found, socket);

    int calls = 0;
    SocketCallback(socket, 2, 0, &calls, CountCall);
    const sockaddr from = Loopback(4242);
    // Hands the socket three bytes as if they had come from port 4242. The casts are needed
    // because the control call takes its pointers as non-const.
    EXPECT_EQ(SocketControl(socket, GRELT_CODE('p', 'u', 's', 'h'), 3, const_cast<char*>("abc"),
                            const_cast<sockaddr*>(&from)),
              0);
    // The callback already ran inside the push, with no 'poll' or 'idle' in between.
    EXPECT_EQ(calls, 1);
    char buffer[8];
    sockaddr source;
    int32_t sourceLength = 0;
    // CountCall left the packet unread, so it is still here, along with the source address given
    // to the push.
    EXPECT_EQ(SocketRecvfrom(socket, buffer, sizeof(buffer), 0, &source, &sourceLength), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(sourceLength, 16);
    EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in*>(&source)->sin_port), 4242);
    // With no descriptor there is nothing to send through, so the call reports an error.
    EXPECT_EQ(SocketSendto(socket, "x", 1, 0, &from, sizeof(from)), SOCKERR_INVALID);
}

// What the send hook saw; the length is that of the latest packet.
struct HookLog {
    int calls = 0;
    int32_t length = 0;
};

TEST_F(SocketTest, SendHookTakesPacketsFirst)
{
    ASSERT_EQ(SocketCreate(-1), 0);
    HookLog log;
    // A lambda without captures converts to a plain function pointer, so its state has to travel
    // through the user pointer.
    const SocketSendCallbackT hook = [](SocketT*, int32_t, const uint8_t*, int32_t length, const sockaddr*,
                                        void* user) -> int32_t {
        auto* l = static_cast<HookLog*>(user);
        ++l->calls;
        l->length = length;
        // A result above 0 means the hook took the packet, and SocketSendto returns it as its own.
        // With 0 the packet goes on to the network.
        return length == 4 ? length : 0; // takes only four-byte packets
    };
    EXPECT_EQ(SocketControl(nullptr, GRELT_CODE('s', 'd', 'c', 'b'), 0, reinterpret_cast<void*>(hook), &log),
              0);
    void* user = nullptr;
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('s', 'd', 'c', 'u'), 0, &user, sizeof(user)), 0);
    EXPECT_EQ(user, &log);
    // The result is a pointer, so a buffer of four bytes is refused.
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('s', 'd', 'c', 'u'), 0, &user, 4), -1);

    SocketT* receiver = OpenBoundDatagram();
    SocketT* sender = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    const sockaddr to = Loopback(LocalPort(receiver));
    // Both sends return their full length, so the return value does not tell a taken packet from a
    // sent one. The difference shows at the receiver.
    EXPECT_EQ(SocketSendto(sender, "abcd", 4, 0, &to, sizeof(to)), 4);
    EXPECT_EQ(SocketSendto(sender, "abcdef", 6, 0, &to, sizeof(to)), 6); // goes out for real
    EXPECT_EQ(log.calls, 2);
    char buffer[16];
    const auto limit = std::chrono::steady_clock::now() + K_LIMIT;
    int32_t n = 0;
    while ((n = SocketRecvfrom(receiver, buffer, sizeof(buffer), 0, nullptr, nullptr)) == 0 &&
           std::chrono::steady_clock::now() < limit)
        sched_yield();
    // The first datagram to arrive is the six-byte one; a 4 here would mean the packet the hook
    // took had been sent as well.
    EXPECT_EQ(n, 6);
}

// Counts live blocks through replaced memory hooks to follow the module and its socket records.
// The count goes from 2 to 1 at the idle pass after a close, and to 0 at destroy.
TEST_F(SocketTest, ModuleLifeAndClosedRecordsFreedByTheNextIdlePass)
{
    // Static because the hook lambdas cannot capture local variables; reset below so that a
    // repeated run starts from 0.
    static int s_live = 0;
    static GreltMemHooksT s_heap;
    s_live = 0;
    // The current hooks have to be saved before they are replaced, because the new ones forward to
    // them.
    s_heap = GreltMemGetHooks();
    GreltMemSetHooks({[](int32_t size, int32_t id, int32_t group, void* user) -> void* {
                          ++s_live;
                          return s_heap.alloc(size, id, group, user);
                      },
                      [](void* block, int32_t id, int32_t group, void* user) {
                          --s_live;
                          s_heap.free(block, id, group, user);
                      }});
    EXPECT_EQ(SocketDestroy(0), -1);
    ASSERT_EQ(SocketCreate(-1), 0);
    EXPECT_EQ(SocketCreate(-1), -1);
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    // One block for the module and one for the socket record.
    EXPECT_EQ(s_live, 2);
    EXPECT_EQ(SocketClose(socket), 0);
    EXPECT_EQ(s_live, 2); // still on the kill list
    // Closing only moves the record to the kill list; this pass is what frees it.
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
    EXPECT_EQ(s_live, 1);
    SocketOpen(AF_INET, SOCK_TYPE_STREAM, 0); // left open: destroy closes it
    EXPECT_EQ(SocketDestroy(0), 0);
    EXPECT_EQ(s_live, 0);
}

// Drives the idle timer with a held clock that counts in microseconds. The callback runs only once
// more than its 100 ms have passed: at 100 ms there is no call, at 101 ms there is one, and the
// count then starts again.
TEST_F(SocketTest, IdleCallbacksComeAfterTheirPeriod)
{
    // Set before the module and socket exist, so that their start times come from the held clock
    // and the steps below are exact.
    Platform::TimeBase::SetOverride(uint64_t{1000} * 1000 * 1000);
    ASSERT_EQ(SocketCreate(-1), 0);
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    int calls = 0;
    SocketCallback(socket, 0, 100, &calls, CountCall);
    const int32_t idle = GRELT_CODE('i', 'd', 'l', 'e');
    SocketControl(nullptr, idle, 0, nullptr, nullptr);
    EXPECT_EQ(calls, 0); // exactly the period has run: not yet
    // 1,000 microseconds is one millisecond, which takes the elapsed time just past the period.
    Platform::TimeBase::AdvanceOverride(1000);
    SocketControl(nullptr, idle, 0, nullptr, nullptr);
    EXPECT_EQ(calls, 1);
    // Exactly 100 ms since the last call, so the count stays at 1 until one more millisecond has
    // gone by.
    Platform::TimeBase::AdvanceOverride(100 * 1000);
    SocketControl(nullptr, idle, 0, nullptr, nullptr);
    EXPECT_EQ(calls, 1);
    Platform::TimeBase::AdvanceOverride(1000);
    SocketControl(nullptr, idle, 0, nullptr, nullptr);
    EXPECT_EQ(calls, 2);
}

TEST_F(SocketTest, QueriesAndHostAddress)
{
    ASSERT_EQ(SocketCreate(-1), 0);
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('m', 'a', 'x', 'p'), 0, nullptr, 0), 1264);
    // The largest packet size can be changed while the module runs, and the query returns the new
    // value at once.
    EXPECT_EQ(SocketControl(nullptr, GRELT_CODE('m', 'a', 'x', 'p'), 900, nullptr, nullptr), 0);
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('m', 'a', 'x', 'p'), 0, nullptr, 0), 900);
    // A selector the module does not know gives -1, which separates it from a query whose answer
    // is 0.
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('z', 'z', 'z', 'z'), 0, nullptr, 0), -1);
    EXPECT_EQ(SocketControl(nullptr, GRELT_CODE('r', 'b', 'u', 'f'), 0, nullptr, nullptr), -1);

    // No hardware address unless a setting names the interface; a short buffer is refused.
    uint8_t mac[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('e', 't', 'h', 'r'), 0, mac, 4), -1);
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('e', 't', 'h', 'r'), 0, mac, 6), -1);
    SocketSettingsT settings = SocketGetSettings();
    std::strcpy(settings.macInterface, "lo"); // loopback's hardware address is six zero bytes
    SocketSetSettings(settings);
    EXPECT_EQ(SocketInfo(nullptr, GRELT_CODE('e', 't', 'h', 'r'), 0, mac, 6), 0);
    EXPECT_EQ(mac[0] | mac[1] | mac[2] | mac[3] | mac[4] | mac[5], 0);

    // Written straight into the module's state, so the result does not depend on the machine's
    // real interfaces.
    SocketModule()->localAddress = 0x0A000005; // as if 'addr' had found it
    sockaddr host;
    const sockaddr remote = Loopback(80);
    // For a remote address in use this gives the module's local address with port 0, not the
    // remote port 80.
    EXPECT_EQ(SocketHost(&host, sizeof(host), &remote, sizeof(remote)), 0);
    EXPECT_EQ(ntohl(reinterpret_cast<sockaddr_in*>(&host)->sin_addr.s_addr), 0x0A000005u);
    EXPECT_EQ(reinterpret_cast<sockaddr_in*>(&host)->sin_port, 0);
    sockaddr_in network{};
    network.sin_family = AF_INET;
    network.sin_port = htons(9);
    // A loopback network address with a zero host part, which takes the other path: the answer is
    // the destination itself, port included.
    network.sin_addr.s_addr = htonl(0x7F000000);
    EXPECT_EQ(SocketHost(&host, sizeof(host), reinterpret_cast<sockaddr*>(&network), sizeof(network)), 0);
    EXPECT_EQ(std::memcmp(&host, &network, sizeof(host)), 0); // a copy of the destination
    // Eight bytes cannot hold a 16-byte address.
    EXPECT_EQ(SocketHost(&host, 8, &remote, sizeof(remote)), -1);
    // Only the family differs from the accepted address, so -3 is the answer to a family other
    // than IPv4.
    sockaddr other = remote;
    other.sa_family = AF_INET6;
    EXPECT_EQ(SocketHost(&host, sizeof(host), &other, sizeof(other)), -3);
}

} // namespace
