// Where shown points go: the feature score stack's panels, the arcade meter's feature score or the
// player; the stack's panels themselves (placement, count-up, leaving and banking); and the
// floating score texts (size classes, booking, ordering, life time).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HUDTestSupport.h"
#include "VySTL/slot_pool.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/CaptionBuffers.h"
#include "ZarvoLibHUD/FeatureScoreStack.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScoring.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/Player.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;
using TestSupport::Narrow;

// A pair gives gtest an equality test and a readable print of both coordinates at once. The
// comparison is exact, so it suits positions that come out without rounding.
std::pair<float, float> RoutePoint(Vector2 v)
{
    return {v.X, v.Y};
}

class ScoreRoutingTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so everything this class installs
        // lives inside the base's lifetime.
        HUDFixture::SetUp();
        // Standard-definition text sizes, whatever an earlier test left bound.
        mIsInSD = HUDTest::HI::IsInSD;
        HUDTest::HI::IsInSD = [] { return false; };
        // All three font pointers share the fixture's one fake font. TearDown sets them to null
        // again, because the pointers are global and the font belongs to the test.
        Fonts::m2dHelveticaStdCnBd = mFont.Get();
        Fonts::m2dHelveticaStdMedCnItalic = mFont.Get();
        Fonts::m2dHelveticaCondensedBoldItalicFont = mFont.Get();
        mCells.Add(u"UI/ios_style/hud/HUD_SCORE_YELLOW", 256, 64);
        mCells.Add(u"HUDMessage/HUDIconBack_feature", 128, 128);
        mCells.Add(u"HUDMessage/diamond", 32, 32);
        // The stack and the scoring are static members of HUDOverlay, while mParent is new for
        // each test, so both have to be constructed again under the current parent here.
        Stack().Construct(&mParent);
        Scoring().Construct(&mParent);
        // The rain feature is ours: the tests switch its score report.
        FeatureManager::Construct();
        // The old entry is erased before ours is added under the same name, so that the look-up of
        // "rain" finds mRain and the tests can switch what it reports.
        FeatureManager::maFeatures.erase(u"rain");
        FeatureManager::AddFeature(u"rain", &mRain);
        // The panel tests reach mRain through its bonus type, so this link has to hold. A fatal
        // failure in SetUp makes gtest skip the test body.
        ASSERT_EQ(mRain.getDefinition()->meBonusScoreType, E_BONUS_RAIN);
        // The meter is static too. No type and a target of 0 give a neutral start, so points can
        // reach it only in a test that sets a type.
        Meter().mEndPiece.meBonusType = E_BONUS_NONE;
        Meter().mEndPiece.mScore.miTargetScore = 0;
    }
    void TearDown() override
    {
        // Reset drops the panels that are left without paying their points to the player.
        Stack().Reset();
        Stack().Hide();
        Scoring().Hide();
        Meter().mEndPiece.meBonusType = E_BONUS_NONE;
        Meter().mEndPiece.mScore.miTargetScore = 0;
        // The map holds a pointer to mRain, which is destroyed together with the fixture object.
        // Leaving the entry would leave a dangling pointer for whatever looks the feature up next.
        FeatureManager::maFeatures.erase(u"rain");
        SuperFeatureManager::ResetStandIn();
        WorldScreen::mbZudavOverDetected = false;
        View::SetIOSHardwareString("");
        Fonts::m2dHelveticaStdCnBd = nullptr;
        Fonts::m2dHelveticaStdMedCnItalic = nullptr;
        Fonts::m2dHelveticaCondensedBoldItalicFont = nullptr;
        HUDTest::HI::IsInSD = mIsInSD;
        HUDFixture::TearDown();
    }

    // A feature whose score report the test switches.
    class ReportingFeature : public Feature {
    public:
        // This switch drives a panel's life: when it goes from true to false, the rain panel stops
        // showing and starts to hold.
        bool getShowFeatureScore() const override { return mbReporting; }
        bool mbReporting = false;
    };

    static FeatureScoreStack& Stack() { return HUDOverlay::mFeatureScoreStack; }
    static HUDScoring& Scoring() { return HUDOverlay::mHUDScoring; }
    static ArcadeMeter& Meter() { return HUDOverlay::mArcadeMeter; }
    static int PlayerScore() { return WorldScreen::mPlayer.getScore(); }
    ReportingFeature mRain;
    // The stack is stepped by hand. 32 calls make one second, so n calls advance a panel by n/32
    // s; the frame counts in the tests are derived from that.
    void RunStack(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Stack().Update();
    }

    decltype(HUDTest::HI::IsInSD) mIsInSD = nullptr;
    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
};

