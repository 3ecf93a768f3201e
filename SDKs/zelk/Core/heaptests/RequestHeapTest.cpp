// The heap calls of the SDK's requests once they have run a few times, counted in process (the
// counting allocator replaces malloc for the whole program). Each post goes through the whole
// path the game takes in play: built and queued, sent by the controller's tick through libcurl to
// a port where nothing listens, and its failure queued as an error record.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "CoreFixture.h"
#include "FrameCounters/HeapCalls.h"
#include "fnd/CurlHttpClient.h"
#include "fnd/Json.h"
#include "fnd/Value.h"
#include "zelkcore/ReplyHandler.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkcore/Telemetry.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/UrlCoding.h"

namespace {

using zelkTest::CoreHarness;

const char* const K_INFO = "CFBundleVersion=1.2.3\nDisableDeviceUDID=YES\nCFBundleIdentifier=com.zelk.game\n";

// The stacks kept of the heap calls last counted, one text for a failing check's message.
std::string RequestHeapCallStacks()
{
    std::string stacks;
    for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
        stacks.append(stack).append("\n");
    return stacks;
}

// A loopback port nothing listens on: bound once to learn a free one, then closed.
int ClosedPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

class RequestHeapTest : public testing::Test {
protected:
    RequestHeapTest()
    {
        zelk::CoreSdk& sdk = mCore.sdk();
        // The connection warnings go nowhere, as with the game's log off.
        sdk.log().setSink([](const std::string&) {});
        sdk.checkController();
        sdk.setHardwareId(77);
        sdk.setAppSellId(123);
        sdk.setUid(std::string("1234567890abcdef-user"));
        const std::string server = "http://127.0.0.1:" + std::to_string(ClosedPort());
        mCore.engine().servers().current["m2u"] = server;
        controller().requestsQ().clear();
    }
    zelk::CoreController& controller() { return mCore.engine().controller(); }
    fnd::CurlHttpClient& curl() { return static_cast<fnd::CurlHttpClient&>(*mCore.mpOwnHttp); }

    // One story posted and sent, to its error record; answers the heap calls made on the way (the
    // record's delivery, and the caller's texts, are left out).
    long PostStoryCounted()
    {
        FrameCounters::ResumeCountingHeapCalls();
        mCore.sdk().requests().postStoryPrivate(mOwner, mCategory, mTemplate, std::nullopt, mLink,
                                                std::nullopt, std::nullopt);
        // The controller's tick sends it; curl's pump, as the host turns the loop, ends it.
        controller().run();
        while (controller().responseQ().empty()) {
            curl().settle();
            mCore.mpClock->advance(fnd::RunLoop::K_MIN_TIMER_INTERVAL);
            mCore.mLoop.runDue();
        }
        FrameCounters::StopCountingHeapCalls();
        const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
        const zelk::ResponseRecord& failure = controller().responseQ().front();
        EXPECT_TRUE(failure.error);
        EXPECT_EQ(failure.state, zelk::K_STATE_POST_STORY);
        // Delivered uncounted: the error's events are the SDK's owners' business.
        mCore.mLoop.advance(0.5);
        return calls;
    }

    CoreHarness mCore{K_INFO, std::string(),
                      [](fnd::RunLoop& loop) { return std::make_unique<fnd::CurlHttpClient>(loop); }};
    const std::optional<std::string> mOwner = std::string("owner-0123456789abcdef");
    const std::optional<std::string> mCategory = std::string("pelmar_achievement");
    const std::optional<std::string> mTemplate = std::string("achievement_combo_explosions");
    const std::optional<std::string> mLink = std::string("vypelmar://game/achievements");
};

TEST_F(RequestHeapTest, AStoryPostedAgainMakesNoHeapCallFromItsBuildToItsFailure)
{
    FrameCounters::StartCountingHeapCalls();
    FrameCounters::StopCountingHeapCalls();
    // The first rounds give the kept records, texts and curl's pool their room (and show that the
    // count sees the calls made on the way).
    long warming = 0;
    for (int round = 0; round < 3; ++round) {
        warming = PostStoryCounted();
        ASSERT_TRUE(controller().responseQ().empty());
    }
    EXPECT_GT(warming, 0);
    FrameCounters::StartCountingHeapCalls();
    FrameCounters::StopCountingHeapCalls();
    long calls = 0;
    for (int round = 0; round < 4; ++round)
        calls = PostStoryCounted();
    EXPECT_EQ(calls, 0) << "over four more stories";
    EXPECT_EQ(controller().requestsQ().recordCount(), zelk::RequestQueue::K_REQUEST_RECORDS);
}

} // namespace

