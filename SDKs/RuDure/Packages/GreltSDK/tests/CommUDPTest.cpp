// The UDP comm on loopback: two comms connecting and exchanging messages under injected loss
// (through the socket module's send hook), and one comm against a plain socket that crafts and
// reads the wire format. The socket module runs single-threaded and the tick is stepped, so every
// pass is driven by the test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CommPair.h"
#include "GreltSDK/CommUDP.h"
#include "GreltSDK/NetHelpers.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/Socket.h"
#include "GreltTestSupport.h"
#include "Platform/TimeBase.h"
#include "PrivateNetwork.h"
#include "commudp/CommUDPState.h"

namespace {

namespace W = CommUDPWire;

using GreltTest::Pump;
using GreltTest::SetTick;

// Views the public handle as the UDP comm's private state, so that tests can read and set its
// sequence numbers. It is valid only for comms made by CommUDPConstruct, which is what Make uses.
CommUDPRefT* Udp(CommRef* comm)
{
    return reinterpret_cast<CommUDPRefT*>(comm);
}

// Drops one datagram in ten (seeded), as a lossy network would.
std::mt19937 g_lossRandom;
// Counts what DropSome swallowed. The loss test zeroes it before installing the hook and checks it
// afterwards, because a run without real loss would prove nothing.
int32_t g_dropped = 0;

// Returning 0 lets the datagram go out, while returning its length claims it as handled. Each call
// takes exactly one draw from g_lossRandom, so the loss pattern follows from the seed and the
// order of sends.
int32_t DropSome(SocketT*, int32_t, const uint8_t*, int32_t length, const sockaddr*, void*)
{
    if (g_lossRandom() % 10 != 0)
        return 0;
    ++g_dropped;
    return length; // taken: never sent
}

// Runs the socket module without threads, so nothing moves unless a test calls Pump or a comm
// sends directly. Comms from Make belong to the fixture. mPeer is an optional raw socket that
// stands in for the far end, so single datagrams can be written and inspected.
class CommUDPTest : public GreltTest::Fixture {
protected:
    void SetUp() override
    {
        GreltTest::Fixture::SetUp();
        ASSERT_EQ(SocketCreate(-1), 0);
        // The clock gets its starting value before any comm exists. Later Pump calls only add to
        // it, so times stored by a comm stay comparable.
        SetTick(5000000);
    }
    // The comms go first, since the check on the global list and the base class's own teardown
    // both expect none to be left.
    void TearDown() override
    {
        for (CommRef* comm : mComms)
            CommUDPDestroy(comm);
        if (mPeer >= 0)
            ::close(mPeer);
        // Every comm made through Make has been destroyed by now, so an entry still in the list is
        // one that failed to unlink itself. Checking here ties the failure to the test that caused
        // it.
        EXPECT_EQ(CommUDPGlobal().list, nullptr);
        GreltTest::Fixture::TearDown();
    }

    // The fixture takes ownership and destroys the comm in TearDown, so a test must not destroy it
    // itself. The output argument also bounds how many reliable messages may wait;
    // SendAndReceiveResults shows that 4 slots hold 3 messages.
    CommRef* Make(int32_t width = 253, int32_t input = 32, int32_t output = 32)
    {
        CommRef* comm = CommUDPConstruct(width, input, output);
        EXPECT_NE(comm, nullptr);
        mComms.push_back(comm);
        return comm;
    }

    static void Connect(CommRef* listener, CommRef* connector, const char* name = "game")
    {
        ASSERT_TRUE(GreltTest::ConnectPair(listener, connector, name));
    }