TEST_F(ScoreRoutingTest, PointsGoToAPanelOfTheirTypeElseTheArcadeMeterCollectingItElseThePlayer)
{
    // Exactly one destination is expected to receive the points of a case. The other two are
    // checked to be still at zero.
    enum Destination { PANEL, METER, PLAYER };
    // The rows differ in mode, in the panels present and in the type the meter collects. In "the
    // meter collects another type", both the panel and the meter are for snow, so 100 rain points
    // match neither and go to the player.
    struct Case {
        const char* what;
        Progression::EGameMode mode;
        std::vector<EBonusScoreType> panels;
        EBonusScoreType meter;
        EBonusScoreType type;
        int points;
        Destination destination;
    } cases[] = {
        {"classic: no panel", Progression::E_GAME_MODE_CLASSIC, {}, E_BONUS_RAIN, E_BONUS_RAIN, 100, PLAYER},
        {"classic: a panel",
         Progression::E_GAME_MODE_CLASSIC,
         {E_BONUS_RAIN},
         E_BONUS_NONE,
         E_BONUS_RAIN,
         100,
         PANEL},
        {"arcade: the meter collects",
         Progression::E_GAME_MODE_ARCADE,
         {},
         E_BONUS_RAIN,
         E_BONUS_RAIN,
         100,
         METER},
        {"arcade: a panel first",
         Progression::E_GAME_MODE_ARCADE,
         {E_BONUS_RAIN},
         E_BONUS_RAIN,
         E_BONUS_RAIN,
         100,
         PANEL},
        {"arcade: type 0 never to the meter",
         Progression::E_GAME_MODE_ARCADE,
         {},
         E_BONUS_NONE,
         E_BONUS_NONE,
         100,
         PLAYER},
        {"arcade: a type 0 panel",
         Progression::E_GAME_MODE_ARCADE,
         {E_BONUS_NONE},
         E_BONUS_NONE,
         E_BONUS_NONE,
         100,
         PANEL},
        {"arcade: the meter collects another type",
         Progression::E_GAME_MODE_ARCADE,
         {E_BONUS_SNOW},
         E_BONUS_SNOW,
         E_BONUS_RAIN,
         100,
         PLAYER},
        {"arcade: negative points route the same",
         Progression::E_GAME_MODE_ARCADE,
         {},
         E_BONUS_RAIN,
         E_BONUS_RAIN,
         -40,
         METER},
        {"endless: no meter", Progression::E_GAME_MODE_ENDLESS, {}, E_BONUS_RAIN, E_BONUS_RAIN, 100, PLAYER},
        {"endless: a panel",
         Progression::E_GAME_MODE_ENDLESS,
         {E_BONUS_RAIN},
         E_BONUS_RAIN,
         E_BONUS_RAIN,
         100,
         PANEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Panels, player score and meter target outlive a loop pass, so each one is cleared before
        // the next case. Otherwise the points of an earlier case would be counted again.
        Stack().Reset();
        WorldScreen::mPlayer.Reset();
        Meter().mEndPiece.mScore.miTargetScore = 0;
        Progression::SetCurrentGameMode(c.mode);
        Meter().mEndPiece.meBonusType = c.meter;
        // The last argument, true, lets a panel start to appear at once instead of after a second.
        // It makes no difference to the routing, as no frame is run here.
        for (EBonusScoreType panel : c.panels)
            Stack().AddFeature(panel, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
        HUDOverlay::PulseCollidingScore(c.type, c.points);
        // Summing over the panels also covers the cases without one, where the sum stays 0. The
        // target score is read because the shown number only counts up in Update, which is not
        // called.
        int panelPoints = 0;
        for (const FeatureScore* panel : Stack().getFeatureScores())
            panelPoints += panel->getTargetScore();
        EXPECT_EQ(panelPoints, c.destination == PANEL ? c.points : 0);
        EXPECT_EQ(Meter().mEndPiece.mScore.miTargetScore, c.destination == METER ? c.points : 0);
        EXPECT_EQ(PlayerScore(), c.destination == PLAYER ? c.points : 0);
    }
}

TEST_F(ScoreRoutingTest, TwoPanelsOfOneTypeThePulseGoesToTheOlderAndTheCancelRemovesTheNewer)
{
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    // Index 0 is the panel added first. The pointer is kept so that the check after the cancel
    // proves which of two equal-looking panels survived, not just that one did.
    const FeatureScore* older = Stack().getFeatureScores()[0];
    HUDOverlay::PulseCollidingScore(E_BONUS_RAIN, 500);
    EXPECT_EQ(older->getTargetScore(), 500);
    EXPECT_EQ(Stack().getFeatureScores()[1]->getTargetScore(), 0);
    Stack().CancelFeatureScore(E_BONUS_RAIN);
    ASSERT_EQ(Stack().getFeatureScores().size(), 1u);
    EXPECT_EQ(Stack().getFeatureScores()[0], older);
    // A type without a panel: nothing happens.
    Stack().CancelFeatureScore(E_BONUS_SNOW);
    // Addressed to the stack directly, points without a matching panel are dropped. The fallback
    // to meter or player belongs to HUDOverlay::PulseCollidingScore, hence the player's 0 below.
    Stack().PulseFeatureScore(E_BONUS_SNOW, 10);
    EXPECT_EQ(Stack().getFeatureScores().size(), 1u);
    EXPECT_EQ(PlayerScore(), 0);
}

// A panel is made in play as its feature starts: its storage is a slot of the panels' pool and its
// number's text storage is borrowed from the caption buffers made with the HUD, so neither making
// it nor counting its number up writes a text on the heap, and both go back as it goes.
TEST_F(ScoreRoutingTest, APanelMadeInPlayTakesAPooledSlotAndBorrowedTextStorage)
{
    // The buffers have to exist before the first panel asks for one, since the test counts how
    // many are lent.
    CaptionBuffers::Reserve();
    // The texture look-up's kept key has held a name, as the level's load leaves it in the game
    // (run alone, this test's first look-up would grow it).
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    Stack().CancelFeatureScore(E_BONUS_RAIN);
    // The three baselines are taken after the warm-up panel has gone, so the differences below
    // come from the second panel alone.
    const std::size_t pooled = FeatureScore::PooledPanels();
    const int lent = CaptionBuffers::getLent();
    const std::size_t texts = vystl::AllocationCount();
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    EXPECT_EQ(vystl::AllocationCount(), texts) << "made";
    // The sanitizer builds' pools hand out heap blocks only.
    EXPECT_EQ(FeatureScore::PooledPanels(), vystl::kSlotPoolUsesHeapOnly ? pooled : pooled + 1);
    EXPECT_EQ(CaptionBuffers::getLent(), lent + 1);
    // A seven-digit target makes the number's text grow while it counts, which is when a text with
    // storage of its own would have to allocate.
    Stack().PulseFeatureScore(E_BONUS_RAIN, 1234567);
    for (int i = 0; i < 20; ++i)
        Stack().Update();
    EXPECT_EQ(vystl::AllocationCount(), texts) << "counted up";
    // Proves that the number really moved. Without this, an unchanged allocation count could
    // simply mean that no text was written.
    EXPECT_GT(Stack().getFeatureScores()[0]->getShownScore(), 0);
    // Cancelling destroys the panel, so the pool slot and the lent buffer must both be back at
    // their baselines right after it, with no further Update.
    Stack().CancelFeatureScore(E_BONUS_RAIN);
    EXPECT_EQ(FeatureScore::PooledPanels(), pooled);
    EXPECT_EQ(CaptionBuffers::getLent(), lent);
}

TEST_F(ScoreRoutingTest, PanelsStandInTheBottomRightCornerEachAHundredPixelsLower)
{
    struct Case {
        float width;
        float height;
        Vector2 first;
    } cases[] = {{960, 640, {900, 533}}, {480, 320, {1220, 753}}, {2048, 1536, {1188, 889}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The screen size has to be in place before the panels are added. Their positions are read
        // straight after AddFeature, with no Update in between.
        TestSupport::Gt2dTestHooks hooks(c.width, c.height, 1.0f);
        Stack().Reset();
        Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
        Stack().AddFeature(E_BONUS_SNOW, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
        // For 960 by 640 the older panel stands at (900, 533) and the newer one at (900, 633). Y
        // grows downward, so adding 100 means lower.
        EXPECT_EQ(RoutePoint(Stack().getFeatureScores()[0]->getPosition()), RoutePoint(c.first));
        EXPECT_EQ(RoutePoint(Stack().getFeatureScores()[1]->getPosition()),
                  RoutePoint(c.first + Vector2(0.0f, 100.0f)));
    }
}

TEST_F(ScoreRoutingTest, APanelAppearsAfterASecondOvershootsAndSettles)
{
    // With false as the last argument the panel waits a full second, invisible, before its half
    // second of appearing begins.
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, false);
    FeatureScore& panel = *Stack().getFeatureScores()[0];
    EXPECT_FALSE(panel.getVisible());
    const float width = panel.getOriginalSize().X;
    RunStack(32); // 1.0 s
    EXPECT_TRUE(panel.getVisible());
    // At exactly 1.0 s the panel is already visible but its scale is still zero, so it grows out
    // of nothing.
    EXPECT_EQ(panel.getInnerSize().X, 0.0f);
    RunStack(13); // 1.40625 s
    // 32 + 13 frames are 45/32 = 1.40625 s. The scale peaks at 1.2 at 1.4 s and falls to 1 over
    // the next 0.1 s, so here it is 1.2 - 0.2 * 0.0625 = 1.1875 of the full width.
    EXPECT_NEAR(panel.getInnerSize().X / width, 1.2f - 0.2f * (1.40625f - 1.4f) / 0.1f, 0.001f);
    RunStack(3); // 1.5 s
    EXPECT_FLOAT_EQ(panel.getInnerSize().X, width);
    EXPECT_EQ(panel.getState(), FeatureScore::E_SHOWING);
}

TEST_F(ScoreRoutingTest, APanelWithPointsLeavesUpwardAndBanksItsWholeTarget)
{
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    FeatureScore& panel = *Stack().getFeatureScores()[0];
    // The feature has to report while the panel appears, so that switching it off later is a
    // change the panel can react to.
    mRain.mbReporting = true;
    // 17 frames are 0.53 s, just past the half second of appearing.
    RunStack(17); // appeared, reported
    EXPECT_EQ(panel.getState(), FeatureScore::E_SHOWING);
    Stack().PulseFeatureScore(E_BONUS_RAIN, 1000);
    // Two frames are too few to count up to 1000, so the shown number must lie strictly between 0
    // and the target.
    RunStack(2);
    EXPECT_GT(panel.getShownScore(), 0);
    EXPECT_LT(panel.getShownScore(), 1000);
    // The feature stops reporting: 2 s of holding, then 0.5 s of leaving upward.
    mRain.mbReporting = false;
    RunStack(1);
    EXPECT_EQ(panel.getState(), FeatureScore::E_HOLDING);
    const Vector2 start = panel.getPosition();
    // 65 frames are 2.03 s, just past the two seconds of holding. By then the shown number has
    // caught up with the target, and the cash sound exists.
    RunStack(65);
    EXPECT_EQ(panel.getState(), FeatureScore::E_LEAVING);
    EXPECT_EQ(panel.getShownScore(), 1000);
    ASSERT_NE(panel.getCashSound(), nullptr);
    EXPECT_EQ(panel.getCashSound()->getAudio(), AudioDictionary::E_CASH_SPECIAL);
    // Eight frames are half of the leaving time. The panel has moved to a smaller Y, which is
    // upward, and the player has not been paid yet.
    RunStack(8);
    EXPECT_LT(panel.getPosition().Y, start.Y);
    EXPECT_EQ(PlayerScore(), 0);
    // The second half of the leaving destroys the panel, so the reference named panel dangles from
    // here on and only the stack and the player may be read.
    RunStack(8);
    EXPECT_TRUE(Stack().getFeatureScores().empty());
    EXPECT_EQ(PlayerScore(), 1000);
}

TEST_F(ScoreRoutingTest, APanelWithoutPointsLeavesDownwardAndBanksNothing)
{
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    FeatureScore& panel = *Stack().getFeatureScores()[0];
    mRain.mbReporting = true;
    RunStack(17);
    // The zudav is over while the feature still reports: the panel leaves at once.
    WorldScreen::mbZudavOverDetected = true;
    // The start position is taken before the frame in which the panel begins to leave, as it may
    // already move in that one.
    const Vector2 start = panel.getPosition();
    // A single frame leads from showing to leaving. The two seconds of holding are left out,
    // although mRain still reports.
    RunStack(1);
    EXPECT_EQ(panel.getState(), FeatureScore::E_LEAVING);
    RunStack(8);
    // A larger Y is further down, the opposite direction to a panel that has points to bank.
    EXPECT_GT(panel.getPosition().Y, start.Y);
    RunStack(8);
    EXPECT_TRUE(Stack().getFeatureScores().empty());
    EXPECT_EQ(PlayerScore(), 0);
}

TEST_F(ScoreRoutingTest, CancellingOrUnloadingBanksOnlyTheNumberShownAndResetBanksNothing)
{
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    Stack().PulseFeatureScore(E_BONUS_RAIN, 1000);
    RunStack(3);
    // The number is copied out before the cancel, because the panel no longer exists afterwards.
    // Three frames leave it short of 1000, so shown and target differ and the check can tell which
    // of them was paid.
    const int shown = Stack().getFeatureScores()[0]->getShownScore();
    EXPECT_LT(shown, 1000);
    Stack().CancelFeatureScore(E_BONUS_RAIN);
    EXPECT_EQ(PlayerScore(), shown);

    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    Stack().AddFeature(E_BONUS_SNOW, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    Stack().PulseFeatureScore(E_BONUS_RAIN, 300);
    Stack().PulseFeatureScore(E_BONUS_SNOW, 300);
    // 40 frames are 1.25 s, enough for both panels to count up to 300. Unloading therefore pays
    // 600 in full, on top of what the cancelled panel paid.
    RunStack(40);
    Stack().UnloadStage();
    EXPECT_TRUE(Stack().getFeatureScores().empty());
    EXPECT_EQ(PlayerScore(), shown + 600);

    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    Stack().PulseFeatureScore(E_BONUS_RAIN, 300);
    RunStack(40);
    // This panel already shows its whole 300, yet Reset drops it unpaid, so the player's score
    // stays where the unloading left it.
    Stack().Reset();
    EXPECT_EQ(PlayerScore(), shown + 600);
}

TEST_F(ScoreRoutingTest, APausedStackStandsStill)
{
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    Stack().PulseFeatureScore(E_BONUS_RAIN, 1000);
    Stack().Pause();
    // 50 frames are 1.56 s, three times what a panel needs to appear. It is still appearing and
    // still at 0, so neither its state nor its number advanced.
    RunStack(50);
    EXPECT_EQ(Stack().getFeatureScores()[0]->getShownScore(), 0);
    EXPECT_EQ(Stack().getFeatureScores()[0]->getState(), FeatureScore::E_APPEARING);
    Stack().Resume();
    RunStack(1);
    // One frame after resuming is enough for the number to move, so counting does not wait until
    // the panel has finished appearing.
    EXPECT_GT(Stack().getFeatureScores()[0]->getShownScore(), 0);
}

TEST_F(ScoreRoutingTest, TheCollisionBoxSpansThePanelsAndIsZeroWithoutOne)
{
    // The box is read before any panel is added. Adding up its four parts checks them all in one
    // comparison.
    const Vector4 none = Stack().getCollisionBox();
    EXPECT_EQ(none.X + none.Y + none.Z + none.W, 0.0f);
    TestSupport::Gt2dTestHooks hooks(960.0f, 640.0f, 1.0f);
    Stack().AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    Stack().AddFeature(E_BONUS_SNOW, ImageDictionary::E_IMAGE_DIAMOND, 1.0f, true);
    const Vector4 box = Stack().getCollisionBox();
    // X and Y are the left and top edges, Z and W the right and bottom ones. The left edge is 900
    // - 192 = 708. The bottom is that of the lower panel, 533 + 100 + 48 = 681.
    EXPECT_EQ(box.X, 900.0f - 192.0f);
    EXPECT_EQ(box.Y, 533.0f);
    EXPECT_EQ(box.Z, 900.0f);
    EXPECT_EQ(box.W, 633.0f + 48.0f);
}

// --- Floating score texts ---------------------------------------------------------------------

TEST_F(ScoreRoutingTest, TheFullScoreChoosesTheSizeClass)
{
    // The rows stand on both sides of each limit: 99999 is small and 100000 medium, 999999 is
    // medium and 1000000 large. Zero and negative scores count as small.
    struct Case {
        int fullScore;
        const HUDScoring::ScoreDefinition* definition;
    } cases[] = {
        {0, &HUDScoring::mSmallScoreDefinition},     {-5, &HUDScoring::mSmallScoreDefinition},
        {99999, &HUDScoring::mSmallScoreDefinition}, {100000, &HUDScoring::mMedScoreDefinition},
        {999999, &HUDScoring::mMedScoreDefinition},  {1000000, &HUDScoring::mLargeScoreDefintion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullScore);
        // The addresses are compared, so the result has to be the shared definition itself and not
        // an equal copy.
        EXPECT_EQ(HUDScoring::ChooseDefinition(c.fullScore), c.definition);
    }
    // A text's class comes from score times multiplier.
    AnimatedHUDText text(500000, 2, nullptr, Vector2(600, 300), E_BONUS_NONE, Color(255, 0, 0, 255),
                         StringId::EMPTY_STRING);
    // 500000 alone would be medium. Times 2 it reaches 1000000 exactly, which is the first large
    // score.
    EXPECT_EQ(text.getScoreDefinition(), &HUDScoring::mLargeScoreDefintion);
    EXPECT_EQ(text.getFullScore(), 1000000);

    // The class's cue: the large and medium ones have one, the small one none.
    struct Cue {
        int score;
        bool made;
        AudioDictionary::EAudio sound;
    } cues[] = {{1000000, true, AudioDictionary::E_CASH_SPECIAL},
                {100000, true, AudioDictionary::E_CASH_SMALL},
                {99999, false, AudioDictionary::E_AUDIO_NONE}};
    for (const Cue& c : cues) {
        SCOPED_TRACE(c.score);
        AnimatedHUDText cue(c.score, 1, nullptr, Vector2(600, 300), E_BONUS_NONE, Color(),
                            StringId::EMPTY_STRING);
        // Checked in both directions: a cue must exist where one is expected and be null where
        // not. ASSERT stops the test before a missing cue is dereferenced below.
        ASSERT_EQ(cue.getAudio() != nullptr, c.made);
        if (c.made) {
            EXPECT_EQ(cue.getAudio()->getAudio(), c.sound);
        }
        // Only the large class shows its caption. The medium text has a cue but its caption stays
        // hidden.
        EXPECT_EQ(cue.getCaption().getVisible(), c.score >= 1000000);
    }
}

TEST_F(ScoreRoutingTest, ATextHandedOverWhileHiddenIsDestroyedButItsPointsStayBooked)
{
    ASSERT_FALSE(Scoring().getIsShown());
    // AddScore takes the text over, so the test never deletes it. The 250 * 2 = 500 points reach
    // the player even though the text is never shown.
    Scoring().AddScore(new AnimatedHUDText(250, 2, nullptr, Vector2(600, 300), E_BONUS_NONE,
                                           Color(255, 0, 0, 255), StringId::EMPTY_STRING));
    EXPECT_TRUE(Scoring().getScores().empty());
    EXPECT_EQ(PlayerScore(), 500);

    // Shown, then hidden with live texts: they are all destroyed, and showing again starts empty.
    Scoring().Show();
    // A ZeroScore books nothing. The 100 points of the chain bonus alone raise the player's score
    // from 500 to 600.
    Scoring().AddScore(new ZeroScore(Color(), Vector2(600, 300)));
    Scoring().AddScore(
        new ChainScoreBonus(1, 100, 1, Vector2(600, 300), Color(), StringId::EMPTY_STRING, true));
    EXPECT_EQ(Scoring().getScores().size(), 2u);
    EXPECT_EQ(PlayerScore(), 600);
    Scoring().Hide();
    EXPECT_TRUE(Scoring().getScores().empty());
    Scoring().Show();
    EXPECT_TRUE(Scoring().getScores().empty());
}

TEST_F(ScoreRoutingTest, TextsAreOrderedByFullScoreOnNormalHardwareAndByArrivalOnLowPerformance)
{
    // The empty hardware name stands for normal hardware and the other for a low-performance
    // device. The name is set before Show, so it is in force when the texts are added.
    for (const char* hardware : {"", "iPhone4"}) {
        SCOPED_TRACE(hardware);
        View::SetIOSHardwareString(hardware);
        Scoring().Show();
        for (int score : {500, 2000, 1000})
            Scoring().AddScore(new AnimatedHUDText(score, 1, nullptr, Vector2(600, 300), E_BONUS_NONE,
                                                   Color(), StringId::EMPTY_STRING));
        std::vector<int> children;
        for (const CGt2dFrame* child : Scoring().getChildren())
            children.push_back(static_cast<const BaseScore*>(child)->getFullScore());
        // The expected order follows what View itself reports for the name. Scores arriving as
        // 500, 2000, 1000 keep that order on low performance and become 2000, 1000, 500 otherwise.
        const bool low = View::IsLowPerformanceHardware();
        EXPECT_EQ(children, low ? std::vector<int>({500, 2000, 1000}) : std::vector<int>({2000, 1000, 500}));
        // Hiding destroys the three texts, so the second pass does not find them among the
        // children.
        Scoring().Hide();
    }
}

TEST_F(ScoreRoutingTest, ATextFadesInMovesTowardTheScoreCornerAndIsDestroyedWhenItHasFaded)
{
    // The scoring has to be shown first, as a text added while it is hidden would be destroyed at
    // once and the pointer below would dangle.
    Scoring().Show();
    auto* text = new SkillShotHUDText(Vector2(0, 0), AudioDictionary::E_CASH_SMALL, E_BONUS_NONE,
                                      StringId::EMPTY_STRING, 50000, 1, Color());
    Scoring().AddScore(text);
    // Small: opaque at 0.2 s, 45 pixels on; gone at 1.0 s, 60 pixels on.
    EXPECT_EQ(RoutePoint(text->getStartPosition()), RoutePoint(Vector2(40, 40)));
    // The unit vector from the start, moved in from (0, 0) to (40, 40), toward the score corner.
    // Multiplied by a distance in pixels it gives the expected offset.
    const Vector2 direction = (BaseScore::K_SCORE_CORNER - Vector2(40, 40)) /
                              (BaseScore::K_SCORE_CORNER - Vector2(40, 40)).Length();
    // The time comes from the simulation's time step and not from the argument of UpdateAnimation,
    // which is 0 in every call here.
    View::mfSimTimestep = 0.2f;
    Scoring().UpdateAnimation(0.0f);
    EXPECT_NEAR(text->getPosition().X, 40.0f + 45.0f * direction.X, 0.01f);
    EXPECT_EQ(text->getAlpha(), 1.0f);
    // While the simulation is paused the text stands.
    View::mfSimTimestep = 0.0f;
    Scoring().UpdateAnimation(0.0f);
    Scoring().Update();
    EXPECT_EQ(Scoring().getScores().size(), 1u);
    // 0.2 s, a paused step and 0.8 s add up to the 1.0 s at which the text has faded.
    View::mfSimTimestep = 0.8f;
    Scoring().UpdateAnimation(0.0f);
    // Removal takes two steps: UpdateAnimation only takes the text out of the tree, and the next
    // Update destroys it. That is why the pointer may still be read here but not after that
    // Update.
    EXPECT_FALSE(text->IsInTree());
    EXPECT_EQ(Scoring().getScores().size(), 1u);
    Scoring().Update();
    EXPECT_TRUE(Scoring().getScores().empty());
}

TEST_F(ScoreRoutingTest, TheKindsBookTheirPointsWhereTheyShouldAndPlaceTheirAnchors)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    Meter().mEndPiece.meBonusType = E_BONUS_RAIN;
    // The texts in this test are locals that are never handed to the scoring, so the points below
    // are booked by their constructors. Here 100 * 3 = 300 go to the meter, which collects rain in
    // arcade mode.
    SkillShotHUDText skill(Vector2(2000, 900), AudioDictionary::E_CASH_SMALL, E_BONUS_RAIN,
                           StringId::EMPTY_STRING, 100, 3, Color());
    EXPECT_EQ(Meter().mEndPiece.mScore.miTargetScore, 300);
    // The anchor is limited to 40 to 1240 across and 40 to 680 down, so (2000, 900) is pulled in
    // to the far corner.
    EXPECT_EQ(RoutePoint(skill.getStartPosition()), RoutePoint(Vector2(1240, 680)));
    EXPECT_EQ(RoutePoint(skill.getPosition()), RoutePoint(Vector2(1240, 680)));
    ASSERT_NE(skill.getAudio(), nullptr);
    EXPECT_EQ(skill.getAudio()->getAudio(), AudioDictionary::E_CASH_SMALL);

    ExplosionCombo combo(1000, 2, Vector2(-10, -10), 4);
    // The combo's 1000 * 2 go to the player even though the meter is collecting.
    EXPECT_EQ(PlayerScore(), 2000);
    EXPECT_EQ(RoutePoint(combo.getStartPosition()), RoutePoint(Vector2(40, 40)));

    ChainScoreBonus chain(1, 10, 1, Vector2(0, 0), Color(), StringId::EMPTY_STRING, false);
    EXPECT_EQ(PlayerScore(), 2010);
    // Unlike the other kinds here, a chain bonus keeps its anchor as given and is not moved in to
    // (40, 40).
    EXPECT_EQ(RoutePoint(chain.getStartPosition()), RoutePoint(Vector2(0, 0)));

    ZeroScore zero(Color(), Vector2(0, 0));
    EXPECT_EQ(RoutePoint(zero.getStartPosition()), RoutePoint(Vector2(40, 40)));
    EXPECT_EQ(PlayerScore(), 2010);
    // The game mode is global state, so it is set back to classic before the test ends.
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
}

TEST_F(ScoreRoutingTest, CaptionsAndCuesOfTheChainBonus)
{
    SetString(StringId::HUD_EXPLOSION_CHAIN_SCORE, u"CHAIN {0}");
    SetString(StringId::HUD_PROP_CHAIN_SCORE, u"PROPS {0}");
    SetString(StringId::HUD_EXPLOSION, u"BOOM");
    // A chain of 2 uses the chain or prop text with its length filled in, and only the prop one
    // has a cue. A chain of 1 falls back to the string passed in. The 200 points of the last row
    // are too small for a caption or a cue.
    struct Case {
        int chain;
        int score;
        bool prop;
        const char* caption;
        bool cue;
    } cases[] = {
        {2, 2000000, false, "CHAIN 2", false},
        {2, 2000000, true, "PROPS 2", true},
        {1, 2000000, false, "BOOM", true},
        {1, 200, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ChainScoreBonus chain(c.chain, c.score, 1, Vector2(0, 0), Color(), StringId::HUD_EXPLOSION, c.prop);
        EXPECT_EQ(Narrow(chain.getCaption().getText()), c.caption);
        EXPECT_EQ(chain.getAudio() != nullptr, c.cue);
    }
}

TEST_F(ScoreRoutingTest, TheScoreLineShowsTheMultiplierAndSplitsALargeScoreIntoLetters)
{
    SetString(StringId::FORMAT_CURRENCY, u"${0}");
    SetString(StringId::FORMAT_THOUSANDS_SEPARATOR, u",");
    AnimatedHUDText one(500, 1, nullptr, Vector2(600, 300), E_BONUS_NONE, Color(), StringId::EMPTY_STRING);
    EXPECT_EQ(Narrow(one.getBulletPointedScore().getText().getText()), "$500");
    EXPECT_EQ(one.getBulletPointedScore().getLetterCount(), 0);
    AnimatedHUDText two(1000000, 2, nullptr, Vector2(600, 300), E_BONUS_NONE, Color(),
                        StringId::EMPTY_STRING);
    const BulletPointedScore& line = two.getBulletPointedScore();
    EXPECT_EQ(Narrow(line.getText().getText()), "$1,000,000 x2");
    // "$1,000,000 x2" has 13 characters and the space counts as one of them. The whole text is
    // hidden because the single letters are drawn in its place.
    ASSERT_EQ(line.getLetterCount(), 13);
    EXPECT_FALSE(line.getText().getVisible());
    // Each letter stands where the whole text puts it: 10 pixels a character at height 16.
    const float character = 10.0f * line.getText().getTextHeight() / 16.0f;
    // Letter 2 is the first comma. "$" and "1" stand before it, so it begins two character widths
    // in.
    EXPECT_FLOAT_EQ(line.getLetter(2).getPosition().X, 2.0f * character);
    EXPECT_EQ(Narrow(line.getLetter(2).getText()), ",");

    // The name only matters for texts made after it is set. The same score and multiplier now give
    // a line without letters, no wider than its bullet image.
    View::SetIOSHardwareString("iPhone");
    AnimatedHUDText low(1000000, 2, nullptr, Vector2(600, 300), E_BONUS_NONE, Color(),
                        StringId::EMPTY_STRING);
    EXPECT_EQ(low.getBulletPointedScore().getLetterCount(), 0);
    EXPECT_EQ(low.getBulletPointedScore().getInnerSize().X,
              low.getBulletPointedScore().getBulletImage().getInnerSize().X);
}

} // namespace
