// The UDP wrapper and the service advertiser, inside a private network namespace with only
// loopback up: the advertiser broadcasts to 127.255.255.255 and hears its own packets from
// 127.0.0.1 (taken as this host's address); "another host" is a plain socket bound to 127.0.0.2.
// The socket module runs single-threaded and the tick is stepped, so each pass is explicit.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "GreltSDK/NetTick.h"
#include "GreltSDK/ProtoAdvt.h"
#include "protoudp/ProtoUdp.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "GreltTestSupport.h"
#include "Platform/TimeBase.h"
#include "PrivateNetwork.h"
#include "greltsock/unix/SocketState.h"
#include "protoadvt/ProtoAdvtState.h"
#include "protoudp/ProtoUdpState.h"

namespace {

constexpr uint32_t K_BROADCAST = 0x7FFFFFFFu; // 127.255.255.255
constexpr uint32_t K_THIS_HOST = 0x7F000001u;
constexpr uint32_t K_OTHER_HOST = 0x7F000002u;
constexpr int32_t K_PORT = 9999;

// A plain socket of "another host" on 127.0.0.2.
class OtherHost {
public:
    OtherHost()
    {
        mFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const sockaddr local = SockaddrInMake(K_OTHER_HOST, 0);
        EXPECT_EQ(::bind(mFd, &local, sizeof(local)), 0);
    }
    ~OtherHost() { ::close(mFd); }
    OtherHost(const OtherHost&) = delete;
    OtherHost& operator=(const OtherHost&) = delete;

    void SendTo(uint16_t port, const void* data, size_t size) const
    {
        const sockaddr to = SockaddrInMake(K_THIS_HOST, port);
        ASSERT_EQ(::sendto(mFd, data, size, 0, &to, sizeof(to)), static_cast<ssize_t>(size));
    }

private:
    int mFd = -1;
};

// An advertiser packet as another advertiser writes it.
std::vector<uint8_t> Advert(const char* kind, const char* name, const char* note, const char* service,
                            uint8_t period, uint32_t ident)
{
    namespace P = ProtoAdvtPacket;
    std::vector<uint8_t> packet(P::K_SIZE, 0);
    packet[0] = 'g';
    packet[1] = 'V';
    packet[2] = 'y';
    packet[P::K_PERIOD] = period;
    packet[P::K_IDENT] = static_cast<uint8_t>(ident >> 24);
    packet[P::K_IDENT + 3] = static_cast<uint8_t>(ident);
    std::strncpy(reinterpret_cast<char*>(&packet[P::K_KIND]), kind, P::K_KIND_SIZE - 1);
    std::strncpy(reinterpret_cast<char*>(&packet[P::K_NAME]), name, P::K_NAME_SIZE - 1);
    std::strncpy(reinterpret_cast<char*>(&packet[P::K_NOTE]), note, P::K_NOTE_SIZE - 1);
    std::strncpy(reinterpret_cast<char*>(&packet[P::K_SERVICE]), service, P::K_SERVICE_SIZE - 1);
    return packet;
}

// Every datagram the socket module sends, seen through its send hook (which lets each one go).
std::vector<std::vector<uint8_t>> g_sent;

int32_t RecordSend(SocketT*, int32_t, const uint8_t* data, int32_t length, const sockaddr*, void*)
{
    g_sent.emplace_back(data, data + length);
    return 0;
}

class PrivateNetworkFixture : public GreltTest::Fixture {
protected:
    void SetUp() override
    {
        GreltTest::Fixture::SetUp();
        if (!GreltTest::InPrivateNetwork())
            return;
        ASSERT_EQ(SocketCreate(-1), 0);
        // Only loopback exists here: this host's address is 127.0.0.1, so its own broadcasts are
        // recognised as its own.
        SocketModule()->localAddress = K_THIS_HOST;
        ProtoAdvtSetSettings({K_BROADCAST, K_PORT});
        g_sent.clear();
        SocketControl(nullptr, GRELT_CODE('s', 'd', 'c', 'b'), 0, reinterpret_cast<void*>(&RecordSend),
                      nullptr);
        SetTick(1000000);
    }
    void TearDown() override
    {
        ProtoAdvtSetSettings(K_PROTOADVT_SETTINGS_DEFAULT);
        g_sent.clear();
        GreltTest::Fixture::TearDown();
    }