namespace {

// The telemetry body and the requests read the device id each time: once it is made, reading it
// again copies nothing.
TEST_F(RequestHeapTest, TheDeviceIdIsReadAgainWithoutAHeapCall)
{
    const std::string first = mCore.sdk().deviceId();
    ASSERT_GT(first.size(), 15u) << "longer than a short text's room";
    FrameCounters::KeepProgramHeapCallStacks(4);
    FrameCounters::StartCountingHeapCalls();
    const bool same = mCore.sdk().deviceId() == first && mCore.sdk().deviceId() == first;
    FrameCounters::StopCountingHeapCalls();
    EXPECT_TRUE(same);
    std::string stacks;
    for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
        stacks.append(stack).append("\n");
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << stacks;
}

// The requests read their parameters and the bundle's settings by name, some past a short text's
// room ("CFBundleIdentifier"): a look-up makes no key of its own.
TEST(DictionaryHeapTest, ALookUpByANameOfAnyLengthMakesNoHeapCall)
{
    fnd::Dictionary dictionary;
    dictionary.set("CFBundleIdentifier", "com.zelk.game");
    dictionary.set("id", 7);
    const std::string_view names[] = {"CFBundleIdentifier", "id", "a name longer than any key", ""};
    FrameCounters::StartCountingHeapCalls();
    int found = 0;
    for (const std::string_view name : names)
        found += dictionary.find(name) != nullptr ? 1 : 0;
    found += dictionary["CFBundleIdentifier"].isNull() ? 0 : 1;
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(found, 3);
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
}

// The social module's request parameters are set one by one into a dictionary made with room
// for them: its entry list is made once, not grown at each key.
TEST(DictionaryHeapTest, ADictionaryWithRoomReservedGrowsNoListAsItIsFilled)
{
    FrameCounters::StartCountingHeapCalls();
    fnd::Dictionary params;
    params.reserve(3);
    params.set("params", "");
    params.set("quorvexId", "12345");
    params.set("authToken", "short");
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 1);
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params.entries()[1].first, "quorvexId");
    EXPECT_EQ(params["authToken"], fnd::Value("short"));
}

} // namespace

namespace {

// Takes the replies it is handed and keeps nothing.
class RequestHeapIdleModule : public zelk::Module {
public:
    void prepareRequest(int, const fnd::Dictionary&, zelk::ModuleRequest&) override { }
    void networkDone(int, int, const fnd::Dictionary& reply) override { miReplies += reply.empty() ? 0 : 1; }
    void networkError(int, int) override { }
    int miReplies = 0;
};

// The social screens' answers come to their module in play: the reply is read into the handler's
// kept reader, whose room is made as the SDK starts, and handed over where it was read, so even
// the first reply handled makes no heap call (the same text read by parseJson, afresh, makes some).
TEST_F(RequestHeapTest, AModuleReplyIsHandedOverWithNoHeapCallBeyondItsJsonRead)
{
    RequestHeapIdleModule module;
    mCore.engine().addModule(&module);
    zelk::ResponseRecord response;
    response.state = zelk::K_STATE_MODULE_REQUEST;
    response.requestId = 41;
    response.moduleId = module.moduleId();
    response.moduleState = 3;
    response.response = R"({"resultCode":0,"invitations":[{"id":"invitation-0001","from":"player-0001"},)"
                        R"({"id":"invitation-0002","from":"player-0002"}],"count":2})";
    FrameCounters::StartCountingHeapCalls();
    const bool parsed = fnd::parseJson(response.response).has_value();
    FrameCounters::StopCountingHeapCalls();
    const long read = FrameCounters::GetHeapCallCounts().mlProgram;
    ASSERT_TRUE(parsed);
    EXPECT_GT(read, 0);
    FrameCounters::StartCountingHeapCalls();
    mCore.sdk().replies().handle(response);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(module.miReplies, 1);
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
    mCore.engine().removeModule(&module);
}

} // namespace

