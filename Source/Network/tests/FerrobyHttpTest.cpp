// The web components' requests end to end: the view-model request goes through the frame queues
// and the HTTP service to the project's test server on loopback, which logs each URL and answers
// from its fixtures; the reply is fixed up, read back as text and parsed into the records. Also
// the HTTP service's limits: reply sizes, error responses, the POST pool, and results that wait
// for room instead of being lost.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "FerrobyPlatform.h"
#include "HgxNetwork/HttpRequestMessages.h"
#include "Platform/TimeBase.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"
#include "ZarvoLibNetwork/FerrobyReply.h"

namespace {

using namespace CSNetwork;
namespace ZN = ZarvoLib::Network;

class FerrobyHttp : public ::testing::Test, public CSNetworkTest::FerrobyPlatform {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start()) << mServer.errors();
        mReader.Construct(1 << 20);
    }

    void TearDown() override { Stop(); }

    // Steps until the operation's result is here (30 s at most); its error, or -1 without one.
    // A succeeded view-model request is fixed up in that same update.
    int Run(int operation)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            Step();
            if (NetworkManagerState::IsServerOpFinished(operation)) {
                const int error = NetworkManagerState::GetServerOpError(operation);
                if (error == 0)
                    NetworkInputInterface::FixUpHTTPRequestResponse(operation);
                return error;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }

    ZN::FerrobyReplyReader mReader;
};

// Each row: a request of the catalogue, and what its reply must give once parsed.
TEST_F(FerrobyHttp, TheServerLogsEachUrlAndTheRepliesBecomeRecords)
{
    const struct {
        ZN::EFerrobyRequest request;
        vystl::wstring query;
        const char* logTail; // what the server logs after the player's parameters
    } rows[] = {
        {ZN::E_FERROBY_PAGE, ZN::FerrobyQueries::Page(ZN::E_PAGE_CONTENTS_FERROBY_NUMBERS),
         "&getComponent=page_request_interface&action=GetIOSFerrobyNumbers"},
        {ZN::E_FERROBY_ZUDAV_WALL, ZN::FerrobyQueries::ZudavWall(2, 305),
         "&getComponent=speedwall&action=GetZudavWall&locationId=305&zudavWallType=ZidiZudi"},
        {ZN::E_FERROBY_IGNORE, ZN::FerrobyQueries::Ignore(u"Tail%2Bgater", {u"Rustbucket"}),
         "&getComponent=friend_recommends&action=Ignore&refresh=true&ignoreGamertag=Tail%2Bgater&rec1="
         "Rustbucket"},
        {ZN::E_FERROBY_COMPETE, ZN::FerrobyQueries::CompeteWithRival(5000000001LL),
         "&getComponent=challenges&action=CompeteWithRival&corvaid=5000000001"},
        {ZN::E_FERROBY_HISTORY, ZN::FerrobyQueries::GetHistory(5000000001LL),
         "&getComponent=challenges&action=GetHistory&corvaid=5000000001"},
    };
    int operation = 1000;
    for (const auto& row : rows) {
        NetworkInputInterface::GetFerrobyViewModel(operation, row.query);
        ASSERT_EQ(Run(operation), 0) << row.logTail;
        const std::string logged = "url /ferroby/view_model?session=" + mKey +
                                   "&platform=iOS&language=en%5FUS&version=062&pName=Zo%3F%207" +
                                   row.logTail + "\n";
        EXPECT_TRUE(mServer.WaitForText(logged)) << mServer.output();

        const vystl::wstring reply = NetworkManagerState::GetHTTPRequestBuffer();
        ZN::FerrobyReplyContents contents;
        ASSERT_TRUE(mReader.Read(row.request, reply.data(), reply.size(), contents)) << row.logTail;
        switch (row.request) {
        case ZN::E_FERROBY_PAGE:
            EXPECT_EQ(contents.maStories.size(), 2u);
            EXPECT_EQ(contents.maStories[1].getRecommendationType(), 1);
            EXPECT_EQ(contents.maFriends.size(), 1u);
            break;
        case ZN::E_FERROBY_ZUDAV_WALL:
            ASSERT_EQ(contents.maZudavWalls.size(), 1u);
            EXPECT_EQ(contents.maZudavWalls[0].second[0].miScore, 2500000);
            break;
        case ZN::E_FERROBY_IGNORE:
            ASSERT_EQ(contents.maFriends.size(), 1u);
            EXPECT_EQ(contents.maFriends[0].getFriendToAdd(), u"Rustbucket");
            break;
        case ZN::E_FERROBY_COMPETE:
            ASSERT_TRUE(contents.mRivalData.has_value());
            EXPECT_EQ(contents.mRivalData->getTheirId(), 5000000001LL);
            EXPECT_EQ(contents.mRivalData->getTheirScore(), 1500000);
            break;
        default:
            ASSERT_TRUE(contents.mHistory.has_value());
            EXPECT_EQ(contents.mHistory->getPlayed(), 9);
            EXPECT_EQ(contents.mHistory->getThemWon(), 4);
            break;
        }
        ++operation;
    }
}

