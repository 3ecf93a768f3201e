// The game link over two UDP comms on loopback, and the game utility that makes the comms. The
// latency tests send hand-made messages (payload, block, kind) through a bare comm to a link, with
// the arrival ticks set by the stepped clock.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CommPair.h"
#include "GreltSDK/CommUDP.h"
#include "GreltSDK/NetGameLink.h"
#include "GreltSDK/NetGameUtil.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/ProtoAdvt.h"
#include "GreltTestSupport.h"
#include "PrivateNetwork.h"
#include "greltsock/unix/SocketState.h"
#include "netgame/NetGameLinkState.h"
#include "protoadvt/ProtoAdvtState.h"

namespace {

using GreltTest::Pump;
using GreltTest::SteppedTick;

// Runs the socket module without threads and on a stepped clock, so traffic and time move when a
// test calls Pump, 10 ms at a time. The helpers build connected comms with a link on one end or
// both, and what they create is listed for teardown.
class NetGameTest : public GreltTest::Fixture {
protected:
    void SetUp() override
    {
        GreltTest::Fixture::SetUp();
        ASSERT_EQ(SocketCreate(-1), 0);
        GreltTest::SetTick(7000000);
    }
    void TearDown() override
    {
        // The links go first because they read from comms that the utilities or the fixture still
        // hold. Comms obtained from a utility are not in mComms, so that loop destroys just the
        // ones built here directly.
        for (NetGameLinkRefT* link : mLinks)
            NetGameLinkDestroy(link);
        for (NetGameUtilRefT* util : mUtils)
            NetGameUtilDestroy(util);
        for (CommRef* comm : mComms)
            CommUDPDestroy(comm);
        GreltTest::Fixture::TearDown();
    }

    // A bare comm (a) connected to a comm (b) that a link reads.
    NetGameLinkRefT* LinkedPair(CommRef** bare, int32_t width = 253)
    {
        CommRef* a = CommUDPConstruct(width, 32, 32);
        CommRef* b = CommUDPConstruct(width, 32, 32);
        mComms.push_back(a);
        mComms.push_back(b);
        EXPECT_TRUE(GreltTest::ConnectPair(a, b));
        *bare = a;
        // Only b gets a link; a stays bare so that a test can write raw messages, with timing
        // words of its own choosing, into that link.
        NetGameLinkRefT* link = NetGameLinkCreate(b, 0, 0);
        mLinks.push_back(link);
        return link;
    }

    // Two connected comms with a link on each.
    void LinkBoth(NetGameLinkRefT*& left, NetGameLinkRefT*& right, CommRef** leftComm = nullptr,
                  CommRef** rightComm = nullptr)
    {
        CommRef* a = CommUDPConstruct(253, 32, 32);
        CommRef* b = CommUDPConstruct(253, 32, 32);
        mComms.push_back(a);
        mComms.push_back(b);
        // ASSERT works only in a function that returns void, so the links come back through
        // references; on a failure both keep the null their callers gave them.
        ASSERT_TRUE(GreltTest::ConnectPair(a, b));
        left = NetGameLinkCreate(a, 0, 0);
        right = NetGameLinkCreate(b, 0, 0);
        mLinks.push_back(left);
        mLinks.push_back(right);
        // The comms are handed out only to callers that ask for them.
        if (leftComm != nullptr)
            *leftComm = a;
        if (rightComm != nullptr)
            *rightComm = b;
    }

    // A message as a peer's link writes it: payload, block, kind | 0x40.
    static void SendWithBlock(CommRef* comm, uint8_t kind, uint32_t echo, uint8_t count = 0)
    {
        // 14 bytes: one of payload, the 12-byte block at 1 to 12, and the kind at 13.
        uint8_t message[1 + 12 + 1] = {'p'};
        // The echo is the tick the receiver will measure from; the second word is this side's own
        // tick.
        const uint32_t words[2] = {echo, SteppedTick()};
        // Writes both words with the high byte first: echo at bytes 1 to 4, tick at 5 to 8.
        for (int w = 0; w < 2; ++w)
            for (int i = 0; i < 4; ++i)
                message[1 + 4 * w + i] = static_cast<uint8_t>(words[w] >> (24 - 8 * i));
        message[11] = count;
        // The last byte of the block gives the block's own length.
        message[12] = 12;
        // The flag tells the receiving link that a block stands between the payload and the kind.
        message[13] = static_cast<uint8_t>(kind | NETGAME_KIND_SYNC);
        ASSERT_GT(CommUDPSend(comm, message, sizeof(message), COMM_FLAGS_RELIABLE), 0);
    }

