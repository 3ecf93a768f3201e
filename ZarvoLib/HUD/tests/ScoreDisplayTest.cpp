// The score display: its targets from the local high-score table, a recommendation or a rival's
// challenge, the bar's fill, the count-up of the number; the star tab's queue of awards; the
// heading sign's layout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HUDTestSupport.h"
#include "ScoreCounting.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "HeadingSign.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibWorld/Player.h"

namespace {

using namespace ZarvoLib;
using Microsoft::Xna::Framework::Vector2;
using TestSupport::Narrow;

// A pair lets EXPECT_EQ compare both coordinates at once and print them when they differ. The
// comparison is exact, so it suits positions that should come out of the same arithmetic.
std::pair<float, float> P(Vector2 v)
{
    return {v.X, v.Y};
}

// The local table the tests give the score display.
std::vector<HUDScore::HighScoreRow>& Table()
{
    // The hooks set in SetUp capture nothing, so the rows they read need static storage. The table
    // therefore outlives a test, and SetUp empties it before the next one.
    static std::vector<HUDScore::HighScoreRow> sTable;
    return sTable;
}

// Holds one display under a parent frame of its own, apart from the overlay's
// HUDOverlay::mHUDScore. LoadContent is left to the tests: the targets are built there, so the
// table, the mode type and any challenge or recommendation have to be set first.
class ScoreDisplayTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        Fonts::m2dHelveticaStdCnBd = mFont.Get();
        Fonts::m2dHelveticaStdMedCn = mFont.Get();
        Fonts::m2dHelveticaStdMedCnItalic = mFont.Get();
        Table().clear();
        // The rows are handed over as a copy in table order; a row's index plus one is the place
        // number shown in front of its name.
        HUDScore::mpGetCurrentLevelHighScores = [] {
            return vystl::vector<HUDScore::HighScoreRow>(Table().begin(), Table().end());
        };
        // The first row with the name wins and an unknown name scores 0. The recommendation tests
        // get the recommended player's target score this way.
        HUDScore::mpGetCurrentLevelScore = [](const vystl::wstring& name) {
            for (const HUDScore::HighScoreRow& row : Table())
                if (row.mName == name)
                    return row.miScore;
            return 0;
        };
        // The normal type takes targets from the high-score table. Tests of a challenge or a
        // recommendation switch the type before they load.
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
        SetString(StringId::FY_BEAT, u"BEAT {0}");
        SetString(StringId::FY_YOU_BEAT, u"YOU BEAT {0}");
        SetString(StringId::CHALLENGING_GAMERTAG, u"CHALLENGING {0}");
        for (const char16_t* name : {u"UI/ios_style/hud/HUD_SCORE_BLUE", u"UI/ios_style/hud/HUD_SCORE_RED",
                                     u"UI/ios_style/hud/HUD_SCORE_yellow"})
            mCells.Add(name, 256, 64);
        // The bar pictures are 128 pixels wide and the fill is cut in whole pixels, which is why
        // the tests allow Fill() an error of 1/128.
        for (const char16_t* name : {u"UI/ios_style/hud/HUD_score_base_friend_bar-HUD",
                                     u"UI/ios_style/hud/HUD_score_base_friend_bar_fill_02",
                                     u"UI/ios_style/hud/HUD_score_base_friend_bar_fill"})
            mCells.Add(name, 128, 16);
        mCells.Add(u"UI/ios_style/hud/HUD_STARSCORE_TAB_BLUE", 140, 36);
        mCells.Add(u"UI/ios_style/hud/HUD_star", 22, 22);
        mScore.Construct(&mParent);
    }
    void TearDown() override
    {
        // The display lets go of its content while the fonts and cells still exist; the font slots
        // are emptied and the base fixture torn down after that.
        mScore.Hide();
        mScore.UnloadContent();
        mScore.Destruct();
        HUDScore::mpGetCurrentLevelHighScores = nullptr;
        HUDScore::mpGetCurrentLevelScore = nullptr;
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NONE);
        // Tests pass the addresses of challenges and recommendations that live in the test body,
        // so both pointers are cleared before another test can read them.
        Progression::SetCurrentChallengeData(nullptr);
        Progression::SetCurrentRecommendationData(nullptr);
        SuperFeatureManager::ResetStandIn();
        Fonts::m2dHelveticaStdCnBd = nullptr;
        Fonts::m2dHelveticaStdMedCn = nullptr;
        Fonts::m2dHelveticaStdMedCnItalic = nullptr;
        HUDFixture::TearDown();
    }

    // The catalogue built, a profile "Sam" made (saving off) and the first classic level current;
    // the profile's record of that level.
    static PlayerLevelData* SamOnTheFirstClassicLevel()
    {
        // What building the catalogue and profile writes to stderr is captured and dropped, to
        // keep it out of the test output.
        testing::internal::CaptureStderr();
        ZarvoLib::LevelMakers::GiveCatalogue();
        Progression::Construct();
        // Saving is switched off before the profile is added, so that making "Sam" does not store
        // anything.
        Profile::DisableSaving(true);
        Profile::AddPlayerProfile(u"Sam");
        testing::internal::GetCapturedStderr();
        Progression::SetCurrentLevel(u"classic1");
        // This is the live record, not a copy: a test that writes miHighScore through it changes
        // the personal best that the next LoadContent compares with.
        return Profile::GetCurrentProfilePlayerLevelData(u"classic1");
    }
    // The profile, the catalogue and the level's star awards emptied again.
    static void ResetProfileAndCatalogue()
    {
        // TearDown does not do this. A test that calls SamOnTheFirstClassicLevel has to call this
        // at its end, or the profile and catalogue stay for the tests after it.
        Progression::Reset();
        Profile::Reset();
        Levels::Clear();
        StarAwardManager::maCurrentLevelStarAwardsToWin.clear();
        StarAwardManager::maCurrentLevelStarsWon.clear();
    }

    // The player's score becomes total, as the world books it.
    static void ScoreTo(int total) { WorldScreen::mPlayer.AddScore(total - WorldScreen::mPlayer.getScore()); }

    // Each target becomes one string such as "2. Q 850", so a single comparison checks names,
    // place numbers, scores and order together.
    std::vector<std::string> Targets() const
    {
        std::vector<std::string> names;
        for (const HUDScoreThreshold* threshold : mScore.getThresholds())
            names.push_back(Narrow(threshold->mName) + " " + std::to_string(threshold->miScore));
        return names;
    }
    float Fill() const
    {
        // The bar fills by showing a wider part of its picture, not by scaling it: a source width
        // of 64 out of 128 gives 0.5.
        return static_cast<float>(mScore.getBarFill().getSourceRect().Width) /
               mScore.getBarFill().getTextureSize().X;
    }

    // Members are destroyed in reverse order, so the display goes before the parent frame and the
    // cells it uses.
    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
    HUDScore mScore;
};