// The state query says whether a request of the HTTP service is running: from the update that
// sends it until the one that collects its answer.
TEST_F(FerrobyHttp, ARequestIsActiveFromItsSendingUntilItsAnswer)
{
    EXPECT_FALSE(NetworkManagerState::IsServerRequestActive());
    NetworkInputInterface::GetFerrobyViewModel(1000, ZN::FerrobyQueries::GetHistory(1));
    mManager.ProcessAfterSimulation();
    EXPECT_TRUE(NetworkManagerState::IsServerRequestActive());
    mManager.ProcessBeforeSimulation();
    ASSERT_EQ(Run(1000), 0);
    EXPECT_FALSE(NetworkManagerState::IsServerRequestActive());
}

// The server refuses a request without the key it issued: the operation fails with error 1.
TEST_F(FerrobyHttp, AWrongSessionKeyIsRefused)
{
    mManager.SetSessionKey("not-the-key");
    NetworkInputInterface::GetFerrobyViewModel(1000, ZN::FerrobyQueries::GetHistory(1));
    EXPECT_EQ(Run(1000), 1);
}

// The reply buffer takes 262,143 bytes: a reply of exactly that succeeds and is terminated at the
// last byte; one byte more fails with error 1. So does a 404 and a malformed address.
TEST_F(FerrobyHttp, ReplySizesAndErrorResponses)
{
    Configure("ferroby/size/262143");
    NetworkInputInterface::GetFerrobyViewModel(1000, u"");
    ASSERT_EQ(Run(1000), 0);
    EXPECT_EQ(mManager.GetHTTPReplyBuffer()[262143], '\0');
    EXPECT_EQ(NetworkManagerState::GetHTTPRequestBuffer().size(), 262143u);

    Configure("ferroby/size/262144");
    NetworkInputInterface::GetFerrobyViewModel(1001, u"");
    EXPECT_EQ(Run(1001), 1);

    Configure("ferroby/nothing");
    NetworkInputInterface::GetFerrobyViewModel(1002, u"");
    EXPECT_EQ(Run(1002), 1);

    // Before the configuration arrives the address is "/?session=...": the service fails it.
    mManager.SetDownloadedUrlConfig({});
    NetworkInputInterface::GetFerrobyViewModel(1003, u"");
    EXPECT_EQ(Run(1003), 1);
}