    static NetGameLinkStatT Stat(NetGameLinkRefT* link)
    {
        NetGameLinkStatT stat{};
        EXPECT_EQ(NetGameLinkStatus(link, GRELT_CODE('s', 't', 'a', 't'), 0, &stat, sizeof(stat)), 0);
        return stat;
    }

    // Receives every stored packet of the mask, one at a time: their kinds.
    static std::vector<int> Kinds(NetGameLinkRefT* link, uint32_t mask)
    {
        // A length of 1 still yields one whole packet per call. Packets outside the mask stay
        // stored in the link, so a later call with another mask can fetch them.
        std::vector<int> kinds;
        NetGamePacketT packet;
        while (NetGameLinkRecv2(link, &packet, 1, mask) > 0)
            kinds.push_back(packet.kind);
        return kinds;
    }

    std::vector<CommRef*> mComms;
    std::vector<NetGameLinkRefT*> mLinks;
    std::vector<NetGameUtilRefT*> mUtils;
};

// Builds a packet with its size field left at 0. The payload is copied without a length check, so
// it has to fit the packet's body.
NetGamePacketT Packet(uint8_t kind, const std::string& payload)
{
    NetGamePacketT packet{};
    packet.kind = kind;
    packet.length = static_cast<uint16_t>(payload.size());
    std::memcpy(packet.body, payload.data(), payload.size());
    return packet;
}

// The comm's width is 253 bytes; less 12 for the block and 1 for the kind, 240 remain for the
// payload. 240 must pass and 241 must fail.
TEST_F(NetGameTest, PayloadMustLeaveRoomForTheBlockAndKind)
{
    NetGameLinkRefT* sender = nullptr;
    NetGameLinkRefT* receiver = nullptr;
    LinkBoth(sender, receiver);
    NetGamePacketT big = Packet(NETGAME_KIND_RELIABLE, std::string(1000, 'x'));
    EXPECT_EQ(NetGameLinkSend(sender, &big, 1), -1);
    NetGamePacketT fits = Packet(NETGAME_KIND_RELIABLE, std::string(240, 'y'));
    EXPECT_EQ(NetGameLinkSend(sender, &fits, 1), NetGameSendRecordSize(240));
    NetGamePacketT over = Packet(NETGAME_KIND_RELIABLE, std::string(241, 'z'));
    EXPECT_EQ(NetGameLinkSend(sender, &over, 1), -1);
    Pump();
    NetGamePacketT got{};
    // The one packet that arrives is the 240-byte one, so the refused sends before and after it
    // put nothing on the wire. The return value is the stored record's size, not the payload's
    // length.
    ASSERT_EQ(NetGameLinkRecv(receiver, &got, 1, 0), NetGameStoredRecordSize(240));
    EXPECT_EQ(got.length, 240);
    EXPECT_EQ(got.kind, NETGAME_KIND_RELIABLE);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got.body), 240), std::string(240, 'y'));
}

TEST_F(NetGameTest, SeveralPacketsInOneBufferGoInOrderAndStopAtTheFirstFailure)
{
    NetGameLinkRefT* sender = nullptr;
    NetGameLinkRefT* receiver = nullptr;
    LinkBoth(sender, receiver);
    alignas(4) uint8_t buffer[512] = {};
    // The third payload is over the 240-byte limit, so the send has to stop there.
    const std::string payloads[] = {"one", "second", std::string(300, 'w')};
    int32_t offset = 0;
    for (const std::string& text : payloads) {
        NetGamePacketT packet = Packet(NETGAME_KIND_RELIABLE, text);
        // Copies just the header and the used part of the body, then steps by the send record
        // size, which is where the link looks for the next packet.
        std::memcpy(buffer + offset, &packet, static_cast<size_t>(K_NETGAME_HEADER) + text.size());
        offset += NetGameSendRecordSize(static_cast<int32_t>(text.size()));
        if (offset > 400)
            break;
    }
    // The result counts the records that were accepted, so a caller can tell how far the send got:
    // the 3-byte and the 6-byte payload, but not the third.
    EXPECT_EQ(NetGameLinkSend(sender, reinterpret_cast<NetGamePacketT*>(buffer), sizeof(buffer)),
              NetGameSendRecordSize(3) + NetGameSendRecordSize(6));
    Pump();
    alignas(4) uint8_t received[512] = {};
    const int32_t bytes =
        NetGameLinkRecv(receiver, reinterpret_cast<NetGamePacketT*>(received), sizeof(received), 0);
    ASSERT_EQ(bytes, NetGameStoredRecordSize(3) + NetGameStoredRecordSize(6));
    const auto* first = reinterpret_cast<const NetGamePacketT*>(received);
    // Received packets are walked by the size field of each, not by the size the sender used.
    const auto* second = reinterpret_cast<const NetGamePacketT*>(received + first->size);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->body), first->length), "one");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second->body), second->length), "second");
}

