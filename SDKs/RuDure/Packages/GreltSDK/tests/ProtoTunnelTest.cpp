// The tunnel, inside a private network namespace (a datagram the hook refuses goes to the tunnel's
// virtual address, which only a namespace without routes keeps on the machine). A plain socket
// on 127.0.0.1 is the tunnel's remote end: it reads each tunnel packet (to look at the wire) and
// sends it back, so the tunnel receives its own packets as its remote client's and delivers the
// datagrams to the local sockets of their virtual ports.
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "GreltSDK/CryptArc4.h"
#include "GreltSDK/ProtoTunnel.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "GreltTestSupport.h"
#include "PrivateNetwork.h"
#include "prototunnel/ProtoTunnelState.h"

namespace {

namespace TunnelWire = ProtoTunnelWire;

constexpr uint32_t K_LOOPBACK = 0x7F000001u;
constexpr uint32_t K_CLIENT = 77;
constexpr uint16_t K_GAME_PORT = 5000;
constexpr uint16_t K_VOICE_PORT = 5001;

SocketT* BoundSocket(uint16_t port)
{
    SocketT* socket = SocketOpen(AF_INET, SOCK_TYPE_DGRAM, 0);
    const sockaddr address = SockaddrInMake(K_LOOPBACK, port);
    EXPECT_EQ(SocketBind(socket, &address, sizeof(address)), 0);
    return socket;
}

// The datagram headers of a tunnel packet, decrypted with key from its counter (mode 0).
std::vector<std::pair<int, int>> Headers(const std::string& packet, const char* key)
{
    std::string copy = packet;
    CryptArc4T cipher;
    CryptArc4Init(&cipher, key, static_cast<int32_t>(std::strlen(key)), TunnelWire::K_KEY_PASSES);
    const auto* bytes = reinterpret_cast<const uint8_t*>(copy.data());
    CryptArc4Advance(&cipher, ((bytes[0] << 8) | bytes[1]) * 4);
    std::vector<std::pair<int, int>> headers; // length, slot
    size_t total = 2;
    for (size_t at = 2; total < copy.size() && at + 2 <= copy.size() && headers.size() < 10; at += 2) {
        CryptArc4Apply(&cipher, &copy[at], 2);
        const int length = (static_cast<uint8_t>(copy[at]) << 4) | (static_cast<uint8_t>(copy[at + 1]) >> 4);
        headers.emplace_back(length, copy[at + 1] & 0xF);
        total += 2 + static_cast<size_t>(length);
    }
    if (total != copy.size())
        headers.clear();
    return headers;
}

class InNamespaceTunnel : public GreltTest::Fixture {
protected:
    void SetUp() override
    {
        GreltTest::Fixture::SetUp();
        if (!GreltTest::InPrivateNetwork())
            return;
        Start(-1);
    }

    // The socket module (single-threaded for a negative priority), the remote end, the tunnel
    // and the local sockets.
    void Start(int32_t priority)
    {
        ASSERT_EQ(SocketCreate(priority), 0);
        mRemote = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr local = SockaddrInMake(K_LOOPBACK, 0);
        socklen_t length = sizeof(local);
        ASSERT_EQ(::bind(mRemote, &local, sizeof(local)), 0);
        ASSERT_EQ(::getsockname(mRemote, &local, &length), 0);
        mRemotePort = ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
        mTunnel = ProtoTunnelCreate(4, 0);
        ASSERT_NE(mTunnel, nullptr);
        ProtoTunnelControl(mTunnel, GRELT_CODE('c', 'l', 'i', 'd'), K_CLIENT, 0, nullptr);
        mSender = BoundSocket(0);
        mGame = BoundSocket(K_GAME_PORT);
        mVoice = BoundSocket(K_VOICE_PORT);
    }
    void TearDown() override
    {
        if (mTunnel != nullptr)
            ProtoTunnelDestroy(mTunnel);
        if (mRemote >= 0)
            ::close(mRemote);
        GreltTest::Fixture::TearDown();
    }

