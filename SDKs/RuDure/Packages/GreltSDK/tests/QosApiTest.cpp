// The QoS module: its limits, the latency answers' flags, listen mode, and whole requests against
// the project's Python QoS server on loopback, with the tick stepped by the test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "GreltSDK/NetConn.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/QosApi.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "GreltTestSupport.h"
#include "PythonPeer.h"
#include "qosapi/QosApiState.h"
#include "Platform/TimeBase.h"

namespace {

const std::string kQosServer = std::string(ZARVO_TEST_DIR) + "/peers/qos_server.py";

constexpr int32_t Code(const char (&text)[5])
{
    return GRELT_CODE(text[0], text[1], text[2], text[3]);
}

uint16_t SockaddrPort(const sockaddr& address)
{
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

struct Seen {
    std::vector<QosApiRequestInfoT> infos;
    std::vector<uint32_t> newFlags;
    std::vector<uint32_t> natTypes;
};

void Record(QosApiRefT*, QosApiCBInfoT* info, QosApiCBTypeE type, void* user)
{
    auto* seen = static_cast<Seen*>(user);
    if (type == QOSAPI_CBTYPE_NATTYPE) {
        seen->natTypes.push_back(info->uFirewallType);
        return;
    }
    seen->infos.push_back(*info->pRequestInfo);
    seen->newFlags.push_back(info->uNewStatus);
}

class QosApi : public GreltTest::SteppedFixture {
protected:
    void TearDown() override
    {
        if (mRef != nullptr)
            QosApiDestroy(mRef);
        GreltTest::SteppedFixture::TearDown();
    }
    void Make(uint16_t servicePort = 0)
    {
        mRef = QosApiCreate(&Record, &mSeen, servicePort);
        ASSERT_NE(mRef, nullptr);
        QosApiControl(mRef, Code("lprt"), 0, nullptr);
    }
    // One step of the owner: datagrams read (waiting at most 2 ms for them), 5 ms on the stepped clock, one idle pass.
    static void Step()
    {
        SocketControl(nullptr, Code("poll"), 2, nullptr, nullptr);
        Platform::TimeBase::AdvanceOverride(5000);
        NetConnIdle();
    }
    // Steps until the request's flags hold one of the bits (bounded in wall time).
    bool StepUntil(uint32_t id, uint32_t bits)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            Step();
            QosApiRequestInfoT info{};
            if (QosApiStatus(mRef, Code("requ"), id, &info, sizeof(info)) == 0 &&
                (info.uStatusFlags & bits) != 0)
                return true;
        }
        return false;
    }
    // Makes the module for the server's HTTP port and runs one request to its end; its info.
    QosApiRequestInfoT RunAgainst(GreltTest::PythonPeer& server, uint32_t probes, uint32_t flags,
                                  uint32_t* id)
    {
        int http = 0;
        if (server.WaitForText("\n")) {
            std::istringstream line(server.output());
            std::string word;
            line >> word >> http;
        }
        EXPECT_GT(http, 0) << server.errors();
        Make(static_cast<uint16_t>(http));
        *id = QosApiServiceRequest(mRef, "127.0.0.1", 3659, 0, probes, 0, flags);
        EXPECT_NE(*id, 0u);
        EXPECT_TRUE(StepUntil(*id, QOSAPI_STATFL_COMPLETE | QOSAPI_STATFL_FAILED | QOSAPI_STATFL_TIMEDOUT));
        server.ReadAvailable();
        return Info(*id);
    }
    QosApiRequestInfoT Info(uint32_t id)
    {
        QosApiRequestInfoT info{};
        EXPECT_EQ(QosApiStatus(mRef, Code("requ"), id, &info, sizeof(info)), 0);
        return info;
    }

    QosApiRefT* mRef = nullptr;
    Seen mSeen;
};