// Loading the same display once per case also shows that LoadContent replaces the earlier targets
// instead of adding to them.
TEST_F(ScoreDisplayTest, TheTargetsAreTheTableEntriesAboveThePersonalBestLowestFirst)
{
    // The personal best is 0 without a profile player: every entry above 0 counts, and an entry
    // equal to the best does not.
    struct Case {
        const char* what;
        std::vector<HUDScore::HighScoreRow> table;
        std::vector<std::string> targets;
    } cases[] = {
        {"each entry keeps its place number",
         {{u"P", 900}, {u"Q", 850}, {u"R", 800}},
         {"3. R 800", "2. Q 850", "1. P 900"}},
        {"equal scores keep their table order",
         {{u"P", 900}, {u"Q", 850}, {u"S", 850}},
         {"2. Q 850", "3. S 850", "1. P 900"}},
        {"an entry equal to the best is no target", {{u"P", 900}, {u"-", 0}}, {"1. P 900"}},
        {"an empty table", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table() = c.table;
        mScore.LoadContent();
        EXPECT_EQ(Targets(), c.targets);
        // Loading picks no target yet. The index stays -1 until the first Update compares the
        // player's score with the list.
        EXPECT_EQ(mScore.getCurrentThreshold(), -1);
    }
}

TEST_F(ScoreDisplayTest, TheBarRunsFromTheTargetJustPassedToTheNextAndHidesAfterTheHighest)
{
    // A best of 820 would leave P 900 and Q 850: the table without R stands for it here.
    Table() = {{u"P", 900}, {u"Q", 850}};
    mScore.LoadContent();
    mScore.Show();
    // ScoreTo changes the world's player and does not call mScore.AddScore. The bar follows the
    // player's score in Update, independent of the number that counts up. Before any target is
    // passed the bar starts at 0, so 425 of 850 is one half.
    ScoreTo(425);
    mScore.Update();
    EXPECT_EQ(Narrow(mScore.getThresholdText().getText()), "2. Q");
    EXPECT_TRUE(mScore.getThresholdText().getVisible());
    EXPECT_NEAR(Fill(), 0.5f, 1.0f / 128.0f);

    ScoreTo(875);
    mScore.Update();
    EXPECT_EQ(Narrow(mScore.getThresholdText().getText()), "1. P");
    // The score of the target just passed becomes the bar's lower end: (875 - 850) / (900 - 850) =
    // 0.5.
    EXPECT_EQ(mScore.getLastThresholdScore(), 850);
    EXPECT_NEAR(Fill(), 0.5f, 1.0f / 128.0f);

    // From 90 % on the glow pulses over the same part of the bar; below it the glow is out.
    ScoreTo(895);
    // (895 - 850) / 50 is 0.9, the least fill at which the glow pulses. The glow's alpha varies
    // with the pulse, so its width is checked instead.
    mScore.Update();
    EXPECT_EQ(mScore.getBarGlow().getSourceRect().Width, mScore.getBarFill().getSourceRect().Width);
    // ScoreTo adds the difference, here -15, so the score can fall as well. The fill drops to 30 /
    // 50 = 0.6 and the glow goes out in the same frame.
    ScoreTo(880);
    mScore.Update();
    EXPECT_EQ(mScore.getBarGlow().getAlpha(), 0.0f);

    ScoreTo(900);
    mScore.Update();
    // Reaching a target's score exactly counts as passing it. With two targets, index 2 is one
    // past the last and means that none is left.
    EXPECT_EQ(mScore.getCurrentThreshold(), 2);
    EXPECT_FALSE(mScore.getThresholdText().getVisible());
    EXPECT_FALSE(mScore.getBarFill().getVisible());
    EXPECT_FALSE(mScore.getAlertSymbol().getVisible());
}

TEST_F(ScoreDisplayTest, LoadingAgainWhileShownRebuildsEachPieceOnceInItsPlace)
{
    // A display loaded again without leaving the tree (a stage reloaded while the overlay stays):
    // its pieces are rebuilt, none is listed twice and the alert icon keeps its size.
    mCells.Add(u"UI/V2/_COMMON/Alert_small", 40, 40);
    // The dictionary is static, so the entry is erased at the end of the test; otherwise later
    // tests would find a picture whose cell is gone.
    UIImageDictionary::maImagePaths[u"Alert_small"] = u"UI/V2/_COMMON/Alert_small";
    mScore.LoadContent();
    mScore.Show();
    ASSERT_TRUE(mScore.IsInTree());
    // The number of children after a first load and Show is the measure: a piece attached a second
    // time by the next load would raise it.
    const size_t pieces = mScore.getChildren().size();
    const std::pair<float, float> alert = P(mScore.getAlertSymbol().getInnerSize());
    EXPECT_EQ(alert, std::make_pair(28.0f, 28.0f)) << "the 40-pixel icon at scale 0.7";

    // Loaded with no UnloadContent or Hide in between, so LoadContent itself has to cope with
    // pieces that are already attached.
    mScore.LoadContent();
    EXPECT_EQ(mScore.getChildren().size(), pieces);
    // Applying the scale to the already scaled icon would give 28 * 0.7 = 19.6 instead of 28.
    EXPECT_EQ(P(mScore.getAlertSymbol().getInnerSize()), alert);
    EXPECT_EQ(mScore.getAlertSymbol().getParentFrame(), &mScore);
    // The icon hangs under the alert symbol and not directly under the display, so rebuilding must
    // restore both levels.
    EXPECT_EQ(mScore.getAlertSymbol().getIcon().getParentFrame(), &mScore.getAlertSymbol());
    EXPECT_EQ(mScore.getScoreText().getParentFrame(), &mScore);
    EXPECT_EQ(mScore.getThresholdText().getParentFrame(), &mScore);
    UIImageDictionary::maImagePaths.erase(u"Alert_small");
}

// An entry has to be strictly above the best: a best of 850 drops Q 850, while 849 keeps it. Place
// numbers come from the whole table, so P stays "1." whichever entries are left out.
TEST_F(ScoreDisplayTest, ThePersonalBestDecidesWhichEntriesAreTargets)
{
    PlayerLevelData* record = SamOnTheFirstClassicLevel();
    ASSERT_NE(record, nullptr);
    struct Case {
        int best;
        std::vector<HUDScore::HighScoreRow> table;
        std::vector<std::string> targets;
    } cases[] = {
        {870, {{u"P", 900}, {u"Q", 850}}, {"1. P 900"}},
        {820, {{u"P", 900}, {u"Q", 850}, {u"R", 800}}, {"2. Q 850", "1. P 900"}},
        {850, {{u"P", 900}, {u"Q", 850}}, {"1. P 900"}},
        {849, {{u"P", 900}, {u"Q", 850}}, {"2. Q 850", "1. P 900"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        // The best is written before LoadContent, because the list of targets is made there.
        record->miHighScore = c.best;
        Table() = c.table;
        mScore.LoadContent();
        EXPECT_EQ(Targets(), c.targets);
    }
    // The display still holds the targets of the last case, a best of 849. With the player's score
    // back at 0, the lowest of them, "2. Q", is shown.
    mScore.Show();
    WorldScreen::mPlayer.Reset();
    mScore.Update();
    EXPECT_EQ(Narrow(mScore.getThresholdText().getText()), "2. Q");
    ResetProfileAndCatalogue();
}

// Without the tests' hook the display reads the profile's own table of the level: the player's own
// entry, the table's empty places and entries not above the best give no target.
TEST_F(ScoreDisplayTest, TheProfilesOwnTableOfTheLevelGivesTheTargets)
{
    // With both hooks null the display turns to the profile's stored tables for the list and for a
    // single player's score.
    HUDScore::mpGetCurrentLevelHighScores = nullptr;
    HUDScore::mpGetCurrentLevelScore = nullptr;
    PlayerLevelData* record = SamOnTheFirstClassicLevel();
    ASSERT_NE(record, nullptr);
    struct Case {
        int best;
        std::vector<std::string> targets;
    } cases[] = {
        {870, {"1. P 900"}},
        {820, {"2. Q 850", "1. P 900"}},
        {900, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        // Indexing creates the level's table if there is none yet; Reset then empties it, so no
        // rows of the previous case remain.
        HighScoreList& table = Profile::maHighScoreTables[u"classic1"];
        table.Reset();
        for (const auto& [name, score] :
             {std::pair<const char16_t*, int>{u"P", 900}, {u"Q", 850}, {u"Sam", c.best}})
            table.AddHighScore(name, score, 0, 1);
        // Padding fills the places left over, so each case also checks that such filler rows do
        // not become targets.
        table.PadOutScores();
        // Sam's row in the table and the best in the record carry the same number. At 870 the
        // table reads P 900, Sam 870, Q 850, and P alone is above the best. At 900 P is merely
        // equal, which leaves no target.
        record->miHighScore = c.best;
        mScore.LoadContent();
        EXPECT_EQ(Targets(), c.targets);
    }
    // A recommended player's score is read from the same table.
    ZarvoLib::Network::Recommendation recommendation(101, u"Q");
    Progression::SetCurrentRecommendationData(&recommendation);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_RECOMMENDATION);
    // The best is still 900 from the last case, yet Q 850 becomes the target: a recommended
    // player's score is not measured against the personal best, and the name carries no place
    // number.
    mScore.LoadContent();
    EXPECT_EQ(Targets(), std::vector<std::string>({"Q 850"}));
    Profile::maHighScoreTables.clear();
    ResetProfileAndCatalogue();
}

// A lone target is still labelled with its place in the table, and the row with 0 points does not
// count, being no higher than the best of 0.
TEST_F(ScoreDisplayTest, ASingleTargetUsesItsPlaceNumber)
{
    // A best of 870 leaves only P; here the table holds P 900 above entries that do not count.
    Table() = {{u"P", 900}, {u"-", 0}};
    mScore.LoadContent();
    mScore.Show();
    mScore.Update();
    EXPECT_EQ(Targets(), std::vector<std::string>({"1. P 900"}));
    EXPECT_EQ(Narrow(mScore.getThresholdText().getText()), "1. P");
}

TEST_F(ScoreDisplayTest, ScoresAlreadyPastSeveralTargetsPassThemInOneFrame)
{
    Table() = {{u"P", 900}, {u"Q", 850}, {u"R", 800}};
    mScore.LoadContent();
    // 860 is beyond R 800 and Q 850, so one Update has to step over both. The bar then runs from
    // 850 to 900 and stands at 10 / 50 = 0.2.
    ScoreTo(860);
    mScore.Update();
    EXPECT_EQ(mScore.getCurrentThreshold(), 2);
    EXPECT_EQ(Narrow(mScore.getThresholdText().getText()), "1. P");
    EXPECT_NEAR(Fill(), 0.2f, 1.0f / 128.0f);
}

// Ann's higher score is ignored, because this mode has the recommended player as its single
// target. The bar runs from 0 to Bob's 400, so 100 points fill a quarter.
TEST_F(ScoreDisplayTest, ARecommendedEventShowsBeatUntilTheScoreReachesTheRecommendedPlayer)
{
    Table() = {{u"Ann", 500}, {u"Bob", 400}};
    ZarvoLib::Network::Recommendation recommendation(101, u"Bob");
    Progression::SetCurrentRecommendationData(&recommendation);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_RECOMMENDATION);
    mScore.LoadContent();
    EXPECT_EQ(Targets(), std::vector<std::string>({"Bob 400"}));
    ScoreTo(100);
    mScore.Update();
    EXPECT_EQ(Narrow(mScore.getThresholdText().getText()), "BEAT Bob");
    EXPECT_NEAR(Fill(), 0.25f, 1.0f / 128.0f);
    ScoreTo(400);
    mScore.Update();
    // Once the target is reached the text changes and the bar stays full, unlike the table's
    // targets, where text and bar are hidden after the last one.
    EXPECT_EQ(Narrow(mScore.getThresholdText().getText()), "YOU BEAT Bob");
    EXPECT_EQ(Fill(), 1.0f);
}

TEST_F(ScoreDisplayTest, ARivalChallengeShowsTheRivalAndAnEmptyBarWhenThePlayerStartsIt)
{
    ZarvoLib::Network::Challenge challenge(101);
    challenge.setTheirName(u"Rival");
    // The challenge's new score serves as the rival's target here, under the name given by
    // setTheirName.
    challenge.setNewScore(1000);
    challenge.setChallengeType(ZarvoLib::Network::Challenge::E_CHALLENGE_TYPE_NEW);
    Progression::SetCurrentChallengeData(&challenge);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_CHALLENGE);
    mScore.LoadContent();
    EXPECT_EQ(Targets(), std::vector<std::string>({"Rival 1000"}));
    // 5000 is far beyond the rival's 1000, and still the text stays "CHALLENGING" and the bar
    // empty: in a challenge of the new type the score is not measured against the target.
    ScoreTo(5000);
    mScore.Update();
    EXPECT_EQ(Narrow(mScore.getThresholdText().getText()), "CHALLENGING Rival");
    EXPECT_EQ(Fill(), 0.0f);

    // On the player's turn the rival's score fills the bar.
    challenge.setChallengeType(ZarvoLib::Network::Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD);
    // Reset is enough for the display to take up the changed type; the content is not loaded
    // again. ScoreTo(250) then lands on 250 whatever the score was before, and 250 / 1000 fills a
    // quarter.
    mScore.Reset();
    ScoreTo(250);
    mScore.Update();
    EXPECT_EQ(Narrow(mScore.getThresholdText().getText()), "BEAT Rival");
    EXPECT_NEAR(Fill(), 0.25f, 1.0f / 128.0f);
}

// Neither data pointer is set in this test. The mode must then end up without a target and must
// not fall back on the high-score table.
TEST_F(ScoreDisplayTest, MissingChallengeOrRecommendationDataGivesNoTarget)
{
    for (auto type :
         {Progression::E_GAME_MODE_TYPE_CHALLENGE, Progression::E_GAME_MODE_TYPE_RECOMMENDATION}) {
        Progression::SetCurrentGameModeType(type);
        mScore.LoadContent();
        ScoreTo(100);
        mScore.Update();
        EXPECT_TRUE(mScore.getThresholds().empty());
        EXPECT_FALSE(mScore.getThresholdText().getVisible());
        EXPECT_EQ(Fill(), 0.0f);
    }
}

TEST_F(ScoreDisplayTest, AThousandPointsCountUpInStepsOf44AndArriveInThe23rdFrame)
{
    View::mfGameTimestep = 1.0f / 30.0f;
    mScore.LoadContent();
    // The points go straight to the display here, since the count-up starts from AddScore and not
    // from the player's score.
    mScore.AddScore(1000);
    // The span is fixed when the points are added, and the step follows from it instead of from
    // what is left. That keeps the step at 44: 22 frames make 22 * 44 = 968.
    EXPECT_EQ(mScore.getCountUpSpan(), 1000);
    std::vector<int> shown;
    for (int frame = 1; frame <= 23; ++frame) {
        mScore.Update();
        shown.push_back(mScore.getDisplayedScore());
    }
    EXPECT_EQ(shown[0], 44);
    EXPECT_EQ(shown[21], 968);
    // A full step would give 968 + 44 = 1012; the last step is cut off at the target.
    EXPECT_EQ(shown[22], 1000);
    // The number shows the value of the frame before: 968 in the 23rd frame.
    EXPECT_EQ(Narrow(mScore.getScoreText().getText()).find("968") != std::string::npos, true);

    // Three points: a step of 0 is taken as 1, three frames.
    mScore.AddScore(3);
    for (int frame = 0; frame < 2; ++frame)
        mScore.Update();
    EXPECT_EQ(mScore.getDisplayedScore(), 1002);
    mScore.Update();
    EXPECT_EQ(mScore.getDisplayedScore(), 1003);

    // A negative addition drops the number to the target at the next frame; a paused display
    // stands still.
    mScore.AddScore(-500);
    mScore.Pause();
    mScore.Update();
    EXPECT_EQ(mScore.getDisplayedScore(), 1003);
    mScore.Resume();
    mScore.Update();
    EXPECT_EQ(mScore.getDisplayedScore(), 503);
}

// The expected steps agree with span * timestep / 0.75, cut to a whole number, with each digit 0
// then made 1. For example 45 * 0.5 / 0.75 = 30 becomes 31, and 150 gives 100, which becomes 111.
// A step of 0 also becomes 1, without which a small span would never arrive.
TEST(ScoreCountingTest, EveryDigitZeroOfAStepCountsAsOne)
{
    struct Case {
        int span;
        float timestep;
        int step;
    } cases[] = {
        {1000, 1.0f / 30.0f, 44}, {3, 1.0f / 30.0f, 1}, {45, 0.5f, 31},    {15, 0.5f, 11},
        {150, 0.5f, 111},         {2300, 0.75f, 2311},  {205, 0.75f, 215}, {0, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span);
        EXPECT_EQ(ScoreCounting::Step(c.span, c.timestep), c.step);
    }
}

TEST_F(ScoreDisplayTest, ThePanelStandsInTheTopRightCornerBySizeClass)
{
    struct Case {
        float width;
        float height;
        float right;
    } cases[] = {{480, 320, 1220}, {960, 640, 900}, {1024, 768, 964}, {2048, 1536, 1188}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The hooks put the case's screen size in force and last for one pass of the loop. They
        // come before LoadContent, which does the layout for that size.
        TestSupport::Gt2dTestHooks hooks(c.width, c.height, 1.0f);
        mScore.LoadContent();
        const Vector2 panel = mScore.getPanel().getInnerSize();
        // The right edge is checked, as position plus width, because the panel's own size may
        // differ between screens. The bottom edge is the same constant in the four cases.
        EXPECT_EQ(mScore.getPosition().X + panel.X, c.right);
        EXPECT_EQ(mScore.getPosition().Y + panel.Y, HUDScore::KF_PANEL_BOTTOM);
    }
}

TEST_F(ScoreDisplayTest, TheScoreHidesWhileASuperFeaturesEndMessagePlays)
{
    EXPECT_TRUE(mScore.getShowable());
    // The flag is read when getShowable is called, so the answer changes without an Update in
    // between.
    SuperFeatureManager::mbPlayingEndHUD = true;
    EXPECT_FALSE(mScore.getShowable());
    SuperFeatureManager::mbPlayingEndHUD = false;
}

TEST_F(ScoreDisplayTest, PointsAndStarsReachTheDisplayThroughThePlayerAndTheOverlay)
{
    // This is the overlay's static display and not mScore: the world's player and the overlay
    // report to this one.
    HUDScore& display = HUDOverlay::mHUDScore;
    display.LoadContent();
    // The static display may carry points from before this test, so the increase is checked and
    // not the total.
    const int before = display.getTargetScore();
    WorldScreen::mPlayer.AddScore(250);
    EXPECT_EQ(display.getTargetScore(), before + 250);
    display.SetNewStar(u"Score 10,000", 2);
    // An assertion that ends the test, because the next line dereferences the front of the queue.
    ASSERT_EQ(display.getStars().getStarQueue().getCount(), 1);
    EXPECT_EQ(display.getStars().getStarQueue().Peek()->miIndex, 2);
    // The award was queued on an object that outlives the test, so it is taken out again here.
    display.getStars().getStarQueue().Clear();
    // The overlay's display outlives the test: it keeps neither a text set in the test's font nor
    // a picture of the test's cells, which go with the test.
    display.UnloadContent();
    // A texture size of 0 shows that the bar has let go of its picture.
    EXPECT_EQ(display.getBarFill().getTextureSize().X, 0.0f);
    // Nor a font: a level's reset after the unload lays out no text until the display is loaded
    // again (the award text is laid out by every reset).
    display.Reset();
    EXPECT_TRUE(display.getScoreText().getLines().empty());
    EXPECT_TRUE(display.getThresholdText().getLines().empty());
    EXPECT_TRUE(display.getStars().getAwardText().getLines().empty());
}

// --- Stars ------------------------------------------------------------------------------------

class HUDStarsTest : public ScoreDisplayTest {
protected:
    // The star tests need no particular table, so the display can be loaded and shown here, after
    // the base SetUp has set fonts, pictures and hooks.
    void SetUp() override
    {
        ScoreDisplayTest::SetUp();
        mScore.LoadContent();
        mScore.Show();
    }
    HUDStars& Stars() { return mScore.getStars(); }
    // Frames of 1/32 s.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            mScore.Update();
    }
};