    // A tunnel to the remote end for client K_CLIENT: the game port encrypted, the voice port not.
    int32_t Allocate(const char* key)
    {
        ProtoTunnelInfoT info{};
        info.remoteClientId = K_CLIENT;
        info.remoteAddress = K_LOOPBACK;
        info.remotePort = mRemotePort;
        info.ports[0] = K_GAME_PORT;
        info.portFlags[0] = 1;
        info.ports[1] = K_VOICE_PORT;
        return ProtoTunnelAlloc(mTunnel, &info, key);
    }

    int32_t SendTo(int32_t id, uint16_t port, const std::string& data)
    {
        const sockaddr to = SockaddrInMake(static_cast<uint32_t>(id), port);
        return SocketSendto(mSender, data.data(), static_cast<int32_t>(data.size()), 0, &to, sizeof(to));
    }

    // The tunnel packets the remote end has received.
    std::vector<std::string> RemoteRead()
    {
        std::vector<std::string> packets;
        char buffer[2048];
        ssize_t n = 0;
        while ((n = ::recv(mRemote, buffer, sizeof(buffer), 0)) > 0)
            packets.emplace_back(buffer, static_cast<size_t>(n));
        return packets;
    }

    // One datagram sent to the tunnel and flushed: the tunnel packet the remote end got.
    std::string SendFlushed(int32_t id, uint16_t port, const std::string& data)
    {
        SendTo(id, port, data);
        ProtoTunnelControl(mTunnel, GRELT_CODE('f', 'l', 's', 'h'), id, 0, nullptr);
        const std::vector<std::string> packets = RemoteRead();
        return packets.empty() ? std::string() : packets.front();
    }

    // The remote end sends a packet back; the tunnel's receive pass runs.
    void Relay(const std::string& packet)
    {
        const sockaddr to = SockaddrInMake(K_LOOPBACK, mTunnel->localPort);
        ASSERT_EQ(::sendto(mRemote, packet.data(), packet.size(), 0, &to, sizeof(to)),
                  static_cast<ssize_t>(packet.size()));
        SocketControl(nullptr, GRELT_CODE('p', 'o', 'l', 'l'), 0, nullptr, nullptr);
    }

    // What a local socket was given, with its source.
    static std::string Take(SocketT* socket, sockaddr* from = nullptr)
    {
        char buffer[2048];
        sockaddr source{};
        int32_t length = sizeof(source);
        const int32_t n = SocketRecvfrom(socket, buffer, sizeof(buffer), 0, &source, &length);
        if (from != nullptr)
            *from = source;
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }

    ProtoTunnelRefT* mTunnel = nullptr;
    int mRemote = -1;
    uint16_t mRemotePort = 0;
    SocketT* mSender = nullptr;
    SocketT* mGame = nullptr;
    SocketT* mVoice = nullptr;
};

GRELT_PRIVATE_NETWORK_TEST(TunnelTestsRunInsideNamespace, "InNamespaceTunnel.*")

TEST_F(InNamespaceTunnel, CarriesTwoVirtualPortsOneEncrypted)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    const int32_t id = Allocate("shared-key");
    ASSERT_EQ(id, 0x1000000);
    EXPECT_EQ(SendTo(id, K_GAME_PORT, "secret-game-data"), 16);
    EXPECT_EQ(SendTo(id, K_VOICE_PORT, "clear-voice-data"), 16);
    EXPECT_EQ(ProtoTunnelControl(mTunnel, GRELT_CODE('f', 'l', 's', 'h'), id, 0, nullptr), 0);
    const std::vector<std::string> packets = RemoteRead();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].find("secret-game-data"), std::string::npos) << "the game port is encrypted";
    EXPECT_NE(packets[0].find("clear-voice-data"), std::string::npos) << "the voice port is not";
    const auto headers = Headers(packets[0], "shared-key");
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0], std::make_pair(6, 7)) << "the control datagram first";
    EXPECT_EQ(headers[1], std::make_pair(16, 0));
    EXPECT_EQ(headers[2], std::make_pair(16, 1));
    Relay(packets[0]);
    sockaddr from{};
    EXPECT_EQ(Take(mGame, &from), "secret-game-data");
    EXPECT_EQ(ntohl(reinterpret_cast<sockaddr_in*>(&from)->sin_addr.s_addr), static_cast<uint32_t>(id));
    EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in*>(&from)->sin_port), K_GAME_PORT);
    EXPECT_EQ(Take(mVoice), "clear-voice-data");
    EXPECT_EQ(ProtoTunnelStatus(mTunnel, GRELT_CODE('r', 's', 'u', 'b'), 0, nullptr, 0), 3);
    sockaddr remote{};
    EXPECT_EQ(static_cast<uint32_t>(
                  ProtoTunnelStatus(mTunnel, GRELT_CODE('v', 't', 'o', 'p'), id, &remote, sizeof(remote))),
              K_LOOPBACK);
    EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in*>(&remote)->sin_port), mRemotePort);
    // The remote end has matched (its control said active), so the next packet has no control.
    EXPECT_EQ(SendTo(id, K_GAME_PORT, "again"), 5);
    ProtoTunnelControl(mTunnel, GRELT_CODE('f', 'l', 's', 'h'), id, 0, nullptr);
    const std::vector<std::string> next = RemoteRead();
    ASSERT_EQ(next.size(), 1u);
    Relay(next[0]);
    EXPECT_EQ(Take(mGame), "again");
}

TEST_F(InNamespaceTunnel, DatagramOfMoreThan1260BytesIsRefused)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    const int32_t id = Allocate("k");
    // Refused by the hook, the socket module tries the virtual address itself: no route here.
    EXPECT_LT(SendTo(id, K_GAME_PORT, std::string(1261, 'x')), 0);
    EXPECT_EQ(mTunnel->tunnels[0].count, 0);
    EXPECT_EQ(SendTo(id, K_GAME_PORT, std::string(1260, 'y')), 1260);
    EXPECT_EQ(mTunnel->tunnels[0].count, 1);
    ProtoTunnelControl(mTunnel, GRELT_CODE('f', 'l', 's', 'h'), id, 0, nullptr);
    const std::vector<std::string> packets = RemoteRead();
    ASSERT_EQ(packets.size(), 2u) << "the control datagram no longer fits: it goes first, alone";
    EXPECT_LE(packets[1].size(), static_cast<size_t>(TunnelWire::K_PACKET));
    Relay(packets[0]);
    Relay(packets[1]);
    EXPECT_EQ(Take(mGame), std::string(1260, 'y'));
}

TEST_F(InNamespaceTunnel, NinthDatagramFlushesTheEightBefore)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    const int32_t id = Allocate("k");
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(SendTo(id, K_GAME_PORT, std::string(10, static_cast<char>('a' + i))), 10);
    EXPECT_TRUE(RemoteRead().empty());
    ASSERT_EQ(SendTo(id, K_GAME_PORT, std::string(10, 'i')), 10);
    const std::vector<std::string> packets = RemoteRead();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(Headers(packets[0], "k").size(), 9u) << "control and eight datagrams";
    EXPECT_EQ(mTunnel->tunnels[0].count, 1);
}

TEST_F(InNamespaceTunnel, PacketOlderThanTheReceiveCounterIsDropped)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    const int32_t id = Allocate("k");
    const std::string first = SendFlushed(id, K_GAME_PORT, "first");
    Relay(first);
    EXPECT_EQ(Take(mGame), "first");
    Relay(SendFlushed(id, K_GAME_PORT, "second"));
    EXPECT_EQ(Take(mGame), "second");
    Relay(first);
    EXPECT_EQ(Take(mGame), "") << "a replay of the first packet";
    EXPECT_EQ(ProtoTunnelStatus(mTunnel, GRELT_CODE('r', 't', 'o', 't'), 0, nullptr, 0), 3);
}