    // A plain socket on 127.0.0.1 playing the far end; the comm is connected to it.
    void ConnectToPeer(CommRef* comm, const char* name = "peer")
    {
        // The socket must not block, because PeerRead keeps receiving until the call fails for
        // lack of data. The port in local stays 0, so the system picks a free one and getsockname
        // then reports it.
        mPeer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(0x7F000001);
        socklen_t length = sizeof(local);
        ASSERT_EQ(::bind(mPeer, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
        ASSERT_EQ(::getsockname(mPeer, reinterpret_cast<sockaddr*>(&local), &length), 0);
        // The address has the form host:local port:remote port#name. A local port of 0 leaves the
        // comm's own port open, and hostPort tells which one it got.
        const std::string address = "127.0.0.1:0:" + std::to_string(ntohs(local.sin_port)) + "#" + name;
        ASSERT_EQ(CommUDPConnect(comm, address.c_str()), 0);
        mCommPort = comm->hostPort;
        // One pass gives the comm the chance to send its connect request, which the peer reads
        // next.
        Pump();
        const std::vector<Datagram> sent = PeerRead();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front().number, W::K_CONNECT);
        // The connect request carries the hash of the name in the field that later holds
        // acknowledgements. The reply below repeats that same hash.
        EXPECT_EQ(sent.front().ack, static_cast<uint32_t>(NetHash(name)));
        PeerSend(W::K_CONNECT_ACK, static_cast<uint32_t>(NetHash(name)), "");
        Pump();
        ASSERT_EQ(CommUDPStatus(comm), COMM_ONLINE);
        // Throws away whatever the comm sent while going online, so a test's first PeerRead shows
        // only what the test itself caused.
        PeerRead();
    }

    // A datagram split into its parts: the low 24 bits of the first word are the number, the top 4
    // bits count the extra messages bundled in, and the second word is the acknowledgement. The
    // payload is kept raw, including any length bytes.
    struct Datagram {
        uint32_t number;
        uint32_t count;
        uint32_t ack;
        std::string payload;
    };

    // Writes both words in network byte order ahead of the payload. The word (2 << 28) | 302 is
    // 0x2000012E and goes out as the bytes 20 00 01 2E. It needs mCommPort, so ConnectToPeer has
    // to run first.
    void PeerSend(uint32_t word, uint32_t ack, const std::string& payload)
    {
        std::string data(8, '\0');
        for (int i = 0; i < 4; ++i) {
            data[i] = static_cast<char>(word >> (24 - 8 * i));
            data[4 + i] = static_cast<char>(ack >> (24 - 8 * i));
        }
        data += payload;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(mCommPort);
        to.sin_addr.s_addr = htonl(0x7F000001);
        ASSERT_EQ(::sendto(mPeer, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)),
                  static_cast<ssize_t>(data.size()));
    }

    // Takes everything waiting on the peer socket, in order of arrival, and so also serves to
    // empty it. It stops when recv fails for lack of data or returns fewer than the 8 header
    // bytes.
    std::vector<Datagram> PeerRead()
    {
        std::vector<Datagram> result;
        unsigned char buffer[2048];
        for (;;) {
            const ssize_t n = ::recv(mPeer, buffer, sizeof(buffer), 0);
            if (n < 8)
                break;
            const uint32_t word = (uint32_t{buffer[0]} << 24) | (uint32_t{buffer[1]} << 16) |
                                  (uint32_t{buffer[2]} << 8) | buffer[3];
            const uint32_t ack = (uint32_t{buffer[4]} << 24) | (uint32_t{buffer[5]} << 16) |
                                 (uint32_t{buffer[6]} << 8) | buffer[7];
            result.push_back({word & 0xFFFFFFu, word >> 28, ack,
                              std::string(reinterpret_cast<char*>(buffer) + 8, static_cast<size_t>(n - 8))});
        }
        return result;
    }

    // Receives until the comm returns a negative result. The comparison is >= 0, so a message of
    // length zero would be kept rather than end the loop.
    static std::vector<std::string> Drain(CommRef* comm)
    {
        std::vector<std::string> messages;
        char buffer[2048];
        int32_t n = 0;
        while ((n = CommUDPRecv(comm, buffer, sizeof(buffer), nullptr)) >= 0)
            messages.emplace_back(buffer, static_cast<size_t>(n));
        return messages;
    }