TEST_F(HUDStarsTest, StarsNotWonWaitHiddenAtScaleZero)
{
    for (int i = 0; i < HUDStars::KI_NUM_STARS; ++i) {
        EXPECT_TRUE(Stars().getStar(i).getIsAwaiting());
        EXPECT_FALSE(Stars().getStar(i).getImage().getVisible());
        // The image inside the star is scaled to zero, while the star's own frame keeps its full
        // width. That width is what spaces the stars below.
        EXPECT_EQ(Stars().getStar(i).getImage().getInnerSize().X, 0.0f);
    }
    // Star i at 16 + i * w, one more unit from the second star on.
    const float w = Stars().getStar(0).getInnerSize().X;
    EXPECT_EQ(P(Stars().getStar(0).getPosition()), P(Vector2(16.0f, 7.0f)));
    EXPECT_EQ(P(Stars().getStar(1).getPosition()), P(Vector2(17.0f + w, 7.0f)));
    // The extra unit is added once and not per star: star 4 stands at 16 + 4 * w + 1.
    EXPECT_EQ(P(Stars().getStar(4).getPosition()), P(Vector2(17.0f + 4.0f * w, 7.0f)));
}

TEST_F(HUDStarsTest, TwoAwardsInOneFramePopTwoPointEightSecondsApart)
{
    mScore.SetNewStar(u"FIRST", 1);
    mScore.SetNewStar(u"SECOND", 3);
    // The first award starts inside SetNewStar, before any Update: text and star are visible at
    // once, while the second waits in the queue.
    EXPECT_EQ(Narrow(Stars().getAwardText().getText()), "FIRST");
    EXPECT_TRUE(Stars().getStar(1).getImage().getVisible());
    EXPECT_FALSE(Stars().getStar(3).getImage().getVisible());

    // The star pops through 1.2 at 0.7 s, when its sound is made, and settles at 1.0 at 1.0 s.
    Run(23); // 0.71875 s
    // 23 frames are the first to pass 0.7 s, as 22 give 0.6875 s. The frame length of 1/32 s is
    // exact in binary, so adding it up brings no rounding error into these limits.
    ASSERT_NE(Stars().getStar(1).getSoundInstance(), nullptr);
    EXPECT_EQ(Stars().getStar(1).getSoundInstance()->getAudio(), AudioDictionary::E_REWARDS_STAR_HIGHLIGHT);
    Run(9); // 1.0 s
    // The star's frame gives the full size, so an image of equal width stands at scale 1.0 after
    // the overshoot.
    const float full = Stars().getStar(1).getInnerSize().X;
    EXPECT_FLOAT_EQ(Stars().getStar(1).getImage().getInnerSize().X, full);

    // The text holds until 2.8 s: the second award starts in the frame the fade ends.
    Run(57); // 2.78125 s
    EXPECT_EQ(Narrow(Stars().getAwardText().getText()), "FIRST");
    EXPECT_FALSE(Stars().getStar(3).getImage().getVisible());
    // 90 frames are 2.8125 s, the first frame past 2.8 s; 89 frames stop just short of it.
    Run(1); // 2.8125 s
    EXPECT_EQ(Narrow(Stars().getAwardText().getText()), "SECOND");
    EXPECT_TRUE(Stars().getStar(3).getImage().getVisible());
    // An award stays at the front of the queue while it plays and leaves when its text has faded.
    // The one entry left is therefore SECOND, which is showing now.
    EXPECT_EQ(Stars().getStarQueue().getCount(), 1);
}

