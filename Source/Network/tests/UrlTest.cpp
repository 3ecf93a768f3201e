// The web components' addresses: the base from the downloaded configuration (text, never a
// format), the encoded parameters in their order, the 1,500-byte limit as a refusal, and the
// buffered GET of a view model with the reply buffer around it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/Url.h"
#include "HgxNetwork/HttpRequestMessages.h"
// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define URL_TEST_COUNTS_HEAP_CALLS 1
#endif

namespace {

using namespace CSNetwork;

class UrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mManager.Construct();
        mState.Construct(&mManager);
        mPlayers.Construct(&mManager);
        mInput.Construct(&mState, &mManager, &mPlayers);
        mManager.SetDownloadedUrlConfig({{"ferroby_host_secure", "http://127.0.0.1:8080"},
                                         {"view_model", "ferroby/view_model"},
                                         {"friend_upload", "ferroby/friend_upload"},
                                         {"page_data", "pages/%s/data"}});
        mManager.SetSessionKey("k3y+/=");
        SetPlayerName(u"Driver");
    }

    void SetPlayerName(const char16_t* name)
    {
        mPlayers.mLocalPlayerName.getBuffer()[0] = u'\0';
        mPlayers.mLocalPlayerName.Append(name, HgxCore::WideStringFormatOptions());
        mPlayers.mLocalPlayerNameAscii.getBuffer()[0] = '\0';
        mPlayers.mLocalPlayerNameAscii.ConvertWideStringToAscii(mPlayers.mLocalPlayerName);
    }

    std::string ViewModelUrl(const vystl::wstring& query)
    {
        Url url;
        EXPECT_TRUE(NetworkInputInterface::BuildFerrobyViewModelUrl(url, query));
        return url.GetUrl();
    }

    // The next update's result of the operation: its error, or -1 when there is none.
    int NextUpdateError(int operation)
    {
        mManager.ProcessAfterSimulation();
        mManager.ProcessBeforeSimulation();
        return NetworkManagerState::IsServerOpFinished(operation)
                   ? NetworkManagerState::GetServerOpError(operation)
                   : -1;
    }

    NetworkManager mManager;
    NetworkManagerState mState;
    NetworkInputInterface mInput;
    CSPlayer::PlayerManager mPlayers;
};

TEST_F(UrlTest, TheAddressIsHostPathPlayerParametersThenTheQuery)
{
    EXPECT_EQ(ViewModelUrl(u"&getComponent=challenges&action=GetHistory&corvaid=5000000001"),
              "http://127.0.0.1:8080/ferroby/view_model?session=k3y%2B%2F%3D&platform=iOS&language=en%5FUS"
              "&version=062&pName=Driver&getComponent=challenges&action=GetHistory&corvaid=5000000001");
    // With an empty query the address ends after the player's name.
    EXPECT_EQ(ViewModelUrl(u""), "http://127.0.0.1:8080/ferroby/view_model?session=k3y%2B%2F%3D&platform=iOS"
                                 "&language=en%5FUS&version=062&pName=Driver");
}

// A name letter above 127 becomes "?", sent as %3F; every byte other than a letter or digit goes
// as a percent sign and two upper-case hex digits.
TEST_F(UrlTest, ThePlayerNameIsAsciiAndEncoded)
{
    SetPlayerName(u"Zo\u00eb B+1_\u4e2d");
    mManager.SetFerrobyLanguage("de");
    const std::string url = ViewModelUrl(u"");
    EXPECT_NE(url.find("&language=de&"), std::string::npos) << url;
    EXPECT_EQ(url.substr(url.find("&pName=")), "&pName=Zo%3F%20B%2B1%5F%3F");
}

// The downloaded host and path are text: one "%s" takes the row's argument, everything else stays.
TEST_F(UrlTest, TheConfiguredPathIsNeverAFormat)
{
    const struct {
        const char* path;
        EUrl kind;
        const char* expected;
    } cases[] = {
        {"pages/%s/data", E_URL_PAGE_DATA, "http://h/pages/062/data"},
        {"v/%s", E_URL_VIEW_MODEL, "http://h/v/"},
        {"a%n%x%d%%/%s/%s", E_URL_PAGE_DATA, "http://h/a%n%x%d%%/062/%s"},
        {"plain", E_URL_LUA_BUNDLES, "http://h/plain"},
    };
    for (const auto& row : cases) {
        const char* key = Url::KA_URL_PARAM_DATA[row.kind].mpPathKey;
        mManager.SetDownloadedUrlConfig({{"ferroby_host_secure", "http://h"}, {key, row.path}});
        Url url;
        url.Construct(row.kind);
        EXPECT_TRUE(url.IsValid());
        EXPECT_STREQ(url.GetUrl(), row.expected) << row.path;
    }
    // Before the configuration arrives the address is only the slash; the HTTP service fails it.
    mManager.SetDownloadedUrlConfig({});
    Url url;
    url.Construct(E_URL_VIEW_MODEL);
    EXPECT_STREQ(url.GetUrl(), "/");
}