    std::vector<CommRef*> mComms;
    int mPeer = -1;
    // The comm's own port, which PeerSend aims at. It is 0 until ConnectToPeer fills it in.
    uint16_t mCommPort = 0;
};

// The index at the front makes every text unique, so a swapped or repeated message shows up in a
// comparison. Up to 59 letters follow to vary the length: index 27 gives "27:" and then a run of
// 'b'.
std::string Message(int32_t index, std::mt19937& random)
{
    std::string text = std::to_string(index) + ":";
    text.append(random() % 60, static_cast<char>('a' + index % 26));
    return text;
}

TEST_F(CommUDPTest, TenThousandReliableMessagesEachWayInOrderUnderTenPercentLoss)
{
    constexpr int32_t K_COUNT = 10000;
    CommRef* a = Make();
    CommRef* b = Make();
    g_lossRandom.seed(125);
    g_dropped = 0;
    // The hook goes in before the connection is made, so the handshake has to survive the loss as
    // well.
    SocketControl(nullptr, GRELT_CODE('s', 'd', 'c', 'b'), 0, reinterpret_cast<void*>(&DropSome), nullptr);
    Connect(a, b);
    std::mt19937 textRandom(7);
    std::vector<std::string> expected;
    for (int32_t i = 0; i < K_COUNT; ++i)
        expected.push_back(Message(i, textRandom));
    // Both arrays are indexed by the sending side: sent[0] counts what a has queued, and
    // received[0] holds what b got from it.
    int32_t sent[2] = {0, 0};
    std::vector<std::string> received[2];
    CommRef* comms[2] = {a, b};
    // The step limit turns a stalled transfer into a failed size check below instead of an endless
    // loop.
    for (int step = 0; step < 200000 && (received[0].size() < K_COUNT || received[1].size() < K_COUNT);
         ++step) {
        for (int side = 0; side < 2; ++side) {
            while (sent[side] < K_COUNT) {
                const std::string& text = expected[static_cast<size_t>(sent[side])];
                // A result of 0 means the queue has no room. The index is then left alone, so the
                // same message is tried again after the next pass; advancing it would leave a hole
                // that looks like a lost message.
                const int32_t result = CommUDPSend(comms[side], text.data(),
                                                   static_cast<int32_t>(text.size()), COMM_FLAGS_RELIABLE);
                ASSERT_GE(result, 0);
                if (result == 0)
                    break; // queue full
                ++sent[side];
            }
        }
        Pump();
        for (int side = 0; side < 2; ++side)
            for (std::string& text : Drain(comms[1 - side]))
                received[side].push_back(std::move(text));
    }
    // Removes the hook before the checks, so it is gone whichever of them fails and does not reach
    // into teardown.
    SocketControl(nullptr, GRELT_CODE('s', 'd', 'c', 'b'), 0, nullptr, nullptr);
    // About one send in ten is dropped, so more than 500 drops shows that the transfer really ran
    // under loss.
    EXPECT_GT(g_dropped, 500);
    for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(received[side].size(), expected.size()) << "side " << side;
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(received[side][i], expected[i]) << "side " << side << " message " << i;
    }
    EXPECT_EQ(CommUDPStatus(a), COMM_ONLINE);
    EXPECT_GT(a->packetsLost + b->packetsLost, 0);
}

TEST_F(CommUDPTest, DuplicateIsDroppedQuietlyAndAGapIsCountedAndNegativelyAcknowledgedOnce)
{
    CommRef* comm = Make();
    ConnectToPeer(comm);
    // Reliable numbers start at 256 on a new connection. The acknowledgement 0xFFFFFF is the
    // number just before 256 in wrap order, so it confirms none of the comm's own messages.
    PeerSend(256, 0xFFFFFF, "first");
    Pump();
    EXPECT_EQ(Drain(comm), std::vector<std::string>{"first"});
    PeerRead();
    // The same number again, while the comm now expects 257. It must neither be delivered a second
    // time nor be mistaken for a gap.
    PeerSend(256, 0xFFFFFF, "first");
    Pump();
    EXPECT_TRUE(Drain(comm).empty());
    for (const Datagram& d : PeerRead())
        EXPECT_NE(d.number, W::K_NAK) << "a duplicate is no gap";
    EXPECT_EQ(comm->packetsLost, 0);
    PeerSend(260, 0xFFFFFF, "late"); // 257, 258 and 259 are missing
    Pump();
    // A reliable message that arrives ahead of its turn is not delivered; the peer has to send it
    // again after the missing ones.
    EXPECT_TRUE(Drain(comm).empty());
    // The gap is counted from the expected number: 260 - 257 = 3.
    EXPECT_EQ(comm->packetsLost, 3);
    int naks = 0;
    for (const Datagram& d : PeerRead()) {
        if (d.number != W::K_NAK)
            continue;
        ++naks;
        EXPECT_EQ(d.ack, 257u) << "the number it expects";
        EXPECT_TRUE(d.payload.empty());
    }
    EXPECT_EQ(naks, 1);
}

