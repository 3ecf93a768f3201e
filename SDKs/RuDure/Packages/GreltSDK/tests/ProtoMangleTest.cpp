// The NAT demangler client: its answers read alone, and whole exchanges with the project's Python
// demangler server inside a private network namespace (the probes bind fixed ports from 2000 up,
// which only a namespace of the test's own keeps free), with the tick stepped by the test.
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GreltSDK/NetConn.h"
#include "GreltSDK/PlatStr.h"
#include "protomangle/ProtoMangle.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "GreltTestSupport.h"
#include "PrivateNetwork.h"
#include "PythonPeer.h"
#include "protomangle/ProtoMangleState.h"
#include "Platform/TimeBase.h"

namespace {

const std::string kMangleDemangler = std::string(ZARVO_TEST_DIR) + "/peers/demangler_server.py";

// A test on this fixture calls Serve, starts an exchange with ProtoMangleConnect or
// ProtoMangleReport, runs it with Finish and then checks the server's output with Lines. Tests
// that need no server fill mRef themselves with ProtoMangleCreate.
class ProtoMangle : public GreltTest::SteppedFixture {
protected:
    void TearDown() override
    {
        // mRef is null when a test stopped before making its client or has already destroyed it.
        // The server object outlives this call, as it goes with the fixture's members after
        // TearDown.
        if (mRef != nullptr)
            ProtoMangleDestroy(mRef);
        GreltTest::SteppedFixture::TearDown();
    }

    // Starts the server in mode and makes the client for it.
    void Serve(const std::string& mode, const std::string& option = "")
    {
        std::vector<std::string> arguments{kMangleDemangler, mode};
        if (!option.empty())
            arguments.push_back(option);
        mServer = std::make_unique<GreltTest::PythonPeer>(arguments);
        // The ports are parsed only once a whole line is there. A failed ASSERT leaves Serve
        // alone, not the test that called it.
        ASSERT_TRUE(mServer->WaitForText("\n"));
        std::istringstream line(mServer->output());
        std::string word;
        // A first line "ports 8100 8200" would give mHttpPort 8100 and mUdpPort 8200; any other
        // first word fails the check below.
        line >> word >> mHttpPort >> mUdpPort;
        ASSERT_EQ(word, "ports");
        mRef = ProtoMangleCreate("127.0.0.1", mHttpPort, "feature7", "");
        ASSERT_NE(mRef, nullptr);
    }

    // Steps until the client leaves its waiting states; ProtoMangleComplete's result.
    int32_t Finish(int32_t* address = nullptr, int32_t* port = nullptr)
    {
        // The bound keeps a stuck client from hanging the test: after 4000 steps the result is 0,
        // which matches neither the 1 nor the -1 that callers expect.
        for (int step = 0; step < 4000; ++step) {
            // The sockets are polled before the tick moves and the client updates, so data that
            // has already arrived can count before more simulated time passes.
            SocketControl(nullptr, GRELT_CODE('p', 'o', 'l', 'l'), 2, nullptr, nullptr);
            Platform::TimeBase::AdvanceOverride(5000);
            ProtoMangleUpdate(mRef);
            const int32_t result = ProtoMangleComplete(mRef, address, port);
            if (result != 0)
                return result;
        }
        return 0;
    }

    // The server's printed lines that start with prefix, read after a short wait for them.
    std::vector<std::string> Lines(const std::string& prefix, size_t atLeast)
    {
        std::vector<std::string> lines;
        for (int pass = 0; pass < 200; ++pass) {
            mServer->ReadAvailable();
            // output() is read from its start in each pass, so lines kept from the pass before
            // would be counted twice.
            lines.clear();
            std::istringstream all(mServer->output());
            for (std::string line; std::getline(all, line);)
                if (line.rfind(prefix, 0) == 0)
                    lines.push_back(line.substr(prefix.size()));
            // atLeast is only a minimum. Surplus lines are returned too, and so are too few once
            // the passes run out, so callers compare the size themselves. With 0 a single pass is
            // made.
            if (lines.size() >= atLeast)
                break;
            SocketControl(nullptr, GRELT_CODE('p', 'o', 'l', 'l'), 10, nullptr, nullptr);
        }
        return lines;
    }

    std::string LocalText() const
    {
        char text[20];
        return SocketInAddrGetText(SocketGetLocalAddr(), text, sizeof(text));
    }