    static void SetTick(uint32_t milliseconds)
    {
        Platform::TimeBase::SetOverride(static_cast<uint64_t>(milliseconds) * 1000);
    }
    static void Pass(ProtoAdvtRefT* ref) { _ProtoAdvtCallback(ref->socket, 0, ref); }
    // One datagram from another host to the advertisers' port.
    void SendFromOtherHost(const std::vector<uint8_t>& packet)
    {
        if (!mOther)
            mOther.emplace();
        mOther->SendTo(K_PORT, packet.data(), packet.size());
    }
    std::optional<OtherHost> mOther;
    // The last sent advertiser packet of the given kind.
    static const std::vector<uint8_t>* LastSent(const char* kind)
    {
        for (auto it = g_sent.rbegin(); it != g_sent.rend(); ++it)
            if (it->size() == 384 && std::strcmp(reinterpret_cast<const char*>(it->data() + 8), kind) == 0)
                return &*it;
        return nullptr;
    }
};

using InNamespaceUdp = PrivateNetworkFixture;
using InNamespaceAdvt = PrivateNetworkFixture;

uint16_t BoundPort(SocketT* socket)
{
    sockaddr local;
    EXPECT_EQ(SocketInfo(socket, GRELT_CODE('b', 'i', 'n', 'd'), 0, &local, sizeof(local)), 0);
    return ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
}

GRELT_PRIVATE_NETWORK_TEST(AdvertiserAndUdpTestsRunInsideNamespace, "InNamespaceUdp.*:InNamespaceAdvt.*")

TEST_F(InNamespaceUdp, RingOfFourSlotsHoldsThreeAndOfOneNothing)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    OtherHost other;
    for (const int32_t slots : {4, 1}) {
        ProtoUdpRefT* ref = ProtoUdpCreate(64, slots);
        ASSERT_NE(ref, nullptr);
        ASSERT_EQ(ProtoUdpBind(ref, 0), 0);
        const uint16_t port = BoundPort(ref->socket);
        for (char c = 'a'; c < 'f'; ++c)
            other.SendTo(port, &c, 1);
        ProtoUdpUpdate(ref);
        std::string got;
        char byte = 0;
        sockaddr from{};
        while (ProtoUdpRecvFrom(ref, &byte, 1, &from) == 1)
            got += byte;
        EXPECT_EQ(got, slots == 4 ? "abc" : "") << slots << " slots";
        if (slots == 4) {
            EXPECT_EQ(ntohl(reinterpret_cast<sockaddr_in*>(&from)->sin_addr.s_addr), K_OTHER_HOST);
            ProtoUdpUpdate(ref); // the rest waited in the system
            while (ProtoUdpRecvFrom(ref, &byte, 1, nullptr) == 1)
                got += byte;
            EXPECT_EQ(got, "abcde");
        }
        ProtoUdpDestroy(ref);
    }
}

TEST_F(InNamespaceUdp, LongDatagramStaysQueuedUntilABufferFits)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoUdpRefT* ref = ProtoUdpCreate(200, 4);
    char buffer[256] = {};
    EXPECT_EQ(ProtoUdpRecvFrom(ref, buffer, sizeof(buffer), nullptr), -1); // no socket yet
    EXPECT_EQ(ProtoUdpSendTo(ref, "x", 1, nullptr), -1);
    ASSERT_EQ(ProtoUdpBind(ref, 0), 0);
    EXPECT_EQ(ProtoUdpRecvFrom(ref, buffer, sizeof(buffer), nullptr), 0);
    OtherHost other;
    const std::string data(100, 'q');
    other.SendTo(BoundPort(ref->socket), data.data(), data.size());
    ProtoUdpUpdate(ref);
    EXPECT_EQ(ProtoUdpRecvFrom(ref, buffer, 99, nullptr), -1);
    EXPECT_EQ(ProtoUdpRecvFrom(ref, buffer, 100, nullptr), 100);
    EXPECT_EQ(std::string(buffer, 100), data);
    EXPECT_EQ(ProtoUdpRecvFrom(ref, buffer, 100, nullptr), 0);
    ProtoUdpDestroy(ref);
}