TEST_F(NetGameTest, GameSetNeverReturnsControlKindsAndStreamDataWaitsForUpdate)
{
    NetGameLinkRefT* sender = nullptr;
    NetGameLinkRefT* receiver = nullptr;
    LinkBoth(sender, receiver);
    // One packet of each kind, pumped singly so that they arrive in this order.
    for (const uint8_t kind : {1, 6, 3, 4, 12, 5, 9, 13, 10, 11, 40}) {
        NetGamePacketT packet = Packet(kind, "k");
        ASSERT_GT(NetGameLinkSend(sender, &packet, 1), 0) << int{kind};
        Pump();
    }
    // Of the eleven kinds the game mask takes 6 and 13; asking again finds nothing, so a received
    // packet leaves the store.
    EXPECT_EQ(Kinds(receiver, K_NETGAME_GAME_MASK), (std::vector<int>{6, 13}));
    EXPECT_EQ(Kinds(receiver, K_NETGAME_GAME_MASK), std::vector<int>{});
    EXPECT_EQ(Kinds(receiver, K_NETGAME_DIST_MASK), (std::vector<int>{1, 3, 4, 5, 9, 10, 11}));
    const auto* link = reinterpret_cast<const NetGameLinkRefT*>(receiver);
    // The counter is in bytes, so two records with a one-byte payload each are left over.
    EXPECT_EQ(link->stored, NetGameStoredRecordSize(1) * 2) << "kind 12 and kind 40 stay stored";
    NetGameLinkUpdate(receiver);
    EXPECT_EQ(link->stored, NetGameStoredRecordSize(1)) << "the update discards kind 12 only";
}

TEST_F(NetGameTest, LatencySamplesAverageAndIgnoreTheImplausible)
{
    CommRef* bare = nullptr;
    NetGameLinkRefT* link = LinkedPair(&bare);
    // 200 pumps of 10 ms make 2,000 ms.
    for (int i = 0; i < 200; ++i)
        Pump(); // more than 1,024 ms since the link began: the first sample is taken whole
    // Each message arrives at the next pump's tick.
    SendWithBlock(bare, NETGAME_KIND_RELIABLE, SteppedTick() + 10 - 99);
    Pump();
    NetGameLinkStatT stat = Stat(link);
    EXPECT_EQ(stat.average, 100);
    EXPECT_EQ(stat.deviation, 0);
    EXPECT_EQ(stat.latency, 100);
    // Echoes a tick 2,500 ms before the arrival, which makes a sample one above the limit.
    SendWithBlock(bare, NETGAME_KIND_RELIABLE, SteppedTick() + 10 - 2500); // sample 2501
    Pump();
    EXPECT_EQ(Stat(link).latency, 100) << "a sample above 2,500 is ignored";
    SendWithBlock(bare, NETGAME_KIND_RELIABLE, SteppedTick() + 10); // echo = arrival: sample 1
    Pump();
    // Each sample is weighted by the time since the previous block, out of 1,024 ms. With integers
    // the average is (100 * 1014 + 1 * 10) / 1024 = 99 and the deviation 990 / 1024 = 0, so the
    // latency is 99. The ignored block still moved the reference time: counted from the first
    // block, dt would be 20 and the average 98.
    stat = Stat(link);
    // 10 ms after the previous block: dt = 10.
    EXPECT_EQ(stat.average, (100 * (1024 - 10) + 1 * 10) / 1024);
    EXPECT_EQ(stat.deviation, (0 * (1024 - 10) + 99 * 10) / 1024);
    EXPECT_EQ(stat.latency, stat.average + stat.deviation);
    for (int i = 0; i < 200; ++i)
        Pump(); // 2,000 ms: the next sample replaces the average
    // 49 ms before the arrival, so the sample is 50. The pause was longer than 1,024 ms, so
    // nothing of the old average of 99 remains.
    SendWithBlock(bare, NETGAME_KIND_RELIABLE, SteppedTick() + 10 - 49);
    Pump();
    stat = Stat(link);
    EXPECT_EQ(stat.latency, 50);
    EXPECT_EQ(stat.deviation, 0);
    // Four messages were sent, and the one whose sample was ignored is still delivered.
    EXPECT_EQ(Kinds(link, K_NETGAME_GAME_MASK).size(), 4u) << "the packets themselves are kept";
}