namespace {

// The telemetry post in play: its events flushed into the store, its body written from the
// store's rows and its request queued, and then its answer read and its rows deleted. The first
// post makes no heap call: the store's statements, the body's and the flush's room and the system
// zone's rules are made ready as the SDK starts (the device id and the request records' header
// room are had before play, here by a few story posts).
TEST_F(RequestHeapTest, TheFirstTelemetryPostAndItsAnswerMakeNoHeapCall)
{
    zelk::CoreSdk& sdk = mCore.sdk();
    zelk::Telemetry& telemetry = sdk.telemetry();
    sdk.deviceId();
    for (int round = 0; round < 3; ++round)
        PostStoryCounted();
    for (int event = 0; event < 5; ++event)
        ASSERT_TRUE(telemetry.logVyServer(30001, 1, std::string("a value of the event's"), 2,
                                          std::string("another value, as long"), fnd::Date::now()));
    const int requestId = telemetry.postEventsData();
    // The first event queued the telemetry filters' request: only the post is looked at here.
    controller().requestsQ().clear();
    FrameCounters::KeepProgramHeapCallStacks(4);
    // The controller's tick finds the post due, flushes and queues it (it is sent at the next).
    FrameCounters::StartCountingHeapCalls();
    controller().run();
    FrameCounters::StopCountingHeapCalls();
    std::string stacks;
    for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
        stacks.append(stack).append("\n");
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << "the post\n" << stacks;
    ASSERT_EQ(controller().requestsQ().size(), 1u);
    const zelk::RequestRecord& post = *controller().requestsQ().begin();
    EXPECT_EQ(post.currState, zelk::K_STATE_LOG_EVENT);
    const std::string body(post.postData.begin(), post.postData.end());
    EXPECT_NE(body.find("\"events\":[{"), std::string::npos) << body;
    const int stored = telemetry.store().count();
    EXPECT_EQ(stored, 5);

    zelk::ResponseRecord answer;
    answer.state = zelk::K_STATE_LOG_EVENT;
    answer.requestId = requestId;
    answer.response = R"({"resultCode": 0, "received": 5})";
    FrameCounters::StartCountingHeapCalls();
    sdk.replies().handle(answer);
    FrameCounters::StopCountingHeapCalls();
    stacks.clear();
    for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
        stacks.append(stack).append("\n");
    FrameCounters::KeepProgramHeapCallStacks(0);
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << "the answer\n" << stacks;
    EXPECT_EQ(telemetry.store().count(), 0);
}

} // namespace

namespace {

// Stops the count as it is asked for its request, and notes the parameters it was handed.
class RequestHeapParamsModule : public zelk::Module {
public:
    explicit RequestHeapParamsModule(zelk::Engine& engine) : mEngine(engine) { }
    void prepareRequest(int, const fnd::Dictionary& params, zelk::ModuleRequest&) override
    {
        FrameCounters::StopCountingHeapCalls();
        mbQueuedOnes = &params == mpQueued;
        mParams = params;
    }
    void networkDone(int, int, const fnd::Dictionary&) override { }
    void networkError(int, int) override { }
    zelk::Engine& mEngine;
    const fnd::Dictionary* mpQueued = nullptr;
    bool mbQueuedOnes = false;
    fnd::Dictionary mParams;
};

// A module's queued parameters reach its prepareRequest as they were queued, not copied on the
// way: the queue and the build cost less than one copy of parameters with long texts.
TEST_F(RequestHeapTest, AModuleIsHandedItsQueuedParametersWithoutACopy)
{
    zelk::Engine& engine = mCore.engine();
    RequestHeapParamsModule module(engine);
    engine.addModule(&module);
    auto parameters = [] {
        return fnd::Dictionary{{"params", "quorvexId=123456789012345678901234567890"},
                               {"authToken", "a-long-token-of-the-signed-in-player-0123456789"},
                               {"friendQuorvexId", "another-long-id-of-a-friend-0123456789"}};
    };
    const fnd::Dictionary expected = parameters();
    fnd::Dictionary queued = parameters();
    FrameCounters::StartCountingHeapCalls();
    const fnd::Dictionary copy(expected);
    FrameCounters::StopCountingHeapCalls();
    const long copyCalls = FrameCounters::GetHeapCallCounts().mlProgram;
    ASSERT_GE(copyCalls, 4);

    // The first request makes the engine's room for a request's entries.
    engine.addModuleState(module.moduleId(), 7, parameters(), -1);
    module.mParams.clear();
    module.mbQueuedOnes = false;
    module.mpQueued = &queued;
    FrameCounters::StartCountingHeapCalls();
    engine.addModuleState(module.moduleId(), 7, queued, -1);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_LT(FrameCounters::GetHeapCallCounts().mlProgram, copyCalls)
        << "one copy of the parameters takes " << copyCalls;
    EXPECT_EQ(module.mParams, expected);
    EXPECT_TRUE(module.mbQueuedOnes);
    engine.removeModule(&module);
    controller().requestsQ().clear();
}

} // namespace

