// Where a level's points came from: the breakdown reads the scoring record's tallies, keeps what
// none accounts for as "other", prints as one line, and is reported once per level.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "ZarvoLibResults/Results.h"
#include "ScoreBreakdown.h"

namespace {

using ZarvoLib::Results;
using ZarvoLib::ScoreBreakdown;

// Fills the record's static tallies directly, with no listener and no Update, and compares what
// ScoreBreakdown makes of them. InitializeLevel in TearDown keeps the made-up level from leaking
// into later tests.
class ScoreBreakdownTest : public ::testing::Test {
protected:
    void SetUp() override { Results::Construct(); }
    void TearDown() override { Results::InitializeLevel(); }

    // A level with a bit of everything: 2 crashes, 3 explosions, a combo, one of each skill shot,
    // props with a building, a feature and a super feature, part of it in a x4 aftermath.
    static void PlayALevel()
    {
        Results::miNumCrashedVehicles = 2;
        Results::miCrashedVehiclesScore = 40000;
        Results::miNumExplodedVehicles = 3;
        Results::miExplodedVehiclesScore = 600000;
        Results::miNumCombos = 1;
        Results::miExplosionComboScore = 100000;
        Results::miPuntCount = 1;
        Results::miPuntScore = 2000000;
        Results::miShuntCount = 1;
        Results::miShuntScore = 500000;
        Results::miDunkCount = 1;
        Results::miDunkScore = 1000000;
        Results::miPropsDamaged = 7;
        Results::miPropDamageScore = 250000;
        Results::miNumExplodedBuildings = 1;
        // Unlike the plain assignments around them, these two calls add to what is there. A second
        // PlayALevel without a level reset between would double the features and no longer match
        // KI_TALLIED.
        Results::AddFeatureScore(4, 500000);
        Results::AddSuperFeatureScore(12, 70000);
        Results::miAftermathMultiplier = 4;
        Results::miAftermathScore = 160000;
    }
    // Sums to 5060000. The last term is both feature records, 500000 + 70000; the aftermath's
    // 160000 is left out because those points are already inside the categories.
    static constexpr int KI_TALLIED = 40000 + 600000 + 100000 + 2000000 + 500000 + 1000000 + 250000 + 570000;
};

TEST_F(ScoreBreakdownTest, EachCategoryComesFromItsTallies)
{
    PlayALevel();
    const ScoreBreakdown b = ScoreBreakdown::FromResults(KI_TALLIED);
    EXPECT_EQ(b.miScore, KI_TALLIED);
    EXPECT_EQ(b.mCrashes.miCount, 2);
    EXPECT_EQ(b.mCrashes.miPoints, 40000);
    EXPECT_EQ(b.mExplosions.miCount, 3);
    EXPECT_EQ(b.mExplosions.miPoints, 600000);
    EXPECT_EQ(b.mCombos.miPoints, 100000);
    EXPECT_EQ(b.mPunts.miPoints, 2000000);
    EXPECT_EQ(b.mShunts.miPoints, 500000);
    EXPECT_EQ(b.mDunks.miPoints, 1000000);
    EXPECT_EQ(b.mProps.miCount, 7);
    EXPECT_EQ(b.mProps.miPoints, 250000);
    EXPECT_EQ(b.miBuildings, 1);
    EXPECT_EQ(b.miFeatures, 570000) << "feature and super-feature records together";
    EXPECT_EQ(b.miAftermathMultiplier, 4);
    EXPECT_EQ(b.miAftermathPoints, 160000) << "inside the categories, not added to them";
    EXPECT_EQ(b.miOther, 0);
}

// Other is the score passed in minus the tallied points, and it may go negative: 4960000 - 5060000
// = -100000. The level is played once before the loop, since building a breakdown only reads the
// tallies.
TEST_F(ScoreBreakdownTest, PointsNoTallyAccountsForAreOther)
{
    struct Case {
        const char* why;
        int score;
        int other;
    };
    const Case cases[] = {
        {"every point tallied", KI_TALLIED, 0},
        {"points added to the score past the record", KI_TALLIED + 3000000, 3000000},
        {"tallied points the score never got", KI_TALLIED - 100000, -100000},
        {"nothing scored at all", 0, -KI_TALLIED},
    };
    PlayALevel();
    for (const Case& c : cases)
        EXPECT_EQ(ScoreBreakdown::FromResults(c.score).miOther, c.other) << c.why;
}

// An empty level still prints each category, and the aftermath multiplier reads x0 because the
// level reset leaves it at 0.
TEST_F(ScoreBreakdownTest, ALevelWithoutPointsIsAllZeroes)
{
    Results::InitializeLevel();
    EXPECT_EQ(ScoreBreakdown::FromResults(0).Format(),
              "score 0: crashes 0 = 0, explosions 0 = 0, combos 0 = 0, punts 0 = 0, shunts 0 = 0, "
              "dunks 0 = 0, props 0 = 0 (buildings 0), features 0, other 0; aftermath x0 gave 0");
}

TEST_F(ScoreBreakdownTest, TheLineNamesEveryCategoryWithItsCountAndPoints)
{
    PlayALevel();
    // The 5 points above the tallies must show up twice, in the score (5060005) and as other. The
    // text is compared whole, so a change of wording, order or punctuation in Format has to be
    // repeated here.
    EXPECT_EQ(ScoreBreakdown::FromResults(KI_TALLIED + 5).Format(),
              "score 5060005: crashes 2 = 40000, explosions 3 = 600000, combos 1 = 100000, "
              "punts 1 = 2000000, shunts 1 = 500000, dunks 1 = 1000000, props 7 = 250000 (buildings 1), "
              "features 570000, other 5; aftermath x4 gave 160000");
}

// The line is written into a buffer of fixed size: with every number at its longest it is still
// whole, and a smaller buffer gets the line's start, ended.
TEST_F(ScoreBreakdownTest, TheLongestLineFitsItsBufferAndASmallerOneIsCutAndEnded)
{
    // INT_MIN has the longest decimal form of an int, 11 characters with its sign. The line holds
    // 20 numbers, so 220 characters go to numbers alone.
    ScoreBreakdown b;
    b.miScore = b.miBuildings = b.miFeatures = b.miOther = b.miAftermathMultiplier = b.miAftermathPoints =
        INT_MIN;
    // A category added to the line must join this list and the expected text, or its longest form
    // goes untested.
    for (ScoreBreakdown::Part* part :
         {&b.mCrashes, &b.mExplosions, &b.mCombos, &b.mPunts, &b.mShunts, &b.mDunks, &b.mProps})
        *part = {INT_MIN, INT_MIN};
    const std::string n = std::to_string(INT_MIN);
    const auto part = [&n](const char* name) { return std::string(name) + " " + n + " = " + n; };
    const std::string expected = "score " + n + ": " + part("crashes") + ", " + part("explosions") + ", " +
                                 part("combos") + ", " + part("punts") + ", " + part("shunts") + ", " +
                                 part("dunks") + ", " + part("props") + " (buildings " + n + "), features " +
                                 n + ", other " + n + "; aftermath x" + n + " gave " + n;
    EXPECT_EQ(b.Format(), expected);
    // Strictly less, because the buffer also needs room for the terminating zero.
    ASSERT_LT(expected.size(), ScoreBreakdown::K_LINE_SIZE);

    // Room for 12 characters and the terminator, so the cut falls inside the first number: "score
    // -21474".
    char small[13];
    // Filling the buffer with a non-zero character means the terminator must come from FormatInto;
    // a zero already lying there could hide that it was not written.
    std::memset(small, 'x', sizeof small);
    b.FormatInto(small, sizeof small);
    EXPECT_EQ(std::string(small), expected.substr(0, sizeof small - 1));
}

TEST_F(ScoreBreakdownTest, ALevelReportsItsPointsOnceUntilTheNextLevel)
{
    // Clears the reported flag together with the tallies, so that the first report below is
    // allowed to print.
    Results::InitializeLevel();
    PlayALevel();
    testing::internal::CaptureStdout();
    Results::ReportScoreBreakdown(u"classic1", KI_TALLIED);
    // The repeat must print nothing: both calls fall into one capture, which is then compared with
    // a single line.
    Results::ReportScoreBreakdown(u"classic1", KI_TALLIED);
    const std::string first = testing::internal::GetCapturedStdout();
    EXPECT_EQ(first,
              "zarvo: level points: classic1 " + ScoreBreakdown::FromResults(KI_TALLIED).Format() + "\n");
    EXPECT_TRUE(Results::getScoreBreakdownReported());

    // The next level may report again, and its tallies are back at zero, so the expected line is
    // built from a score of 0. The first capture has been read by now, which matters because gtest
    // allows only one stdout capture at a time.
    Results::InitializeLevel();
    testing::internal::CaptureStdout();
    Results::ReportScoreBreakdown(u"arcade2", 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "zarvo: level points: arcade2 " + ScoreBreakdown::FromResults(0).Format() + "\n");
}

} // namespace