// A latency answer to the request as the server writes it.
std::vector<uint8_t> LatencyAnswer(uint32_t id, uint32_t sentTick, const char* serviceData)
{
    std::vector<uint8_t> packet(30 + std::strlen(serviceData));
    auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            packet[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    put(0, id);
    put(4, 1);
    put(16, sentTick);
    put(20, 0x7F000001);
    packet[24] = 0x1F;
    packet[25] = 0x90;
    put(26, static_cast<uint32_t>(std::strlen(serviceData)));
    std::memcpy(packet.data() + 30, serviceData, std::strlen(serviceData));
    return packet;
}

TEST_F(QosApi, ControlsKeepTheirLowerBoundsAndProbesTheirRange)
{
    Make();
    QosApiControl(mRef, Code("time"), 3000, nullptr);
    EXPECT_EQ(QosApiStatus(mRef, Code("time"), 0, nullptr, 0), 5000);
    QosApiControl(mRef, Code("time"), 7000, nullptr);
    EXPECT_EQ(QosApiStatus(mRef, Code("time"), 0, nullptr, 0), 7000);
    QosApiControl(mRef, Code("rira"), 50, nullptr);
    EXPECT_EQ(mRef->iResendInterval, 200);
    EXPECT_EQ(QosApiControl(mRef, Code("lena"), 0, nullptr), -2) << "no socket yet";
    EXPECT_EQ(QosApiControl(mRef, Code("zzzz"), 0, nullptr), -1);
    EXPECT_EQ(QosApiStatus(mRef, Code("zzzz"), 0, nullptr, 0), -1);

    struct Row {
        uint32_t asked;
        int32_t kept;
    };
    for (const Row row : {Row{0, 1}, Row{1, 1}, Row{64, 64}, Row{100, 64}}) {
        const uint32_t id =
            QosApiServiceRequest(mRef, "127.0.0.1", 3659, 0, row.asked, 0, QOSAPI_REQUESTFL_LATENCY);
        ASSERT_NE(id, 0u);
        QosApiRequestT* request = mRef->pRequests;
        while (request->Info.uRequestId != id)
            request = request->pNext;
        EXPECT_EQ(request->iNumLatencyProbes, row.kept) << row.asked;
    }
    EXPECT_GT(QosApiStatus(mRef, Code("clpt"), 0, nullptr, 0), 0);
    QosApiRequestInfoT info{};
    EXPECT_EQ(QosApiStatus(mRef, Code("requ"), 999, &info, sizeof(info)), -2);
    EXPECT_EQ(QosApiStatus(mRef, Code("requ"), 2, &info, 100), -1) << "buffer too small";
}

TEST_F(QosApi, ALatencyOnlyRequestOfEightProbesCompletesAtItsEighthAnswer)
{
    Make();
    const uint32_t id = QosApiServiceRequest(mRef, "127.0.0.1", 3659, 0, 8, 0, QOSAPI_REQUESTFL_LATENCY);
    ASSERT_NE(id, 0u);
    QosApiRequestT* request = mRef->pRequests;
    const sockaddr from = SockaddrInMake(0x7F000001, 4000);
    const uint32_t base = NetTick();
    std::vector<uint32_t> flags;
    const uint32_t roundTrips[] = {30, 10, 50, 20, 40, 70, 60, 80};
    for (int i = 0; i < 8; ++i) {
        const std::vector<uint8_t> answer = LatencyAnswer(id, base, i == 0 ? "" : "svc");
        _QosApiHandlePacket(mRef, answer.data(), static_cast<int32_t>(answer.size()), from,
                            base + roundTrips[i]);
        flags.push_back(request->Info.uStatusFlags);
    }
    EXPECT_EQ(flags[0], QOSAPI_STATFL_CONTACTED);
    EXPECT_EQ(flags[1] & QOSAPI_STATFL_LATENCY_COMPLETE, QOSAPI_STATFL_LATENCY_COMPLETE) << "second answer";
    EXPECT_EQ(flags[1] & QOSAPI_STATFL_DATA_RECEIVED, QOSAPI_STATFL_DATA_RECEIVED) << "service data once";
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(flags[i] & QOSAPI_STATFL_COMPLETE, 0u) << i;
    EXPECT_EQ(flags[7] & QOSAPI_STATFL_COMPLETE, QOSAPI_STATFL_COMPLETE);
    EXPECT_EQ(request->Info.uMinLatency, 10u);
    EXPECT_EQ(request->Info.uMedianLatency, 50u) << "index count/2 of the sorted eight";
    EXPECT_EQ(request->Info.uServiceDataLen, 3u);
    EXPECT_EQ(SockaddrPort(request->Info.ExternalSockAddr), 8080);

    // Answers after the end by failure are ignored; unknown ids count only while listening.
    request->Info.uStatusFlags |= QOSAPI_STATFL_FAILED;
    const std::vector<uint8_t> late = LatencyAnswer(id, base, "");
    _QosApiHandlePacket(mRef, late.data(), static_cast<int32_t>(late.size()), from, base + 5);
    EXPECT_EQ(request->Info.uNumResponses, 8u);
    const std::vector<uint8_t> stranger = LatencyAnswer(777, base, "");
    _QosApiHandlePacket(mRef, stranger.data(), static_cast<int32_t>(stranger.size()), from, base);
    uint32_t stats[6] = {};
    QosApiStatus(mRef, Code("list"), 0, stats, sizeof(stats));
    EXPECT_EQ(stats[3], 0u);
    QosApiControl(mRef, Code("lena"), 0, nullptr);
    _QosApiHandlePacket(mRef, stranger.data(), static_cast<int32_t>(stranger.size()), from, base);
    QosApiStatus(mRef, Code("list"), 0, stats, sizeof(stats));
    EXPECT_EQ(stats[3], 1u);
}

TEST_F(QosApi, ListenModeAnswersOthersProbesWithTheirAddressAndServiceData)
{
    Make();
    ASSERT_NE(QosApiServiceRequest(mRef, "127.0.0.1", 3659, 0, 1, 0, QOSAPI_REQUESTFL_LATENCY), 0u);
    const uint16_t port = static_cast<uint16_t>(QosApiStatus(mRef, Code("clpt"), 0, nullptr, 0));
    const int peer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(peer, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(peer, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
    socklen_t length = sizeof(local);
    ::getsockname(peer, reinterpret_cast<sockaddr*>(&local), &length);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const uint8_t probe[20] = {0, 0, 0, 9, 1, 2, 3, 4};
    auto answered = [&]() -> ssize_t {
        ::sendto(peer, probe, sizeof(probe), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
        for (int i = 0; i < 20; ++i)
            Step();
        pollfd entry{peer, POLLIN, 0};
        if (::poll(&entry, 1, 200) <= 0)
            return -1;
        uint8_t answer[400];
        const ssize_t n = ::recv(peer, answer, sizeof(answer), 0);
        if (n >= 30) {
            EXPECT_EQ(std::memcmp(answer, probe, 20), 0);
            EXPECT_EQ((answer[20] << 24) | (answer[21] << 16) | (answer[22] << 8) | answer[23], 0x7F000001);
            EXPECT_EQ((answer[24] << 8) | answer[25], ntohs(local.sin_port));
            EXPECT_EQ(std::string(reinterpret_cast<char*>(answer) + 30, static_cast<size_t>(n - 30)), "game");
        }
        return n;
    };
    EXPECT_EQ(answered(), -1) << "not listening: ignored";
    QosApiControl(mRef, Code("sdat"), 4, const_cast<char*>("game"));
    ASSERT_EQ(QosApiControl(mRef, Code("lena"), 0, nullptr), 0);
    EXPECT_EQ(answered(), 34);
    uint32_t stats[6] = {};
    ASSERT_EQ(QosApiStatus(mRef, Code("list"), 0, stats, sizeof(stats)), 0);
    EXPECT_EQ(stats[0], 0u);
    EXPECT_EQ(stats[1], 1u);
    EXPECT_EQ(stats[2], 1u);
    EXPECT_EQ(stats[4], 1u);
    EXPECT_EQ(stats[5], 1u);
    ::close(peer);
}

TEST_F(QosApi, ALatencyRequestAgainstTheServerGetsEveryAnswer)
{
    GreltTest::PythonPeer server({kQosServer});
    uint32_t id = 0;
    const QosApiRequestInfoT info = RunAgainst(server, 8, QOSAPI_REQUESTFL_LATENCY, &id);
    EXPECT_EQ(info.uStatusFlags & (QOSAPI_STATFL_FAILED | QOSAPI_STATFL_TIMEDOUT), 0u) << info.uStatusFlags;
    EXPECT_EQ(info.uNumResponses, 8u);
    EXPECT_EQ(info.uNumProbesSent, 8u);
    EXPECT_EQ(info.uAddr, 0x7F000001u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.aServiceData), info.uServiceDataLen), "zarvo");
    sockaddr external{};
    ASSERT_EQ(QosApiStatus(mRef, Code("extn"), id, &external, sizeof(external)), 0);
    EXPECT_EQ(SockaddrPort(external), QosApiStatus(mRef, Code("clpt"), 0, nullptr, 0));
    ASSERT_FALSE(mSeen.newFlags.empty());
    EXPECT_EQ(mSeen.newFlags.back() & QOSAPI_STATFL_COMPLETE, QOSAPI_STATFL_COMPLETE);
    // The callback's copies: the latency flag came with the second answer at the latest (several
    // answers can arrive between two updates), completion with the eighth.
    for (const QosApiRequestInfoT& seen : mSeen.infos) {
        if ((seen.uStatusFlags & QOSAPI_STATFL_LATENCY_COMPLETE) == 0) {
            EXPECT_LT(seen.uNumResponses, 2u);
        }
        EXPECT_EQ((seen.uStatusFlags & QOSAPI_STATFL_COMPLETE) != 0, seen.uNumResponses == 8u);
    }
    EXPECT_NE(server.output().find("qtyp=1&prpt=3659"), std::string::npos) << server.output();
}

TEST_F(QosApi, AFullRequestMeasuresBandwidthAndLearnsTheFirewallType)
{
    GreltTest::PythonPeer server({kQosServer});
    uint32_t id = 0;
    const QosApiRequestInfoT info = RunAgainst(server, 2, 0, &id);
    EXPECT_EQ(info.uStatusFlags & QOSAPI_STATFL_COMPLETE, QOSAPI_STATFL_COMPLETE) << info.uStatusFlags;
    EXPECT_EQ(info.uExternalAddr, 0x7F000001u);
    EXPECT_GT(info.uUpBitsPerSec, 0u);
    ASSERT_EQ(mSeen.natTypes.size(), 1u);
    EXPECT_EQ(mSeen.natTypes[0], 2u);
    EXPECT_NE(server.output().find("/qos/firetype?vers=1&rqid=85&rqsc=102"), std::string::npos)
        << server.output();
}

TEST_F(QosApi, BandwidthAnswersWithAWrongSecretAreIgnored)
{
    GreltTest::PythonPeer server({kQosServer, "--wrong-secret"});
    uint32_t id = 0;
    const QosApiRequestInfoT info = RunAgainst(server, 2, 0, &id);
    EXPECT_EQ(info.uStatusFlags & QOSAPI_STATFL_TIMEDOUT, QOSAPI_STATFL_TIMEDOUT) << info.uStatusFlags;
    EXPECT_EQ(info.uStatusFlags & QOSAPI_STATFL_LATENCY_COMPLETE, QOSAPI_STATFL_LATENCY_COMPLETE);
    EXPECT_EQ(info.uExternalAddr, 0u);
    EXPECT_EQ(info.uUpBitsPerSec, 0u);
    EXPECT_TRUE(mSeen.natTypes.empty());
}

TEST_F(QosApi, RepliesWithoutUsableFiguresFailTheRequest)
{
    Make();
    struct Row {
        int32_t phase;
        const char* reply;
        bool fails;
    };
    const Row rows[] = {
        {0, "<qos><qosport>5000</qosport><requestid>1</requestid></qos>", false},
        {0, "<qos><qosport>0</qosport><requestid>1</requestid></qos>", true},
        {0, "<qos><qosport>5000</qosport><requestid>0</requestid></qos>", true},
        {2,
         "<qos><numprobes>1</numprobes><probesize>100</probesize><qosport>5</qosport><requestid>9</"
         "requestid></qos>",
         true},
        {2,
         "<qos><numprobes>4</numprobes><probesize>0</probesize><qosport>5</qosport><requestid>9</requestid></"
         "qos>",
         true},
        {5,
         "<firewall><numinterfaces>2</numinterfaces><ips><ips>1.2.3.4</ips></ips><ports><ports>5</ports></"
         "ports>"
         "<requestid>3</requestid></firewall>",
         true},
        {5,
         "<firewall><numinterfaces>1</numinterfaces><ips><ips>1.2.3.4</ips></ips><ports><ports>5</ports></"
         "ports>"
         "<requestid>0</requestid></firewall>",
         true},
        {0, "<html>not found</html>", true},
        // An answer of another phase's kind: a firetype answer must not start a burst.
        {2, "<firetype><firetype>2</firetype></firetype>", true},
        {0, "<firewall><numinterfaces>0</numinterfaces><requestid>3</requestid></firewall>", true},
        {6, "<qos><qosport>5000</qosport><requestid>1</requestid></qos>", true},
        {6, "<firetype><firetype>5</firetype></firetype>", false},
        {0, "", true},
    };
    for (const Row& row : rows) {
        QosApiRequestT* request = _QosApiAddRequest(mRef, 4, 0);
        ASSERT_NE(request, nullptr);
        request->Http.iPhase = row.phase;
        _QosApiParseReply(mRef, request, row.reply);
        EXPECT_EQ((request->Info.uStatusFlags & QOSAPI_STATFL_FAILED) != 0, row.fails) << row.reply;
    }
}

} // namespace