// Four POSTs run at once; a fifth posted in the same update is answered with error 7 in the next
// update, and the four still finish.
TEST_F(FerrobyHttp, AFifthSimultaneousPostGetsNoRoom)
{
    static const char kBody[] = "name=Brakeless&name=Skidmark";
    char replies[5][64] = {};
    for (int i = 0; i < 5; ++i) {
        HgxNetwork::ServerServiceHttpPostRequest post{};
        post.mHeader = {HgxNetwork::E_REQUEST_HTTP_POST, 0, 1000 + i};
        std::snprintf(post.macUrl, sizeof(post.macUrl), "%s/ferroby/friend_upload", mHost.c_str());
        post.mpSendData = kBody;
        post.miSendLength = static_cast<int32_t>(sizeof(kBody) - 1);
        post.miContentType = HgxNetwork::E_HTTP_CONTENT_FORM_URLENCODED;
        post.mpReplyBuffer = replies[i];
        post.miReplyBufferSize = static_cast<int32_t>(sizeof(replies[i]) - 1);
        ASSERT_TRUE(
            NetworkInputInterface::RequestServerService(&post.mHeader, sizeof(post), post.mHeader.miType));
    }
    Step();
    ASSERT_TRUE(NetworkManagerState::IsServerOpFinished(1004));
    EXPECT_EQ(NetworkManagerState::GetServerOpError(1004), 7);
    EXPECT_EQ(NetworkManagerState::GetServerOpSDKError(1004), -1);
    // A result is visible in its update only: all four are watched in every update.
    std::set<int> succeeded;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (succeeded.size() < 4 && std::chrono::steady_clock::now() < limit) {
        Step();
        for (int i = 0; i < 4; ++i) {
            if (NetworkManagerState::IsServerOpFinished(1000 + i) &&
                NetworkManagerState::GetServerOpError(1000 + i) == 0)
                succeeded.insert(1000 + i);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(succeeded.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(replies[i], "{\"Received\": 28}");
}

// Twelve operations end in one update while the service's result queue holds ten: the last two
// wait and arrive in the next update; none is lost.
TEST_F(FerrobyHttp, ResultsWaitForRoomAndNoneIsLost)
{
    HgxNetwork::GreltSDKHttpService& service = mCollection.GetHttpService();
    static char buffers[12][32];
    for (int i = 0; i < 12; ++i) {
        HgxNetwork::ServerServiceHttpGetRequest get{};
        get.mHeader = {HgxNetwork::E_REQUEST_HTTP_GET, 0, 1000 + i};
        std::snprintf(get.macUrl, sizeof(get.macUrl), "%s/ferroby/size/16", mHost.c_str());
        get.mpReceiveBuffer = buffers[i];
        get.miBufferSize = sizeof(buffers[i]) - 1;
        service.ProcessServerServiceRequest(&get.mHeader);
    }
    ASSERT_EQ(service.GetActiveCount(), 12);
    // A disconnect ends all twelve at once.
    mCollection.HandleDisconnect();
    EXPECT_EQ(service.GetActiveCount(), 2);
    std::set<int> seen;
    for (int update = 0; update < 3; ++update) {
        mManager.ProcessBeforeSimulation();
        for (int i = 0; i < 12; ++i) {
            if (NetworkManagerState::IsServerOpFinished(1000 + i)) {
                EXPECT_TRUE(seen.insert(1000 + i).second) << "a result came twice";
                EXPECT_EQ(NetworkManagerState::GetServerOpError(1000 + i), 1);
            }
        }
        EXPECT_EQ(seen.size(), update == 0 ? 10u : 12u);
    }
    EXPECT_EQ(service.GetActiveCount(), 0);

    // Refusals wait the same way: fifteen requests of a type no pool serves.
    for (int i = 0; i < 15; ++i) {
        const HgxNetwork::ServerServiceRequest odd{30, 0, 1100 + i};
        service.ProcessServerServiceRequest(&odd);
    }
    int refused = 0;
    for (int update = 0; update < 3; ++update) {
        mManager.ProcessBeforeSimulation();
        for (int i = 0; i < 15; ++i)
            refused += NetworkManagerState::IsServerOpFinished(1100 + i) ? 1 : 0;
    }
    EXPECT_EQ(refused, 15);
}

// The parameter the game has URL-encoded before it builds a query by hand: UTF-8, letters and
// digits kept, every other byte "%" and two hex digits, cut at the last whole byte that fits in 63
// characters; each text replaces the one before.
TEST_F(FerrobyHttp, TheUrlEncodedParameterIsTheUtf8TextEncodedAndCutAt63Characters)
{
    const struct {
        std::u16string text;
        std::u16string encoded;
    } cases[] = {
        {u"Tailgater", u"Tailgater"},
        {u"Tail gater&co", u"Tail%20gater%26co"},
        {u"Zo\u00eb 7", u"Zo%C3%AB%207"},
        {u"", u""},
        {std::u16string(30, u' '),
         [] {
             std::u16string spaces;
             for (int i = 0; i < 21; ++i)
                 spaces += u"%20";
             return spaces;
         }()},
        {u"x" + std::u16string(30, u' '),
         [] {
             std::u16string spaces = u"x";
             for (int i = 0; i < 20; ++i)
                 spaces += u"%20";
             return spaces;
         }()},
    };
    for (const auto& c : cases) {
        NetworkInputInterface::SetURLEncodedParam(vystl::wstring(c.text.c_str()));
        const vystl::wstring encoded = NetworkManagerState::GetURLEncodedParam();
        EXPECT_EQ(std::u16string(encoded.data(), encoded.size()), c.encoded)
            << std::string(c.text.begin(), c.text.end());
    }
}

// On the stepped clock the updates do not wait for real time: a reply the server holds back for a
// while still comes at the update after its request's, the clock not moved, where it would
// otherwise come some updates later (or, slower than the transfer's time-out in updates, never).
class FerrobyHttpSteppedClock : public ::testing::Test, public CSNetworkTest::FerrobyPlatform {
protected:
    FerrobyHttpSteppedClock() : FerrobyPlatform({"--hold", "GetHistory", "--release", ReleasePath()}) { }
    static std::string ReleasePath()
    {
        return ::testing::TempDir() + "ferroby-release-" + std::to_string(::getpid());
    }
    void SetUp() override
    {
        std::remove(ReleasePath().c_str());
        ASSERT_TRUE(Start()) << mServer.errors();
        Platform::TimeBase::SetOverride(uint64_t{1000} * Platform::TimeBase::K_TICKS_PER_SECOND);
    }
    void TearDown() override
    {
        Platform::TimeBase::ClearOverride();
        Stop();
        std::remove(ReleasePath().c_str());
    }
};

TEST_F(FerrobyHttpSteppedClock, AReplyHeldBackComesAtTheNextUpdate)
{
    // The reply is released 300 ms after the server says it holds it, however late the request
    // reaches the server on a busy machine (a release made before that would let the reply go
    // unheld). Until the join only this thread reads the server's output.
    std::thread release([this] {
        if (mServer.WaitForText("held GetHistory\n"))
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::ofstream(ReleasePath()) << "go\n";
    });
    NetworkInputInterface::GetFerrobyViewModel(1000, ZN::FerrobyQueries::GetHistory(1));
    Step(); // the request goes out, and the update waits for its reply
    Step(); // the reply comes in
    release.join();
    EXPECT_TRUE(NetworkManagerState::IsServerOpFinished(1000));
    EXPECT_EQ(NetworkManagerState::GetServerOpError(1000), 0);
    EXPECT_EQ(CountServerLines("released GetHistory"), 1u) << "the server held the reply back";
}

} // namespace