TEST_F(HUDStarsTest, TheTextSlidesInFromThreeHundredUnitsLeftWhileFadingIn)
{
    mScore.SetNewStar(u"AWARD", 0);
    Run(1);
    const Vector2 anchor = Stars().getTextAnchor();
    EXPECT_EQ(anchor.X, -5.0f);
    // After one frame the slide is 0.03125 / 0.3, about 0.104, done, so the text stands at -5 -
    // 300 * 0.896, about -273.75. Alpha follows the same fraction, with a tolerance of one step in
    // 255.
    EXPECT_NEAR(Stars().getAwardText().getPosition().X, anchor.X - 300.0f * (1.0f - 1.0f / 32.0f / 0.3f),
                0.01f);
    EXPECT_NEAR(Stars().getAwardText().getAlpha(), 1.0f / 32.0f / 0.3f, 1.0f / 255.0f);
    Run(31); // 1 s
    EXPECT_EQ(P(Stars().getAwardText().getPosition()), P(anchor));
    EXPECT_EQ(Stars().getAwardText().getAlpha(), 1.0f);
}

TEST_F(HUDStarsTest, ASixthAwardWhileFiveAreQueuedIsDiscarded)
{
    // The award being shown keeps its place among the five, so the queue is full after this loop
    // although the first is already on display.
    for (int i = 0; i < 5; ++i)
        mScore.SetNewStar(u"AWARD " + System::StringUtils::wToString(i), i);
    mScore.SetNewStar(u"SIXTH", 0);
    // An index outside the five stars names none.
    mScore.SetNewStar(u"NONE", 5);
    mScore.SetNewStar(u"NONE", -1);
    SimpleQueue<QueuedStar>& queue = Stars().getStarQueue();
    ASSERT_EQ(queue.getCount(), 5);
    // The entries are read from oldest to newest, which shows that the rejected calls neither
    // replaced nor reordered anything.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Narrow(*queue.Peek(i)->mpText), "AWARD " + std::to_string(i));
}