TEST_F(InNamespaceUdp, ExchangesWithAnotherWrapper)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoUdpRefT* a = ProtoUdpCreate(32, 4);
    ProtoUdpRefT* b = ProtoUdpCreate(32, 4);
    ASSERT_EQ(ProtoUdpBind(a, 0), 0);
    ASSERT_EQ(ProtoUdpBind(b, 0), 0);
    const sockaddr to = SockaddrInMake(K_THIS_HOST, BoundPort(b->socket));
    EXPECT_EQ(ProtoUdpSendTo(a, "hello", 5, &to), 5);
    ProtoUdpUpdate(b);
    char buffer[32] = {};
    sockaddr from{};
    EXPECT_EQ(ProtoUdpRecvFrom(b, buffer, sizeof(buffer), &from), 5);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in*>(&from)->sin_port), BoundPort(a->socket));
    ProtoUdpDestroy(a);
    ProtoUdpDestroy(b);
}

TEST_F(InNamespaceAdvt, PeriodIsDefaultedAndClampedInTheBroadcast)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    struct Row {
        int32_t period;
        uint8_t sent;
        const char* why;
    };
    const Row rows[] = {
        {0, 30, "0 means the default"}, {1, 2, "below the least"}, {-7, 2, "negative"},
        {300, 250, "above the most"},   {250, 250, "the most"},    {45, 45, "in range"},
    };
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    ASSERT_NE(ref, nullptr);
    for (const Row& row : rows) {
        char name[16];
        std::snprintf(name, sizeof(name), "p%d", row.period);
        ASSERT_EQ(ProtoAdvtAnnounce(ref, "period", name, "", "TCP:~1:1", row.period), 0);
        const std::vector<uint8_t>* sent = LastSent("period");
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ((*sent)[3], row.sent) << row.why;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent->data() + 40)), name);
    }
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, AnnounceChecksItsArgumentsInOrder)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(4);
    struct Row {
        const char* kind;
        const char* name;
        const char* note;
        const char* service;
        int32_t result;
    };
    const Row rows[] = {
        {nullptr, nullptr, nullptr, nullptr, -1},
        {"", "n", "", "", -1},
        {"k", nullptr, nullptr, nullptr, -2},
        {"k", "", "", "", -2},
        {"k", "n", nullptr, nullptr, -3},
        {"k", "n", "", nullptr, -4},
        {"k", "n", "", "", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ProtoAdvtAnnounce(ref, row.kind, row.name, row.note, row.service, 30), row.result);
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, HeardAdvertExpiresTwiceItsPeriodPlusASecondAfterItsLastCopy)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    const std::vector<uint8_t> packet = Advert("game", "host1", "note", "UDP:~1:7", 30, 42);
    SendFromOtherHost(packet);
    SetTick(2000000);
    Pass(ref);
    uint32_t local = 0;
    EXPECT_EQ(ProtoAdvtLocate(ref, "game", "HOST1", &local, 0), K_OTHER_HOST);
    EXPECT_EQ(local, K_THIS_HOST);
    // A later copy restarts the time.
    SetTick(2030000);
    SendFromOtherHost(packet);
    Pass(ref);
    SetTick(2030000 + 61000);
    Pass(ref);
    EXPECT_EQ(ProtoAdvtLocate(ref, "game", nullptr, nullptr, 7), K_OTHER_HOST) << "61 s: still kept";
    SetTick(2030000 + 61001);
    Pass(ref);
    EXPECT_EQ(ProtoAdvtLocate(ref, "game", nullptr, nullptr, 7), 7u) << "past 61 s: dropped";
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, WithdrawalRemovesTheAdvertInThePassThatHearsIt)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    const std::vector<uint8_t> advert = Advert("game", "host1", "", "UDP:~1:7", 30, 42);
    SendFromOtherHost(advert);
    Pass(ref);
    EXPECT_EQ(ProtoAdvtLocate(ref, "game", "host1", nullptr, 0), K_OTHER_HOST);
    const std::vector<uint8_t> withdrawal = Advert("game", "host1", "", "", 30, 42);
    SendFromOtherHost(withdrawal);
    Pass(ref);
    EXPECT_EQ(ProtoAdvtLocate(ref, "game", "host1", nullptr, 0), 0u);
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, SameKindAndNameWithAnotherInstanceIsASecondEntry)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    for (const uint32_t ident : {1u, 2u, 1u}) {
        const std::vector<uint8_t> packet = Advert("game", "host1", "n", "UDP:~1:7", 30, ident);
        SendFromOtherHost(packet);
    }
    Pass(ref);
    char text[512];
    EXPECT_EQ(ProtoAdvtQuery(ref, "game", "", text, sizeof(text), 0), 2);
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, LocateNeverReturnsThisHostsOwnAdvert)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    ASSERT_EQ(ProtoAdvtAnnounce(ref, "game", "me", "mine", "TCP:~1:1024", 30), 0);
    Pass(ref); // hears its own broadcast through loopback
    char text[512];
    EXPECT_EQ(ProtoAdvtQuery(ref, "game", "", text, sizeof(text), 1), 1);
    EXPECT_STREQ(text, "me\tmine\tTCP:127.0.0.1:1024\n");
    EXPECT_EQ(ProtoAdvtQuery(ref, "game", "", text, sizeof(text), 0), 0);
    EXPECT_EQ(ProtoAdvtLocate(ref, "game", nullptr, nullptr, 99), 99u) << "only its own advert exists";
    const std::vector<uint8_t> packet = Advert("game", "you", "", "TCP:~1:1024", 30, 5);
    SendFromOtherHost(packet);
    Pass(ref);
    EXPECT_EQ(ProtoAdvtLocate(ref, "game", nullptr, nullptr, 99), K_OTHER_HOST);
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, QueryListsTheItemsThatQualify)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    // Listed: TCP:~1:1024. Not listed: "~2", shorter than 5, no ':' fourth.
    const std::vector<uint8_t> packet =
        Advert("game", "host1", "hi", "TCP:~1:1024\tUDP:~2:9\tAB:1\tTCPX:1\tUDP:a~zb", 30, 3);
    SendFromOtherHost(packet);
    Pass(ref);
    char text[512];
    EXPECT_EQ(ProtoAdvtQuery(ref, "GAME", "", text, 4, 0), -1);
    EXPECT_EQ(ProtoAdvtQuery(ref, "game", "", text, sizeof(text), 0), 2);
    EXPECT_STREQ(text, "host1\thi\tTCP:127.0.0.2:1024\nhost1\thi\tUDP:a~zb\n");
    EXPECT_EQ(ProtoAdvtQuery(ref, "game", "TCPUDP", text, sizeof(text), 0), 2);
    EXPECT_EQ(ProtoAdvtQuery(ref, "game", "UDP", text, sizeof(text), 0), 1);
    EXPECT_STREQ(text, "host1\thi\tUDP:a~zb\n");
    EXPECT_EQ(ProtoAdvtQuery(ref, "none", "", text, sizeof(text), 0), 0);
    EXPECT_STREQ(text, "");
    // The first line is 28 bytes: it fits in 33, the second does not.
    EXPECT_EQ(ProtoAdvtQuery(ref, "game", "", text, 40, 0), 1);
    EXPECT_STREQ(text, "host1\thi\tTCP:127.0.0.2:1024\n...\n");
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, MalformedDatagramsAreIgnored)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    std::vector<uint8_t> noMagic = Advert("game", "a", "", "UDP:~1:7", 30, 1);
    noMagic[0] = 'x';
    std::vector<uint8_t> noName = Advert("game", "", "", "UDP:~1:7", 30, 2);
    // Fields filled to their last byte, and a datagram cut short: read within their widths.
    std::vector<uint8_t> full(384, 'z');
    full[0] = 'g';
    full[1] = 'V';
    full[2] = 'y';
    full[3] = 30;
    std::vector<uint8_t> shortOne = Advert("game", "short", "", "UDP:~1:7", 30, 3);
    shortOne.resize(60);
    for (const std::vector<uint8_t>* packet : {&noMagic, &noName, &full, &shortOne})
        SendFromOtherHost(*packet);
    Pass(ref);
    char text[1024];
    EXPECT_EQ(ProtoAdvtQuery(ref, "game", "", text, sizeof(text), 0), 0);
    const std::string kind(31, 'z');
    EXPECT_EQ(ProtoAdvtLocate(ref, kind.c_str(), nullptr, nullptr, 0), K_OTHER_HOST);
    EXPECT_EQ(ProtoAdvtLocate(ref, "game", "short", nullptr, 0), 0u)
        << "a short datagram has no service text";
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, ChangedNoteGoesOutAtTheNextPassAndSameTextsSendNothing)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    ASSERT_EQ(ProtoAdvtAnnounce(ref, "game", "me", "one", "TCP:~1:1", 100), 0);
    SetTick(1000300);
    Pass(ref); // the repeat 250 ms after the announcement
    const size_t sent = g_sent.size();
    ASSERT_EQ(ProtoAdvtAnnounce(ref, "GAME", "ME", "one", "tcp:~1:1", 5), 0);
    Pass(ref);
    EXPECT_EQ(g_sent.size(), sent) << "same note and service text";
    ASSERT_EQ(ProtoAdvtAnnounce(ref, "game", "me", "two", "TCP:~1:1", 5), 0);
    EXPECT_EQ(g_sent.size(), sent);
    Pass(ref);
    ASSERT_EQ(g_sent.size(), sent + 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_sent.back().data() + 72), "two");
    EXPECT_EQ(g_sent.back()[3], 100) << "the period of an existing announcement stays";
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, QueryIsAnsweredWithinASecond)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    ASSERT_EQ(ProtoAdvtAnnounce(ref, "game", "me", "", "TCP:~1:1", 250), 0);
    SetTick(1000300);
    Pass(ref);
    const size_t sent = g_sent.size();
    std::vector<uint8_t> query(384, 0);
    query[0] = 'g';
    query[1] = 'V';
    query[2] = 'y';
    query[8] = '?';
    SendFromOtherHost(query);
    Pass(ref);
    SetTick(1000300 + 1000);
    Pass(ref);
    EXPECT_EQ(g_sent.size(), sent);
    SetTick(1000300 + 1001);
    Pass(ref);
    EXPECT_EQ(g_sent.size(), sent + 1);
    ProtoAdvtDestroy(ref);
}

