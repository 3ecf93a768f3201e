/*
 * Drives a Promotion against a started core with no server: a test calls getBanner or getMessage
 * and looks at the controller's queue, or hands in a reply's JSON and looks at the events, alerts,
 * telemetry and links that follow. Time has two sources that move apart: mNow is the date read for
 * cache ages and telemetry, while the core's run loop is advanced to deliver chained answers.
 * Alerts sit in one shared registry, so an alert still up changes what the next message does. The
 * last test checks the date and text helpers by themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PromoFixture.h"
#include "fnd/Conversions.h"
#include "fnd/FileManager.h"
#include "fnd/KeyedArchiver.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkpromo/Promotion.h"

namespace {

using promoTest::StartedCore;

class PromotionTest : public testing::Test {
protected:
    // The hooks capture this and read mNow when they are called, so a test moves the date by
    // assigning mNow and need not set them again. The link hook records the address in place of
    // opening it.
    PromotionTest()
    {
        mPromotion.now = [this] { return mNow; };
        mPromotion.openUrl = [this](const std::string& link) {
            mOpened.push_back(link);
            return 1;
        };
        mCore.mCore.sdk().telemetry().now = [this] { return mNow; };
    }
    zelk::CoreController& controller() { return mCore.mCore.engine().controller(); }
    void reply(int state, const std::string& json, int id) { mCore.mCore.reply(state, json, id); }
    // The states come in queue order, so comparing with a one-element vector checks both which
    // request was queued and that nothing else was.
    std::vector<int> queuedStates()
    {
        std::vector<int> states;
        for (const zelk::RequestRecord& r : controller().requestsQ())
            states.push_back(r.currState);
        return states;
    }
    // Null before the first event. The pointer goes into the events vector, which may move as it
    // grows, so fetch it again after each reply and don't keep it.
    const zelkTest::RecordedEvent* lastEvent() const
    {
        return mCore.events.empty() ? nullptr : &mCore.events.back();
    }

    // Declared before mPromotion, which is built on this core's sdk; members are destroyed in
    // reverse, so the promotion goes first.
    StartedCore mCore;
    zelk::Promotion mPromotion{mCore.mCore.sdk(), nullptr};
    fnd::Date mNow{1'800'000'000.0};
    std::vector<std::string> mOpened;
};

} // namespace

TEST_F(PromotionTest, ABannerWithinTheCacheTimeIsAnsweredFromTheCacheOnTheNextChainedTick)
{
    const int first = mPromotion.getBanner(2);
    EXPECT_EQ(queuedStates(), (std::vector<int>{zelk::K_STATE_GET_BANNER}));
    // Emptied so that the emptiness check after the second call can't be upset by the first call's
    // request.
    controller().requestsQ().clear();
    reply(zelk::K_STATE_GET_BANNER,
          R"({"resultCode":0,"bannerId":"12","title":"Big sale","url":"vy45://x","image":"QUJD"})", first);
    ASSERT_TRUE(lastEvent());
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_BANNER);
    auto banner = lastEvent()->data.asObjectOf<zelk::Banner>();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->m_iBannerId, 12);
    EXPECT_EQ(banner->m_ImgData, (fnd::Bytes{'A', 'B', 'C'}));

    // One second short of the limit, so the banner must still count as fresh.
    mNow = mNow.addingSeconds(zelk::K_DEFAULT_CACHE_TIME - 1);
    const size_t before = mCore.events.size();
    const int second = mPromotion.getBanner(2);
    EXPECT_TRUE(controller().requestsQ().empty()) << "no request while the cache is fresh";
    EXPECT_EQ(mCore.events.size(), before) << "never inside the call";
    // The cached answer waits for the run loop: the event count is unchanged until these 0.2
    // seconds pass, then grows by one. The event carries the second call's id, so a caller can
    // match it as it would a server's answer.
    mCore.mCore.mLoop.advance(0.2);
    ASSERT_EQ(mCore.events.size(), before + 1);
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_BANNER);
    EXPECT_EQ(lastEvent()->requestId, second);
    // Both sides are handles to a banner, so this asks for the very object of the first answer and
    // not a new one read from the same data.
    EXPECT_EQ(lastEvent()->data.asObjectOf<zelk::Banner>(), banner);

    // Another type, another language or an old cache asks the server again.
    struct Case {
        const char* why;
        int type;
        const char* language;
        double age;
    };
    // Each round restores a cache that would match type 2 in English, then spoils one thing. In
    // the age round the update time lies 3600 seconds before mNow with type and language matching,
    // so this round relies on K_DEFAULT_CACHE_TIME being no longer than an hour.
    for (const Case& c :
         {Case{"type", 3, "en", 0}, Case{"language", 2, "fr", 0}, Case{"age", 2, "en", 3600}}) {
        mPromotion.mCachedBanner = banner;
        mPromotion.bannerLangCode = "en";
        // The type is compared with the one kept in the requests, which getBanner itself
        // overwrites, so it is put back to 2 each round.
        mCore.mCore.sdk().requests().miBannerType = 2;
        mPromotion.bannersUpdatedTime = mNow.addingSeconds(-c.age);
        mCore.mCore.sdk().setLanguage(std::string(c.language));
        controller().requestsQ().clear();
        mPromotion.getBanner(c.type);
        EXPECT_EQ(queuedStates(), (std::vector<int>{zelk::K_STATE_GET_BANNER})) << c.why;
        mCore.mCore.sdk().setLanguage(std::string("en"));
    }
}

TEST_F(PromotionTest, WithoutAUserIdTheBannerWaitsForTheUserIdRequest)
{
    // The id is cleared both in the sdk and in the user info, so that neither can supply one.
    mCore.mCore.sdk().setUid(std::nullopt);
    mCore.mCore.sdk().userInfo().m_VYUID.reset();
    const int id = mPromotion.getBanner(4);
    // The user id request goes out under the banner call's own id, and the return state names the
    // banner request to go on with. The type 4 is stored meanwhile, as the queued request is not
    // the banner's.
    ASSERT_EQ(queuedStates(), (std::vector<int>{zelk::K_STATE_REQUIRE_UID}));
    EXPECT_EQ(controller().requestsQ().front().requestId, id);
    EXPECT_EQ(controller().returnState(), zelk::K_STATE_GET_BANNER);
    EXPECT_EQ(mCore.mCore.sdk().requests().miBannerType, 4);
}

TEST_F(PromotionTest, FailuresGiveTheirEventsAndClearTheCachedLanguages)
{
    // Set beforehand so that the checks at the end show the failures cleared them, not that they
    // were empty all along.
    mPromotion.bannerLangCode = "en";
    mPromotion.tickersLangCode = "en";
    struct Case {
        int state;
        int code;
        int event;
    };
    const std::vector<Case> cases = {
        {zelk::K_STATE_GET_BANNER, -3, zelk::K_EVENT_BANNER_FAILED},
        {zelk::K_STATE_GET_BANNERS, -3, zelk::K_EVENT_BANNERS_FAILED},
        {zelk::K_STATE_GET_TICKERS, -3, zelk::K_EVENT_TICKERS_FAILED},
        {zelk::K_STATE_GET_MESSAGE, -3, zelk::K_EVENT_MESSAGE_FAILED},
        // Chained states split: -10000 and below their own failure, else 36.
        {zelk::K_STATE_GET_LOGO_MESSAGES, -10005, zelk::K_EVENT_LOGO_MESSAGES_FAILED},
        {zelk::K_STATE_GET_LOGO_MESSAGES, -5, zelk::K_EVENT_REQUEST_FAILED},
        {zelk::K_STATE_GET_GAME_INFO_MANY, -10005, zelk::K_EVENT_GAME_INFO_FAILED},
        {zelk::K_STATE_GET_OWNED_GAMES_ONE, -10005, zelk::K_EVENT_GAMES_OWNED_FAILED},
    };
    // Counted up before use, so the cases run with ids 101 to 108 and an event left from the case
    // before can't pass for this one's.
    int id = 100;
    for (const Case& c : cases) {
        reply(c.state, R"({"resultCode":)" + std::to_string(c.code) + "}", ++id);
        ASSERT_TRUE(lastEvent());
        EXPECT_EQ(lastEvent()->event, c.event) << c.state;
        EXPECT_EQ(lastEvent()->requestId, id);
    }
    EXPECT_FALSE(mPromotion.bannerLangCode);
    EXPECT_FALSE(mPromotion.tickersLangCode);
}

TEST_F(PromotionTest, ListsAndMapsOfTheReplies)
{
    reply(
        zelk::K_STATE_GET_TICKERS,
        R"({"resultCode":0,"tickers":[{"tickerId":1,"message":"a","type":{"k":1}},{"tickerId":"2","message":"b"}]})",
        7);
    auto tickers = lastEvent()->data.asArray();
    ASSERT_TRUE(tickers);
    ASSERT_EQ(tickers->size(), 2u);
    // The ids arrive once as the number 1 and once as the text "2"; both are read as integers.
    EXPECT_EQ(mPromotion.m_CurrTicker->m_iTickerId, 2) << "the last ticker is the current one";

    // A ticker archived and read back keeps its type object.
    auto ticker = (*tickers)[0].asObjectOf<zelk::Ticker>();
    // The registry is filled before reading because the unarchiver is handed it to rebuild the
    // ticker from the archived data.
    fnd::ClassRegistry registry;
    zelk::registerPromotionClasses(registry);
    const auto archived = fnd::KeyedArchiver::archivedData(fnd::Value(fnd::ObjectRef(ticker)));
    ASSERT_TRUE(archived);
    auto back = fnd::KeyedUnarchiver::unarchive(*archived, registry);
    ASSERT_TRUE(back);
    auto tickerBack = back->asObjectOf<zelk::Ticker>();
    ASSERT_TRUE(tickerBack);
    EXPECT_EQ(tickerBack->m_Type, ticker->m_Type);
    EXPECT_EQ(tickerBack->m_iTickerId, 1);

    // Two logo messages of one type: the later is kept.
    reply(
        zelk::K_STATE_GET_LOGO_MESSAGES,
        R"({"resultCode":0,"logoMessages":[{"messageId":1,"messageType":"news"},{"messageId":2,"messageType":"news"},)"
        R"({"messageId":3,"messageType":"sale","requiredLoginStatusToView":"1"}]})",
        8);
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_LOGO_MESSAGES);
    const fnd::Dictionary* result = lastEvent()->data.asDictionary();
    ASSERT_TRUE(result);
    EXPECT_EQ(fnd::stringValue((*result)["resultCode"]), "0");
    const fnd::Dictionary* byType = (*result)["logoMessagesData"].asDictionary();
    ASSERT_TRUE(byType);
    // Three messages came in but the map is keyed by type, so "news" and "sale" remain, and "news"
    // holds id 2 in place of id 1.
    EXPECT_EQ(byType->size(), 2u);
    EXPECT_EQ((*byType)["news"].asObjectOf<zelk::LogoMessage>()->m_messageId, 2);
    EXPECT_EQ((*byType)["sale"].asObjectOf<zelk::LogoMessage>()->m_requiredLoginStatusToView, 1);

    // Replies without their lists still succeed, empty.
    reply(zelk::K_STATE_GET_BANNERS, R"({"resultCode":0})", 9);
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_BANNERS);
    EXPECT_TRUE(lastEvent()->data.asArray() && lastEvent()->data.asArray()->empty());

    // The owned games come back under "uids" with their ids still text, in the order sent.
    reply(44, R"({"resultCode":0,"games":["5","6"]})", 10);
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_GAMES_OWNED);
    EXPECT_EQ((*lastEvent()->data.asDictionary())["uids"],
              (fnd::Value(fnd::Array{fnd::Value("5"), fnd::Value("6")})));
}

TEST_F(PromotionTest, GameRecordsAreKeyedAsSentAndOnlyRealIconsAreFetched)
{
    // The order matters: the http fake uses the sandbox's loop, the cache uses both, and the
    // promotion holds a plain pointer to the cache, so each must outlive the one made after it.
    promoTest::PictureSandbox sandbox;
    fndTest::FakeHttp http{sandbox.mLoop};
    auto pictures = sandbox.makeCache(http, std::make_shared<fnd::InlineExecutor>());
    // A second promotion on the same sdk, since the fixture's was given no picture cache. The icon
    // request found below shows that the reply reaches this one.
    zelk::Promotion promotion{mCore.mCore.sdk(), pictures.get()};
    reply(
        47,
        R"({"resultCode":0,"games":[{"plovSellId":"0123","plovProductId":45,"title":"Race","dmgIconURL":"https://cdn.zelk.example/i.png",)"
        R"("challengeable":"YES","bundleId":"com.zelk.race"},{"plovSellId":77,"dmgIconURL":""}]})",
        11);
    ASSERT_TRUE(lastEvent());
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_GAME_INFO);
    const fnd::Dictionary* games = (*lastEvent()->data.asDictionary())["gamesData"].asDictionary();
    ASSERT_TRUE(games);
    // The key keeps the leading zero of "0123" while m_sellId is read as decimal 123. The other
    // game's number 77 becomes the key "77".
    auto race = (*games)["0123"].asObjectOf<zelk::GameInfo>();
    ASSERT_TRUE(race) << "keyed by the text as received";
    EXPECT_EQ(race->m_sellId, 123);
    EXPECT_TRUE(race->m_isChallengeable);
    EXPECT_EQ(race->description(), "GameInfo sellId(123) bundleId(com.zelk.race) title(Race)");
    EXPECT_TRUE((*games)["77"].asObjectOf<zelk::GameInfo>());
    ASSERT_EQ(http.requests().size(), 1u) << "an empty icon address is not fetched";
    EXPECT_EQ(http.requests()[0].url, "https://cdn.zelk.example/i.png");
}

TEST_F(PromotionTest, AnInAppMessageWithALinkShowsItsAlertAndYesOpensTheLink)
{
    mPromotion.getMessage(1, true);
    // The reply has to carry the id that getMessage queued, so it is taken from the queue.
    const int id = controller().requestsQ().back().requestId;
    EXPECT_EQ(controller().requestsQ().back().currState, zelk::K_STATE_GET_MESSAGE);
    reply(
        zelk::K_STATE_GET_MESSAGE,
        R"({"resultCode":0,"messageId":"31","title":"New game","message":"Try it","url":"https://store.zelk.example/g"})",
        id);
    ASSERT_TRUE(mPromotion.mIAMView);
    const uik::AlertViewRef alert = uik::AlertRegistry::shared().front();
    // The registry's front alert and the one the promotion holds must be the same object, or a
    // press would reach another alert.
    ASSERT_EQ(alert, mPromotion.mIAMView);
    EXPECT_EQ(alert->title(), "New game");
    EXPECT_EQ(alert->message(), "Try it");
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitle(0), "No, Thanks");
    EXPECT_EQ(alert->buttonTitle(1), "YES");
    EXPECT_EQ(mCore.mCore.sdk().telemetry().lastEventType(), zelk::K_TELEMETRY_MESSAGE_SHOWN);
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_MESSAGE_SHOWN);
    // The shown event carries -1 and not the id of the request that brought the message.
    EXPECT_EQ(lastEvent()->requestId, -1);

    EXPECT_TRUE(uik::AlertRegistry::shared().pressButton("YES"));
    EXPECT_EQ(mCore.mCore.sdk().telemetry().lastEventType(), zelk::K_TELEMETRY_MESSAGE_ACCEPTED);
    EXPECT_EQ(mOpened, (std::vector<std::string>{"https://store.zelk.example/g"}));
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_MESSAGE_CLOSED);
    zelk::CoreUserInfo& info = mCore.mCore.sdk().userInfo();
    EXPECT_TRUE(info.m_Messages.empty()) << "a finished message leaves the queue";
    // The closed message's id is noted as text, as it was sent.
    EXPECT_EQ(info.m_ExcludedMessageIds, (fnd::Array{fnd::Value("31")}));
}

TEST_F(PromotionTest, ButtonsFollowTheLanguageAndDecliningRecordsItsTelemetry)
{
    struct Case {
        const char* language;
        bool url;
        std::vector<std::string> buttons;
    };
    // Portuguese has the English texts here. A link gives two buttons and no link gives one; in
    // both layouts button 0 is the refusing one, which the loop relies on when it presses it.
    const std::vector<Case> cases = {
        {"pt", true, {"No, Thanks", "YES"}},
        {"pt", false, {"Cancel"}},
        {"de", true, {"Nein, danke", "Ja"}},
        {"es", false, {"CANCELAR"}},
        {"ja", true, {"\u3044\u3044\u3048", "\u306f\u3044"}},
    };
    int n = 40;
    for (const Case& c : cases) {
        mCore.mCore.sdk().userInfo().m_LangCode = c.language;
        mPromotion.mIAMToShow = true;
        const std::string url = c.url ? R"(,"url":"https://x.example/")" : "";
        // A new id each round, 41 to 45, since closing a message puts its id among the excluded
        // ones.
        ++n;
        reply(zelk::K_STATE_GET_MESSAGE, R"({"resultCode":0,"messageId":)" + std::to_string(n) + url + "}",
              n);
        const uik::AlertViewRef alert = uik::AlertRegistry::shared().front();
        ASSERT_TRUE(alert) << c.language;
        std::vector<std::string> buttons;
        for (int i = 0; i < alert->numberOfButtons(); ++i)
            buttons.push_back(alert->buttonTitle(i));
        EXPECT_EQ(buttons, c.buttons) << c.language;
        // The press also takes the alert down, which the next round needs: a message that arrives
        // while one is up is just queued.
        EXPECT_TRUE(alert->press(0));
        EXPECT_EQ(mCore.mCore.sdk().telemetry().lastEventType(), zelk::K_TELEMETRY_MESSAGE_DECLINED);
    }
    EXPECT_TRUE(mOpened.empty());
}

TEST_F(PromotionTest, AMessageWhileAnAlertIsUpIsOnlyQueuedAndUnshownMessagesAreReported)
{
    mPromotion.mIAMToShow = true;
    reply(zelk::K_STATE_GET_MESSAGE, R"({"resultCode":0,"messageId":1,"title":"one"})", 1);
    const size_t events = mCore.events.size();
    reply(zelk::K_STATE_GET_MESSAGE, R"({"resultCode":0,"messageId":2,"title":"two"})", 2);
    EXPECT_EQ(uik::AlertRegistry::shared().shown().size(), 1u);
    // The shown message stays in the queue until its alert is closed, so both are counted.
    EXPECT_EQ(mCore.mCore.sdk().userInfo().m_Messages.size(), 2u);
    EXPECT_EQ(mCore.events.size(), events) << "no event 27 while showing";

    // Closing the first shows nothing by itself; asking again shows the next.
    EXPECT_TRUE(uik::AlertRegistry::shared().pressButton("Cancel"));
    // No reply is handed in here: the alert for "two" comes from the queue, and the call still
    // returns a positive id.
    const int again = mPromotion.getMessage(1, true);
    EXPECT_GT(again, 0);
    ASSERT_TRUE(uik::AlertRegistry::shared().front());
    EXPECT_EQ(uik::AlertRegistry::shared().front()->title(), "two");

    // Without the show flag a reply is reported as event 27 with the message.
    mPromotion.mIAMToShow = false;
    reply(zelk::K_STATE_GET_MESSAGE, R"({"resultCode":0,"messageId":3,"title":"three"})", 3);
    EXPECT_EQ(lastEvent()->event, zelk::K_EVENT_MESSAGE);
    EXPECT_EQ(fnd::stringValue(lastEvent()->data.asObjectOf<zelk::IAMessage>()->mTitle), "three");
}

TEST_F(PromotionTest, ShowingTheQueueAgainWhileItsAlertIsUpStacksNoSecondAlert)
{
    // The game, as it hears the message is shown, shows the queue again (as a resume does);
    // so does a later resume while the alert is up.
    zelk::CoreUserInfo& info = mCore.mCore.sdk().userInfo();
    int heard = 0;
    mCore.mCore.engine().switchboard().registerHandler(
        [&info, &heard](int event, int, const fnd::Value&) {
            // The count goes up for shown events alone, and the test for 1 keeps a repeated shown
            // event from calling showMessages again without end.
            if (event == zelk::K_EVENT_MESSAGE_SHOWN && ++heard == 1)
                info.showMessages();
        },
        zelk::K_OWNER_GAME);
    mPromotion.mIAMToShow = true;
    reply(zelk::K_STATE_GET_MESSAGE, R"({"resultCode":0,"messageId":7,"title":"seven"})", 7);
    EXPECT_EQ(uik::AlertRegistry::shared().shown().size(), 1u);
    info.showMessages();
    EXPECT_EQ(uik::AlertRegistry::shared().shown().size(), 1u);
    // One Cancel closes it: nothing is left on the screen, and the message is done with.
    EXPECT_TRUE(uik::AlertRegistry::shared().pressButton("Cancel"));
    // A stacked second alert would still be here after the single press.
    EXPECT_TRUE(uik::AlertRegistry::shared().shown().empty());
    EXPECT_TRUE(info.m_Messages.empty());
}

TEST(PromotionHelpersTest, DatesUseTheCalendarYearInUtc)
{
    // 30 December 2024 already lies in week 1 of 2025: the calendar year is written.
    EXPECT_EQ(zelk::getUTCDateInStringFormat(fnd::Date{1735560000.0}), "20241230_120000");
    EXPECT_EQ(zelk::getUTCDateInStringFormat(std::nullopt), "");
    // The same instant as above, written to the minute. The form with seconds is refused further
    // down, as are empty and absent texts, which give no date.
    EXPECT_EQ(zelk::getDateFromHaldrimDateTimeStr(std::string("2024-12-30T12:00Z")),
              (fnd::Date{1735560000.0}));
    EXPECT_FALSE(zelk::getDateFromHaldrimDateTimeStr(std::string("")));
    EXPECT_FALSE(zelk::getDateFromHaldrimDateTimeStr(std::nullopt));
    EXPECT_FALSE(zelk::getDateFromHaldrimDateTimeStr(std::string("2024-12-30T12:00:05Z")));
    // The angle brackets go as well as the spaces.
    EXPECT_EQ(zelk::removeSpaces("<ab cd ef>"), "abcdef");
    EXPECT_EQ(zelk::checkNullString(fnd::Value()), "");
    EXPECT_EQ(zelk::checkNullString(fnd::Value(12)), "12");
}