TEST_F(InNamespaceTunnel, FreeingTheCurrentSendKeyRekeysWithTheOtherAtTheSameCounter)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    const int32_t id = Allocate("key-one");
    ASSERT_EQ(Allocate("key-two"), id) << "the same remote client shares the tunnel";
    SendTo(id, K_GAME_PORT, "under-one");
    ProtoTunnelControl(mTunnel, GRELT_CODE('f', 'l', 's', 'h'), id, 0, nullptr);
    const std::string first = RemoteRead().at(0);
    EXPECT_EQ(Headers(first, "key-one").size(), 2u);
    Relay(first);
    EXPECT_EQ(Take(mGame), "under-one");
    const uint16_t counter = mTunnel->tunnels[0].sendCounter;
    ASSERT_GT(counter, 0);
    EXPECT_EQ(ProtoTunnelFree2(mTunnel, id, "key-one", 0), 1);
    SendTo(id, K_GAME_PORT, "under-two");
    ProtoTunnelControl(mTunnel, GRELT_CODE('f', 'l', 's', 'h'), id, 0, nullptr);
    const std::string second = RemoteRead().at(0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(second.data());
    EXPECT_EQ((bytes[0] << 8) | bytes[1], counter) << "the counter carries on";
    EXPECT_EQ(Headers(second, "key-two").size(), 2u) << "control (now active) and the datagram";
    EXPECT_TRUE(Headers(second, "key-one").empty());
    Relay(second);
    EXPECT_EQ(Take(mGame), "under-two") << "the receiver matches the other key";
    EXPECT_EQ(ProtoTunnelFree2(mTunnel, id, "key-two", 0), 0);
    EXPECT_EQ(ProtoTunnelFree2(mTunnel, id, "key-two", 0), -1);
}

TEST_F(InNamespaceTunnel, NinthKeySlotIsRefused)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    const int32_t id = Allocate("k0");
    const char* keys[] = {"k1", "k2", "k3", "k4", "k5", "k6", "k7"};
    for (const char* key : keys)
        ASSERT_EQ(Allocate(key), id);
    EXPECT_EQ(Allocate("k8"), -1);
}

TEST_F(InNamespaceTunnel, ModeOneSendsEverythingClearWithTheLengthInTheHeaderWord)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoTunnelControl(mTunnel, GRELT_CODE('m', 'o', 'd', 'e'), 1, 0, nullptr);
    const int32_t id = Allocate("k");
    SendTo(id, K_GAME_PORT, "plain-game");
    SendTo(id, K_VOICE_PORT, "plain-voice");
    ProtoTunnelControl(mTunnel, GRELT_CODE('f', 'l', 's', 'h'), id, 0, nullptr);
    const std::string packet = RemoteRead().at(0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(packet.data());
    // Headers (3 x 2), control (6) and the encrypted port's data (10), though nothing is encrypted.
    EXPECT_EQ((bytes[0] << 8) | bytes[1], 6 + 6 + 10);
    EXPECT_NE(packet.find("plain-game"), std::string::npos);
    Relay(packet);
    EXPECT_EQ(Take(mGame), "plain-game");
    EXPECT_EQ(Take(mVoice), "plain-voice");
}