TEST_F(CommUDPTest, ReliableNumbersWrapFromTheTopTo256BothWays)
{
    CommRef* comm = Make();
    ConnectToPeer(comm);
    // Sets the next expected number to the top of the 24-bit range, which spares the test some
    // sixteen million messages. This has to follow ConnectToPeer, since a connection starts its
    // numbers afresh.
    Udp(comm)->recvReliable = 0xFFFFFF;
    PeerSend(0xFFFFFF, 0xFFFFFF, "x");
    PeerSend(256, 0xFFFFFF, "y");
    Pump();
    EXPECT_EQ(Drain(comm), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(comm->packetsLost, 0);
    PeerRead();

    // The same jump for the sending side: the next message gets 0xFFFFFF and the one after it must
    // get 256, skipping the lower values used for control and unreliable datagrams.
    Udp(comm)->sendReliable = 0xFFFFFF;
    // The results are queue positions. Nothing is acknowledged in between, so the first message
    // still occupies its slot and the second send returns 2.
    ASSERT_EQ(CommUDPSend(comm, "p", 1, COMM_FLAGS_RELIABLE), 1);
    ASSERT_EQ(CommUDPSend(comm, "q", 1, COMM_FLAGS_RELIABLE), 2);
    // No Pump is needed, because with so few messages waiting the send call itself puts the
    // datagram out.
    const std::vector<Datagram> sent = PeerRead();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].number, 0xFFFFFFu);
    EXPECT_EQ(sent[0].payload, "p");
    // The second carries the first, still unacknowledged, as redundancy.
    EXPECT_EQ(sent[1].number, 256u);
    EXPECT_EQ(sent[1].count, 1u);
    // The newest message comes first and the older one follows with its length: 'q', then 'p',
    // then the byte 1.
    EXPECT_EQ(sent[1].payload, std::string("qp\x01", 3));
}

TEST_F(CommUDPTest, UnreliableNumbersWrapFrom255To128BothWays)
{
    CommRef* comm = Make();
    ConnectToPeer(comm);
    // Unreliable numbers run from 128 to 255, so after 255 the comm must take 128 as the next one
    // and not as a gap.
    Udp(comm)->recvUnreliable = 255;
    PeerSend(255, 0xFFFFFF, "u1");
    PeerSend(128, 0xFFFFFF, "u2");
    Pump();
    EXPECT_EQ(Drain(comm), (std::vector<std::string>{"u1", "u2"}));
    EXPECT_EQ(comm->packetsLost, 0);
    // Unlike a reliable message, this one is delivered in spite of the gap, and the loss is only
    // counted: 131 - 129 = 2.
    PeerSend(131, 0xFFFFFF, "u3"); // 129 and 130 lost
    Pump();
    EXPECT_EQ(Drain(comm), std::vector<std::string>{"u3"});
    EXPECT_EQ(comm->packetsLost, 2);
    PeerRead();

    Udp(comm)->sendUnreliable = 255;
    // Both sends return 1, where reliable ones returned 1 and then 2: the first leaves nothing
    // queued for the second to wait behind.
    EXPECT_EQ(CommUDPSend(comm, "a", 1, COMM_FLAGS_UNRELIABLE), 1);
    EXPECT_EQ(CommUDPSend(comm, "b", 1, COMM_FLAGS_UNRELIABLE), 1);
    const std::vector<Datagram> sent = PeerRead();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].number, 255u);
    EXPECT_EQ(sent[1].number, 128u);
}