TEST_F(InNamespaceAdvt, SharedByReferenceAndWithdrawnByTheLastDestroy)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* first = ProtoAdvtConstruct(8);
    ProtoAdvtRefT* second = ProtoAdvtConstruct(100);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->tableEnd - second->tableBegin, 8);
    ASSERT_EQ(ProtoAdvtAnnounce(first, "game", "a", "", "TCP:~1:1", 30), 0);
    ASSERT_EQ(ProtoAdvtAnnounce(first, "game", "b", "", "TCP:~1:1", 30), 0);
    EXPECT_EQ(ProtoAdvtCancel(first, "none", nullptr), -1);
    g_sent.clear();
    ProtoAdvtDestroy(second);
    EXPECT_TRUE(g_sent.empty()) << "the first destroy only lowers the count";
    ProtoAdvtDestroy(first);
    std::string withdrawn;
    for (const std::vector<uint8_t>& packet : g_sent) {
        if (packet[8] == '?')
            continue; // the query its first pass sends
        EXPECT_EQ(packet[264], 0) << "a withdrawal has an empty service text";
        withdrawn += reinterpret_cast<const char*>(packet.data() + 40);
    }
    EXPECT_EQ(withdrawn, "ba");
    // A new one starts afresh.
    ProtoAdvtRefT* third = ProtoAdvtConstruct(4);
    EXPECT_EQ(third->tableEnd - third->tableBegin, 4);
    EXPECT_EQ(ProtoAdvtCancel(third, nullptr, nullptr), -1);
    ASSERT_EQ(ProtoAdvtAnnounce(third, "game", "a", "", "TCP:~1:1", 30), 0);
    ASSERT_EQ(ProtoAdvtAnnounce(third, "game", "b", "", "TCP:~1:1", 30), 0);
    EXPECT_EQ(ProtoAdvtCancel(third, nullptr, nullptr), 0);
    g_sent.clear();
    Pass(third);
    const std::vector<uint8_t>* withdrawal = LastSent("game");
    ASSERT_NE(withdrawal, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(withdrawal->data() + 40), "b") << "the newest is withdrawn";
    EXPECT_EQ((*withdrawal)[264], 0);
    ProtoAdvtDestroy(third);
}

TEST_F(InNamespaceAdvt, RunsFromTheSocketModulesIdlePass)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoAdvtRefT* ref = ProtoAdvtConstruct(8);
    const std::vector<uint8_t> packet = Advert("game", "host1", "", "UDP:~1:7", 30, 1);
    SendFromOtherHost(packet);
    SetTick(1000101);
    SocketControl(nullptr, GRELT_CODE('i', 'd', 'l', 'e'), 0, nullptr, nullptr);
    EXPECT_EQ(ProtoAdvtLocate(ref, nullptr, nullptr, nullptr, 0), K_OTHER_HOST);
    ProtoAdvtDestroy(ref);
}

} // namespace