TEST_F(NetGameTest, TwentySamplesWithinABucketGiveCountTwentyAndTheirMean)
{
    CommRef* bare = nullptr;
    NetGameLinkRefT* link = LinkedPair(&bare);
    for (int i = 0; i < 30; ++i)
        Pump(); // past the first bucket
    // The index is noted before the first sample, so the samples must fall into the bucket after
    // it.
    const int32_t before = Stat(link).historyIndex;
    // Samples 41, 43, ..., 79: every running mean (41, 42, ..., 60) is a whole number, so the
    // integer running average is exact.
    for (uint32_t k = 1; k <= 20; ++k) {
        const uint32_t sample = 2 * k + 39;
        // The echo is the arrival tick plus 1 minus the sample, which cancels the 1 the link adds:
        // for k = 1 the echo lies 40 ms before the arrival and the sample is 41.
        SendWithBlock(bare, NETGAME_KIND_RELIABLE, SteppedTick() + 10 + 1 - sample);
        Pump();
    }
    const NetGameLinkStatT stat = Stat(link);
    // The history is a ring of 32 buckets, so after index 31 comes 0. Twenty messages 10 ms apart
    // span 200 ms and have to land in a single bucket.
    EXPECT_EQ(stat.historyIndex, (before + 1) % 32);
    const NetGameLinkHistT& bucket = stat.history[stat.historyIndex];
    EXPECT_EQ(bucket.count, 20);
    EXPECT_EQ(bucket.minimum, 41);
    EXPECT_EQ(bucket.maximum, 79);
    EXPECT_EQ(bucket.average, 60);
}

TEST_F(NetGameTest, LinksOnBothEndsMeasureEachOtherAndKeepAlive)
{
    NetGameLinkRefT* left = nullptr;
    NetGameLinkRefT* right = nullptr;
    LinkBoth(left, right);
    // Quiet for a few seconds: keep-alive blocks carry the timing both ways.
    for (int i = 0; i < 400; ++i)
        Pump();
    const NetGameLinkStatT stat = Stat(left);
    // Above zero although the test sent nothing: the count comes from the keep-alives.
    EXPECT_GT(stat.peerPacketsSent, 0);
    EXPECT_GE(stat.latency, 0);
    EXPECT_LE(stat.latency, 40) << "loopback answers within a few steps of 10 ms";
    // The last block has to come more than 3,000 ms after the link began, so one early exchange is
    // not enough.
    EXPECT_GT(NetTickDiff(stat.lastBlock, stat.created), 3000) << "blocks kept coming";
    EXPECT_EQ(stat.open, 1);
    EXPECT_EQ(Kinds(left, K_NETGAME_GAME_MASK | K_NETGAME_DIST_MASK), std::vector<int>{})
        << "keep-alives are dropped";
}

TEST_F(NetGameTest, DisconnectPacketUnconnectsBothEnds)
{
    CommRef* a = nullptr;
    CommRef* b = nullptr;
    NetGameLinkRefT* left = nullptr;
    NetGameLinkRefT* right = nullptr;
    LinkBoth(left, right, &a, &b);
    NetGamePacketT bye = Packet(NETGAME_KIND_DISCONNECT, "");
    // The sender's own comm goes offline within the send, before any pump; the other end needs the
    // pump to receive the packet.
    EXPECT_GT(NetGameLinkSend(left, &bye, 1), 0);
    EXPECT_EQ(a->Status(a), COMM_OFFLINE);
    Pump();
    EXPECT_EQ(b->Status(b), COMM_OFFLINE);
}

