// The operations on the maker's game records against the routed in-memory servers, with the
// promotion content reading the replies: games owned asked once per user and completed with the
// games' records, and records already cached answered without a request.

#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkpromo/Promotion.h"
#include "zelksocial/SocialCache.h"

namespace {

using zelkTest::OperationsHarness;

// Each path serves twice, as the key under which a reply is routed and as the key by which countOf
// counts the requests made.
constexpr const char* K_OWNED = "/drm/api/core/getOwnedGamesById";
constexpr const char* K_GAME_INFO = "/product/api/core/getGameInfo";

class GameOperationsTest : public testing::Test {
protected:
    OperationsHarness mHarness;
    // Initialised from mHarness.sdk(), so it has to stay declared after mHarness; members are
    // built in declaration order.
    zelk::Promotion mPromotion{mHarness.sdk(), nullptr};
};

TEST_F(GameOperationsTest, GamesOwnedAskOncePerUserThenTheGamesRecordsAndLaterNothing)
{
    mHarness.route("GET", K_OWNED, {R"({"resultCode":0,"games":{"711":[123,456]}})"});
    mHarness.route(
        "POST", K_GAME_INFO,
        {R"({"resultCode":0,"games":[{"plovSellId":123,"title":"One"},{"plovSellId":456,"title":"Two"}]})"});
    // The same user id is given twice on purpose: the operation has to collapse duplicates before
    // asking, which the request count of 1 below confirms.
    const int id = mHarness.functions().getGamesOwned({"711", "711"});
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.answered(id); }));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{175});
    EXPECT_EQ(mHarness.countOf(K_OWNED), 1u) << "the same user once";
    const fnd::Dictionary* data = mHarness.eventFor(id)->data.asDictionary();
    ASSERT_TRUE(data);
    const fnd::Dictionary* games = (*data)["gamesData"].asDictionary();
    ASSERT_TRUE(games);
    // The server sends the ids as JSON numbers, but the records come back keyed by text, so 123 is
    // looked up as "123".
    EXPECT_TRUE(games->contains("123"));
    EXPECT_TRUE(games->contains("456"));
    const fnd::Array* users = (*data)["userInfo"].asArray();
    ASSERT_TRUE(users && users->size() == 1);
    EXPECT_EQ((*users)[0].asObjectOf<zelk::SocialUser>()->vymobileUserId, zelk::OptionalText("711"));

    // A total over all paths, taken once the first answer is complete. Comparing against it shows
    // that the second call sent nothing at all, not merely nothing to the two routed paths.
    const size_t asked = mHarness.requestCount();
    const int again = mHarness.functions().getGamesOwned({"711"});
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.answered(again); }));
    EXPECT_EQ(mHarness.eventsOf(again), std::vector<int>{175});
    EXPECT_EQ(mHarness.requestCount(), asked) << "owned games and records are cached";
}

TEST_F(GameOperationsTest, CachedGameRecordsAnswerOnTheFirstCompletionTick)
{
    mHarness.route("GET", K_GAME_INFO, {R"({"resultCode":0,"games":[{"plovSellId":123,"title":"One"}]})"});
    const int first = mHarness.functions().getGameInfo({fnd::Value(123)});
    ASSERT_TRUE(mHarness.runUntil([&] { return mHarness.answered(first); }));
    EXPECT_EQ(mHarness.eventsOf(first), std::vector<int>{177});

    const size_t asked = mHarness.requestCount();
    // The first call passed the id as a number and this one passes it as text. Both must find the
    // same cached record, otherwise a second request would go out.
    const int cached = mHarness.functions().getGameInfo({fnd::Value("123")});
    // The clock moves just past one tick instead of running until answered, so an answer that
    // needed a second tick would fail the next line.
    mHarness.loop().advance(zelk::K_CHAINED_TICK_SECONDS + 0.01);
    ASSERT_TRUE(mHarness.answered(cached));
    EXPECT_EQ(mHarness.eventsOf(cached), std::vector<int>{177});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(cached)->data, "resultCode"), "0");
    const fnd::Dictionary* games =
        mHarness.eventFor(cached)->data.asDictionary()->find("gamesData")->asDictionary();
    ASSERT_TRUE(games);
    EXPECT_TRUE(games->contains("123"));
    EXPECT_EQ(mHarness.requestCount(), asked);
}

} // namespace