TEST_F(HUDStarsTest, PausedTheStarsAndTheQueueStandStill)
{
    mScore.SetNewStar(u"A", 0);
    mScore.SetNewStar(u"B", 1);
    mScore.Pause();
    // 200 frames are 6.25 s, longer than the 5.6 s both awards would take if time went on.
    Run(200);
    EXPECT_EQ(Narrow(Stars().getAwardText().getText()), "A");
    EXPECT_EQ(Stars().getStar(0).getImage().getInnerSize().X, 0.0f);
    mScore.Resume();
    // 90 frames after Resume bring B, just as they would from a fresh start: the paused time was
    // not counted.
    Run(90);
    EXPECT_EQ(Narrow(Stars().getAwardText().getText()), "B");
}

TEST_F(HUDStarsTest, ResetEmptiesTheQueueAndHidesStarsThatAreNotHeld)
{
    mScore.SetNewStar(u"A", 2);
    // 40 frames are 1.25 s: the star has settled at full size but the text still holds, so Reset
    // has to break off an award in progress.
    Run(40);
    EXPECT_TRUE(Stars().getStar(2).getImage().getVisible());
    mScore.Reset();
    EXPECT_TRUE(Stars().getStarQueue().IsEmpty());
    EXPECT_FALSE(Stars().getStar(2).getImage().getVisible());
    EXPECT_EQ(Stars().getStar(2).getImage().getInnerSize().X, 0.0f);
    EXPECT_EQ(Stars().getAwardText().getStringID(), StringId::EMPTY_STRING);
}