TEST_F(CommUDPTest, BundleIsPeeledFromTheEndAndDeliveredOldestFirst)
{
    CommRef* comm = Make();
    ConnectToPeer(comm);
    // A bundle numbered 302 with 2 extras covers 300 to 302. The last byte, 3, cuts off "one" as
    // 300, the next 3 cuts off "two" as 301, and what remains is "three" as 302.
    Udp(comm)->recvReliable = 300;
    // 302 newest first, then 301 and 300 each followed by its length byte.
    PeerSend((2u << 28) | 302u, 0xFFFFFF, std::string("three") + "two\x03" + "one\x03");
    Pump();
    EXPECT_EQ(Drain(comm), (std::vector<std::string>{"one", "two", "three"}));
    // One datagram has moved the expected number on by three, past its own number.
    EXPECT_EQ(Udp(comm)->recvReliable, 303u);
}

TEST_F(CommUDPTest, MalformedBundlesAndShortDatagramsDeliverNothing)
{
    CommRef* comm = Make();
    ConnectToPeer(comm);
    struct Row {
        uint32_t word;
        std::string payload;
        const char* why;
    };
    // The two reliable bundles would start at the expected 256 (258 - 2 and 259 - 3), so only
    // their payload speaks against them. The strings carry explicit lengths to fix exactly how
    // many bytes are sent.
    const Row rows[] = {
        {(2u << 28) | 258u, std::string("a\x09", 2), "a length byte pointing before the start"},
        {(3u << 28) | 259u, std::string("\x01", 1), "more messages than bytes"},
        {(1u << 28) | 130u, std::string("a\x01", 2), "a bundle of unreliable numbers"},
        {50u, "x", "a number below the unreliable ones"},
    };
    for (const Row& row : rows) {
        PeerSend(row.word, 0xFFFFFF, row.payload);
        Pump();
        EXPECT_TRUE(Drain(comm).empty()) << row.why;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(mCommPort);
    to.sin_addr.s_addr = htonl(0x7F000001);
    // Three bytes are less than the header, which PeerSend cannot produce since it always writes
    // all 8, so the datagram is sent directly.
    ASSERT_EQ(::sendto(mPeer, "abc", 3, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)), 3);
    Pump();
    EXPECT_TRUE(Drain(comm).empty());
    // Bad input is dropped without ending the connection.
    EXPECT_EQ(CommUDPStatus(comm), COMM_ONLINE);
}