TEST_F(UrlTest, ParametersTakeAQuestionMarkFirstAndAmpersandsAfter)
{
    Url url;
    url.Construct(E_URL_FRIEND_UPLOAD);
    EXPECT_TRUE(url.AddParameter("a", "1 2"));
    EXPECT_TRUE(url.AddParam("&b=", "x/y"));
    EXPECT_TRUE(url.AddParameter("c", ""));
    EXPECT_TRUE(url.AddBulkParams("&d=%zz"));
    EXPECT_STREQ(url.GetUrl(), "http://127.0.0.1:8080/ferroby/friend_upload?a=1%202&b=x%2Fy&c=&d=%zz");
}

// The URL holds 1,499 bytes and its terminator: a query that reaches exactly that is sent, one
// byte more is refused whole (never cut), and an encoded value is counted as encoded.
TEST_F(UrlTest, AUrlPastTheLimitIsRefusedNotCut)
{
    const size_t base = ViewModelUrl(u"").size();
    const size_t room = Url::KI_URL_BYTES - 1 - base;
    Url fits;
    EXPECT_TRUE(NetworkInputInterface::BuildFerrobyViewModelUrl(fits, vystl::wstring(room, u'q')));
    EXPECT_EQ(std::strlen(fits.GetUrl()), static_cast<size_t>(Url::KI_URL_BYTES - 1));
    Url over;
    EXPECT_FALSE(NetworkInputInterface::BuildFerrobyViewModelUrl(over, vystl::wstring(room + 1, u'q')));

    Url encoded;
    encoded.Construct(E_URL_VIEW_MODEL);
    const std::string nearlyFull(Url::KI_URL_BYTES - 1 - encoded.GetLength() - 2, 'a');
    EXPECT_TRUE(encoded.AddBulkParams(nearlyFull.c_str()));
    EXPECT_TRUE(encoded.AddParam("", "a"));
    EXPECT_FALSE(encoded.AddParam("", "+")); // three bytes once encoded: two too many
    EXPECT_FALSE(encoded.IsValid());
    // A refused URL stays refused.
    EXPECT_FALSE(encoded.AddBulkParams(""));

    // Posted, such a request ends with error 1 in the next update and nothing is queued.
    NetworkInputInterface::GetFerrobyViewModel(1500, vystl::wstring(room + 1, u'q'));
    EXPECT_EQ(mManager.GetRequests().GetCount(), 0);
    EXPECT_EQ(NextUpdateError(1500), 1);
}

TEST_F(UrlTest, TheViewModelRequestIsABufferedGetIntoTheReplyBuffer)
{
    mManager.GetHTTPReplyBuffer()[0] = 'x';
    NetworkInputInterface::GetFerrobyViewModel(1001, u"&getComponent=speedwall");
    ASSERT_EQ(mManager.GetRequests().GetCount(), 1);
    EXPECT_EQ(mManager.GetRequests().GetTag(0), HgxNetwork::E_REQUEST_HTTP_GET);
    const auto* request = reinterpret_cast<const HgxNetwork::ServerServiceHttpGetRequest*>(
        mManager.GetRequests().GetMessage(0));
    EXPECT_EQ(request->mHeader.miType, HgxNetwork::E_REQUEST_HTTP_GET);
    EXPECT_EQ(request->mHeader.miOperationId, 1001);
    EXPECT_EQ(std::string(request->macUrl), ViewModelUrl(u"&getComponent=speedwall"));
    EXPECT_EQ(request->mpReceiveBuffer, mManager.GetHTTPReplyBuffer());
    EXPECT_EQ(request->miBufferSize, 262143);
    EXPECT_FALSE(request->mbSendTextPlain);
    // The reply buffer starts empty for the new request.
    EXPECT_EQ(mManager.GetHTTPReplyBuffer()[0], '\0');
}

// The event page asks for a zudav wall during play: building and posting its request makes no
// heap call, for a query longer than a string's own room too.
TEST_F(UrlTest, AViewModelRequestIsPostedWithoutAHeapCall)
{
    const vystl::wstring query(u"&getComponent=speedwall&action=GetSpeedwall&eventId=201&mode=2&friends=1");
    const std::string expected = ViewModelUrl(query);
#ifdef URL_TEST_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    NetworkInputInterface::GetFerrobyViewModel(1001, query);
#ifdef URL_TEST_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
    ASSERT_EQ(mManager.GetRequests().GetCount(), 1);
    const auto* request = reinterpret_cast<const HgxNetwork::ServerServiceHttpGetRequest*>(
        mManager.GetRequests().GetMessage(0));
    EXPECT_EQ(std::string(request->macUrl), expected);
}