namespace {

// Describes a friends-service request with long texts, and starts the count as it hands the
// description back: what is counted is the core's making of the HTTP request from it.
class RequestHeapDescribingModule : public zelk::Module {
public:
    void prepareRequest(int, const fnd::Dictionary&, zelk::ModuleRequest& request) override
    {
        request.described = true;
        request.requestType.assign("GET");
        request.server.assign("https://friends.zelk.example");
        request.apiCall.assign("/friends/user/900000000000000001/globalgroup/friendIds");
        request.apiVersion.assign("1.0.0");
        request.addHeader("AuthToken", "a-long-token-of-the-signed-in-player-0123456789");
        request.hasInitParams = true;
        request.query.assign("quorvexId=900000000000000001&start=0&count=100");
        FrameCounters::StartCountingHeapCalls();
    }
    void networkDone(int, int, const fnd::Dictionary&) override { }
    void networkError(int, int) override { }
};

// The request's URL is made in one piece of room and the description's texts are read where they
// are: no copy of the server, call, version or query, no unused first query part built.
TEST_F(RequestHeapTest, AModuleRequestsUrlAndHeadersAreMadeFromItsDescriptionInPlace)
{
    zelk::Engine& engine = mCore.engine();
    RequestHeapDescribingModule module;
    engine.addModule(&module);
    // The first request makes the engine's and the queue's room.
    engine.addModuleState(module.moduleId(), 7, fnd::Dictionary(), -1);
    FrameCounters::StopCountingHeapCalls();
    controller().requestsQ().clear();
    FrameCounters::KeepProgramHeapCallStacks(8);
    engine.addModuleState(module.moduleId(), 7, fnd::Dictionary(), -1);
    FrameCounters::StopCountingHeapCalls();
    // The URL and the copy of the token.
    EXPECT_LE(FrameCounters::GetHeapCallCounts().mlProgram, 2) << RequestHeapCallStacks();
    FrameCounters::KeepProgramHeapCallStacks(0);
    ASSERT_FALSE(controller().requestsQ().empty());
    const zelk::RequestRecord& record = controller().requestsQ().back();
    EXPECT_EQ(record.url, "https://friends.zelk.example/friends/user/900000000000000001/globalgroup/friendIds"
                          "?quorvexId=900000000000000001&start=0&count=100");
    EXPECT_EQ(record.requestType, "GET");
    int tokens = 0;
    for (const auto& [name, value] : record.requestHeaders)
        if (name == "AuthToken") {
            EXPECT_EQ(value, "a-long-token-of-the-signed-in-player-0123456789");
            ++tokens;
        }
    EXPECT_EQ(tokens, 1);
    engine.removeModule(&module);
    controller().requestsQ().clear();
}

} // namespace

namespace {

// A request's query parts are escaped into one string of their final size: one heap call for a
// text too long to be kept inside its string, whatever it holds to escape.
TEST(RequestHeapEncodingTest, ALongTextIsEscapedWithOneHeapCall)
{
    const std::string texts[] = {
        "quorvexId=900000000000000001;900000000000000002&start=0&count=100",
        "a-plain-text-with-nothing-to-escape-0123456789",
        "<feed kind=\"news\" when=\"2026-12-30 03:00\">\n#1 $5 @me</feed>",
    };
    FrameCounters::KeepProgramHeapCallStacks(4);
    for (const std::string& text : texts) {
        FrameCounters::StartCountingHeapCalls();
        const std::string encoded = zelk::stringURLEncode(text);
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 1) << text << "\n" << RequestHeapCallStacks();
        EXPECT_EQ(zelk::stringURLDecode(encoded), text);
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
}

} // namespace