// --- Heading sign -----------------------------------------------------------------------------

class HeadingSignTest : public HUDTest::HUDFixture {
protected:
    // The base fixture comes first because it provides mFont. Unlike the display, the sign needs a
    // single font slot.
    void SetUp() override
    {
        HUDFixture::SetUp();
        Fonts::m2dHelveticaStdMedCnItalic = mFont.Get();
    }
    void TearDown() override
    {
        Fonts::m2dHelveticaStdMedCnItalic = nullptr;
        HUDFixture::TearDown();
    }
};

// The fixed pieces are 40 and 30 wide, so the middle is text - 70 + 60. For the eight characters
// of TEAMSIGN, 450 wide, that gives 440; the end piece starts at 40 + 440 = 480 and the sign is
// 480 + 30 = 510 wide. An empty text would give -10, which is held at 0, so the two caps alone
// make 70.
TEST_F(HeadingSignTest, ThePiecesSpanTheTextWidthPlusSixty)
{
    // The test font is 10 pixels a character at height 16: 56.25 at the sign's 90.
    struct Case {
        const char16_t* text;
        float middle;
        float endX;
        float width;
    } cases[] = {
        {u"TEAMSIGN", 8 * 56.25f - 70.0f + 60.0f, 40.0f + 8 * 56.25f - 10.0f, 8 * 56.25f + 60.0f},
        {u"A", 56.25f - 10.0f, 86.25f, 116.25f},
        // A text narrower than the caps leaves no middle piece.
        {u"", 0.0f, 40.0f, 70.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        // The string is set before SetText, since the layout depends on the width of the text.
        SetString(StringId::PARTY_RESULTS_TEAM, c.text);
        HeadingSign sign;
        // Start, middle and end come first for the sign and then again for its shading. The
        // textures are null because the layout needs the sizes alone.
        sign.SetText(StringId::PARTY_RESULTS_TEAM, {nullptr, Vector2(40.0f, 64.0f)},
                     {nullptr, Vector2(1.0f, 64.0f)}, {nullptr, Vector2(30.0f, 64.0f)},
                     {nullptr, Vector2(40.0f, 64.0f)}, {nullptr, Vector2(1.0f, 64.0f)},
                     {nullptr, Vector2(30.0f, 64.0f)});
        EXPECT_FLOAT_EQ(sign.getMiddleImage().getInnerSize().X, c.middle);
        EXPECT_EQ(P(sign.getMiddleImage().getPosition()), P(Vector2(40.0f, 0.0f)));
        EXPECT_FLOAT_EQ(sign.getEndImage().getPosition().X, c.endX);
        EXPECT_FLOAT_EQ(sign.getInnerSize().X, c.width);
        EXPECT_EQ(sign.getInnerSize().Y, 64.0f);
        EXPECT_EQ(P(sign.getText().getPosition()), P(Vector2(25.0f, 10.0f)));
        // The shading lies over the pieces, so it has to stretch and move with them or its edges
        // would show.
        EXPECT_EQ(P(sign.getMiddleShading().getInnerSize()), P(sign.getMiddleImage().getInnerSize()));
        EXPECT_EQ(P(sign.getEndShading().getPosition()), P(sign.getEndImage().getPosition()));
        EXPECT_EQ(sign.getMiddleShading().getAlpha(), sign.getEndShading().getAlpha());
    }
}

TEST_F(HeadingSignTest, UnknownPieceNamesDrawNothingButTheSignStillLaysOut)
{
    SetString(StringId::PARTY_RESULTS_TEAM, u"RED {0}");
    HeadingSign sign;
    // Without pieces as arguments the sign finds them by name, and none of those names has been
    // registered in this test.
    sign.SetText(StringId::PARTY_RESULTS_TEAM);
    EXPECT_EQ(sign.getStartImage().getImageTexture(), nullptr);
    sign.SetStringParam(0, u"TEAM");
    EXPECT_EQ(Narrow(sign.getText().getText()), "RED TEAM");
    // Filling in the parameter lays the sign out again: "RED TEAM" has eight characters, so the
    // width is 450 + 60 = 510, the same as with pictures of known size.
    EXPECT_FLOAT_EQ(sign.getInnerSize().X, 8 * 56.25f + 60.0f);
}

} // namespace