TEST_F(CommUDPTest, SendAndReceiveResults)
{
    // Small queues on purpose: with 4 output slots the fourth message already finds no room.
    CommRef* comm = Make(253, 8, 4);
    char buffer[8];
    EXPECT_EQ(CommUDPSend(comm, "x", 1, 0), COMM_BADSTATE);
    EXPECT_EQ(CommUDPRecv(comm, buffer, sizeof(buffer), nullptr), COMM_NODATA);
    ConnectToPeer(comm);
    EXPECT_EQ(CommUDPSend(comm, nullptr, 0, 0), 1) << "empty queue: queued count plus one";
    // One byte more than a slot can hold after its header, the smallest size that has to be
    // refused.
    const std::string tooLong(Udp(comm)->output.slotSize - W::K_SLOT_HEADER + 1, 'x');
    EXPECT_EQ(CommUDPSend(comm, tooLong.data(), static_cast<int32_t>(tooLong.size()), 0), COMM_MINBUFFER);
    EXPECT_EQ(CommUDPSend(comm, "a", 1, 0), 1);
    EXPECT_EQ(CommUDPSend(comm, "b", 1, 0), 2);
    EXPECT_EQ(CommUDPSend(comm, "c", 1, 0), 3);
    EXPECT_EQ(CommUDPSend(comm, "d", 1, 0), 0) << "one slot always stays free";
    EXPECT_EQ(CommUDPSend(comm, nullptr, 0, 0), 0);
    // Ten bytes against a buffer of eight: the peek reports the buffer as too small and leaves the
    // message queued, which is why the receive after it still finds it.
    PeerSend(256, 0xFFFFFF, "0123456789");
    Pump();
    uint32_t tick = 0;
    EXPECT_EQ(CommUDPPeek(comm, buffer, sizeof(buffer), &tick), COMM_MINBUFFER);
    EXPECT_EQ(CommUDPRecv(comm, buffer, 0, &tick), 10) << "size 0 copies nothing and takes it";
    // The tick handed back is that of the pass in which the message arrived.
    EXPECT_EQ(tick, GreltTest::SteppedTick());
    EXPECT_EQ(CommUDPPeek(comm, buffer, sizeof(buffer), nullptr), COMM_NODATA);
    // A limit that is too large is accepted and cut down to 1256 rather than refused.
    EXPECT_EQ(CommUDPControl(comm, GRELT_CODE('r', 'l', 'm', 't'), 5000), 0);
    EXPECT_EQ(Udp(comm)->redundancyLimit, 1256);
    EXPECT_EQ(CommUDPControl(comm, GRELT_CODE('x', 'x', 'x', 'x'), 1), -1);
    EXPECT_EQ(CommUDPConnect(comm, "127.0.0.1:1:2"), COMM_BADSTATE);
    // The comm is still connected here, yet the result concerns the address, so the address is
    // checked before the state.
    EXPECT_EQ(CommUDPConnect(comm, "127.0.0.1"), COMM_BADADDRESS);
    EXPECT_EQ(CommUDPListen(comm, "127.0.0.1"), COMM_BADADDRESS);
}

TEST_F(CommUDPTest, NegativeAcknowledgementResendsFromTheOldestUnacknowledged)
{
    CommRef* comm = Make();
    ConnectToPeer(comm);
    for (const char* text : {"a", "b", "c"})
        CommUDPSend(comm, text, 1, 0);
    PeerRead();
    // The three messages went out as 256, 257 and 258. Asking for 257 also confirms 256, so "a"
    // must not be sent again.
    PeerSend(W::K_NAK, 257, ""); // got 256, wants 257
    Pump();
    const std::vector<Datagram> sent = PeerRead();
    ASSERT_FALSE(sent.empty());
    // Both outstanding messages fit into one datagram, which bears the newer number 258 and
    // carries 257 as its one extra.
    EXPECT_EQ(sent[0].number, 258u);
    EXPECT_EQ(sent[0].count, 1u);
    EXPECT_EQ(sent[0].payload, std::string("cb\x01", 3));
}

TEST_F(CommUDPTest, DisconnectClosesThePeerAndUnconnectGoesIdle)
{
    CommRef* a = Make();
    CommRef* b = Make();
    Connect(a, b);
    // The side that unconnects goes offline and gives up its socket at once. The other side learns
    // of it only from the disconnect datagram, hence the pass before its state is checked.
    EXPECT_EQ(CommUDPUnconnect(b), 0);
    EXPECT_EQ(CommUDPStatus(b), COMM_OFFLINE);
    EXPECT_EQ(b->socket, nullptr);
    Pump();
    EXPECT_EQ(CommUDPStatus(a), COMM_OFFLINE);
    EXPECT_EQ(Udp(a)->state, COMMUDP_ST_CLOSE);
}

