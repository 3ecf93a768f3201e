/*
 * Hands reply texts straight to the core's reply handler and checks what comes of them: events for
 * the game, stored user information, server addresses and the requests still queued. The fixture
 * registers a handler that adds each event to mEvents, and reply() passes on a text with the
 * number of the state it answers. The list keeps growing, so tests clear it between steps. Tests
 * of longer tables run many texts through the same path, one of them with a new core for each
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "fnd/Json.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"

namespace {

using zelkTest::CoreHarness;

// The schemes vy45 and vy123 match the product id 45 and sell id 123 in the director's reply; a
// reply with an id that has no scheme ends the process. ZelkServerHosts names the host that server
// addresses may use.
const char* const K_REPLY_INFO =
    "ServerEnvironment=live\nCFBundleVersion=1.2.3\nDisableDeviceUDID=YES\nDebugEnabled=YES\n"
    "CFBundleURLSchemes=vy45,vy123\nZelkServerHosts=127.0.0.1\n";

using Event = zelkTest::RecordedEvent;

class ReplyHandlerTest : public testing::Test {
protected:
    // The information text is a parameter so that a derived fixture can start the core in another
    // environment. The handler is registered before checkController, so an event raised there
    // would be recorded too.
    explicit ReplyHandlerTest(const char* info = K_REPLY_INFO) : mCore(info)
    {
        mCore.engine().switchboard().registerHandler(
            [this](int event, int requestId, const fnd::Value& data) {
                mEvents.push_back({event, requestId, data});
            },
            zelk::K_OWNER_GAME);
        mCore.sdk().checkController();
    }
    // Most tests do not care about the request id and leave it at 7; a test passes its own where
    // the answer must match a queued request.
    void reply(int state, const std::string& text, int requestId = 7) { mCore.reply(state, text, requestId); }
    std::vector<int> events() const { return zelkTest::EventIds(mEvents); }
    zelk::CoreController& controller() { return mCore.engine().controller(); }

    CoreHarness mCore;
    std::vector<Event> mEvents;
};

// The final brace is left off and added where the text is used. The addresses cover an http
// address on the listed host, an http address on another host, and an https address with a port
// and a path.
const char* const K_DIRECTOR = R"({"resultCode":0,"hwId":77,"sellId":123,"productId":45,"DMGId":9,
    "serverData":[{"key":"haldrim.m2u","value":"http://127.0.0.1:4000"},
                  {"key":"haldrim.user","value":"http://127.0.0.1:4000"},
                  {"key":"haldrim.tracking","value":"http://evil.example"},
                  {"key":"haldrim.drm","value":"https://127.0.0.1:9/x"}],
    "pollIntervals":[{"key":"badgePollInterval","value":"45"}])";

TEST_F(ReplyHandlerTest, TheDirectorReplyRewritesQueuedRequestsAndAsksForTheUserId)
{
    // A banner request queued before the director has answered carries the placeholders.
    controller().requestsQ().clear();
    const int banner = controller().getNextRequestId();
    controller().addState(zelk::K_STATE_GET_BANNER, banner);
    // The hardware id is still unknown, so asking for the banner alone gives two records, with the
    // director's in front.
    ASSERT_EQ(controller().requestsQ().size(), 2u) << "the director request first";
    EXPECT_EQ(controller().requestsQ().back().url.rfind("http://<not-specified>/m2u/", 0), 0u);

    // State 8 is the director's. Its reply carries no upgrade notice, so the events are 58 and
    // then 57.
    reply(8, std::string(K_DIRECTOR) + "}");
    EXPECT_EQ(events(), (std::vector<int>{58, 57}));
    EXPECT_EQ(mEvents.back().data, fnd::Value("0"));
    EXPECT_EQ(mCore.engine().identity().hwid, 77);
    EXPECT_EQ(mCore.sdk().userInfo().m_iAppSellId, 123);
    EXPECT_EQ(mCore.sdk().userInfo().m_iAppProdId, 45);
    EXPECT_EQ(mCore.sdk().userInfo().m_iDMGId, 9);
    EXPECT_EQ(mCore.sdk().serverAddress("m2u"), "http://127.0.0.1:4000");
    EXPECT_EQ(mCore.sdk().serverAddress("tracking"), "http://<not-specified>")
        << "an http address off the list";
    EXPECT_EQ(mCore.sdk().serverAddress("drm"), "https://127.0.0.1:9/x");
    EXPECT_EQ(mCore.sdk().replies().badgePollInterval(), 45);
    EXPECT_FALSE(mCore.sdk().timeSinceLastGetDirectionExceeded());

    std::vector<int> states;
    for (const zelk::RequestRecord& r : controller().requestsQ())
        states.push_back(r.currState);
    // The order matters to the lines below, which take the banner from the front, the switches
    // request from index 1 and the user id request from index 2.
    EXPECT_EQ(states, (std::vector<int>{22, 52, 3})) << "director gone; switches; then the user id";
    // The waiting banner request was built with placeholders. Its URL must now show the new
    // server, the hardware id and the sell id, without having been queued again.
    const std::string& url = controller().requestsQ().front().url;
    EXPECT_EQ(url.rfind("http://127.0.0.1:4000/m2u/api/core/getBanner?", 0), 0u) << url;
    EXPECT_NE(url.find("hwId=77"), std::string::npos) << url;
    EXPECT_NE(url.find("sellId=123"), std::string::npos) << url;
    EXPECT_EQ(controller().returnState(), zelk::K_STATE_GET_DIRECTION_BY_BUNDLE);
    // The switches request belongs to the background owner rather than to the game.
    EXPECT_EQ(mCore.engine().switchboard().ownerOf(controller().requestsQ()[1].requestId),
              zelk::K_OWNER_BACKGROUND);

    // The user id arrives: the waiting banner request gets it; nobody is told (return state 8).
    mEvents.clear();
    // Uses the id of the queued user id request. Its answer is written into the banner's URL,
    // which is still waiting at the front.
    reply(3, R"({"resultCode":0,"uid":"u-42"})", controller().requestsQ()[2].requestId);
    EXPECT_TRUE(mEvents.empty());
    EXPECT_NE(controller().requestsQ().front().url.find("uid=u-42"), std::string::npos);
    EXPECT_EQ(mCore.engine().identity().uid, "u-42");
}

TEST_F(ReplyHandlerTest, TheUpgradeNoticeChoosesTheEventAndFailuresTheirs)
{
    // The notice 1 gives event 59 and 2 gives 60, also when it is written as text. An unknown 7 is
    // treated like 0 and gives 58. The code -70002 has an event of its own, 56; another failure or
    // unreadable text gives 36.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {R"({"resultCode":0,"appUpgrade":0})", {58, 57}},
        {R"({"resultCode":0,"appUpgrade":1})", {59, 57}},
        {R"({"resultCode":0,"appUpgrade":"2"})", {60, 57}},
        {R"({"resultCode":0,"appUpgrade":7})", {58, 57}},
        {R"({"resultCode":-70002})", {56}},
        {R"({"resultCode":"-5"})", {36}},
        {"not json", {36}},
    };
    for (const auto& [text, expected] : cases) {
        mEvents.clear();
        reply(8, text);
        EXPECT_EQ(events(), expected) << text;
        // In this table a single event means that the reply was refused, and the hardware id must
        // then be -1.
        if (expected.size() == 1) {
            EXPECT_EQ(mCore.engine().identity().hwid, -1) << text;
        }
    }
    mEvents.clear();
    reply(8, "not json");
    // Text that is no JSON has no result code to report, so the event carries "-1".
    EXPECT_EQ(mEvents.at(0).data, fnd::Value("-1"));
}

TEST_F(ReplyHandlerTest, OnlyAnAcceptedDirectorReplyTellsItsListenerWithTheIdsStored)
{
    std::vector<int> seen;
    // Runs inside the handling of the reply. Reading the id here shows that it is already stored,
    // and the empty event list shows that the game has not been told yet.
    mCore.sdk().replies().directorAccepted = [&] {
        seen.push_back(mCore.sdk().userInfo().m_iDMGId);
        EXPECT_TRUE(mEvents.empty()) << "before the reply's events";
    };
    // The two JSON replies carry a DMGId of 5, which would end up in seen if a refused reply
    // called the listener.
    for (const char* refused :
         {R"({"resultCode":-70002,"DMGId":5})", R"({"resultCode":-3,"DMGId":5})", "not json"})
        reply(8, refused);
    EXPECT_TRUE(seen.empty());
    // The refused replies raised events of their own; they have to go, or the listener's check for
    // an empty list would fail.
    mEvents.clear();
    reply(8, std::string(K_DIRECTOR) + "}");
    EXPECT_EQ(seen, (std::vector<int>{9}));
}

TEST_F(ReplyHandlerTest, UserIdRepliesByState)
{
    // The first user id is reported as event 157. The same kind of reply is silent once an id is
    // stored, as the second call shows.
    reply(3, R"({"resultCode":0,"uid":"u1"})");
    EXPECT_EQ(events(), std::vector<int>{157}) << "nobody waited and there was no user id";
    EXPECT_EQ(mEvents[0].data, fnd::Value("u1"));
    mEvents.clear();
    reply(3, R"({"resultCode":0,"uid":"u2"})");
    EXPECT_TRUE(mEvents.empty()) << "a user id existed";

    // State 4 answers with 159 or 160 and state 5 with 161 or 162, for success and failure. The
    // numeric uid 5 reaches the game as the text "5".
    reply(4, R"({"resultCode":0,"uid":5})");
    reply(4, R"({"resultCode":-1})");
    reply(5, R"({"resultCode":0,"uid":"u6","byPass":true,"resultCode2":1})");
    reply(5, "x");
    EXPECT_EQ(events(), (std::vector<int>{159, 160, 161, 162}));
    EXPECT_EQ(mEvents[0].data, fnd::Value("5"));
    EXPECT_EQ(mEvents[2].data, fnd::Value(fnd::Dictionary{{"uid", "u6"}, {"byPass", true}}))
        << "the pairs stop at the first missing one";
    EXPECT_EQ(mEvents[3].data, fnd::Value(fnd::Dictionary{}));

    // A failed user id of a waiting banner is the banner's failure.
    mEvents.clear();
    // The return state says which request was waiting for the user id. With the banner there, the
    // code -3 gives event 22; with 0, the code -10001 gives 158 and -2 gives 36.
    controller().setReturnState(zelk::K_STATE_GET_BANNER);
    reply(3, R"({"resultCode":-3})");
    controller().setReturnState(0);
    reply(3, R"({"resultCode":-10001})");
    reply(3, R"({"resultCode":-2})");
    EXPECT_EQ(events(), (std::vector<int>{22, 158, 36}));
}

TEST_F(ReplyHandlerTest, TelemetryPostRepliesTellOnlyAForcedPost)
{
    std::vector<int> deleted;
    mCore.sdk().replies().deleteEvents = [&](int count) { deleted.push_back(count); };
    controller().setEventsToPost(100);
    // Nobody forced this post, so the game hears nothing, yet the 100 posted rows are still
    // deleted.
    reply(1, R"({"resultCode":0})");
    EXPECT_TRUE(mEvents.empty());
    mCore.engine().identity().forcePosting = true;
    reply(1, R"({"resultCode":0})");
    // Set again because the reply before has cleared it; without this the failed post would be
    // silent. The last check of the test shows the flag cleared after a failure as well.
    mCore.engine().identity().forcePosting = true;
    reply(1, R"({"resultCode":-3})");
    EXPECT_EQ(events(), (std::vector<int>{1, 2}));
    EXPECT_EQ(mEvents[1].data, fnd::Value("-3"));
    EXPECT_EQ(deleted, (std::vector<int>{100, 100})) << "a failed post keeps its rows";
    EXPECT_FALSE(mCore.engine().identity().forcePosting);
}

TEST_F(ReplyHandlerTest, SwitchesLocationAndSmallReplies)
{
    std::vector<std::vector<bool>> switches;
    // The four values are login, automatic login, user interface and logo, in that order.
    mCore.sdk().replies().updateSwitches = [&](bool a, bool b, bool c, bool d) {
        switches.push_back({a, b, c, d});
    };
    // "YES" counts as on, and a name that is not known is skipped. The login switch comes twice,
    // first 1 and then 0, and the later entry wins, which leaves only the third value true.
    reply(52, R"({"resultCode":0,"switchPair":[{"switchName":"pelmarUIDisabled","switchOn":"YES"},
        {"switchName":"other","switchOn":true},{"switchName":"pelmarLoginDisabled","switchOn":1},
        {"switchName":"pelmarLoginDisabled","switchOn":0}]})");
    // An empty list turns all four off, so switches do not carry over from the reply before.
    reply(52, R"({"resultCode":0,"switchPair":[]})");
    EXPECT_EQ(switches,
              (std::vector<std::vector<bool>>{{false, false, true, false}, {false, false, false, false}}));

    // The text "1" works like a number for appDisabled, and the listed event types are kept as
    // they came.
    reply(10, R"({"resultCode":0,"appDisabled":"1","eventsDisabled":[3,20000]})");
    EXPECT_TRUE(mCore.sdk().userInfo().m_bAppLoggingDisabled);
    EXPECT_EQ(mCore.sdk().userInfo().m_DisabledEvents, (fnd::Array{fnd::Value(3), fnd::Value(20000)}));
    reply(10, R"({"resultCode":-1,"eventsDisabled":[]})");
    EXPECT_EQ(mCore.sdk().userInfo().m_DisabledEvents.size(), 2u) << "a failure changes nothing";
    // appDisabled goes back to 0 here, so the refusal of type 30002 comes from the new list alone.
    // Type 30003 is not on it and is accepted.
    reply(10, R"({"resultCode":0,"appDisabled":0,"eventsDisabled":[30002]})");
    EXPECT_FALSE(mCore.sdk().telemetry().logVyServer(30002, 0, std::nullopt, 0, std::nullopt, fnd::Date{}))
        << "the server's filter refuses the type";
    EXPECT_TRUE(mCore.sdk().telemetry().logVyServer(30003, 0, std::nullopt, 0, std::nullopt, fnd::Date{}));

    mEvents.clear();
    // Only "US" is taken as a country. "U" and "UNKNOWN" each give event 284 with "-1011" although
    // their result code is 0, and the stored "US" stays.
    reply(74, R"({"resultCode":0,"countryCode":"US"})");
    reply(74, R"({"resultCode":0,"countryCode":"U"})");
    reply(74, R"({"resultCode":0,"countryCode":"UNKNOWN"})");
    // An empty text counts as a failed reply and reports "-1".
    reply(12, "");
    reply(25, R"({"resultCode":0,"enabled":"true"})");
    reply(25, R"({"resultCode":-10005})");
    // A failed reply of state 11 also empties the stored device token, which is why it is compared
    // with an empty text at the end.
    reply(11, R"({"resultCode":-4})");
    EXPECT_EQ(events(), (std::vector<int>{283, 284, 284, 41, 53, 54, 5}));
    EXPECT_EQ(mCore.sdk().userInfo().m_Country, "US");
    EXPECT_EQ(mEvents[1].data, fnd::Value("-1011"));
    EXPECT_EQ(mEvents[3].data, fnd::Value("-1"));
    EXPECT_EQ(mEvents[4].data, fnd::Value("1"));
    EXPECT_EQ(mCore.sdk().userInfo().m_DeviceToken, "");

    // A reply that lists a source in authSrc marks the user as registered and stores the display
    // name.
    reply(34, R"({"resultCode":0,"authSrc":["fb"],"displayName":"Ann"})");
    EXPECT_TRUE(mCore.sdk().userInfo().m_bUserRegistered);
    EXPECT_EQ(mCore.sdk().userInfo().m_UserName, "Ann");
}

TEST_F(ReplyHandlerTest, RepliesAreLoggedByStateAndLengthOnly)
{
    // Drops the lines logged during the set-up, so the checks below see only those about these
    // replies.
    mCore.mLogLines.clear();
    const std::string text = R"({"resultCode":0,"encryptedToken":"TOPSECRET","userId":"u"})";
    reply(6, text);
    EXPECT_EQ(events(), std::vector<int>{261});
    // The code and message are put into the standard error dictionary. The next reply has an
    // errorCode of its own, and its dictionary goes to the game unchanged.
    reply(6, R"({"resultCode":-10002,"message":"no"})");
    reply(6, R"({"resultCode":-1,"errorCode":"-77"})");
    ASSERT_EQ(events(), (std::vector<int>{261, 262, 262}));
    EXPECT_EQ(mEvents[1].data, fnd::Value(zelk::createStandardErrorDictionary("", "", "-10002", "no", "")));
    EXPECT_EQ(mEvents[2].data, fnd::Value(fnd::Dictionary{{"resultCode", -1}, {"errorCode", "-77"}}));
    ASSERT_FALSE(mCore.mLogLines.empty());
    for (const std::string& line : mCore.mLogLines)
        EXPECT_EQ(line.find("TOPSECRET"), std::string::npos) << line;
    // The line for the first reply must name its state and its length, so the log still helps to
    // find a reply whose text it does not show.
    EXPECT_NE(std::find(mCore.mLogLines.begin(), mCore.mLogLines.end(),
                        "Response Received: state 6, " + std::to_string(text.size()) + " characters"),
              mCore.mLogLines.end());
}

// Keeps the replies handed to it.
class RecordingModule : public zelk::Module {
public:
    // Left empty, as the test hands in finished replies and has no request to prepare.
    void prepareRequest(int, const fnd::Dictionary&, zelk::ModuleRequest&) override { }
    void networkDone(int requestId, int moduleState, const fnd::Dictionary& reply) override
    {
        mReplies.push_back({requestId, moduleState, reply});
    }
    // Ignores errors, so the count of recorded replies at the end shows that each text, readable
    // or not, came in through networkDone.
    void networkError(int, int) override { }
    struct Reply {
        int requestId;
        int moduleState;
        fnd::Dictionary reply;
    };
    std::vector<Reply> mReplies;
};

TEST_F(ReplyHandlerTest, AModuleGetsItsJsonDictionaryOrElseTheReplyAsText)
{
    RecordingModule module;
    mCore.engine().addModule(&module);
    // The replies below are addressed by this id, so the test stops if the module was not given
    // one.
    ASSERT_NE(module.moduleId(), 0);
    struct Case {
        std::string text;
        fnd::Dictionary expected;
    };
    // Valid JSON, but a list. The module gets these 10 characters under "data", with a dataSize of
    // 10.
    const std::string list = R"([{"id":1}])";
    // The object is never closed, so it does not parse. The module gets the 16 characters as they
    // are.
    const std::string broken = R"({"resultCode":0,)";
    const Case cases[] = {
        {R"({"resultCode":0,"items":[{"id":"a"},{"id":"b"}],"note":"a text longer than a short one"})",
         fnd::Dictionary{{"resultCode", 0},
                         {"items", fnd::Array{fnd::Dictionary{{"id", "a"}}, fnd::Dictionary{{"id", "b"}}}},
                         {"note", "a text longer than a short one"}}},
        // JSON that is no dictionary, and no JSON at all, reach the module as their text.
        {list, fnd::Dictionary{{"data", list}, {"dataSize", int64_t(list.size())}}},
        {broken, fnd::Dictionary{{"data", broken}, {"dataSize", int64_t(broken.size())}}},
        {"", fnd::Dictionary{{"data", ""}, {"dataSize", int64_t(0)}}},
    };
    // Raised before each use, so the cases run with ids 31 to 34 and a reply recorded for an
    // earlier case cannot pass for the current one.
    int requestId = 30;
    for (const Case& item : cases) {
        zelk::ResponseRecord response;
        response.state = zelk::K_STATE_MODULE_REQUEST;
        response.requestId = ++requestId;
        response.moduleId = module.moduleId();
        response.moduleState = 5;
        response.response = item.text;
        mCore.sdk().replies().handle(response);
        // Guards the calls to back() below, which need at least one recorded reply.
        ASSERT_FALSE(module.mReplies.empty()) << item.text;
        EXPECT_EQ(module.mReplies.back().requestId, requestId);
        EXPECT_EQ(module.mReplies.back().moduleState, 5);
        EXPECT_EQ(fnd::Value(module.mReplies.back().reply), fnd::Value(item.expected)) << item.text;
    }
    EXPECT_EQ(module.mReplies.size(), std::size(cases));
    EXPECT_TRUE(mEvents.empty());
    // The module is a local of this test, while the engine belongs to the fixture and lives
    // longer. It has to be taken out before it goes, or the engine would keep a pointer to a dead
    // object.
    mCore.engine().removeModule(&module);
}

class CustomEnvironmentReplyTest : public ReplyHandlerTest {
protected:
    // Both schemes are declared again, but there is no ZelkServerHosts line. BriselServerURL gives
    // the address that must win over the director's.
    CustomEnvironmentReplyTest()
        : ReplyHandlerTest(
              "ServerEnvironment=stage-custom\nCFBundleVersion=1.2.3\nCFBundleURLSchemes=vy45,vy123\n"
              "BriselServerURL=https://own.brisel.example\n")
    {
    }
};

TEST_F(CustomEnvironmentReplyTest, TheOwnSocialIdAddressWinsInACustomEnvironment)
{
    EXPECT_TRUE(mCore.sdk().customServerEnvironment());
    // This reply has no brisel.url, and the own address is not applied just because it is
    // configured. The https address for "user" is refused as well, so https does not excuse a host
    // that is off the list.
    reply(
        8,
        R"({"resultCode":0,"hwId":1,"serverData":[{"key":"haldrim.user","value":"https://evil.example"}]})");
    EXPECT_EQ(mCore.sdk().serverAddress("brisel"), "http://<not-specified>") << "no brisel.url: untouched";
    EXPECT_EQ(mCore.sdk().serverAddress("user"), "http://<not-specified>") << "a host off the list";
    // Now brisel.url is present, so the address is set, but to the configured one and not to the
    // one in the reply.
    reply(8, R"({"resultCode":0,"hwId":1,"serverData":[{"key":"brisel.url","value":"https://x.example"}]})");
    EXPECT_EQ(mCore.sdk().serverAddress("brisel"), "https://own.brisel.example");
}

TEST(ReplyHandlerDeathTest, ADirectorReplyWithIdsTheApplicationDoesNotDeclareEnds)
{
    // The statement runs in a child process that is expected to end, so the core is made inside
    // it. Only vy45 is declared; the product id 45 matches it, but the sell id 123 needs vy123,
    // and the message on standard error must say so.
    EXPECT_DEATH(
        {
            CoreHarness core("CFBundleVersion=1.2.3\nCFBundleURLSchemes=vy45\n");
            core.sdk().checkController();
            zelk::ResponseRecord response;
            response.state = 8;
            response.response = R"({"resultCode":0,"hwId":77,"sellId":123,"productId":45})";
            core.sdk().replies().handle(response);
        },
        "vy123 URL scheme is not defined");
}

} // namespace

namespace {

// The social id service's XML answer of the device's country: events and the stored country.
struct IpLocationCase {
    const char* reply;
    int event;
    // The text the event must carry; for event 283 it is also the country that must be stored.
    const char* data;
};

struct ReplyStateCase {
    int state;
    // In the order of the replies in the test below: success, the code -3, the code -10003, and
    // text that is no JSON.
    const char* outcomes[4];
};

// An outcome is a line of parts. "1@21 null" is event 1 for request 21 with null data, received by
// the game; "by chain @" marks an event taken by the chained request. The part after "info" gives
// the disabled events, device token, registration, name and country, so "info off 1 token - -"
// means logging off and one type disabled. Two spaces after the count mean an emptied token. Texts
// with "(null)" need the longer raw string delimiter, as they contain the usual closing pair.
const ReplyStateCase kReplyStateCases[] = {
    {1,
     {"delete 4; 1@21 null; info 0 token - -", R"(2@21 "-3"; info 0 token - -)",
      R"(2@21 "-10003"; info 0 token - -)", R"(2@21 "-1"; info 0 token - -)"}},
    {6,
     {R"(261 by chain @21 {"encryptedToken":"t","userId":"u","resultCode":0}; info 0 token - -)",
      R"(262 by chain @21 {"errorType":"","errorField":"","errorCode":"-3","errorReason":"m","errorSeverity":""}; info 0 token - -)",
      R"(262 by chain @21 {"errorType":"","errorField":"","errorCode":"-10003","errorReason":"","errorSeverity":""}; info 0 token - -)",
      "262 by chain @21 null; info 0 token - -"}},
    {10, {"info off 1 token - -", "info 0 token - -", "info 0 token - -", "info 0 token - -"}},
    {11,
     {"4 by chain @21 null; info 0 token - -", R"(5 by chain @21 "-3"; info 0  - -)",
      R"(5 by chain @21 "-10003"; info 0  - -)", R"(5 by chain @21 "-1"; info 0  - -)"}},
    {12,
     {R"(40@21 "0"; info 0 token - -)", R"(41@21 "-3"; info 0 token - -)",
      R"(41@21 "-10003"; info 0 token - -)", R"(41@21 "-1"; info 0 token - -)"}},
    {25,
     {R"(53@21 "1"; info 0 token - -)", R"(36@21 "-3"; info 0 token - -)",
      R"(54@21 "-10003"; info 0 token - -)", R"(36@21 "-1"; info 0 token - -)"}},
    {34, {"info 0 token registered Ann -", "info 0 token - -", "info 0 token - -", "info 0 token - -"}},
    {52,
     {"switches 0001; 293 by chain @21 null; info 0 token - -", "36 by chain @21 null; info 0 token - -",
      "294 by chain @21 null; info 0 token - -", "36 by chain @21 null; info 0 token - -"}},
    {74,
     {R"(283 by chain @21 "FR"; info 0 token - FR)",
      R"(284 by chain @21 {"errorType":"","errorField":"","errorCode":"-3","errorReason":"m","errorSeverity":""}; info 0 token - -)",
      R"(284 by chain @21 {"errorType":"","errorField":"","errorCode":"-10003","errorReason":"","errorSeverity":""}; info 0 token - -)",
      "284 by chain @21 null; info 0 token - -"}},
    {40,
     {"other 40 0; info 0 token - -", "other 40 -3; info 0 token - -", "other 40 -10003; info 0 token - -",
      "other 40 -1; info 0 token - -"}},
    {3,
     {R"-(157@21 "(null)"; info 0 token - -)-", R"(36@21 "-3"; info 0 token - -)",
      "158@21 null; info 0 token - -", R"(36@21 "-1"; info 0 token - -)"}},
    {5,
     {R"-(161 by chain @21 {"uid":"(null)"}; info 0 token - -)-",
      R"(162 by chain @21 {"resultCode":-3}; info 0 token - -)",
      R"(162 by chain @21 {"resultCode":-10003}; info 0 token - -)",
      "162 by chain @21 {}; info 0 token - -"}},
    {8,
     {R"(58@21 null; 57@21 "0"; info 0 token - -)", R"(36@21 "-3"; info 0 token - -)",
      R"(36@21 "-10003"; info 0 token - -)", R"(36@21 "-1"; info 0 token - -)"}},
    {54,
     {"social id 54; info 0 token - -", "social id 54; info 0 token - -", "social id 54; info 0 token - -",
      "social id 54; info 0 token - -"}},
    {69,
     {"91@21 the reply; info 0 token - -", "91@21 the reply; info 0 token - -",
      "91@21 the reply; info 0 token - -", "91@21 the reply; info 0 token - -"}},
    {73,
     {R"(284 by chain @21 "-1011"; info 0 token - -)", R"(284 by chain @21 "-1011"; info 0 token - -)",
      R"(284 by chain @21 "-1011"; info 0 token - -)", R"(284 by chain @21 "-1011"; info 0 token - -)"}},
};

// Every state the handler reads itself, with a full success, a plain failure, a failure of its own
// (-10000 or below) and a text that is no JSON: the events the game receives and those a chained
// request waiting for the request takes, the links called and the user information written.
TEST(ReplyHandlerStatesTest, EveryStateWithEachKindOfReply)
{
    // One success text holds the fields of several states, which also shows that a state leaves
    // the others' fields alone: only state 74 stores the country, and only state 34 the name.
    const char* const replies[] = {
        R"({"resultCode":0,"encryptedToken":"t","userId":"u","appDisabled":1,"eventsDisabled":[5],)"
        R"("enabled":true,"authSrc":["fb"],"displayName":"Ann","countryCode":"FR",)"
        R"("switchPair":[{"switchName":"pelmarLogoDisabled","switchOn":true}]})",
        R"({"resultCode":-3,"message":"m"})",
        R"({"resultCode":-10003})",
        "not json",
    };
    // Makes a new core for each state and reply, so nothing stored by one of the 64 runs can reach
    // the next.
    auto outcome = [](int state, const std::string& text) {
        CoreHarness core(K_REPLY_INFO);
        std::vector<Event> game, chained;
        core.engine().switchboard().registerHandler(
            [&game](int event, int requestId, const fnd::Value& data) {
                game.push_back({event, requestId, data});
            },
            zelk::K_OWNER_GAME);
        core.sdk().checkController();
        // Waits for request 21, the id used for the reply below. Without it, the events marked "by
        // chain" would have no chained request to take them.
        core.engine().chainedRequests().addChainedRequest(
            std::make_shared<zelkTest::AnswerWaiter>(core.engine(), 21, chained));
        std::string out;
        zelk::ReplyHandler& handler = core.sdk().replies();
        // The links write to the text as they are called, so their parts stand before the events,
        // which are added after the reply has been handled.
        handler.deleteEvents = [&out](int count) { out += "delete " + std::to_string(count) + "; "; };
        handler.updateSwitches = [&out](bool login, bool autoLogin, bool ui, bool logo) {
            out += std::string("switches ") + (login ? "1" : "0") + (autoLogin ? "1" : "0") +
                   (ui ? "1" : "0") + (logo ? "1" : "0") + "; ";
        };
        handler.otherState = [&out](const zelk::ResponseRecord& response, const fnd::Value&, int code) {
            out += "other " + std::to_string(response.state) + " " + std::to_string(code) + "; ";
        };
        handler.socialIdState = [&out](const zelk::ResponseRecord& response) {
            out += "social id " + std::to_string(response.state) + "; ";
        };
        // A reply to a telemetry post is silent unless the post was forced, and state 1 would then
        // show no event.
        core.engine().identity().forcePosting = true;
        core.engine().controller().setEventsToPost(4);
        // Stored beforehand so that a state which empties the token can be told from one that
        // leaves it alone.
        core.sdk().userInfo().m_DeviceToken = "token";
        core.reply(state, text, 21);
        // Event data equal to the whole reply text is shortened to "the reply", as for state 69.
        // Other data is written as JSON, with "?" if that fails.
        auto note = [&out, &text](const Event& e, const char* how) {
            out += std::to_string(e.event) + how + std::to_string(e.requestId) + " " +
                   (e.data == fnd::Value(text) ? "the reply" : fnd::toJson(e.data).value_or("?")) + "; ";
        };
        // The game's events are listed first and the chained request's after them, whatever the
        // order in which they came, so an outcome says nothing about the order between the two.
        for (const Event& e : game)
            note(e, "@");
        for (const Event& e : chained)
            note(e, " by chain @");
        const zelk::CoreUserInfo& info = core.sdk().userInfo();
        out += "info " + std::string(info.m_bAppLoggingDisabled ? "off " : "") +
               std::to_string(info.m_DisabledEvents.size()) + " " + info.m_DeviceToken.value_or("-") + " " +
               (info.m_bUserRegistered ? "registered " : "") + info.m_UserName.value_or("-") + " " +
               info.m_Country.value_or("-");
        return out;
    };
    for (const ReplyStateCase& c : kReplyStateCases)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(outcome(c.state, replies[i]), c.outcomes[i]) << c.state << ", reply " << i;
}

} // namespace

TEST_F(ReplyHandlerTest, IpLocationReadsTheXmlCountryOrTheLastErrorCode)
{
    // With several countries the last one counts, so FR and CH give CH. An error element wins over
    // a country, and of two the last code counts: -20004 gives event 284, while -7 gives the
    // general 36. An error without a code reports an empty text. JSON and unclosed XML yield no
    // country, and end in -1011 like an unusable one.
    const IpLocationCase cases[] = {
        {R"(<?xml version="1.0"?><r><IPLocation><ip>1.2.3.4</ip><country>DE</country></IPLocation></r>)", 283,
         "DE"},
        {R"(<r><IPLocation><country>FR</country></IPLocation><IPLocation><country>CH</country></IPLocation></r>)",
         283, "CH"},
        {"<r><IPLocation><country>U</country></IPLocation></r>", 284, "-1011"},
        {"<r><IPLocation><country>UNKNOWN</country></IPLocation></r>", 284, "-1011"},
        {"<r><IPLocation><city>Bonn</city></IPLocation></r>", 284, "-1011"},
        {R"(<r><error code="-5"/><error code="-20004"/><IPLocation><country>DE</country></IPLocation></r>)",
         284, "-20004"},
        {R"(<r><error code="-7"/></r>)", 36, "-7"},
        {"<r><error/></r>", 36, ""},
        {R"({"resultCode":0,"countryCode":"US"})", 284, "-1011"},
        {"<r><unclosed>", 284, "-1011"},
    };
    for (const IpLocationCase& c : cases) {
        mEvents.clear();
        // Set again for each case, so a failed reply must leave "NL" in place and a country from
        // the case before cannot hide a missing write.
        mCore.sdk().userInfo().m_Country = "NL";
        reply(73, c.reply, 5);
        ASSERT_EQ(mEvents.size(), 1u) << c.reply;
        EXPECT_EQ(mEvents[0].event, c.event) << c.reply;
        EXPECT_EQ(mEvents[0].requestId, 5) << c.reply;
        EXPECT_EQ(mEvents[0].data, fnd::Value(std::string(c.data))) << c.reply;
        EXPECT_EQ(mCore.sdk().userInfo().m_Country, c.event == 283 ? c.data : "NL") << c.reply;
    }
}