TEST_F(NetGameTest, UtilityConnectsTwoEndsAndHandsOverTheComm)
{
    NetGameUtilRefT* host = NetGameUtilCreate();
    NetGameUtilRefT* guest = NetGameUtilCreate();
    mUtils = {host, guest};
    // A connect with neither the listen nor the connect flag is refused, as is one without a
    // function to construct the comm. Neither failure spoils the utility, which listens
    // successfully below.
    EXPECT_EQ(NetGameUtilConnect(host, 0, "0.0.0.0:0#g", CommUDPConstruct), -1);
    EXPECT_EQ(NetGameUtilConnect(host, NETGAME_CONN_LISTEN, "0.0.0.0:0#g", nullptr), -1);
    // The comm's width is the requested payload plus 13 bytes for the block and the kind: 1200
    // gives 1213. 1201 is not accepted and leaves the earlier value in force. Both are set before
    // the connect, which constructs the comm.
    NetGameUtilControl(host, GRELT_CODE('m', 'w', 'i', 'd'), 1200);
    NetGameUtilControl(host, GRELT_CODE('m', 'w', 'i', 'd'), 1201);
    ASSERT_EQ(NetGameUtilConnect(host, NETGAME_CONN_LISTEN, "0.0.0.0:0#g", CommUDPConstruct), 0);
    EXPECT_EQ(NetGameUtilStatus(host, GRELT_CODE('h', 'o', 's', 't'), nullptr, 0), 1);
    // The host listened on port 0, so the port it really got has to be asked for before the guest
    // can be given an address.
    const int32_t port = NetGameUtilStatus(host, GRELT_CODE('h', 'p', 'r', 't'), nullptr, 0);
    NetGameUtilControl(guest, GRELT_CODE('m', 'w', 'i', 'd'), 1200);
    const std::string address = "127.0.0.1:0:" + std::to_string(port) + "#g";
    ASSERT_EQ(NetGameUtilConnect(guest, NETGAME_CONN_CONNECT, address.c_str(), CommUDPConstruct), 0);
    EXPECT_EQ(NetGameUtilStatus(guest, GRELT_CODE('j', 'o', 'i', 'n'), nullptr, 0), 1);
    CommRef* hostComm = nullptr;
    CommRef* guestComm = nullptr;
    // Asks both utilities again in every step and stops once both give a comm in the same step, so
    // a utility has to go on returning its comm after the first time. The limit of 500 steps ends
    // the loop if they do not connect.
    for (int i = 0; i < 500 && (hostComm == nullptr || guestComm == nullptr); ++i) {
        Pump();
        hostComm = NetGameUtilComplete(host);
        guestComm = NetGameUtilComplete(guest);
    }
    ASSERT_NE(hostComm, nullptr);
    ASSERT_NE(guestComm, nullptr);
    EXPECT_EQ(hostComm->maxWidth, 1213) << "'mwid' 1201 leaves the width 1200 gave";
    EXPECT_EQ(guestComm->maxWidth, 1213) << "'mwid' 1200 gives 1213";
    EXPECT_EQ(NetGameUtilStatus(guest, GRELT_CODE('p', 'p', 'r', 't'), nullptr, 0), port);
    // The peer's address comes back in host order: 0x7F000001 is 127.0.0.1.
    EXPECT_EQ(static_cast<uint32_t>(NetGameUtilStatus(guest, GRELT_CODE('p', 'e', 'i', 'p'), nullptr, 0)),
              0x7F000001u);
    void* socket = nullptr;
    // This selector copies the comm's socket pointer into the buffer and returns the number of
    // bytes copied; the 4-byte buffer below is too small for a 64-bit pointer and gets -1.
    EXPECT_EQ(NetGameUtilStatus(guest, GRELT_CODE('s', 'o', 'c', 'k'), &socket, sizeof(socket)),
              static_cast<int32_t>(sizeof(socket)));
    EXPECT_EQ(socket, guestComm->socket);
    EXPECT_EQ(NetGameUtilStatus(guest, GRELT_CODE('s', 'o', 'c', 'k'), &socket, 4), -1);
    NetGameLinkRefT* hostLink = NetGameLinkCreate(hostComm, 0, 0);
    NetGameLinkRefT* guestLink = NetGameLinkCreate(guestComm, 0, 0);
    // Listed so that teardown destroys the links before the utilities that made their comms.
    mLinks = {hostLink, guestLink};
    // 1200 bytes of payload and the 13 of overhead fill the 1213-byte width exactly.
    NetGamePacketT wide = Packet(NETGAME_KIND_RELIABLE, std::string(1200, 'q'));
    EXPECT_EQ(NetGameLinkSend(guestLink, &wide, 1), NetGameSendRecordSize(1200));
    Pump();
    NetGamePacketT got{};
    EXPECT_EQ(NetGameLinkRecv(hostLink, &got, 1, 0), NetGameStoredRecordSize(1200)) << "1200 bytes fit";
}

// A fixture name of its own, so that the filter below selects the advert test and none of the
// others.
class InNamespaceNetGame : public NetGameTest { };