// Unconnecting sends once more what went out unacknowledged, then the disconnect; messages still
// waiting their first send stay unsent.
TEST_F(CommUDPTest, UnconnectResendsOnlyWhatWasSentBeforeTheDisconnect)
{
    CommRef* comm = Make();
    ConnectToPeer(comm);
    // The output step runs on a send only while fewer than 16 messages wait: 15 go out now.
    for (int i = 0; i < 20; ++i) {
        // Two digits from 10 to 29 keep any text from being part of another; with "msg-1" and
        // "msg-10" the searches below would find the wrong one.
        const std::string text = "msg-" + std::to_string(10 + i);
        ASSERT_GT(CommUDPSend(comm, text.data(), static_cast<int32_t>(text.size()), 0), 0);
    }
    // Drops the first transmissions, so everything read after this was sent by the unconnect.
    PeerRead();
    ASSERT_EQ(CommUDPUnconnect(comm), 0);
    const std::vector<Datagram> sent = PeerRead();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().number, W::K_DISCONNECT);
    std::string payloads;
    // Messages may be bundled in any way, so the payloads are joined and searched instead of being
    // compared one by one.
    for (const Datagram& d : sent)
        payloads += d.payload;
    EXPECT_NE(payloads.find("msg-10"), std::string::npos);
    EXPECT_NE(payloads.find("msg-24"), std::string::npos);
    for (int i = 15; i < 20; ++i)
        EXPECT_EQ(payloads.find("msg-" + std::to_string(10 + i)), std::string::npos) << i;
}

TEST_F(CommUDPTest, SilentPeerIsClosedAfterTwoMinutes)
{
    CommRef* comm = Make();
    ConnectToPeer(comm);
    // The peer never answers. After 119 seconds the comm must still be online, and ten more take
    // the silence well past 120.
    for (int i = 0; i < 119; ++i)
        Pump(1000);
    EXPECT_EQ(CommUDPStatus(comm), COMM_ONLINE);
    for (int i = 0; i < 10; ++i)
        Pump(1000);
    EXPECT_EQ(Udp(comm)->state, COMMUDP_ST_CLOSE);
    bool disconnect = false;
    for (const Datagram& d : PeerRead())
        disconnect = disconnect || d.number == W::K_DISCONNECT;
    EXPECT_TRUE(disconnect);
}

TEST_F(CommUDPTest, ClientIdsMatchComsSharingOneSocket)
{
    CommRef* listener = Make();
    CommRef* first = Make();
    CommRef* second = Make();
    // The ids are set in crossed pairs: the listener has 1 and 2, the first comm 2 and 1. The
    // second comm has 3 and 1, which does not mirror the listener's pair.
    for (CommRef* comm : {listener, first, second})
        CommUDPControl(comm, GRELT_CODE('m', 'e', 't', 'a'), 1);
    CommUDPControl(listener, GRELT_CODE('c', 'l', 'i', 'd'), 1);
    CommUDPControl(listener, GRELT_CODE('r', 'c', 'i', 'd'), 2);
    CommUDPControl(first, GRELT_CODE('c', 'l', 'i', 'd'), 2);
    CommUDPControl(first, GRELT_CODE('r', 'c', 'i', 'd'), 1);
    Connect(listener, first, "mesh");
    // A second comm on the first one's port shares its socket, and speaks for client 3.
    CommUDPControl(second, GRELT_CODE('c', 'l', 'i', 'd'), 3);
    CommUDPControl(second, GRELT_CODE('r', 'c', 'i', 'd'), 1);
    // The middle field names the first comm's port as the local one, which makes both comms use a
    // single socket.
    const std::string address =
        "127.0.0.1:" + std::to_string(first->hostPort) + ":" + std::to_string(listener->hostPort) + "#mesh";
    ASSERT_EQ(CommUDPConnect(second, address.c_str()), 0);
    EXPECT_EQ(second->socket, first->socket);
    ASSERT_EQ(CommUDPSend(first, "to-one", 6, 0), 1);
    for (int i = 0; i < 20; ++i)
        Pump();
    EXPECT_EQ(Drain(listener), std::vector<std::string>{"to-one"});
    // This arrives on the socket shared by two comms, so only the ids can decide which of them
    // receives it.
    ASSERT_EQ(CommUDPSend(listener, "to-two", 6, 0), 1);
    for (int i = 0; i < 20; ++i)
        Pump();
    EXPECT_EQ(Drain(first), std::vector<std::string>{"to-two"});
    EXPECT_TRUE(Drain(second).empty()) << "its ids do not match the listener's";
}

