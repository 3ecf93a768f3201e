// The logo-message operation against the routed in-memory servers on a virtual clock: the global
// messages are answered from the social cache for 3,600 s and the game's own for 86,400 s, the
// tokens are replaced in the cached message, and a global message already shown comes back with
// id -1.

#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "LogoMessageOperation.h"
#include "zelkpromo/Promotion.h"
#include "zelksocial/SocialCache.h"

namespace {

using zelkTest::OperationsHarness;

constexpr const char* K_LOGO = "/m2u/api/core/getLogoMessages";

// The constructor attaches the operation and routes a single reply holding one global message (id
// 7) and one of the game's own (id 8), so either kind can be asked for in any test.
class LogoMessageOperationTest : public testing::Test {
protected:
    LogoMessageOperationTest()
    {
        // The operation is reached through functions().links(), so it is attached before a test
        // calls fetch; a second harness has to do the same for itself.
        zelk::attachLogoMessages(mHarness.functions());
        mHarness.route("GET", K_LOGO,
                       {R"({"resultCode":0,"logoMessages":[)"
                        R"({"messageId":7,"messageType":"pelmar_logo_dynamic","body":"Hi %DISPLAYNAME%"},)"
                        R"({"messageId":8,"messageType":"game_tip","body":"Play %GAMENAME%"}]})"});
    }
    // Runs the operation of the type; answers its logo message.
    std::shared_ptr<zelk::LogoMessage> fetch(const std::string& type, const fnd::Dictionary& tokens)
    {
        const int id = mHarness.functions().links().getLogoMessages(type, tokens);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot be used in a
        // function that returns a pointer. A missing event gives null instead, which the caller's
        // ASSERT_TRUE catches.
        EXPECT_TRUE(mHarness.runUntil([&] { return mHarness.answered(id); }));
        const zelkTest::GameEvent* event = mHarness.eventFor(id);
        if (!event)
            return nullptr;
        // 167 is required here, so fetch does not suit a failing server, which answers with 168.
        EXPECT_EQ(event->event, 167);
        const fnd::Dictionary* d = event->data.asDictionary();
        return d ? (*d)["logoMessagesData"].asObjectOf<zelk::LogoMessage>() : nullptr;
    }
    // Moves the social cache's clock.
    void age(double seconds) { mHarness.mSocial.mNow += seconds; }

    OperationsHarness mHarness;
    zelk::Promotion mPromotion{mHarness.sdk(), nullptr};
};

TEST_F(LogoMessageOperationTest, GlobalMessagesComeFromTheCacheForAnHour)
{
    auto message = fetch(zelk::SocialCache::K_GLOBAL_LOGO_TYPE, {{"%DISPLAYNAME%", "Ann"}});
    ASSERT_TRUE(message);
    EXPECT_EQ(message->m_messageId, 7);
    EXPECT_EQ(message->m_body, fnd::Value("Hi Ann"));
    EXPECT_EQ(mHarness.countOf(K_LOGO), 1u);

    // One second short of the limit; the two seconds added further down bring the age to 3,601 s,
    // just past it.
    age(3599.0);
    ASSERT_TRUE(fetch(zelk::SocialCache::K_GLOBAL_LOGO_TYPE, {}));
    EXPECT_EQ(mHarness.countOf(K_LOGO), 1u) << "still fresh";
    age(2.0);
    ASSERT_TRUE(fetch(zelk::SocialCache::K_GLOBAL_LOGO_TYPE, {}));
    EXPECT_EQ(mHarness.countOf(K_LOGO), 2u) << "older than 3,600 s";
}

TEST_F(LogoMessageOperationTest, TheGamesOwnMessagesComeFromTheCacheForADay)
{
    auto message = fetch("game_tip", {{"%GAMENAME%", "Junction"}});
    ASSERT_TRUE(message);
    EXPECT_EQ(message->m_body, fnd::Value("Play Junction"));
    // The reply holds both kinds of message, so the wanted type is picked out after the request
    // and not by the server.
    const std::string query = mHarness.queryOf(K_LOGO);
    EXPECT_EQ(query.find("pelmar_logo_dynamic"), std::string::npos)
        << "the game's own are asked without a type";

    // 86,399 s is the last second within the limit, and the later step of two seconds makes it
    // 86,401 s.
    age(86399.0);
    ASSERT_TRUE(fetch("game_tip", {}));
    EXPECT_EQ(mHarness.countOf(K_LOGO), 1u);
    age(2.0);
    ASSERT_TRUE(fetch("game_tip", {}));
    EXPECT_EQ(mHarness.countOf(K_LOGO), 2u);
}

TEST_F(LogoMessageOperationTest, TokensAreReplacedInTheCachedMessageItself)
{
    ASSERT_TRUE(fetch("game_tip", {{"%GAMENAME%", "Junction"}}));
    // A token can be any text, not only a name between percent signs. The body goes from "Play
    // %GAMENAME%" to "Play Junction" to "Play Junction 2"; a fresh copy of the server's text would
    // contain no "Junction" to replace.
    auto again = fetch("game_tip", {{"Junction", "Junction 2"}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->m_body, fnd::Value("Play Junction 2"))
        << "the second replacement works on the first's text";
}

TEST_F(LogoMessageOperationTest, AGlobalMessageAlreadyShownComesBackWithIdMinusOneAndItsTokens)
{
    // Matches messageId 7 of the routed global message, which marks it as shown before the first
    // fetch.
    mHarness.cache()->mLastGlobalLogoMessageId = 7;
    auto message = fetch(zelk::SocialCache::K_GLOBAL_LOGO_TYPE, {{"%DISPLAYNAME%", "Ann"}});
    ASSERT_TRUE(message);
    EXPECT_EQ(message->m_messageId, -1);
    EXPECT_EQ(message->m_body, fnd::Value("Hi %DISPLAYNAME%")) << "tokens are not replaced";
}

TEST_F(LogoMessageOperationTest, AMissingTypeOrAFailedServerGivesAnEmptyMessageWithIdMinusOne)
{
    // fetch also checks for event 167, so a type with no message counts as a successful answer and
    // not as a failure. The placeholder keeps the type that was asked for.
    auto none = fetch("no_such_type", {});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->m_messageId, -1);
    EXPECT_EQ(none->m_messageType, fnd::Value("no_such_type"));

    // A separate harness, because the fixture's own already routes a good reply for this path.
    OperationsHarness failing;
    zelk::Promotion promotion(failing.sdk(), nullptr);
    zelk::attachLogoMessages(failing.functions());
    failing.mpHttp->route("GET", K_LOGO, {{500, "down"}});
    const int id = failing.functions().links().getLogoMessages(zelk::SocialCache::K_GLOBAL_LOGO_TYPE, {});
    ASSERT_TRUE(failing.runUntil([&] { return failing.answered(id); }));
    // Even with the failure event the data carries a message object, so a reader can test its id
    // for -1 without first checking for null.
    EXPECT_EQ(failing.eventFor(id)->event, 168);
    const fnd::Dictionary* d = failing.eventFor(id)->data.asDictionary();
    ASSERT_TRUE(d);
    auto message = (*d)["logoMessagesData"].asObjectOf<zelk::LogoMessage>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->m_messageId, -1);
}

} // namespace
