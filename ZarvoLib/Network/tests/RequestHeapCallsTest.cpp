// The requests the game makes while the player plays: the event page's tap asks for a level's
// zudav wall and a level's end uploads its report. Neither makes a heap call, from the first one
// on: the request records, their server operations, the texts and the lists they go into are all
// kept from the network manager's making and reused. Requests beyond the kept records still run.
#include <array>
#include <memory>
#include <vector>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define REQUEST_HEAP_CALLS_COUNTED 1
#endif
#include "NetworkFixture.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"

namespace {

using namespace ZarvoLib::Network;
using NetworkTest::gPlatform;

// What the stand-in platform was last asked, kept without a heap call.
int gRequestHeapLastId = 0;
int gRequestHeapSent = 0;
int gRequestHeapUploads = 0;
int gRequestHeapUploaded = 0;

class RequestHeapCallsTest : public NetworkTest::NetworkFixture {
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        gRequestHeapLastId = 0;
        gRequestHeapSent = 0;
        gRequestHeapUploads = 0;
        // Stand-ins that keep only counts: the fixture's record texts would be heap calls.
        Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring&) {
            gRequestHeapLastId = id;
            ++gRequestHeapSent;
        };
        Input::mUploadGameReportDelegate = [](int id, int, int, int, int, int, bool) {
            gRequestHeapLastId = id;
            ++gRequestHeapUploads;
        };
        gRequestHeapUploaded = 0;
        mSavedHandler = NetworkHTTPRequestManager::SetReportUploadedHandler(
            [](const vystl::wstring&) { ++gRequestHeapUploaded; });
        gPlatform.mbConnected = true;
        gPlatform.mbLoggedIn = true;
        mManager.SetLoggedInToFerroby(true);
    }
    void TearDown() override
    {
        NetworkHTTPRequestManager::SetReportUploadedHandler(mSavedHandler);
        NetworkFixture::TearDown();
    }

    // One game update in which the platform answers the last request.
    void UpdateAnsweringLast(int error)
    {
        gPlatform.mResults[gRequestHeapLastId] = {error, -1};
        mManager.Update();
        gPlatform.mResults.clear();
    }

    NetworkManager mManager;
    NetworkHTTPRequestManager::ReportUploadedHandler mSavedHandler = nullptr;
};

TEST_F(RequestHeapCallsTest, PlayTimeRequestsMakeNoHeapCall)
{
    struct Case {
        const char* name;
        // The counted frame's work, then the answer's (not counted: a reply is read then).
        void (*make)(NetworkManager& manager, const vystl::wstring& level);
        int sent, uploads;
    };
    const Case cases[] = {
        {"the event page's zudav wall, asked and sent",
         [](NetworkManager& manager, const vystl::wstring&) {
             NetworkViewModelManager* models = manager.GetNetworkViewModelManager();
             models->ReleaseOperation(models->GenerateSingleZudavWall(2, 201));
             manager.Update();
         },
         1, 0},
        {"a level's report",
         [](NetworkManager& manager, const vystl::wstring& level) {
             manager.GetNetworkHTTPRequestManager()->UploadGameReport(100, 1, 4464, 17, 1, true, level);
         },
         0, 1},
    };
    // A name longer than a string's own room (seven code units).
    const vystl::wstring level(u"classic12");
    constexpr int kRounds = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int sentBefore = gRequestHeapSent;
        const int uploadsBefore = gRequestHeapUploads;
#ifdef REQUEST_HEAP_CALLS_COUNTED
        FrameCounters::StartCountingHeapCalls();
        FrameCounters::StopCountingHeapCalls();
#endif
        for (int round = 0; round < kRounds; ++round) {
#ifdef REQUEST_HEAP_CALLS_COUNTED
            FrameCounters::ResumeCountingHeapCalls();
#endif
            c.make(mManager, level);
#ifdef REQUEST_HEAP_CALLS_COUNTED
            FrameCounters::StopCountingHeapCalls();
#endif
            UpdateAnsweringLast(0);
            EXPECT_FALSE(mManager.IsNetworkOperationActive()) << "round " << round;
        }
#ifdef REQUEST_HEAP_CALLS_COUNTED
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
        EXPECT_EQ(gRequestHeapSent - sentBefore, c.sent * kRounds);
        EXPECT_EQ(gRequestHeapUploads - uploadsBefore, c.uploads * kRounds);
    }
    const auto& reports = mManager.GetNetworkHTTPRequestManager()->getGameReports();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kRounds));
    EXPECT_EQ(reports.back().mLevel, u"classic12");
    EXPECT_EQ(gRequestHeapUploaded, kRounds);
    EXPECT_FALSE(mManager.GetNetworkHTTPRequestManager()->IsTrackingGameReport());
}

// More requests queued at once than the manager keeps records for: the extra ones get records of
// their own and every request still runs once, in order, and succeeds.
TEST_F(RequestHeapCallsTest, RequestsBeyondTheKeptRecordsRunInOrder)
{
    constexpr std::size_t kRequests = NetworkHTTPRequestManager::KU_REQUEST_SLOTS + 3;
    NetworkHTTPRequestManager* queue = mManager.GetNetworkHTTPRequestManager();
    std::vector<std::unique_ptr<HTTPServerOperation>> operations;
    for (std::size_t i = 0; i < kRequests; ++i)
        operations.emplace_back(queue->DoGeneralHTTPRequest(u"&n=" + vystl::wstring(i + 1, u'x'), false));
    // Two rounds: the records the first round handed back serve the second.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (std::size_t i = 0; i < kRequests; ++i) {
            mManager.Update();
            ASSERT_EQ(gRequestHeapSent, static_cast<int>(round * kRequests + i + 1));
            UpdateAnsweringLast(0);
            EXPECT_TRUE(operations[i]->IsSuccessful()) << i;
            EXPECT_EQ(operations[i]->getQuery(), u"&n=" + vystl::wstring(i + 1, u'x'));
        }
        EXPECT_FALSE(mManager.IsNetworkOperationActive());
        if (round == 0) {
            operations.clear();
            for (std::size_t i = 0; i < kRequests; ++i)
                operations.emplace_back(
                    queue->DoGeneralHTTPRequest(u"&n=" + vystl::wstring(i + 1, u'x'), false));
        }
    }
}

} // namespace
