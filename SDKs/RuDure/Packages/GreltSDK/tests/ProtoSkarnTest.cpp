// The lobby connection against a Python server on loopback: the connected packet, text packets
// both ways, short reads of a payload, the size limits of received packets and a full output
// buffer.
#include "protossl/ProtoSkarn.h"
#include "GreltSDK/Socket.h"
#include "GreltTestSupport.h"
#include "PythonPeer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using ProtoSkarnTest = GreltTest::Fixture;

const std::string kLobbyServer = std::string(ZARVO_TEST_DIR) + "/peers/lobby_server.py";
constexpr uint32_t kLobbyKind = 0x266C6772; // '&lgr'

int PortOf(GreltTest::PythonPeer& peer)
{
    return peer.WaitForText("\n") ? std::atoi(peer.output().c_str() + 5) : 0;
}

// Updates until a packet is held or a minute passes; its payload length or -1.
int32_t WaitForPacket(ProtoSkarnRefT* ref, uint32_t* kind, uint32_t* code)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int32_t length;
    while ((length = ProtoSkarnPeek(ref, kind, code, nullptr)) < 0 &&
           std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    return length;
}

std::string Packet(uint32_t size, const std::string& payloadHex = "")
{
    char head[40];
    std::snprintf(head, sizeof(head), "266c6772%08x%08x", 7u, size);
    return head + payloadHex;
}

TEST_F(ProtoSkarnTest, PacketsGoBothWays)
{
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::PythonPeer server({kLobbyServer});
    const int port = PortOf(server);
    ASSERT_GT(port, 0);
    ProtoSkarnRefT* ref = ProtoSkarnCreate(8192);
    ASSERT_NE(ref, nullptr);
    ASSERT_EQ(ProtoSkarnConnect(ref, "127.0.0.1", 0, port), 0);

    uint32_t kind = 0, code = 0;
    EXPECT_EQ(WaitForPacket(ref, &kind, &code), 0);
    EXPECT_EQ(kind, 0xFFFFFFFFu);
    EXPECT_EQ(code, 0xFFFFFFFFu);
    EXPECT_EQ(ProtoSkarnRecv(ref, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(ProtoSkarnStatus(ref, GRELT_CODE('s', 't', 'a', 't'), nullptr, 0), PROTOSKARN_ST_CONNECTED);
    EXPECT_EQ(ProtoSkarnStatus(ref, GRELT_CODE('c', 'r', 'y', 'p'), nullptr, 0), 0);

    // "abc" as text: 16 bytes on the wire, its terminator included; the server sends it back.
    ASSERT_EQ(ProtoSkarnSend(ref, kLobbyKind, 7, "abc", -1), 0);
    EXPECT_EQ(WaitForPacket(ref, &kind, &code), 4);
    EXPECT_TRUE(server.WaitForText("got " + Packet(16, "61626300")));
    char* payload = nullptr;
    EXPECT_EQ(ProtoSkarnPeek(ref, &kind, &code, &payload), 4);
    EXPECT_STREQ(payload, "abc");

    // A short read copies what fits and still releases the packet.
    char two[2];
    EXPECT_EQ(ProtoSkarnRecv(ref, &kind, &code, two, sizeof(two)), 4);
    EXPECT_EQ(std::string(two, 2), "ab");
    EXPECT_EQ(ProtoSkarnRecv(ref, nullptr, nullptr, nullptr, 0), -1);
    ProtoSkarnDestroy(ref);
}

TEST_F(ProtoSkarnTest, PacketSizesOutsideTheBufferDropTheStream)
{
    ASSERT_EQ(SocketCreate(0), 0);
    struct Case {
        uint32_t size;
        bool accepted;
    };
    const int32_t capacity = 64;
    for (const Case c : {Case{64, true}, Case{65, false}, Case{11, false}}) {
        const std::string payload(2 * (c.size > 12 ? c.size - 12 : 0), 'a');
        GreltTest::PythonPeer server({kLobbyServer, Packet(c.size, payload)});
        const int port = PortOf(server);
        ASSERT_GT(port, 0);
        ProtoSkarnRefT* ref = ProtoSkarnCreate(capacity);
        ASSERT_EQ(ProtoSkarnConnect(ref, "127.0.0.1", 0, port), 0);
        uint32_t kind = 0, code = 0;
        ASSERT_EQ(WaitForPacket(ref, &kind, &code), 0); // connected
        ProtoSkarnRecv(ref, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(WaitForPacket(ref, &kind, &code), c.accepted ? 52 : 0) << c.size;
        if (c.accepted) {
            EXPECT_EQ(kind, kLobbyKind);
        } else {
            EXPECT_EQ(code, 0xFEFEFEFEu) << c.size; // lost
            EXPECT_EQ(ProtoSkarnStatus(ref, GRELT_CODE('s', 't', 'a', 't'), nullptr, 0),
                      PROTOSKARN_ST_DISCONNECTED);
        }
        ProtoSkarnDestroy(ref);
    }
}

TEST_F(ProtoSkarnTest, AFullOutputBufferRefusesPackets)
{
    ASSERT_EQ(SocketCreate(0), 0);
    ProtoSkarnRefT* ref = ProtoSkarnCreate(40);
    // Not connected: packets wait in the buffer.
    EXPECT_EQ(ProtoSkarnSend(ref, kLobbyKind, 1, "0123456789", 10), 0); // 22 bytes
    EXPECT_EQ(ProtoSkarnSend(ref, kLobbyKind, 2, "0123456789", 10), -1);
    EXPECT_EQ(ProtoSkarnSend(ref, kLobbyKind, 3, "012345", 6), 0); // 18 more: exactly full
    EXPECT_EQ(ProtoSkarnStatus(ref, GRELT_CODE('o', 'b', 'u', 'f'), nullptr, 0), 40);
    ProtoSkarnDestroy(ref);
}

} // namespace