namespace {

// A news feed's query is written into the text given in place: its owner list is read in place
// (no list of items, no copy of each) and escaped into the query, as are the categories and the
// locale, so a query written again into the same text makes no heap call.
TEST_F(RequestHeapTest, AFeedQueryIsWrittenInPlace)
{
    zelk::RequestBuilder& requests = mCore.sdk().requests();
    const std::optional<std::string> owners =
        std::string("0,900000000000000001,900000000000000002,900000000000000001,0,900000000000000003");
    struct Case {
        const char* why;
        std::optional<std::string> categories;
        const char* categoryPart;
    };
    const Case cases[] = {
        {"the default categories", std::nullopt, "&categories=pelmar_"},
        {"the challenges", std::string("pelmar_challenge,pelmar_challenge"), "&categories=pelmar_challenge&"},
    };
    std::string query;
    FrameCounters::KeepProgramHeapCallStacks(8);
    for (const Case& c : cases) {
        requests.feedQuery(owners, c.categories, true, 1, 25, std::nullopt, query);
        FrameCounters::StartCountingHeapCalls();
        requests.feedQuery(owners, c.categories, true, 1, 25, std::nullopt, query);
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << c.why << "\n"
                                                                   << RequestHeapCallStacks();
        EXPECT_EQ(query.substr(0, query.find("&categories=")),
                  "owners=900000000000000001,900000000000000002,900000000000000003")
            << c.why;
        EXPECT_NE(query.find(c.categoryPart), std::string::npos) << c.why << ": " << query;
        EXPECT_NE(query.find("&includeGlobal=true&locale="), std::string::npos) << query;
        EXPECT_NE(query.find("&page=1&pageSize=25"), std::string::npos) << query;
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
}

// The social screens ask for the news feed at every refresh, in play: asked again, it goes from
// the call to its record in the queue without a heap call (the query written into the builder's
// kept text and read from there into the URL).
TEST_F(RequestHeapTest, ANewsFeedAskedAgainIsQueuedWithoutAHeapCall)
{
    zelk::RequestBuilder& requests = mCore.sdk().requests();
    const std::optional<std::string> owners = std::string("900000000000000001,900000000000000002");
    struct Case {
        const char* why;
        std::optional<std::string> categories;
    };
    const Case cases[] = {
        {"the news", std::nullopt},
        {"the challenges", std::string("pelmar_challenge")},
    };
    FrameCounters::KeepProgramHeapCallStacks(8);
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) {
            controller().requestsQ().clear();
            FrameCounters::StartCountingHeapCalls();
            const int requestId =
                requests.getUserFeedsPrivate(owners, c.categories, true, 1, 25, std::nullopt);
            FrameCounters::StopCountingHeapCalls();
            ASSERT_GE(requestId, 0) << c.why;
            if (round > 0) {
                EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << c.why << "\n"
                                                                           << RequestHeapCallStacks();
            }
            ASSERT_EQ(controller().requestsQ().size(), 1u) << c.why;
            const std::string& url = controller().requestsQ().back().url;
            EXPECT_NE(url.find("/m2u/api/core/getUserFeedsForAllGames?"), std::string::npos) << url;
            EXPECT_NE(url.find("&owners=900000000000000001,900000000000000002&categories="),
                      std::string::npos)
                << url;
            controller().removeRequestFromController(requestId);
        }
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
    controller().requestsQ().clear();
}

} // namespace

namespace {

// The queue's records are made with room for a request of the session's kind, so that even the
// first request written into each (the social screens' first refresh in play takes records that
// no request has used yet) makes no heap call: a long URL, a token's header and the core's four.
TEST(RequestQueueHeapTest, EveryRecordTakesItsFirstRequestWithoutAHeapCall)
{
    zelk::RequestQueue queue;
    const std::string url =
        "https://friends.zelk.example/friends/user/900000000000000001/globalgroup/friendIds?" +
        std::string(200, 'q');
    const std::string token(200, 't');
    const std::pair<const char*, std::string_view> headers[] = {
        {"AuthToken", token},
        {"VY-SELL-ID", "123"},
        {"VYM-USER-ID", "900000000000000001"},
        {"Content-Type", "application/json"},
        {"Accept-Encoding", "gzip"},
    };
    FrameCounters::KeepProgramHeapCallStacks(4);
    for (size_t i = 0; i < zelk::RequestQueue::K_REQUEST_RECORDS; ++i) {
        FrameCounters::StartCountingHeapCalls();
        zelk::RequestRecord& record = queue.acquire();
        record.url.append(url);
        for (const auto& [name, value] : headers)
            record.addHeader(name, value);
        queue.pushBack(record);
        FrameCounters::StopCountingHeapCalls();
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << "record " << i << "\n"
                                                                   << RequestHeapCallStacks();
        ASSERT_EQ(record.requestHeaders.size(), std::size(headers));
        EXPECT_EQ(record.requestHeaders[0].second, token);
    }
    FrameCounters::KeepProgramHeapCallStacks(0);
    // Sent and given back, a record takes the next request into the same pairs.
    zelk::RequestRecord& sent = queue.takeFront();
    queue.release(sent);
    FrameCounters::StartCountingHeapCalls();
    zelk::RequestRecord& again = queue.acquire();
    again.url.append(url);
    for (const auto& [name, value] : headers)
        again.addHeader(name, value);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
    EXPECT_EQ(&again, &sent);
    EXPECT_EQ(again.url, url);
}

} // namespace