    // Owned by the fixture: a test that destroys it early must set it to null, or TearDown
    // destroys it again.
    ProtoMangleRefT* mRef = nullptr;
    std::unique_ptr<GreltTest::PythonPeer> mServer;
    int32_t mHttpPort = 0;
    int32_t mUdpPort = 0;
};

struct AnswerCase {
    const char* answer;
    int32_t state;
    uint32_t peerAddr;
    int32_t peerPort;
};

TEST_F(ProtoMangle, SuccessAnswersNeedBothPeerValues)
{
    // The second row shows that "successful", CRLF endings, a blank line and swapped values are
    // all accepted. In the row with port "x" the valid address must not be kept either: both
    // values stay 0.
    const AnswerCase cases[] = {
        {"status=success\npeerIP=10.1.2.3\npeerPort=3659\n", PROTOMANGLE_ST_SUCCESS, 0x0A010203, 3659},
        {"status=successful\r\n\r\npeerPort=7\r\npeerIP=1.2.3.4\r\n", PROTOMANGLE_ST_SUCCESS, 0x01020304, 7},
        {"status=success\npeerIP=10.1.2.3\n", PROTOMANGLE_ST_FAILURE, 0, 0},
        {"status=success\npeerIP=0.0.0.0\npeerPort=5\n", PROTOMANGLE_ST_FAILURE, 0, 0},
        {"status=success\npeerIP=1.2.3.4\npeerPort=x\n", PROTOMANGLE_ST_FAILURE, 0, 0},
        // The peer values are read after the first line: a status line alone carries none.
        {"status=success peerIP=1.2.3.4 peerPort=5", PROTOMANGLE_ST_FAILURE, 0, 0},
        {"status=failure\npeerIP=1.2.3.4\npeerPort=5\n", PROTOMANGLE_ST_FAILURE, 0, 0},
        {"peerIP=1.2.3.4\npeerPort=5\n", PROTOMANGLE_ST_FAILURE, 0, 0},
        {"", PROTOMANGLE_ST_FAILURE, 0, 0},
    };
    mRef = ProtoMangleCreate("127.0.0.1", 9, "feature7", "");
    ASSERT_NE(mRef, nullptr);
    for (const AnswerCase& one : cases) {
        // One client serves all rows, so the second row's 0x01020304 and 7 would otherwise still
        // be there when the third row expects zeros.
        mRef->uPeerAddr = 0;
        mRef->iPeerPort = 0;
        mRef->iState = PROTOMANGLE_ST_WAIT;
        gs_strnzcpy(mRef->strReply, one.answer, sizeof(mRef->strReply));
        // Process returns false for the success rows as well, so the outcome is read from iState.
        EXPECT_FALSE(ProtoMangleAnswer::Process(mRef)) << one.answer;
        EXPECT_EQ(mRef->iState, one.state) << one.answer;
        EXPECT_EQ(mRef->uPeerAddr, one.peerAddr) << one.answer;
        EXPECT_EQ(mRef->iPeerPort, one.peerPort) << one.answer;
    }
}

TEST_F(ProtoMangle, CompleteAndReportOutsideAnExchange)
{
    mRef = ProtoMangleCreate("127.0.0.1", 9, "feature7", "");
    ASSERT_NE(mRef, nullptr);
    EXPECT_EQ(ProtoMangleStatus(mRef, GRELT_CODE('i', 'd', 'l', 'e'), nullptr, 0), 1);
    EXPECT_EQ(ProtoMangleComplete(mRef, nullptr, nullptr), -1);
    EXPECT_EQ(ProtoMangleReport(mRef, 2, -1), -1);
    EXPECT_EQ(ProtoMangleStatus(mRef, GRELT_CODE('x', 'x', 'x', 'x'), nullptr, 0), -1);
    EXPECT_EQ(ProtoMangleControl(mRef, GRELT_CODE('x', 'x', 'x', 'x'), 0, nullptr), -1);
    // The waiting state is set by hand, without any traffic, so that the abort has something to
    // end and idle goes from 0 back to 1.
    mRef->iState = PROTOMANGLE_ST_WAIT;
    EXPECT_EQ(ProtoMangleStatus(mRef, GRELT_CODE('i', 'd', 'l', 'e'), nullptr, 0), 0);
    EXPECT_EQ(ProtoMangleControl(mRef, GRELT_CODE('a', 'b', 'r', 't'), 0, nullptr), 0);
    EXPECT_EQ(ProtoMangleStatus(mRef, GRELT_CODE('i', 'd', 'l', 'e'), nullptr, 0), 1);
}

// The filter has to match the name of the fixture class below; rename them together.
GRELT_PRIVATE_NETWORK_TEST(Demangler, "ProtoMangleNet.*")

class ProtoMangleNet : public ProtoMangle {
protected:
    void SetUp() override
    {
        GRELT_INSIDE_PRIVATE_NETWORK();
        ProtoMangle::SetUp();
    }
};

TEST_F(ProtoMangleNet, SuccessGivesThePeerAndSendsTheSession)
{
    Serve("success");
    ASSERT_GE(ProtoMangleConnect(mRef, 3659, "session-42"), 0);
    int32_t address = 0;
    int32_t port = 0;
    ASSERT_EQ(Finish(&address, &port), 1);
    EXPECT_EQ(static_cast<uint32_t>(address), 0x7F000001u);
    EXPECT_EQ(port, 4000);
    EXPECT_EQ(ProtoMangleStatus(mRef, GRELT_CODE('i', 'd', 'l', 'e'), nullptr, 0), 1);
    const std::vector<std::string> gets = Lines("get ", 1);
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0],
              "/getPeerAddress?myIP=" + LocalText() + "&myPort=3659&version=1.0|sessionID=session-42");
}