TEST_F(CommUDPTest, EventProcedureHearsDataAndPeriodicEvents)
{
    CommRef* a = Make();
    CommRef* b = Make();
    Connect(a, b);
    // The callback is a plain function pointer, so the lambda cannot capture and needs a static.
    // It is cleared explicitly because a static keeps its value if the test runs again in the same
    // process.
    static int32_t s_masks = 0;
    s_masks = 0;
    CommUDPCallback(a, [](CommRef*, int32_t mask) { s_masks |= mask; });
    Pump(150); // the socket's idle period
    EXPECT_NE(s_masks & 2, 0);
    CommUDPSend(b, "x", 1, 0);
    Pump();
    EXPECT_NE(s_masks & 1, 0);
    Pump(300);
    Pump(300);
    EXPECT_NE(s_masks & 4, 0);
}

// A suite name of its own lets the filter below select just the tests that need fixed ports.
class InNamespaceComm : public CommUDPTest { };

GRELT_PRIVATE_NETWORK_TEST(CommFixedPortTestsRunInsideNamespace, "InNamespaceComm.*")

// The fixed ports of this test are free only in a namespace of its own.
TEST_F(InNamespaceComm, OnePortConnectsFromTheNextPortToIt)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    mPeer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(3658);
    local.sin_addr.s_addr = htonl(0x7F000001);
    ASSERT_EQ(::bind(mPeer, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
    CommRef* comm = Make();
    // With a single port given, the comm aims at 3658 and binds the one above it, 3659.
    ASSERT_EQ(CommUDPConnect(comm, "127.0.0.1:3658#x"), 0);
    EXPECT_EQ(comm->hostPort, 3659);
    Pump();
    sockaddr_in from{};
    socklen_t length = sizeof(from);
    char buffer[64];
    // PeerRead does not tell who sent a datagram, so recvfrom is used here to see the source port.
    ASSERT_GT(::recvfrom(mPeer, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length), 0);
    EXPECT_EQ(ntohs(from.sin_port), 3659);
}

} // namespace

namespace {

// The socket module's receive thread and idle thread drive the comms here; the test thread only
// sends, receives and steps the clock.
TEST(CommUDPThreadedTest, ReceiveThreadDeliversInOrder)
{
    // There is no fixture here, so the test resets the shared state itself, both before and after.
    GreltTest::ResetStatics();
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::SetTick(9000000);
    CommRef* a = CommUDPConstruct(253, 32, 32);
    CommRef* b = CommUDPConstruct(253, 32, 32);
    // Only the calls are made here. ConnectPair would also pump the socket module, which is the
    // job of the threads in this test.
    ASSERT_TRUE(GreltTest::ListenAndConnect(a, b));
    constexpr int32_t K_COUNT = 500;
    int32_t sent = 0;
    std::vector<std::string> received;
    char buffer[64];
    for (int step = 0; step < 20000 && static_cast<int32_t>(received.size()) < K_COUNT; ++step) {
        GreltTest::SetTick(GreltTest::SteppedTick() + 10);
        // Nothing is sent until b is online, so this one loop covers the handshake as well as the
        // transfer. A full queue is tried again on the next step.
        while (sent < K_COUNT && CommUDPStatus(b) == COMM_ONLINE) {
            const std::string text = std::to_string(sent);
            if (CommUDPSend(b, text.data(), static_cast<int32_t>(text.size()), 0) <= 0)
                break;
            ++sent;
        }
        int32_t n = 0;
        while ((n = CommUDPRecv(a, buffer, sizeof(buffer), nullptr)) >= 0)
            received.emplace_back(buffer, static_cast<size_t>(n));
        // Gives the module's threads real time to run; moving the stepped clock alone does not do
        // that.
        usleep(1000);
    }
    ASSERT_EQ(received.size(), static_cast<size_t>(K_COUNT));
    for (int32_t i = 0; i < K_COUNT; ++i)
        ASSERT_EQ(received[static_cast<size_t>(i)], std::to_string(i));
    // The comms are destroyed while the socket module still exists, and only then is the shared
    // state reset.
    CommUDPDestroy(a);
    CommUDPDestroy(b);
    GreltTest::ResetStatics();
}

} // namespace
