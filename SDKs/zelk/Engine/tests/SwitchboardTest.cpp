/*
 * Checks how events find their handlers, how server messages live and die with a dispatch, and
 * what the debug log and the fatal hook let through. The fixture ties one Switchboard to one
 * ErrorMessageLog and records deliveries in order, so most routing tests register handlers, record
 * an owner for a request id, dispatch, and then read the list. The log tests collect lines through
 * a sink instead, and the fatal tests run their calls in a child process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zelkengine/DebugLog.h"
#include "zelkengine/Fatal.h"
#include "zelkengine/Switchboard.h"

namespace zelk {
namespace {

struct Delivery {
    int owner, event, requestId;
    fnd::Value data;
};

class SwitchboardTest : public ::testing::Test {
protected:
    EventHandler handlerFor(int owner)
    {
        // The owner number is only a label copied into the record and need not match the owner the
        // handler is registered for. One test uses that to tell a first registration (3) from its
        // replacement (30).
        return [this, owner](int event, int requestId, const fnd::Value& data) {
            mDelivered.push_back({owner, event, requestId, data});
        };
    }

    // Must stay declared before mBoard, which is constructed from it and drops messages from it
    // during a dispatch.
    ErrorMessageLog mMessages;
    Switchboard mBoard{mMessages};
    std::vector<Delivery> mDelivered;
};

TEST_F(SwitchboardTest, RoutesToTheRecordedOwnerOnceThenToTheGame)
{
    mBoard.registerHandler(handlerFor(0), K_OWNER_GAME);
    mBoard.registerHandler(handlerFor(2), K_OWNER_SOCIAL_UI);
    mBoard.setOwnerRequestId(K_OWNER_SOCIAL_UI, 7);
    EXPECT_TRUE(mBoard.isSBRequest(7));
    mBoard.dispatchEvent(21, 7, fnd::Value("a"));
    // The owner is forgotten once an event has been routed: a second event goes to the game.
    EXPECT_FALSE(mBoard.isSBRequest(7));
    mBoard.dispatchEvent(21, 7, fnd::Value("b"));
    // Id 0 (the watchdog's) goes to the game unless an owner is recorded for it.
    mBoard.dispatchEvent(36, 0, fnd::Value());
    // The deliveries in order: request 7 to the social UI, request 7 again to the game because its
    // owner record was used up, and request 0 to the game.
    ASSERT_EQ(mDelivered.size(), 3u);
    EXPECT_EQ(mDelivered[0].owner, 2);
    EXPECT_EQ(mDelivered[0].data, fnd::Value("a"));
    EXPECT_EQ(mDelivered[1].owner, 0);
    EXPECT_EQ(mDelivered[2].owner, 0);
    EXPECT_EQ(mDelivered[2].requestId, 0);
}

TEST_F(SwitchboardTest, DropsEventsOfOwnersWithoutHandlersAndReplacesHandlers)
{
    mBoard.registerHandler(handlerFor(0), K_OWNER_GAME);
    mBoard.registerHandler(handlerFor(3), K_OWNER_CATALOGUE);
    mBoard.registerHandler(handlerFor(30), K_OWNER_CATALOGUE);
    mBoard.setOwnerRequestId(K_OWNER_CATALOGUE, 4);
    mBoard.setOwnerRequestId(K_OWNER_BACKGROUND, 5);
    mBoard.dispatchEvent(1, 4, fnd::Value());
    mBoard.setOwnerRequestId(K_OWNER_CATALOGUE, 6);
    mBoard.unregisterHandler(K_OWNER_CATALOGUE);
    mBoard.dispatchEvent(2, 6, fnd::Value()); // the catalogue left: its late reply is dropped
    mBoard.dispatchEvent(175, 5, fnd::Value()); // owner 5 never registers
    // Neither dropped event may fall back to the game, although the game has a handler. The
    // fallback is for ids without a recorded owner, not for owners without a handler.
    ASSERT_EQ(mDelivered.size(), 1u);
    EXPECT_EQ(mDelivered[0].owner, 30) << "the second registration replaced the first";
}

TEST_F(SwitchboardTest, ServerMessageIsReadableInsideTheHandlerAndGoneAfter)
{
    std::string seen;
    mBoard.registerHandler(
        [&](int, int requestId, const fnd::Value&) {
            // The text is copied here because the message is gone once dispatchEvent returns, as
            // the null check further down shows.
            const std::string* message = mMessages.getMessage(requestId);
            seen = message ? *message : "none";
        },
        K_OWNER_GAME);
    mMessages.logMessage(std::nullopt, 9);
    EXPECT_EQ(mMessages.getNumMessages(), 0u) << "no message is not stored";
    mMessages.logMessage(std::string("Try later"), 9);
    mMessages.logMessage(std::string("other"), 10);
    // Only the message of request 9 goes with this dispatch. The one for 10 stays, which gives the
    // count of 1.
    mBoard.dispatchEvent(43, 9, fnd::Value());
    EXPECT_EQ(seen, "Try later");
    EXPECT_EQ(mMessages.getMessage(9), nullptr);
    EXPECT_EQ(mMessages.getNumMessages(), 1u);
    // Game events and events to all drop the message too.
    mBoard.sendGameEvent(130, 10, fnd::Value());
    EXPECT_EQ(seen, "other");
    EXPECT_EQ(mMessages.getNumMessages(), 0u);
}

TEST_F(SwitchboardTest, GameEventsSkipTheOwnerAndEventsToAllReachEveryHandler)
{
    mBoard.registerHandler(handlerFor(4), K_OWNER_ACCOUNT_FLOW);
    mBoard.registerHandler(handlerFor(0), K_OWNER_GAME);
    mBoard.registerHandler(handlerFor(2), K_OWNER_SOCIAL_UI);
    mBoard.setOwnerRequestId(K_OWNER_SOCIAL_UI, 11);
    mBoard.sendGameEvent(129, 11, fnd::Value());
    EXPECT_TRUE(mBoard.isSBRequest(11)) << "a game event leaves the owner record alone";
    mBoard.dispatchEventToAll(121, 0, fnd::Value());
    // One delivery comes from the game event and three from the event to all. The latter arrive in
    // ascending owner order 0, 2, 4, although the handlers were registered as 4, 0, 2.
    ASSERT_EQ(mDelivered.size(), 4u);
    EXPECT_EQ(mDelivered[0].owner, 0);
    EXPECT_EQ(mDelivered[1].owner, 0);
    EXPECT_EQ(mDelivered[2].owner, 2);
    EXPECT_EQ(mDelivered[3].owner, 4);
}

TEST_F(SwitchboardTest, AHandlerThatUnregistersItselfFinishesItsCall)
{
    int calls = 0;
    mBoard.registerHandler(
        [&](int, int, const fnd::Value&) {
            // The increment after this call still uses the closure's captures, so the board has to
            // keep the running handler alive even though its registration is gone. The second
            // dispatch then finds no handler, which leaves the count at 1.
            mBoard.unregisterHandler(K_OWNER_GAME);
            ++calls;
        },
        K_OWNER_GAME);
    mBoard.dispatchEvent(1, 1, fnd::Value());
    mBoard.dispatchEvent(1, 2, fnd::Value());
    EXPECT_EQ(calls, 1);
}

TEST(StandardErrorTest, HasTheFiveTextKeysEmptyWhenNotGiven)
{
    const fnd::Dictionary error = createStandardErrorDictionary("", "", "-21003", "", "");
    ASSERT_EQ(error.size(), 5u);
    EXPECT_EQ(error["errorCode"], fnd::Value("-21003"));
    for (const char* key : {"errorType", "errorField", "errorReason", "errorSeverity"})
        EXPECT_EQ(error[key], fnd::Value("")) << key;
}

TEST(DebugLogTest, IsOffByDefaultAndRedactsSecrets)
{
    std::vector<std::string> lines;
    DebugLog log;
    log.setSink([&](const std::string& line) { lines.push_back(line); });
    log.print("URL: https://u/br/users/1/token?authToken=abc");
    EXPECT_TRUE(lines.empty()) << "the debug log is off until the setting turns it on";
    log.setEnabled(true);
    log.print("URL: https://u/x?a=1&authToken=abc&b=2");
    log.warn("plain warning");
    // The line printed while the log was off is discarded, not held back until it is enabled, so
    // only two lines arrive.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "URL: https://u/x?a=1&authToken=<redacted>&b=2");
    EXPECT_EQ(lines[1], "plain warning");
}

TEST(DebugLogTest, JoinedLinesAreRedactedAndALineWrittenFromTheSinkKeepsBoth)
{
    std::vector<std::string> lines;
    DebugLog log;
    log.setSink([&](const std::string& line) {
        // A sink that writes a line of its own while it is given one.
        if (line.rfind("first", 0) == 0)
            log.warnJoined({"from the sink: ", "token=", "s"});
        lines.push_back(line);
    });
    log.printJoined({"off: ", "password=p"});
    EXPECT_TRUE(lines.empty());
    // The secret key and its value may come as separate pieces ("token=", "s"), so redaction has
    // to see the joined text. The 1200 characters make sure a long line is not cut.
    log.warnJoined({"first ", DecimalText(-42).view(), " ", std::string(1200, 'x'), " password=p"});
    log.setEnabled(true);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the digits come out right only
    // if the conversion stays in integers.
    log.printJoined({"id ", DecimalText(9007199254740993LL).view(), "&authToken=", "t&b=1"});
    // The sink's own line comes first because it is written before the outer line is stored. The
    // outer line must survive that nested write unchanged.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "from the sink: token=<redacted>");
    EXPECT_EQ(lines[1], "first -42 " + std::string(1200, 'x') + " password=<redacted>");
    EXPECT_EQ(lines[2], "id 9007199254740993&authToken=<redacted>&b=1");
}

TEST(DebugLogTest, RedactsEverySecretKeyInQueriesFormsJsonAndDescriptions)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // A value ends where its format ends it: at "&" or "#" in a query, at the closing quote in
    // JSON (an escaped quote does not count), at ";" in a description. The delimiters themselves
    // stay, and so do the quotes.
    const Case cases[] = {
        {"email=a@b.c&password=p%26q&x=1", "email=a@b.c&password=<redacted>&x=1"},
        {"?newPassword=n#frag", "?newPassword=<redacted>#frag"},
        {"?uid=1&encryptedToken=e", "?uid=1&encryptedToken=<redacted>"},
        {"{\"token\":\"a\\\"b\",\"uid\":3}", "{\"token\":\"<redacted>\",\"uid\":3}"},
        {"{\"authToken\" : 12345}", "{\"authToken\" : <redacted>}"},
        {"{\n    br_session_key = s1;\n}", "{\n    br_session_key = <redacted>;\n}"},
        {"KEY: x :: VALUE: br_auth_params=q", "KEY: x :: VALUE: br_auth_params=<redacted>"},
        {"PASSWORD=x", "PASSWORD=<redacted>"},
        // Names that merely contain a secret key, or a key without a value, stay.
        {"mytoken=1&tokens=2&token", "mytoken=1&tokens=2&token"},
        {"no secrets here", "no secrets here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(redactSecrets(c.text), c.expected) << c.text;
    EXPECT_TRUE(isSecretHeader("authtoken"));
    EXPECT_TRUE(isSecretHeader("br_session_key"));
    EXPECT_FALSE(isSecretHeader("VY-SELL-ID"));
}

// Returns on purpose, so that the test can show that fatalError ends the program even then.
void ReportAndReturn(const std::string& message)
{
    std::fprintf(stderr, "hook saw: %s\n", message.c_str());
}

// EXPECT_DEATH runs its statement in a child process and matches the error output against a
// regular expression, hence the escaped dots. The hook set in the child does not reach this
// process, so the last check still finds the default one.
TEST(FatalDeathTest, AnIntegrationErrorGoesThroughTheHookAndStopsTheProgram)
{
    EXPECT_DEATH(fatalError("vy45 URL scheme is not defined in Info.plist."),
                 "vy45 URL scheme is not defined in Info\\.plist\\.");
    // A hook that returns does not keep the program alive.
    EXPECT_DEATH(
        {
            setFatalHook(&ReportAndReturn);
            fatalError("broken");
        },
        "hook saw: broken");
    EXPECT_EQ(setFatalHook(nullptr), setFatalHook(nullptr)) << "the default hook is in place";
}

} // namespace
} // namespace zelk
