// The replies of the web components into the view-model records: the test server's fixtures (the
// same files it answers with), and small bodies that show one reading rule each.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/FerrobyReply.h"

using namespace ZarvoLib::Network;

namespace {

// The fixtures are ASCII JSON: each byte becomes one UTF-16 unit.
std::u16string Widen(const std::string& bytes)
{
    return std::u16string(bytes.begin(), bytes.end());
}

// ZARVO_SOURCE_DIR must come from the build. A file that cannot be opened gives an empty text,
// which is reported by name here; the test goes on, because a function that returns a value cannot
// use the ASSERT macros.
std::u16string Fixture(const std::string& name)
{
    std::ifstream file(std::string(ZARVO_SOURCE_DIR) + "/Source/Network/tests/peers/ferroby/" + name,
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return Widen(text.str());
}

// Stand for two levels by their addresses alone. They are not Level objects, so the pointers made
// from them may be compared but never dereferenced.
int gLevelA = 0;
int gLevelB = 0;

// Replaces the two process-wide lookups, friend names and levels, with small fixed ones, so the
// expected names and levels do not depend on other code. The earlier lookups are saved first and
// put back after each test, since tests that run later in the same process share them.
class FerrobyReplyTest : public testing::Test {
protected:
    void SetUp() override
    {
        mSavedNames = NetworkManagerState::mGetFriendNameDelegate;
        mSavedLevels = Challenge::GetLevelLookup();
        // The friends list knows three players; everyone else is unnamed.
        NetworkManagerState::mGetFriendNameDelegate = [](long long id) {
            switch (id) {
            case 5000000001LL:
                return vystl::wstring(u"Brakeless");
            // This is 2^53 + 1, which a double cannot hold: it would round to 9007199254740992 and
            // match no name here.
            case 9007199254740993LL:
                return vystl::wstring(u"Far Id");
            case 42:
                return vystl::wstring(u"Skidmark");
            default:
                return vystl::wstring();
            }
        };
        // Two levels exist: 103 and 204.
        Challenge::SetLevelLookup([](std::int32_t id, ZarvoLib::Level*& level, vystl::wstring& name) {
            // For an unknown id the outputs are left untouched and false is returned.
            if (id != 103 && id != 204)
                return false;
            level = reinterpret_cast<ZarvoLib::Level*>(id == 103 ? &gLevelA : &gLevelB);
            name = id == 103 ? u"VOVA RA 3" : u"ZIDI ZUDI 4";
            return true;
        });
        // 1048576, sixteen times the size given to the small reader of the last test, so the
        // fixtures have ample room.
        mReader.Construct(1 << 20);
    }
    // Runs even when an ASSERT has ended the test body early, so the replaced lookups do not
    // outlive the test.
    void TearDown() override
    {
        mReader.Destruct();
        NetworkManagerState::mGetFriendNameDelegate = mSavedNames;
        Challenge::SetLevelLookup(mSavedLevels);
    }

    // Passes pointer and length, as the reader takes them, so the tests can hand over literals and
    // strings alike.
    bool Read(EFerrobyRequest request, const std::u16string& text, FerrobyReplyContents& out)
    {
        return mReader.Read(request, text.data(), text.size(), out);
    }

    // Some tests read several replies through this one reader, which also checks that a read
    // leaves it ready for the next.
    FerrobyReplyReader mReader;
    decltype(NetworkManagerState::mGetFriendNameDelegate) mSavedNames = nullptr;
    Challenge::LevelLookup mSavedLevels = nullptr;
};

// One fixture carries every list a page can hold, and each block below checks one of them. Sizes
// are asserted before elements are used, because indexing past the end would be undefined and
// could crash instead of failing.
TEST_F(FerrobyReplyTest, APageReplyFillsEveryList)
{
    FerrobyReplyContents c;
    ASSERT_TRUE(Read(E_FERROBY_PAGE, Fixture("page_request_interface.GetIOSFerrobyNumbers.json"), c));

    // The string element of the positions is skipped.
    ASSERT_EQ(c.maPositions.size(), 2u);
    // The skipped element leaves no gap: the next valid one takes index 1.
    EXPECT_EQ(c.maPositions[1], std::make_pair(305, 3));
    // Digit strings stop at the first other character.
    ASSERT_EQ(c.maStars.size(), 2u);
    EXPECT_EQ(c.maStars[0], std::make_pair(vystl::wstring(u"Brakeless"), 42));
    EXPECT_EQ(c.maStars[1].second, 7);

    ASSERT_EQ(c.maYourTurn.size(), 1u);
    const Challenge& mine = c.maYourTurn[0];
    EXPECT_EQ(mine.getChallengeType(), Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD);
    EXPECT_EQ(mine.getTheirId(), 5000000001LL);
    EXPECT_EQ(mine.getTheirName(), u"Brakeless");
    EXPECT_EQ(mine.getTotalPlayed(), 4);
    EXPECT_EQ(mine.getYourLastScore(), 120000);
    EXPECT_EQ(mine.getTheirLastScore(), 98000);
    EXPECT_EQ(mine.getYourStreak(), 2);
    EXPECT_EQ(mine.getTheirLastStreak(), 3);
    EXPECT_EQ(mine.getLastCompleteTime(), u"2 days ago");
    EXPECT_EQ(mine.getNewScore(), 150000);
    EXPECT_EQ(mine.getEventID(), 103);
    EXPECT_EQ(mine.getVehicle(), 17);
    EXPECT_EQ(mine.getStartTime(), u"yesterday");
    // The level pointer cannot come from the reply: it is what the lookup of SetUp gives for event
    // id 103.
    EXPECT_EQ(mine.getLevel(), reinterpret_cast<ZarvoLib::Level*>(&gLevelA));
    EXPECT_EQ(mine.getEventName(), u"VOVA RA 3");

    // Their turn reads no vehicle and no start time even though the element carries them.
    ASSERT_EQ(c.maTheirTurn.size(), 1u);
    const Challenge& theirs = c.maTheirTurn[0];
    EXPECT_EQ(theirs.getChallengeType(), Challenge::E_CHALLENGE_TYPE_THEIR_TURN);
    EXPECT_EQ(theirs.getNewScore(), 64000);
    EXPECT_EQ(theirs.getEventID(), 204);
    // Zero is the value of a vehicle that was not read.
    EXPECT_EQ(theirs.getVehicle(), 0);
    EXPECT_TRUE(theirs.getStartTime().empty());
    EXPECT_TRUE(theirs.getLastCompleteTime().empty());
    EXPECT_EQ(theirs.getEventName(), u"ZIDI ZUDI 4");
    EXPECT_TRUE(theirs.getTheirName().empty());

    // A start carrying "NewScore" 500 and "EventId" still has none of them.
    ASSERT_EQ(c.maStarts.size(), 1u);
    const Challenge& start = c.maStarts[0];
    // The sign of a digit string counts, so negative ids come through.
    EXPECT_EQ(start.getTheirId(), -12);
    EXPECT_EQ(start.getNewScore(), 0);
    EXPECT_EQ(start.getEventID(), 0);
    // No event id was read, so the start gets no level either.
    EXPECT_EQ(start.getLevel(), nullptr);
    EXPECT_TRUE(start.getEventName().empty());

    ASSERT_EQ(c.maStories.size(), 2u);
    EXPECT_EQ(c.maStories[0].getRecommendsHeadline(), u"Beat Brakeless!");
    EXPECT_EQ(c.maStories[0].getStory(), u"Brakeless scored 1,200,000");
    EXPECT_EQ(c.maStories[0].getReason(), u"friend");
    EXPECT_EQ(c.maStories[0].getCallToAction(), u"Play now");
    EXPECT_EQ(c.maStories[0].getGamertag(), u"Brakeless");
    EXPECT_EQ(c.maStories[0].getRecommendationType(), Recommendation::KI_TYPE_FRIEND);
    // Needs more than 32 bits, like the player ids.
    EXPECT_EQ(c.maStories[0].getTimestamp(), 1700000000123LL);
    EXPECT_EQ(c.maStories[0].getEventID(), 305);
    EXPECT_EQ(c.maStories[0].getTimeString(), u"3 hours ago");
    EXPECT_EQ(c.maStories[1].getRecommendationType(), Recommendation::KI_TYPE_POPULAR);

    ASSERT_EQ(c.maZudavWalls.size(), 1u);
    // Each wall is a pair: the level's id, then its rows in order.
    EXPECT_EQ(c.maZudavWalls[0].first, 103);
    ASSERT_EQ(c.maZudavWalls[0].second.size(), 2u);
    const ScoreEntry& top = c.maZudavWalls[0].second[0];
    EXPECT_EQ(top.mName, u"Brakeless");
    EXPECT_EQ(top.miAttempts, 12);
    EXPECT_EQ(top.miScore, 1200000);
    EXPECT_EQ(top.miVehicle, 17);
    EXPECT_EQ(c.maZudavWalls[0].second[1].mName, u"Skidmark");

    ASSERT_EQ(c.maFriends.size(), 1u);
    EXPECT_EQ(c.maFriends[0].getFriendToAdd(), u"Tailgater");
    EXPECT_EQ(c.maFriends[0].getMutualFriends(), 3);
    EXPECT_EQ(c.maFriends[0].getOtherMutualFriends(), 1);
    EXPECT_EQ(c.maFriends[0].getStars(), 55);
    EXPECT_EQ(c.maFriends[0].getFriend1(), u"Brakeless");
    EXPECT_EQ(c.maFriends[0].getFriend2(), u"Skidmark");

    // Members no page reply should answer for are not read.
    EXPECT_FALSE(c.mRivalData.has_value());
    EXPECT_FALSE(c.mHistory.has_value());
}

// A count missing from the reply reads as -1, which keeps it apart from a real count of 0; a
// missing friend's name reads as empty text.
TEST_F(FerrobyReplyTest, AFriendSuggestionWithoutCountsHoldsMinusOne)
{
    FerrobyReplyContents c;
    ASSERT_TRUE(Read(E_FERROBY_PAGE, Fixture("page_request_interface.GetIOSFriendRecommendations.json"), c));
    ASSERT_EQ(c.maFriends.size(), 2u);
    EXPECT_EQ(c.maFriends[0].getMutualFriends(), -1);
    EXPECT_EQ(c.maFriends[0].getOtherMutualFriends(), -1);
    EXPECT_EQ(c.maFriends[0].getStars(), -1);
    EXPECT_TRUE(c.maFriends[0].getFriend1().empty());
    EXPECT_EQ(c.maFriends[1].getMutualFriends(), 1);
    EXPECT_EQ(c.maFriends[1].getFriend1(), u"Brakeless");
    EXPECT_TRUE(c.maFriends[1].getFriend2().empty());
    // Only what the reply carries: no challenge lists appear.
    EXPECT_TRUE(c.maYourTurn.empty());
    EXPECT_TRUE(c.maStories.empty());
}

// A wall's reply also carries stars, so two kinds of list are filled by one read. Its rows get
// their names through the friends lookup, which works only if the 64-bit id arrives uncut.
TEST_F(FerrobyReplyTest, AZudavWallNamesItsRowsFromTheWholeId)
{
    FerrobyReplyContents c;
    ASSERT_TRUE(Read(E_FERROBY_ZUDAV_WALL, Fixture("speedwall.GetZudavWall.json"), c));
    ASSERT_EQ(c.maStars.size(), 1u);
    // The member whose name is not a level id is skipped.
    ASSERT_EQ(c.maZudavWalls.size(), 1u);
    EXPECT_EQ(c.maZudavWalls[0].first, 305);
    ASSERT_EQ(c.maZudavWalls[0].second.size(), 2u);
    // 9007199254740993 needs 54 bits: cut to 32 it would name nobody.
    EXPECT_EQ(c.maZudavWalls[0].second[0].mName, u"Far Id");
    EXPECT_EQ(c.maZudavWalls[0].second[0].miScore, 2500000);
    EXPECT_EQ(c.maZudavWalls[0].second[0].miVehicle, 33);
}

TEST_F(FerrobyReplyTest, TheIgnoreCompeteStartHistoryAndOptInReplies)
{
    // Each reply gets its own contents object, so a value left by one read cannot satisfy the
    // checks of another.
    FerrobyReplyContents ignore;
    ASSERT_TRUE(Read(E_FERROBY_IGNORE, Fixture("friend_recommends.Ignore.json"), ignore));
    ASSERT_EQ(ignore.maFriends.size(), 1u);
    EXPECT_EQ(ignore.maFriends[0].getFriendToAdd(), u"Rustbucket");
    EXPECT_EQ(ignore.maFriends[0].getStars(), 12);
    ASSERT_EQ(ignore.maStars.size(), 1u);

    FerrobyReplyContents compete;
    ASSERT_TRUE(Read(E_FERROBY_COMPETE, Fixture("challenges.CompeteWithRival.json"), compete));
    // Must be an ASSERT: dereferencing an empty optional on the next line would be undefined.
    ASSERT_TRUE(compete.mRivalData.has_value());
    const ChallengeRivalResult& rival = *compete.mRivalData;
    EXPECT_EQ(rival.getTheirId(), 5000000001LL);
    EXPECT_EQ(rival.getTheirName(), u"Brakeless");
    EXPECT_EQ(rival.getTheirScore(), 1500000);
    EXPECT_EQ(rival.getTheirCrashes(), 12);
    EXPECT_EQ(rival.getTheirExplosions(), 4);
    EXPECT_EQ(rival.getTheirCombos(), 6);
    EXPECT_EQ(rival.getTheirDemolitions(), 2);
    EXPECT_EQ(rival.getTheirSkillShots(), 3);
    EXPECT_EQ(rival.getTheirFeatures(), 5);
    EXPECT_EQ(rival.getTheirSuperFeatures(), 1);

    FerrobyReplyContents history;
    ASSERT_TRUE(Read(E_FERROBY_HISTORY, Fixture("challenges.GetHistory.json"), history));
    ASSERT_TRUE(history.mHistory.has_value());
    const ChallengeHistory& h = *history.mHistory;
    EXPECT_EQ(h.getTheirId(), 5000000001LL);
    EXPECT_EQ(h.getTheirName(), u"Brakeless");
    EXPECT_EQ(h.getPlayed(), 9);
    EXPECT_EQ(h.getYouWon(), 5);
    EXPECT_EQ(h.getYouBestStreak(), 3);
    EXPECT_EQ(h.getYouCurrentStreak(), 1);
    EXPECT_EQ(h.getThemWon(), 4);
    EXPECT_EQ(h.getThemBestStreak(), 2);
    EXPECT_EQ(h.getThemCurrentStreak(), 0);

    FerrobyReplyContents start;
    ASSERT_TRUE(Read(E_FERROBY_START, Fixture("challenges.StartChallenge.json"), start));
    // Compared with a filled optional, so an absent value fails as well as false does.
    EXPECT_EQ(start.mSucceeded, std::optional<bool>(true));

    FerrobyReplyContents optIn;
    ASSERT_TRUE(
        Read(E_FERROBY_GET_CAN_RECOMMEND, Fixture("friend_recommends.GetCanRecommendFriends.json"), optIn));
    EXPECT_EQ(optIn.mRecommendFriends, std::optional<bool>(true));
    FerrobyReplyContents optOut;
    // The number 2 reads as a definite false. The string "1" further down has the wrong type and
    // leaves the value absent, yet the read succeeds, because the body is still an object.
    ASSERT_TRUE(Read(E_FERROBY_GET_CAN_RECOMMEND, u"{\"RecommendFriends\":2}", optOut));
    EXPECT_EQ(optOut.mRecommendFriends, std::optional<bool>(false));
    FerrobyReplyContents wrongType;
    ASSERT_TRUE(Read(E_FERROBY_GET_CAN_RECOMMEND, u"{\"RecommendFriends\":\"1\"}", wrongType));
    EXPECT_FALSE(wrongType.mRecommendFriends.has_value());
}

// Each row: a story's "Type" and the recommendation type it gives. Only the exact text counts.
TEST_F(FerrobyReplyTest, OnlyTheExactPopularTypeMarksAPopularStory)
{
    const struct {
        // Raw JSON with its own quotes, so that the last row can put a number where a string is
        // due.
        const char16_t* type;
        std::int32_t expected;
    } cases[] = {
        {u"\"POPULAR\"", 1}, {u"\"popular\"", 0}, {u"\"POPULAR \"", 0},
        {u"\"POPULA\"", 0},  {u"\"\"", 0},        {u"1", 0}, // not a string: absent
    };
    for (const auto& row : cases) {
        FerrobyReplyContents c;
        const std::u16string body = std::u16string(u"{\"Stories\":[{\"Type\":") + row.type + u"}]}";
        ASSERT_TRUE(Read(E_FERROBY_PAGE, body, c));
        // A story whose type is wrong or missing is still kept; it just counts as not popular.
        ASSERT_EQ(c.maStories.size(), 1u);
        EXPECT_EQ(c.maStories[0].getRecommendationType(), row.expected)
            << std::string(body.begin(), body.end());
    }
}

// Each row: the "TheirId" digit string of a start and the id it gives.
TEST_F(FerrobyReplyTest, DigitStringIdsReadTheLeadingDigits)
{
    // The ids are raw JSON too. -4294967297 is -(2^32 + 1), which would become -1 if cut to 32
    // bits. Text with no leading digits gives 0, the same as an absent id.
    const struct {
        const char16_t* id;
        long long expected;
    } cases[] = {
        {u"\"123abc\"", 123}, {u"\"\"", 0}, {u"\"-4294967297\"", -4294967297LL},
        {u"\"abc\"", 0},      {u"123", 0}, // an integer where a digit string is due counts as absent
    };
    for (const auto& row : cases) {
        FerrobyReplyContents c;
        const std::u16string body = std::u16string(u"{\"Starts\":[{\"TheirId\":") + row.id + u"}]}";
        ASSERT_TRUE(Read(E_FERROBY_PAGE, body, c));
        ASSERT_EQ(c.maStarts.size(), 1u);
        EXPECT_EQ(c.maStarts[0].getTheirId(), row.expected);
    }
}

// The lookup of SetUp refuses 999, so level and name stay empty, but the challenge itself and its
// event id are kept.
TEST_F(FerrobyReplyTest, AChallengeOnAnUnknownLevelHasNoLevel)
{
    FerrobyReplyContents c;
    ASSERT_TRUE(Read(E_FERROBY_PAGE, u"{\"YourTurn\":[{\"EventId\":\"999\",\"NewScore\":\"5\"}]}", c));
    ASSERT_EQ(c.maYourTurn.size(), 1u);
    EXPECT_EQ(c.maYourTurn[0].getEventID(), 999);
    EXPECT_EQ(c.maYourTurn[0].getLevel(), nullptr);
    EXPECT_TRUE(c.maYourTurn[0].getEventName().empty());
}

// A body that does not parse or whose root is not an object fills nothing; bodies of the rows
// whose body is not read count without being parsed.
TEST_F(FerrobyReplyTest, ABodyThatIsNotAnObjectFillsNothing)
{
    // Two ways to fail: the empty, cut-off and nonsense bodies do not parse, while the array and
    // the plain string are valid JSON with the wrong root.
    const std::u16string bodies[] = {u"", u"{\"Stars\":[", u"[{\"Stars\":[]}]", u"\"text\"", u"nonsense"};
    for (const std::u16string& body : bodies) {
        FerrobyReplyContents c;
        EXPECT_FALSE(Read(E_FERROBY_PAGE, body, c));
        EXPECT_TRUE(c.maStars.empty());
        // The same contents object is used again, so neither failed read may fill the list or the
        // history.
        EXPECT_FALSE(Read(E_FERROBY_HISTORY, body, c));
        EXPECT_FALSE(c.mHistory.has_value());
    }
    // For these requests a true result says nothing about the body, so a caller must not take it
    // as a sign of valid JSON.
    for (EFerrobyRequest request : {E_FERROBY_SET_CAN_RECOMMEND, E_FERROBY_SET_RESULTS, E_FERROBY_COMPLETE,
                                    E_FERROBY_ABORT, E_FERROBY_CANCEL_ATTEMPT}) {
        FerrobyReplyContents c;
        EXPECT_TRUE(Read(request, u"not json at all", c));
    }
}

// More than 256 elements: the first 256 are kept and the rest dropped, not the whole reply.
TEST_F(FerrobyReplyTest, ArraysPastTheLimitKeepTheirFirst256)
{
    std::u16string body = u"{\"friends\":[";
    for (int i = 0; i < 300; ++i) {
        // Each name is the element's own index, so finding "255" at index 255 shows that the first
        // elements were kept and in order.
        const std::string name = std::to_string(i);
        if (i > 0)
            body += u",";
        body += u"{\"FriendToAdd\":\"";
        body += Widen(name);
        body += u"\"}";
    }
    // Placed after the long array on purpose: a reader that stopped at the limit would never reach
    // these stars.
    body += u"],\"Stars\":[{\"gamertag\":\"after\",\"stars\":\"1\"}]}";
    FerrobyReplyContents c;
    ASSERT_TRUE(Read(E_FERROBY_IGNORE, body, c));
    ASSERT_EQ(c.maFriends.size(), 256u);
    EXPECT_EQ(c.maFriends[255].getFriendToAdd(), u"255");
    // Members after the long array are still read.
    ASSERT_EQ(c.maStars.size(), 1u);
}

// A reply too big for the reader's heap fails like malformed text, and the next one is read.
TEST_F(FerrobyReplyTest, AReplyTooBigForTheHeapIsRefusedAndTheReaderGoesOn)
{
    // A reader of its own, so the small heap does not affect the fixture's reader.
    FerrobyReplyReader small;
    small.Construct(64 << 10);
    std::u16string body = u"{\"Stars\":[";
    // 256 elements is exactly the array limit, so none would be dropped and the size alone
    // decides. Each takes 215 units; with commas and brackets the body is 55307 units, or 110614
    // bytes, against a size of 65536.
    for (int i = 0; i < 256; ++i) {
        if (i > 0)
            body += u",";
        body += u"{\"gamertag\":\"";
        body += std::u16string(200, u'x');
        body += u"\"}";
    }
    body += u"]}";
    FerrobyReplyContents c;
    EXPECT_FALSE(small.Read(E_FERROBY_PAGE, body.data(), body.size(), c));
    // The refusal is complete: no star from the part already seen may remain.
    EXPECT_TRUE(c.maStars.empty());
    const std::u16string fine = u"{\"Stars\":[{\"gamertag\":\"a\",\"stars\":\"2\"}]}";
    // Same reader and same contents object as the refused reply, so the single star shows that
    // neither was left in a bad state.
    EXPECT_TRUE(small.Read(E_FERROBY_PAGE, fine.data(), fine.size(), c));
    EXPECT_EQ(c.maStars.size(), 1u);
}

} // namespace