GRELT_PRIVATE_NETWORK_TEST(GameUtilityAdvertTestsRunInsideNamespace, "InNamespaceNetGame.*")

TEST_F(InNamespaceNetGame, AdvertIsListedWithBothServiceItems)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    SocketModule()->localAddress = 0x7F000001;
    ProtoAdvtSetSettings({0x7FFFFFFFu, 9999});
    NetGameUtilRefT* util = NetGameUtilCreate();
    mUtils = {util};
    // Lets the query return adverts made by this same process; turning it off again below hides
    // them.
    NetGameUtilControl(util, GRELT_CODE('l', 'o', 'c', 'l'), 1);
    ASSERT_EQ(NetGameUtilAdvert(util, "racer", "me", "lobby"), 0);
    ProtoAdvtRefT* advertiser = ProtoAdvtConstruct(0); // the same one, for its pass
    // Runs the advertiser's pass by hand, so the advert is there to be queried without waiting for
    // one.
    _ProtoAdvtCallback(advertiser->socket, 0, advertiser);
    // Gives back the reference taken two lines above; the utility keeps its own.
    ProtoAdvtDestroy(advertiser);
    char text[256];
    // The result is the number of lines written, one for TCP and one for UDP. Each holds the name,
    // the note and the address, parted by tabs.
    EXPECT_EQ(NetGameUtilQuery(util, nullptr, text, sizeof(text)), 2);
    EXPECT_STREQ(text, "me\tlobby\tTCP:127.0.0.1:1024\nme\tlobby\tUDP:127.0.0.1:1024\n");
    NetGameUtilControl(util, GRELT_CODE('l', 'o', 'c', 'l'), 0);
    EXPECT_EQ(NetGameUtilQuery(util, "racer", text, sizeof(text)), 0) << "its own advert, unless asked";
    // Puts the default settings back so that the changed ones do not carry over to later tests.
    ProtoAdvtSetSettings(K_PROTOADVT_SETTINGS_DEFAULT);
}

} // namespace

namespace {

// The socket module's threads drive the comms and the links' notifications; the test thread sends
// and receives.
TEST(NetGameThreadedTest, LinksExchangePacketsUnderTheReceiveThread)
{
    // This test has no fixture, so it resets the library's state itself, here and at the end.
    GreltTest::ResetStatics();
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::SetTick(11000000);
    CommRef* a = CommUDPConstruct(253, 32, 32);
    CommRef* b = CommUDPConstruct(253, 32, 32);
    ASSERT_TRUE(GreltTest::ListenAndConnect(a, b));
    NetGameLinkRefT* left = NetGameLinkCreate(a, 1, 0);
    NetGameLinkRefT* right = NetGameLinkCreate(b, 1, 0);
    constexpr int K_COUNT = 200;
    int sent = 0;
    int received = 0;
    // Ends when everything has arrived; the step limit, with the sleep in each step, bounds the
    // run at no less than ten seconds if packets stop coming.
    for (int step = 0; step < 20000 && received < K_COUNT; ++step) {
        // No one pumps here, so the test moves the clock on by hand for the links' timing.
        GreltTest::SetTick(GreltTest::SteppedTick() + 10);
        // Sends wait until b is online. A refused send leaves the counter alone, so the same
        // number is tried again in the next step.
        if (sent < K_COUNT && CommUDPStatus(b) == COMM_ONLINE) {
            NetGamePacketT packet = Packet(NETGAME_KIND_RELIABLE, std::to_string(sent));
            if (NetGameLinkSend(right, &packet, 1) > 0)
                ++sent;
        }
        NetGamePacketT got{};
        while (NetGameLinkRecv(left, &got, 1, 0) > 0) {
            // Each payload is its own sequence number, so comparing it with the count received so
            // far catches a lost, doubled or reordered packet at once.
            ASSERT_EQ(std::string(reinterpret_cast<char*>(got.body), got.length), std::to_string(received));
            ++received;
        }
        // Reads the statistics while the receive thread may be updating them; the values
        // themselves are not checked.
        NetGameLinkStatT stat{};
        NetGameLinkStatus(left, GRELT_CODE('s', 't', 'a', 't'), 0, &stat, sizeof(stat));
        // Gives the socket threads time to move data between steps.
        usleep(500);
    }
    EXPECT_EQ(received, K_COUNT);
    NetGameLinkDestroy(left);
    NetGameLinkDestroy(right);
    GreltTest::ResetStatics();
}

} // namespace