// A full request queue would leave the one-at-a-time web queue waiting for ever: error 7 instead.
TEST_F(UrlTest, AFullRequestQueueAnswersNoRoomAtOnce)
{
    // The web service takes the queued requests and has not answered yet.
    struct SilentHttp : IServiceCollection {
        bool TakesRequest(int32_t type) const override { return type == HgxNetwork::E_REQUEST_HTTP_GET; }
        void ProcessBeforeSimulation(HgxNetwork::ServerServiceUpdatesQueue*,
                                     HgxNetwork::ServerServiceResultsQueue*) override
        {
        }
        void ProcessAfterSimulation(const HgxNetwork::ServerServiceRequestQueue*,
                                    const HgxNetwork::ServerOperationCancelQueue*) override
        {
        }
    } http;
    mManager.AttachCollection(NetworkManager::E_COLLECTION_SDK, &http);
    int operation = 1000;
    while (mManager.GetRequests().GetCount() < NetworkManager::KI_REQUEST_MESSAGES) {
        const int before = mManager.GetRequests().GetCount();
        NetworkInputInterface::GetFerrobyViewModel(operation++, u"");
        if (mManager.GetRequests().GetCount() == before)
            break; // the bytes ran out first
    }
    const int refused = operation - 1;
    EXPECT_EQ(NextUpdateError(refused), 7);
    EXPECT_EQ(NetworkManagerState::GetServerOpSDKError(refused), -1);
    EXPECT_FALSE(NetworkManagerState::IsServerOpFinished(1000));
    mManager.AttachCollection(NetworkManager::E_COLLECTION_SDK, nullptr);
}

// Each row: the results of this update and the zero byte that fix-up writes (or none).
TEST_F(UrlTest, FixUpTerminatesTheReplyAtItsResultsValue)
{
    struct Row {
        int operation;
        int value;
        int fixedUp; // the operation fixed up
        int zeroAt; // -1: nothing written
    };
    const Row rows[] = {
        {1001, 5, 1001, 5},
        {1001, 262143, 1001, 262143}, // exactly a full buffer: the zero takes the last byte
        {1001, 5, 1002, -1}, // no result for that id this update
        {1001, -1, 1001, -1}, // a failed result
    };
    for (const Row& row : rows) {
        char* reply = mManager.GetHTTPReplyBuffer();
        std::memset(reply, 'a', NetworkManager::KI_HTTP_REPLY_BYTES);
        // The result arrives as a service's would, through a collection.
        struct OneResult : IServiceCollection {
            HgxNetwork::ServerServiceResultWithValue mResult{};
            bool TakesRequest(int32_t) const override { return true; }
            void ProcessBeforeSimulation(HgxNetwork::ServerServiceUpdatesQueue*,
                                         HgxNetwork::ServerServiceResultsQueue* results) override
            {
                results->Post(&mResult, sizeof(mResult), 0);
            }
            void ProcessAfterSimulation(const HgxNetwork::ServerServiceRequestQueue*,
                                        const HgxNetwork::ServerOperationCancelQueue*) override
            {
            }
        } collection;
        collection.mResult = {{row.operation, row.value < 0 ? 1 : 0, -1}, row.value};
        mManager.AttachCollection(NetworkManager::E_COLLECTION_SDK, &collection);
        mManager.ProcessBeforeSimulation();
        NetworkInputInterface::FixUpHTTPRequestResponse(row.fixedUp);
        mManager.AttachCollection(NetworkManager::E_COLLECTION_SDK, nullptr);
        const char* zero =
            static_cast<const char*>(std::memchr(reply, 0, NetworkManager::KI_HTTP_REPLY_BYTES));
        EXPECT_EQ(zero == nullptr ? -1 : static_cast<int>(zero - reply), row.zeroAt) << row.value;
        if (row.zeroAt == 5) {
            EXPECT_EQ(NetworkManagerState::GetHTTPRequestBuffer(), u"aaaaa");
        }
    }
}

TEST_F(UrlTest, TheReplyBufferReadsAsUtf8)
{
    std::strcpy(mManager.GetHTTPReplyBuffer(), "{\"n\":\"Zo\xc3\xab \xe4\xb8\xad\"}");
    EXPECT_EQ(NetworkManagerState::GetHTTPRequestBuffer(), u"{\"n\":\"Zo\u00eb \u4e2d\"}");
}

// The URL holds the session key: building and posting requests writes no line that holds it.
TEST_F(UrlTest, NoUrlIsLogged)
{
    testing::internal::CaptureStderr();
    mManager.SetSessionKey("SeCrEtSeSsIoN");
    NetworkInputInterface::GetFerrobyViewModel(1001, u"&getComponent=page_request_interface");
    NetworkInputInterface::GetFerrobyViewModel(1002, vystl::wstring(2000, u'q'));
    NextUpdateError(1002);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("session="), std::string::npos) << log;
    EXPECT_EQ(log.find("SeCrEtSeSsIoN"), std::string::npos) << log;
}

} // namespace