// A packet from the address another, inactive tunnel expects, which that tunnel's key does not
// open, still reaches the inactive tunnel whose key and remote client it matches.
TEST_F(InNamespaceTunnel, PacketFromAnotherTunnelsAddressFindsTheTunnelItMatches)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    const int32_t id = Allocate("k");
    const std::string packet = SendFlushed(id, K_GAME_PORT, "for-77");
    ASSERT_FALSE(packet.empty());
    // Client 77 is now expected elsewhere, and client 78 at the address the packet comes from.
    ASSERT_EQ(ProtoTunnelControl(mTunnel, GRELT_CODE('r', 'p', 'r', 't'), id, mRemotePort + 1, nullptr), 0);
    ProtoTunnelInfoT other{};
    other.remoteClientId = K_CLIENT + 1;
    other.remoteAddress = K_LOOPBACK;
    other.remotePort = mRemotePort;
    other.ports[0] = K_GAME_PORT;
    ASSERT_GT(ProtoTunnelAlloc(mTunnel, &other, "not-k"), 0);
    Relay(packet);
    EXPECT_EQ(Take(mGame), "for-77");
    EXPECT_EQ(mTunnel->tunnels[0].info.remotePort, mRemotePort) << "the tunnel took the sender's port";
    EXPECT_EQ(mTunnel->tunnels[1].active, 0);
}

TEST_F(InNamespaceTunnel, UnknownPacketsAndIdsAreRefused)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    const int32_t id = Allocate("k");
    Relay(std::string("\x00\x00garbage", 9));
    EXPECT_EQ(Take(mGame), "");
    EXPECT_EQ(ProtoTunnelControl(mTunnel, GRELT_CODE('f', 'l', 's', 'h'), id + 1, 0, nullptr), -1);
    EXPECT_EQ(ProtoTunnelFree2(mTunnel, id + 1, "k", 0), -1);
    ProtoTunnelInfoT ports{};
    ports.ports[2] = 6000;
    EXPECT_EQ(ProtoTunnelUpdatePortList(mTunnel, id + 1, &ports), -1);
    EXPECT_EQ(ProtoTunnelUpdatePortList(mTunnel, id, &ports), 0);
    EXPECT_EQ(mTunnel->tunnels[0].info.ports[0], K_GAME_PORT) << "zero ports are left as they are";
    EXPECT_EQ(mTunnel->tunnels[0].info.ports[2], 6000);
    uint16_t port = 0;
    EXPECT_EQ(ProtoTunnelControl(mTunnel, GRELT_CODE('r', 'p', 'r', 't'), id, 4242, nullptr), 0);
    EXPECT_EQ(ProtoTunnelStatus(mTunnel, GRELT_CODE('r', 'p', 'r', 't'), id, &port, sizeof(port)), 0);
    EXPECT_EQ(port, 4242);
}

// The same exchange with the socket module's receive thread running the tunnel's callback. Each
// wait ends when the packet is there, however long a loaded machine keeps the thread from running;
// its minute only keeps a fault from hanging the test.
TEST_F(InNamespaceTunnel, DeliversFromTheReceiveThread)
{
    GRELT_INSIDE_PRIVATE_NETWORK();
    ProtoTunnelDestroy(mTunnel);
    ::close(mRemote);
    SocketDestroy(0);
    Start(0);
    const int32_t id = Allocate("threaded");
    for (int round = 0; round < 20; ++round) {
        const std::string text = "round-" + std::to_string(round);
        ASSERT_EQ(SendTo(id, K_GAME_PORT, text), static_cast<int32_t>(text.size()));
        ProtoTunnelControl(mTunnel, GRELT_CODE('f', 'l', 's', 'h'), id, 0, nullptr);
        auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        std::vector<std::string> packets;
        while ((packets = RemoteRead()).empty() && std::chrono::steady_clock::now() < limit)
            usleep(500);
        ASSERT_EQ(packets.size(), 1u);
        const sockaddr to = SockaddrInMake(K_LOOPBACK, mTunnel->localPort);
        ASSERT_GT(::sendto(mRemote, packets[0].data(), packets[0].size(), 0, &to, sizeof(to)), 0);
        limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        std::string got;
        while ((got = Take(mGame)).empty() && std::chrono::steady_clock::now() < limit)
            usleep(500);
        EXPECT_EQ(got, text);
    }
}

} // namespace