TEST_F(ProtoMangleNet, FailingAnswersEndInFailure)
{
    // Mode, then the queries the server sees: an invalid probe section (sendCount 1; a target 0
    // whose port is numbered 1) ends the probing, but the query is still repeated.
    const std::pair<const char*, size_t> cases[] = {
        {"noport", 1}, {"failure", 1}, {"badprobe", 2}, {"mismatch", 2}};
    // Each mode gets a fresh server and client, so the counted lines belong to that mode alone.
    for (const auto& [mode, queries] : cases) {
        Serve(mode);
        ASSERT_GE(ProtoMangleConnect(mRef, 3659, "s"), 0);
        EXPECT_EQ(Finish(), -1) << mode;
        EXPECT_EQ(Lines("get ", queries).size(), queries) << mode;
        EXPECT_TRUE(Lines("probe ", 0).empty()) << mode;
        ProtoMangleDestroy(mRef);
        mRef = nullptr;
        // Ends the old server before the next Serve, which would otherwise construct the new one
        // first.
        mServer.reset();
    }
}

TEST_F(ProtoMangleNet, ProbesGoFromCountedPortsAndTheQueryIsRepeated)
{
    Serve("probe");
    ASSERT_GE(ProtoMangleConnect(mRef, 3659, "s"), 0);
    int32_t address = 0;
    int32_t port = 0;
    ASSERT_EQ(Finish(&address, &port), 1);
    EXPECT_EQ(port, 5); // the server answers with the number of probes it received
    // Tick 7,000,000 ms: the port counter starts at 2000, so the sections bind 2001 and 2003.
    const std::vector<std::string> probes = Lines("probe ", 5);
    ASSERT_EQ(probes.size(), 5u);
    const std::string local = LocalText();
    // sendCount starts again at 0 in each section: 0 to 2 for the first and 0 to 1 for the second,
    // five probes in all.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(probes[i], "2001|sourceIP=" + local + "\\nsourcePort=2001\\ntag=first\\nsendCount=" +
                                 std::to_string(i) + "\\n\\0");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(probes[3 + i], "2003|sourceIP=" + local + "\\nsourcePort=2003\\ntag=second\\nsendCount=" +
                                     std::to_string(i) + "\\n\\0");
    EXPECT_EQ(Lines("get ", 2).size(), 2u);
}

TEST_F(ProtoMangleNet, ReportsCarryTheLatencyOnlyWhenGiven)
{
    Serve("success");
    ASSERT_GE(ProtoMangleConnect(mRef, 3659, "session-42"), 0);
    ASSERT_EQ(Finish(), 1);
    // A report is accepted here because the exchange before it succeeded; on a new client it
    // returns -1. It is an exchange of its own and needs its own Finish.
    ASSERT_EQ(ProtoMangleReport(mRef, 0, -1), 0);
    EXPECT_EQ(Finish(), 1);
    ASSERT_EQ(ProtoMangleReport(mRef, 1, 25), 0);
    EXPECT_EQ(Finish(), 1);
    const std::vector<std::string> posts = Lines("post ", 2);
    ASSERT_EQ(posts.size(), 2u);
    // myPort is the 4000 from the server's answer, not the 3659 given to ProtoMangleConnect.
    const std::string head =
        "/connectionStatus|sessionID=session-42|myIP=" + LocalText() + "&myPort=4000&version=1.0";
    // Report's first argument 0 is sent as "connected" and 1 as "failed". A latency of -1 leaves
    // the field out, while 25 is appended after the feature line.
    EXPECT_EQ(posts[0], head + "&status=connected&gameFeatureID=feature7\\n");
    EXPECT_EQ(posts[1], head + "&status=failed&gameFeatureID=feature7\\n&latency=25");
}

TEST_F(ProtoMangleNet, AReportAnsweredWithAnErrorFails)
{
    Serve("success", "--report-fails");
    ASSERT_GE(ProtoMangleConnect(mRef, 3659, "s"), 0);
    ASSERT_EQ(Finish(), 1);
    ASSERT_EQ(ProtoMangleReport(mRef, 0, 3), 0);
    // The peer lookup succeeded above, so this -1 comes from the report alone and replaces the
    // earlier result of 1.
    EXPECT_EQ(Finish(), -1);
}

} // namespace
