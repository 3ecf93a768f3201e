// The mode meters and their pieces: the crashed-segment bar (tints, in/out animation, scrolling
// glow, red escapes), the meter score's count and the score colouring, the start piece, the
// classic meter (vehicles, escapes, multiplier, drumroll) and the arcade meter (drumroll volumes,
// the threshold cycle, banking). Pictures are plain cells of known sizes on a fake sheet; sounds
// play on the fake platform; the thresholds and features come from a fake game state.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AftermathTestAccess.h"
#include "AudioTestScope.h"
#include "HUDTestSupport.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/ArcadeMeterScore.h"
#include "ClassicEscapedSegment.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/CrashedSegment.h"
#include "ZarvoLibHUD/CrashedSegments.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "MeterGameState.h"
#include "ZarvoLibHUD/MeterStartPiece.h"
#include "ZarvoLibHUD/HighScoreTableBase.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;
using HUDTest::KF_STEP;
using IMG = ImageDictionary;

// Both components equal.
void ExpectVector(Xna::Vector2 actual, Xna::Vector2 expected)
{
    // These are non-fatal checks, so when both components are off a failure reports both. The
    // comparison allows a few float rounding steps, which the summed positions below need.
    EXPECT_FLOAT_EQ(actual.X, expected.X);
    EXPECT_FLOAT_EQ(actual.Y, expected.Y);
}

// The widths differ from piece to piece, so a wrong sum shows which piece was left out. With 12
// segments the bar is 12 * 20 + 40 = 280 wide, and the middle of its end segment stands at 100 +
// 240 + 20 = 360 from the backing's left edge.
constexpr int K_SEGMENT_W = 20;
constexpr int K_END_W = 40;
constexpr int K_BAR_H = 30;
constexpr int K_BACKING_W = 100;
constexpr int K_BACKING_H = 60;
// This is also the distance the start piece's tab and label travel when they slide away.
constexpr int K_TAB_H = 24;

// The thresholds, features and traffic as a test sets them.
class FakeGameState : public MeterGameState {
public:
    bool HasThresholds() const override { return mbHasThresholds; }
    int GetThreshold() const override { return miThreshold; }
    int GetCount() const override { return miCount; }
    int GetAddedThresholds() const override { return miAdded; }
    int GetTotalCount() const override { return miTotalCount; }
    bool getIsFinished() const override { return mbFinished; }
    bool getIsFinalThreshold() const override { return mbFinal; }
    // The output is written only when there is a feature. On false the caller's icon keeps
    // whatever it held, so a caller has to look at the result first.
    bool GetNextFeature(FeatureIcon* feature) const override
    {
        if (mbHasNext)
            *feature = mNext;
        return mbHasNext;
    }
    FeatureIcon GetFinalSuperFeature() const override { return mSuper; }
    bool AreFeaturesOtherThanAmbulanceAndBankVanActive() const override { return mbFeatureActive; }
    bool getPlayingCurrentSuperFeature() const override { return mbSuperPlaying; }
    bool IsPlayingEndSequence() const override { return mbEndSequence; }
    bool ShouldShowFeatureScore() const override { return mbShowFeatureScore; }
    int GetNumTotalTraffic() const override { return miTraffic; }
    int GetNumIncoming() const override { return miIncoming; }

    // With these defaults an arcade bar gets 10 segments and its end segment, and the start piece
    // counts 30 - 0 = 30. Tests change the fields directly between frames, and the meters read
    // them through the overrides above.
    bool mbHasThresholds = true;
    int miThreshold = 10;
    int miCount = 0;
    int miAdded = 30;
    int miTotalCount = 0;
    bool mbFinished = false;
    bool mbFinal = false;
    bool mbHasNext = true;
    FeatureIcon mNext{0, IMG::E_IMAGE_METEORSHOWER, 1.0f, E_BONUS_TAXI};
    FeatureIcon mSuper{0, IMG::E_IMAGE_TOURISTTRAP_UFO, 1.0f, E_BONUS_UFO};
    bool mbFeatureActive = false;
    bool mbSuperPlaying = false;
    bool mbEndSequence = false;
    bool mbShowFeatureScore = false;
    int miTraffic = 0;
    int miIncoming = 0;
};

// The shared ground of all meter tests: it gives the pictures their sizes, registers the fake game
// state and offers a root frame to attach pieces to. The classic and arcade fixtures derive from
// it and add a meter, which is destroyed before any member here because a derived class's members
// go first.
class MeterTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        for (IMG::EImage image :
             {IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY, IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY_TINT,
              IMG::E_IMAGE_VEHICLESLEFTCOUNTER_GREEN, IMG::E_IMAGE_VEHICLESLEFTCOUNTER_RED,
              IMG::E_IMAGE_VEHICLESLEFTCOUNTER_DARKGREEN, IMG::E_IMAGE_VEHICLESLEFTCOUNTERHILITE_GREEN,
              IMG::E_IMAGE_VEHICLESLEFTCOUNTERHILITE_RED})
            Cell(image, K_SEGMENT_W, K_BAR_H);
        for (IMG::EImage image :
             {IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END2, IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END,
              IMG::E_IMAGE_VEHICLESLEFTCOUNTER_ENDGLOW, IMG::E_IMAGE_VEHICLESLEFTCOUNTER_ENDDARK})
            Cell(image, K_END_W, K_BAR_H);
        for (IMG::EImage image : {IMG::E_IMAGE_HUD_BAR_TALLY_BLUE, IMG::E_IMAGE_HUD_BAR_TALLY_RED})
            Cell(image, K_BACKING_W, K_BACKING_H);
        for (IMG::EImage image : {IMG::E_IMAGE_HUD_TRAFFICBAR_TAB_BLUE, IMG::E_IMAGE_HUD_TRAFFICBAR_TAB_RED})
            Cell(image, 80, K_TAB_H);
        for (IMG::EImage image :
             {IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND, IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_DANGER,
              IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_FEATURE, IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_VOVARA})
            Cell(image, 60, 60);
        Cell(IMG::E_IMAGE_HUD_SCORE_BLUE, 200, 40);
        Cell(IMG::E_IMAGE_ESCAPECOUNTER_LIT, 32, 32);
        Cell(IMG::E_IMAGE_METEORSHOWER, 64, 64);
        Cell(IMG::E_IMAGE_TOURISTTRAP_UFO, 64, 64);
        mRoot.Construct();
        // The registered pointer refers to a member of this fixture, so TearDown has to take it
        // back before the fixture dies. Otherwise the next user of the game state would reach a
        // destroyed object.
        MeterGameState::Set(&mGame);
    }
    void TearDown() override
    {
        MeterGameState::Set(nullptr);
        // The aftermath is a static object that outlives the test. One test sets its multiplier to
        // 4, and without this line a later test that expects "x5" would depend on the order in
        // which the tests run.
        AftermathTestAccess::Multiplier(HUDOverlay::mAftermath) = 5;
        HUDFixture::TearDown();
    }

    void Cell(IMG::EImage image, int width, int height)
    {
        // The cell is registered under the path from the image dictionary, so tests name pictures
        // by their enum value and no path is spelled out here.
        mCells.Add(IMG::GetImageData(image)->mPath, width, height);
    }
    // Tests compare these pointers to tell which face a piece shows. That works as long as the
    // images compared have textures of their own.
    static CGtTexture* Texture(IMG::EImage image) { return IMG::GetTexture(image); }

    // The platform ends every sound; the meters' update then lets go of the ended ones.
    static void EndEverySound() { AudioTest::AudioTestScope::EndEverySound(); }

    // Declared first so that it is destroyed last: the meters let go of their sounds first.
    // The HUD's static components keep their own sounds, which outlive the test.
    AudioTest::AudioTestScope mAudio{{AudioDictionary::E_DRUMROLL_START, AudioDictionary::E_DRUMROLL_LOOP,
                                      AudioDictionary::E_MONEY_REMOVE,
                                      AudioDictionary::E_POWER_BAR_ESCAPE_POP},
                                     64,
                                     true};
    // Members are destroyed in reverse order: the root frame goes first, then the game state, then
    // the cells, and the audio scope above goes last.
    HUDTest::FakeCells mCells;
    FakeGameState mGame;
    CGt2dFrame mRoot;
};

// ---- the bar ----

TEST_F(MeterTest, FillSegmentsTintsWhereTheFirstThirdAndSixthEscapesLandInTheClassicModeOnly)
{
    // Escapes are marked from the right, so the first, third and sixth land on count - 1, count -
    // 3 and count - 6. For 12 that is 11, 9 and 6. For 4 it is 3 and 1, since -2 falls off the
    // bar, and for 1 only segment 0 is left.
    struct Case {
        Progression::EGameMode mode;
        int count;
        std::vector<int> tinted;
    };
    const Case cases[] = {
        {Progression::E_GAME_MODE_CLASSIC, 12, {6, 9, 11}}, {Progression::E_GAME_MODE_CLASSIC, 4, {1, 3}},
        {Progression::E_GAME_MODE_CLASSIC, 1, {0}},         {Progression::E_GAME_MODE_CLASSIC, 0, {}},
        {Progression::E_GAME_MODE_ARCADE, 12, {}},          {Progression::E_GAME_MODE_ENDLESS, 4, {}},
    };
    for (const Case& c : cases) {
        Progression::SetCurrentGameMode(c.mode);
        CrashedSegments bar;
        bar.FillSegments(true, c.count);
        // The extra one is the end segment, which is there even when the count is 0.
        ASSERT_EQ(bar.maSegments.size(), static_cast<size_t>(c.count + 1));
        std::vector<int> tinted;
        for (int i = 0; i < c.count; ++i) {
            const CrashedSegment& segment = *bar.maSegments[static_cast<size_t>(i)];
            EXPECT_FALSE(segment.IsEndSegment());
            EXPECT_FLOAT_EQ(segment.getPosition().X, static_cast<float>(K_SEGMENT_W * i));
            // A segment that isn't tinted must show the plain empty face, so a wrong third picture
            // fails here instead of passing as not tinted.
            if (segment.mBacking.getImageTexture() == Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY_TINT))
                tinted.push_back(i);
            else
                EXPECT_EQ(segment.mBacking.getImageTexture(),
                          Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY));
        }
        EXPECT_EQ(tinted, c.tinted) << "count " << c.count;
        EXPECT_TRUE(bar.maSegments.back()->IsEndSegment());
        EXPECT_EQ(bar.maSegments.back()->mpFillTexture, Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END));
        // The end segment counts in the width: 12 segments give 280, and an empty bar is still 40
        // wide.
        ExpectVector(bar.getInnerSize(), Xna::Vector2(static_cast<float>(K_SEGMENT_W * c.count + K_END_W),
                                                      static_cast<float>(K_BAR_H)));
    }
}

TEST_F(MeterTest, ABarFilledAgainRemakesItsKeptSegmentsAsNewAndUsesThoseMadeAheadFirst)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    CrashedSegments bar;
    bar.ReserveSegments(4);
    // Four segments need five objects, because the reserve includes the end segment.
    ASSERT_EQ(bar.maSpareSegments.size(), 5u);
    // The pointers are copied before the fill, which empties the spare list. Looking the bar's
    // segments up in this set afterwards shows that they are the same objects and not new ones of
    // the same look.
    const std::set<const CrashedSegment*> ahead(bar.maSpareSegments.begin(), bar.maSpareSegments.end());
    bar.FillSegments(true, 4);
    EXPECT_TRUE(bar.maSpareSegments.empty());
    for (const CrashedSegment* segment : bar.maSegments)
        EXPECT_EQ(ahead.count(segment), 1u) << "the fill makes no segment of its own";

    // Filled, escaped and highlighting segments come back as new ones: empty, with their faces.
    ASSERT_TRUE(bar.FillFirstEmpty());
    // The bar now holds one filled segment at the left and one escaped at the right of its four.
    // The next fill therefore has used state to clear, and both kinds are in the pool it draws
    // from.
    ASSERT_TRUE(bar.EscapeLastEmpty());
    bar.UpdateSegments();
    // The first argument decides whether the segments start visible; with false they are made
    // hidden, as checked below. Two segments and an end take three of the five objects, and the
    // other two go back to the spares.
    bar.FillSegments(false, 2);
    ASSERT_EQ(bar.maSegments.size(), 3u);
    EXPECT_EQ(bar.maSpareSegments.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CrashedSegment& segment = *bar.maSegments[i];
        EXPECT_EQ(segment.miState, CrashedSegment::E_STATE_EMPTY) << i;
        EXPECT_FALSE(segment.mbHighlighting) << i;
        EXPECT_FALSE(segment.IsEndSegment()) << i;
        EXPECT_FALSE(segment.getVisible()) << i;
        // A fresh segment has its delay below 0. A countdown kept from the earlier escape could
        // turn a segment of the new bar red although nothing escaped from it.
        EXPECT_LT(segment.mfRedDelay, 0.0f) << i;
        EXPECT_FLOAT_EQ(segment.getPosition().X, static_cast<float>(K_SEGMENT_W * static_cast<int>(i)));
    }
    // With a count of 2 the first escape lands on segment 1 and the third would fall at -1, so
    // only segment 1 is tinted. The faces must follow the new count, not the one the objects were
    // first used for.
    EXPECT_EQ(bar.maSegments[0]->mBacking.getImageTexture(), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY));
    EXPECT_EQ(bar.maSegments[1]->mBacking.getImageTexture(),
              Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY_TINT));
    EXPECT_TRUE(bar.maSegments[2]->IsEndSegment());
    EXPECT_EQ(bar.maSegments[2]->mpFillTexture, Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END));

    // More segments than were made: the kept ones first, then new ones.
    bar.FillSegments(true, 6);
    // Seven objects are needed and five exist, so the three in the bar and the two spares are used
    // up and two more are made.
    ASSERT_EQ(bar.maSegments.size(), 7u);
    EXPECT_TRUE(bar.maSpareSegments.empty());
    EXPECT_TRUE(bar.maSegments.back()->IsEndSegment());
    ExpectVector(bar.getInnerSize(),
                 Xna::Vector2(static_cast<float>(K_SEGMENT_W * 6 + K_END_W), static_cast<float>(K_BAR_H)));
}

TEST_F(MeterTest, TheOutAnimationHidesSegmentsFromTheRightAndTheInAnimationShowsThemFromTheLeft)
{
    CrashedSegments bar;
    bar.FillSegments(true, 10);
    ASSERT_EQ(bar.maSegments.size(), 11u);
    // The second argument picks the direction, true for out. The clock starts at the given length
    // and counts down towards 0.
    bar.StartInOutAnimation(0.35f, true);
    // Segment i hides when the clock falls below 0.35 * (i + 1) / 11; for i = 4 that is about
    // 0.159 s. The clock is set by hand just above and just below each edge, which whole frames of
    // 1/32 s could not hit so closely.
    for (int i = 0; i < 11; ++i) {
        const float edge = 0.35f * static_cast<float>(i + 1) / 11.0f;
        bar.mfAnimClock = edge * 1.001f;
        bar.UpdateInAndOutAnimation();
        EXPECT_TRUE(bar.maSegments[static_cast<size_t>(i)]->getVisible()) << i;
        bar.mfAnimClock = edge * 0.999f;
        bar.UpdateInAndOutAnimation();
        EXPECT_FALSE(bar.maSegments[static_cast<size_t>(i)]->getVisible()) << i;
        // The neighbour on the left has a lower edge, so it must still stand when segment i goes.
        // This is what fixes the order from right to left.
        if (i > 0) {
            EXPECT_TRUE(bar.maSegments[static_cast<size_t>(i - 1)]->getVisible()) << i;
        }
    }
    // The end segment goes at the first step.
    bar.mfAnimClock = 0.35f - KF_STEP;
    bar.UpdateInAndOutAnimation();
    EXPECT_FALSE(bar.maSegments[10]->getVisible());
    EXPECT_TRUE(bar.maSegments[9]->getVisible());

    // In: from the left, the end segment only once the clock has passed below 0.
    bar.StartInOutAnimation(0.4f, false);
    // One step in, 0.03125 s have passed, which is less than the 0.4 / 11 = 0.0364 s a segment
    // takes, so not even the first one shows.
    bar.mfAnimClock = 0.4f - KF_STEP;
    bar.UpdateInAndOutAnimation();
    EXPECT_FALSE(bar.maSegments[0]->getVisible());
    // Here 0.1 s have passed. That is beyond two segment steps (0.073 s) but short of four (0.145
    // s), so segment 1 shows and segment 3 does not.
    bar.mfAnimClock = 0.3f;
    bar.UpdateInAndOutAnimation();
    EXPECT_TRUE(bar.maSegments[1]->getVisible());
    EXPECT_FALSE(bar.maSegments[3]->getVisible());
    // Exactly 0 is not enough for the end segment. An animation that stopped its clock at 0,
    // instead of letting it run below, would leave the bar without its end.
    bar.mfAnimClock = 0.0f;
    bar.UpdateInAndOutAnimation();
    EXPECT_FALSE(bar.maSegments[10]->getVisible());
    bar.mfAnimClock = -KF_STEP;
    bar.UpdateInAndOutAnimation();
    EXPECT_TRUE(bar.maSegments[10]->getVisible());

    // Neither flag: every segment hides.
    bar.ClearAnimation();
    bar.UpdateInAndOutAnimation();
    for (const CrashedSegment* segment : bar.maSegments)
        EXPECT_FALSE(segment->getVisible());
}

TEST_F(MeterTest, TheScrollingGlowLightsEveryFourthFilledSegmentAndTheEndSegmentOnlyWhenAllAreFilled)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    CrashedSegments bar;
    bar.FillSegments(true, 10);
    // A count of 0 only runs the phase clock.
    for (int frame = 0; frame < 5; ++frame)
        bar.UpdateCrashometerScrollingGlow(0);
    // Five frames of 1/32 s make 0.15625 s, just past the 0.15 s of one phase, so the phase has
    // moved on once.
    EXPECT_EQ(bar.miGlowPhase, 1);
    for (const CrashedSegment* segment : bar.maSegments) {
        EXPECT_FALSE(segment->mbGlowing);
        EXPECT_EQ(segment->mBacking.getImageTexture(), segment->IsEndSegment()
                                                           ? Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_END2)
                                                           : Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY));
    }

    // Nine of ten filled: the end segment never lights; the lit positions step every 0.15 s.
    bar.ClearAnimation();
    // Segments 0 to 8 are filled and 9 stays empty, which keeps the bar one short of complete.
    for (int i = 0; i < 9; ++i)
        bar.FillFirstEmpty();
    bool endLit = false;
    // Sixty-four frames are 2 s, and one round of the four phases takes about 0.6 s. Each phase
    // therefore comes up several times, and an end segment that lit in any of them would be
    // caught.
    for (int frame = 0; frame < 64; ++frame) {
        bar.UpdateCrashometerScrollingGlow(9);
        bar.UpdateSegments();
        // The flag is gathered over all frames because the end segment could light in one phase
        // and be dark again by the time the loop ends.
        endLit = endLit || bar.maSegments[10]->mbGlowing;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(bar.maSegments[static_cast<size_t>(i)]->mbGlowing, i % 4 == bar.miGlowPhase) << frame;
    }
    EXPECT_FALSE(endLit);

    // All ten filled: the end segment lights together with segment 9.
    bar.FillFirstEmpty();
    // Counts the frames in which the end segment was lit. The equality in the loop would also hold
    // if neither segment ever lit, so the check after the loop needs this number. Segment 9
    // belongs to phase 1, since 9 % 4 = 1, together with segments 1 and 5.
    int together = 0;
    for (int frame = 0; frame < 64; ++frame) {
        bar.UpdateCrashometerScrollingGlow(10);
        EXPECT_EQ(bar.maSegments[10]->mbGlowing, bar.maSegments[9]->mbGlowing) << frame;
        together += bar.maSegments[10]->mbGlowing ? 1 : 0;
        bar.UpdateSegments();
    }
    EXPECT_GT(together, 0);
    // An unlit segment shows the dark picture; a lit one pulses its fill picture.
    bar.UpdateCrashometerScrollingGlow(10);
    // The dark face is set by the glow update itself, so it is checked before the segments are
    // updated.
    for (int i = 0; i < 10; ++i) {
        const CrashedSegment& segment = *bar.maSegments[static_cast<size_t>(i)];
        if (!segment.mbGlowing) {
            EXPECT_EQ(segment.mBacking.getImageTexture(), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_DARKGREEN))
                << i;
        }
    }
    // The lit segments get their fill picture from this update, so the order is the glow first,
    // which sets the flags, and then the segments, which draw from them.
    bar.UpdateSegments();
    for (int i = 0; i < 10; ++i) {
        const CrashedSegment& segment = *bar.maSegments[static_cast<size_t>(i)];
        if (segment.mbGlowing) {
            EXPECT_EQ(segment.mBacking.getImageTexture(), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_GREEN))
                << i;
        }
    }
}

TEST_F(MeterTest, AnEscapedSegmentTurnsRedAfterOneSecondOfSimulationTimeAndStaysEmptyWhilePaused)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    CrashedSegments bar;
    bar.FillSegments(true, 3);
    // The mark goes to segment 2, the last ordinary one. The end segment stands at index 3 and is
    // passed over although its state is empty too.
    ASSERT_TRUE(bar.EscapeLastEmpty());
    CrashedSegment& escaped = *bar.maSegments[2];
    EXPECT_EQ(escaped.miState, CrashedSegment::E_STATE_ESCAPED);

    // A simulation step of 0 stands for the pause. A hundred updates would be more than 3 s of
    // play, so a delay that counted frames or used another clock would have turned the segment red
    // here.
    View::mfSimTimestep = 0.0f;
    for (int frame = 0; frame < 100; ++frame)
        bar.UpdateSegments();
    EXPECT_EQ(escaped.mBacking.getImageTexture(), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY));
    EXPECT_FALSE(escaped.mGlow.getVisible());

    View::mfSimTimestep = KF_STEP;
    // Thirty-one steps make 0.96875 s, still short of the one second. The update after them
    // reaches exactly 1 s, which 1/32 steps can add up to without rounding.
    for (int frame = 0; frame < 31; ++frame)
        bar.UpdateSegments();
    EXPECT_EQ(escaped.mBacking.getImageTexture(), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY));
    bar.UpdateSegments();
    EXPECT_EQ(escaped.mBacking.getImageTexture(), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_RED));
    EXPECT_EQ(escaped.mGlow.getImageTexture(), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTERHILITE_RED));
    // The red highlight plays: the glow grows from 1 to 2.2 in 0.5 s and the highlight ends.
    bar.UpdateSegments();
    EXPECT_TRUE(escaped.mGlow.getVisible());
    EXPECT_TRUE(escaped.mbHighlighting);
    // With the update above these make 17 steps, or 0.53 s, slightly more than the 0.5 s of the
    // highlight. The scale must therefore stop at 2.2 and not run past it.
    for (int frame = 0; frame < 16; ++frame)
        bar.UpdateSegments();
    EXPECT_FLOAT_EQ(escaped.mGlow.getScale().X, 2.2f);
    EXPECT_FALSE(escaped.mbHighlighting);

    // Escapes mark from the right and crashes fill from the left; a full bar changes nothing.
    ASSERT_TRUE(bar.EscapeLastEmpty());
    EXPECT_EQ(bar.maSegments[1]->miState, CrashedSegment::E_STATE_ESCAPED);
    ASSERT_TRUE(bar.FillFirstEmpty());
    EXPECT_EQ(bar.maSegments[0]->miState, CrashedSegment::E_STATE_FILLED);
    // Segment 0 is filled and 1 and 2 have escaped. The end segment is the one still in the empty
    // state, and neither call may take it; both report false instead.
    EXPECT_FALSE(bar.FillFirstEmpty());
    EXPECT_FALSE(bar.EscapeLastEmpty());
    EXPECT_EQ(bar.maSegments[3]->miState, CrashedSegment::E_STATE_EMPTY);
}

// ---- pieces ----

TEST_F(MeterTest, TheMeterScoreStepsWithItsZerosWrittenAsOnesAndStopsExactlyOnTheTarget)
{
    // The expected steps below hold for this frame length only, because the step depends on the
    // time a frame takes.
    const float step30 = 1.0f / 30.0f;
    struct Case {
        int span;
        float timestep;
        int step;
    };
    // The numbers fit a span counted out in 0.75 s, or 22.5 frames. 2300 gives 102, which is
    // written 112; 2363 gives 105, so 115; and 2250 gives 100, so 111. A plain step of 100 would
    // leave the last two digits standing still. Spans of 10 and 0 come to 0 and are raised to 1,
    // so the count keeps moving.
    const Case cases[] = {
        {2300, step30, 112}, {10, step30, 1}, {0, step30, 1}, {2363, step30, 115}, {2250, step30, 111},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcadeMeterScore::CountStep(c.span, c.timestep), c.step) << c.span;

    // The count runs on the game timestep, unlike the red delay of the bar, which runs on the
    // simulation timestep.
    View::mfGameTimestep = step30;
    ArcadeMeterScore score;
    score.Construct();
    score.Reset();
    score.AddPoints(2300);
    EXPECT_EQ(score.miCountSpan, 2300);
    std::vector<int> shown;
    // Twenty steps of 112 reach 2240 and the twenty-first would reach 2352, so the last one has to
    // be cut to land on 2300. The limit of 40 frames ends the loop even if the count never
    // arrives.
    for (int frame = 0; frame < 40 && score.miDisplayedScore < score.miTargetScore; ++frame) {
        score.Update();
        shown.push_back(score.miDisplayedScore);
    }
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], 112);
    EXPECT_EQ(shown[1], 224);
    EXPECT_EQ(score.miDisplayedScore, 2300);
    // A further update on the target must neither count on nor step back.
    score.Update();
    EXPECT_EQ(score.miDisplayedScore, 2300);

    // A small span counts one point a frame.
    score.AddPoints(10);
    // The step comes from the newly added span of 10. Had the span of 2300 been kept, this frame
    // would have jumped straight to 2310.
    score.Update();
    EXPECT_EQ(score.miDisplayedScore, 2301);
}

TEST_F(MeterTest, TheMeterScoreTextFollowsTheCountAndComesBackAfterAReset)
{
    View::mfGameTimestep = 1.0f / 30.0f;
    // The expected text is built with the language manager's own formatting, so the test does not
    // depend on the separators in use.
    const auto shows = [](int value) { return LanguageManager::FormatNumber(value, true, 9, true, true); };
    ArcadeMeterScore score;
    score.Construct();
    score.Update();
    EXPECT_EQ(score.mText.getText(), shows(0));
    // The reset's text is another form of zero; the next update shows the count's form again,
    // although the number it formats has not changed.
    score.Reset();
    const vystl::wstring reset = score.mText.getText();
    // This secures the premise. If both forms of zero read the same, the check after the next
    // update would pass without the text having been written again.
    EXPECT_NE(reset, shows(0));
    score.Update();
    EXPECT_EQ(score.mText.getText(), shows(0));
    score.AddPoints(2300);
    for (int frame = 0; frame < 40; ++frame) {
        // The value is taken before the update because the text shows the count as it stood before
        // that update's step. The text thus runs one frame behind the number, and one more update
        // is needed after the loop before it reads 2300.
        const int displayed = score.miDisplayedScore;
        score.Update();
        ASSERT_EQ(score.mText.getText(), shows(displayed)) << frame;
    }
    EXPECT_EQ(score.miDisplayedScore, 2300);
    score.Update();
    EXPECT_EQ(score.mText.getText(), shows(2300));
}

TEST_F(MeterTest, ScoreColouringTagsTheLeadingZerosAndTheFirstSignificantDigit)
{
    struct Case {
        const char16_t* score;
        bool orange;
        const char16_t* coloured;
    };
    // The separators among the leading zeros share their colour, and the second tag goes right
    // before the first digit that isn't 0. With all zeros there is no second tag, and with no
    // leading zero there is no tag at all. A currency sign stays in front of the first tag, and an
    // empty text stays empty.
    const Case cases[] = {
        {u"000,012,345", false, u"<colour dark grey>000,0<colour grey>12,345"},
        {u"000,000,000", true, u"<colour dark orange>000,000,000"},
        {u"$0,5", true, u"$<colour dark orange>0,<colour orange>5"},
        {u"123,000", false, u"123,000"},
        {u"", true, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HighScoreTableBase::SetScoreColouring(c.score, c.orange), vystl::wstring(c.coloured));
}

TEST_F(MeterTest, TheStartPieceCountsWithTwoDigitsKeepsFiveChildrenAndSlidesItsTabAwayAfterFiveSeconds)
{
    MeterStartPiece piece;
    piece.Construct();
    // Two digits are the least, not the most: 7 is padded to "07" while 123 is shown in full.
    for (auto [amount, text] : {std::pair{0, u"00"}, std::pair{7, u"07"}, std::pair{123, u"123"}}) {
        piece.SetAmountLeft(amount);
        EXPECT_EQ(piece.mCountText.getText(), vystl::wstring(text));
    }
    // Going in and out of the tree many times must not add the piece's own children again. If each
    // attachment added them, twenty rounds would leave a hundred instead of five.
    for (int i = 0; i < 20; ++i) {
        mRoot.AddChild(&piece, 0);
        piece.RemoveFromTree();
    }
    mRoot.AddChild(&piece, 0);
    EXPECT_EQ(piece.getChildren().size(), 5u);
    ExpectVector(piece.getInnerSize(), Xna::Vector2(K_BACKING_W, K_BACKING_H));
    // The tab stands on the backing's top edge until 5 s, then slides down by its height by 5.5 s.
    const Xna::Vector2 home = piece.mTab.getPosition();
    ExpectVector(home, Xna::Vector2(0.0f, 0.0f));
    // A hundred and sixty steps are exactly 5 s, and at that moment the tab must still be at home.
    // The next 16 steps are the 0.5 s of the slide.
    for (int frame = 0; frame < 160; ++frame)
        piece.UpdateTabSlide();
    ExpectVector(piece.mTab.getPosition(), home);
    for (int frame = 0; frame < 16; ++frame)
        piece.UpdateTabSlide();
    // Y grows downwards on screen, so the slide adds the tab's height of 24. The label moves by
    // the same amount, measured from its own resting position.
    ExpectVector(piece.mTab.getPosition(), home + Xna::Vector2(0.0f, K_TAB_H));
    ExpectVector(piece.mLabelText.getPosition(), piece.mLabelPosition + Xna::Vector2(0.0f, K_TAB_H));
    // Built again while attached, it leaves the tree first: no parent keeps a reset child.
    piece.Construct();
    // The piece must leave both sides of the link: it no longer counts as in a tree, and the root
    // no longer lists it. A pointer left in the root would be followed on the next walk through
    // the tree.
    EXPECT_FALSE(piece.IsInTree());
    EXPECT_TRUE(mRoot.getChildren().empty());
    EXPECT_TRUE(piece.getChildren().empty());
    piece.Destruct();
}

// ---- classic meter ----

class ClassicMeterTest : public MeterTest {
protected:
    // The fade's clock and alpha, reachable.
    class Meter : public ClassicMeter {
    public:
        using HUDComponent::mfAlpha;
        using HUDComponent::mfFadeTime;
    };

    void SetUp() override
    {
        MeterTest::SetUp();
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
        // The traffic is set before Reset so that the meter starts from it. A test that wants
        // another number sets both fields and calls Reset again before showing the meter.
        mGame.miTraffic = 12;
        mGame.miIncoming = 12;
        mMeter.Construct(&mRoot);
        mMeter.LoadContent();
        mMeter.Reset();
    }
    void TearDown() override
    {
        // The meter is hidden and unloaded while the fake game state is still registered; the base
        // teardown, which clears that pointer, has to come last.
        mMeter.Hide();
        mMeter.UnloadStage();
        mMeter.UnloadContent();
        MeterTest::TearDown();
    }
    // One frame as the overlay and the 2D tree run it.
    void Frame()
    {
        // Update runs whether or not the meter is shown, but the animation step runs only while it
        // hangs in the tree. Tests of the hidden meter rely on this difference.
        mMeter.Update();
        if (mMeter.IsInTree())
            mMeter.UpdateAnimation(KF_STEP);
    }

    Meter mMeter;
};

TEST_F(ClassicMeterTest, TwelveVehiclesMakeTwelveSegmentsAndTheEndSegmentWithTheMultiplierOnTheEndImage)
{
    mMeter.Show();
    // The bar is filled by showing the meter. The arcade meter differs here, as its bar is already
    // filled by the stage load.
    EXPECT_TRUE(mMeter.mbBarFilled);
    ASSERT_EQ(mMeter.mCrashedSegments.maSegments.size(), 13u);
    EXPECT_EQ(mMeter.mCrashedSegments.getParentFrame(), &mMeter);
    EXPECT_EQ(mMeter.mStartPiece.mCountText.getText(), vystl::wstring(u"12"));
    EXPECT_EQ(mMeter.mStartPiece.mBacking.getImageTexture(), Texture(IMG::E_IMAGE_HUD_BAR_TALLY_RED));
    std::vector<int> tinted;
    for (int i = 0; i < 12; ++i)
        if (mMeter.mCrashedSegments.maSegments[static_cast<size_t>(i)]->mBacking.getImageTexture() ==
            Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY_TINT))
            tinted.push_back(i);
    EXPECT_EQ(tinted, (std::vector<int>{6, 9, 11}));
    // The bar starts at the backing's right edge; the end image's left edge is the end segment's middle.
    ExpectVector(mMeter.mCrashedSegments.getPosition(), Xna::Vector2(K_BACKING_W, 0.0f));
    // The sum is 100 for the backing, 240 for the segments and 20 for half the end segment, so
    // 360.
    EXPECT_FLOAT_EQ(mMeter.mEndImage.getTopLeft().X, K_BACKING_W + 12 * K_SEGMENT_W + K_END_W / 2);
    EXPECT_EQ(mMeter.mMultiplierText.getText(), vystl::wstring(u"x5"));
    ExpectVector(mMeter.getPosition(), Xna::Vector2(60.0f, 107.0f - K_BACKING_H));
}

TEST_F(ClassicMeterTest, TheStageLoadMakesTheBarsSegmentsAheadOnlyInTheClassicMode)
{
    mMeter.LoadStage();
    // This is a reference to the live list, so the later checks see it as it then is. The set
    // below is a copy and keeps the thirteen pointers after the list has been used up.
    const auto& spare = mMeter.mCrashedSegments.maSpareSegments;
    const std::set<const CrashedSegment*> ahead(spare.begin(), spare.end());
    ASSERT_EQ(ahead.size(), 13u);
    mMeter.Show();
    ASSERT_EQ(mMeter.mCrashedSegments.maSegments.size(), 13u);
    for (const CrashedSegment* segment : mMeter.mCrashedSegments.maSegments)
        EXPECT_EQ(ahead.count(segment), 1u) << "showing the meter makes no segment of its own";

    mMeter.Hide();
    mMeter.UnloadStage();
    // Unloading must clear the segments in the bar as well as the spares, since showing the meter
    // has moved them from one list to the other.
    EXPECT_TRUE(mMeter.mCrashedSegments.maSegments.empty());
    EXPECT_TRUE(spare.empty());
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    mMeter.LoadStage();
    EXPECT_TRUE(spare.empty());
}

TEST_F(ClassicMeterTest, EscapesMarkFromTheRightAndTurnRedASecondLaterWhileIconsFlyToTheEndImage)
{
    mMeter.Show();
    // The escapes come at frames 0, 8 and 16, and 24 frames have run when the loop ends. Each
    // segment turns red at its own 32nd update, so the changes fall at frames 32, 40 and 48.
    for (int i = 0; i < 3; ++i) {
        mMeter.DisplayEscaped(Xna::Vector2(400.0f, 300.0f));
        for (int frame = 0; frame < 8; ++frame)
            Frame();
    }
    EXPECT_EQ(mMeter.maEscapedSegments.size(), 3u);
    // Segment 11 escaped 24 frames ago; red at its 32nd update.
    const auto& segments = mMeter.mCrashedSegments.maSegments;
    auto face = [&](int i) { return segments[static_cast<size_t>(i)]->mBacking.getImageTexture(); };
    for (int frame = 0; frame < 7; ++frame)
        Frame();
    // After 31 updates the segment still has its first face, which is the tinted one, as index 11
    // is where the first escape lands in a bar of 12.
    EXPECT_EQ(face(11), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY_TINT));
    Frame();
    EXPECT_EQ(face(11), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_RED));
    // Segment 10 escaped eight frames later and has had 24 updates so far. Its delay runs on its
    // own and isn't shortened by its neighbour turning red.
    EXPECT_EQ(face(10), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY));
    for (int frame = 0; frame < 8; ++frame)
        Frame();
    EXPECT_EQ(face(10), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_RED));
    for (int frame = 0; frame < 8; ++frame)
        Frame();
    EXPECT_EQ(face(9), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_RED));
    EXPECT_EQ(segments[8]->miState, CrashedSegment::E_STATE_EMPTY);

    // A crash after them fills segment 0; the count drops for each.
    mMeter.DisplayZudav();
    EXPECT_EQ(segments[0]->miState, CrashedSegment::E_STATE_FILLED);
    // Twelve vehicles less three escapes and one crash leave 8; both kinds of event lower the same
    // count.
    EXPECT_EQ(mMeter.miVehiclesLeft, 8);
    EXPECT_EQ(mMeter.mStartPiece.mCountText.getText(), vystl::wstring(u"08"));

    // The icons land on the end image and are gone after 0.9 s of simulation time.
    EXPECT_TRUE(mMeter.maEscapedSegments.empty());
    mMeter.DisplayEscaped(Xna::Vector2(400.0f, 300.0f));
    // The meter drops the icon from its list once it has landed. The pointer is therefore read
    // only while the list is known to hold one icon.
    const ClassicEscapedSegment* icon = mMeter.maEscapedSegments.back();
    const float start = (icon->mImage.getPosition() - mMeter.mEndImage.getPosition()).Length();
    // The icon's clocks start with its second update: 0.4 s to settle, then 0.5 s of flight.
    for (int frame = 0; frame < 29; ++frame)
        Frame();
    // After 29 frames the icon's clocks stand at 28/32 = 0.875 s, just short of 0.9 s, so it is
    // still there and nearly at the end image. The next frame brings 0.90625 s and removes it.
    ASSERT_EQ(mMeter.maEscapedSegments.size(), 1u);
    EXPECT_LT((icon->mImage.getPosition() - mMeter.mEndImage.getPosition()).Length(), 0.1f * start);
    Frame();
    EXPECT_TRUE(mMeter.maEscapedSegments.empty());
}

TEST_F(ClassicMeterTest, AnEscapeWhileHiddenLaunchesNoIconButMarksASegmentAndAFlyingIconWaitsWhileHidden)
{
    mMeter.Show();
    mMeter.DisplayEscaped(Xna::Vector2(10.0f, 10.0f));
    ClassicEscapedSegment* icon = mMeter.maEscapedSegments.back();
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    // The clock is noted while the icon is on its way, with four frames run, so that a stop and a
    // restart can be told apart later.
    const float clock = icon->mAnimator.GetTime(icon->miScaleTimeline);
    mMeter.Hide();
    // Forty frames are 1.25 s, longer than an icon's whole life of 0.9 s. An icon that kept
    // running while hidden would have vanished by now.
    for (int frame = 0; frame < 40; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(icon->mAnimator.GetTime(icon->miScaleTimeline), clock);
    mMeter.DisplayEscaped(Xna::Vector2(10.0f, 10.0f));
    // The one icon is the earlier one. The bar and the count still took the second escape: segment
    // 10 is marked next to 11, and 12 - 2 = 10 vehicles are left.
    EXPECT_EQ(mMeter.maEscapedSegments.size(), 1u);
    EXPECT_EQ(mMeter.mCrashedSegments.maSegments[10]->miState, CrashedSegment::E_STATE_ESCAPED);
    EXPECT_EQ(mMeter.miVehiclesLeft, 10);
    // Shown again, the icon goes on from where it stood.
    mMeter.Show();
    EXPECT_EQ(icon->getParentFrame(), &mMeter);
    Frame();
    // One frame after the return the clock has gained one step. It neither began again nor caught
    // up on the hidden time.
    EXPECT_FLOAT_EQ(icon->mAnimator.GetTime(icon->miScaleTimeline), clock + KF_STEP);
}

TEST_F(ClassicMeterTest, AMultiplierChangeDropsTheOldValueASecondLaterWithItsSoundAndShowsTheNewOne)
{
    mMeter.Show();
    // The value is changed at its source; nothing tells the meter, which has to notice the
    // difference in its own update.
    AftermathTestAccess::Multiplier(HUDOverlay::mAftermath) = 4;
    // The change waits 1 s of simulation time.
    for (int frame = 0; frame < 31; ++frame)
        Frame();
    // Thirty-one frames are 0.96875 s, so the change is still waiting; the next frame completes
    // the second.
    EXPECT_FALSE(mMeter.mbMultiplierAnimating);
    Frame();
    ASSERT_TRUE(mMeter.mbMultiplierAnimating);
    // The frame that starts the animation doesn't advance it yet, so the key for the sound has not
    // been crossed.
    EXPECT_EQ(mMeter.mpDropSound, nullptr);
    // The drop sound 0.01 s in, at the first step of the animation.
    Frame();
    ASSERT_NE(mMeter.mpDropSound, nullptr);
    EXPECT_EQ(mMeter.mpDropSound->getAudio(), AudioDictionary::E_MONEY_REMOVE);
    // The old value is the one that drops, so the text must not change before the drop is over. A
    // greater Y means lower on the screen.
    EXPECT_EQ(mMeter.mMultiplierText.getText(), vystl::wstring(u"x5"));
    EXPECT_GT(mMeter.mMultiplierText.getPosition().Y, mMeter.mMultiplierTextPosition.Y);
    // "x4" from 0.3 s on (the tenth step of 1/32 s reaches 0.3125).
    for (int frame = 0; frame < 8; ++frame)
        Frame();
    // Nine steps have run, which is 0.28125 s, still short of the 0.3 s at which the text is
    // exchanged.
    EXPECT_EQ(mMeter.mMultiplierText.getText(), vystl::wstring(u"x5"));
    Frame();
    EXPECT_EQ(mMeter.mMultiplierText.getText(), vystl::wstring(u"x4"));
    // The new value appears at the resting place, not where the old one had dropped to.
    ExpectVector(mMeter.mMultiplierText.getPosition(), mMeter.mMultiplierTextPosition);
    // It pops in and settles at full size; then the animation is over.
    for (int frame = 0; frame < 25 && mMeter.mbMultiplierAnimating; ++frame)
        Frame();
    EXPECT_FALSE(mMeter.mbMultiplierAnimating);
    EXPECT_FLOAT_EQ(mMeter.mMultiplierText.getScale().X, 1.0f);
    EXPECT_FLOAT_EQ(mMeter.mMultiplierText.getAlpha(), 1.0f);
    // The same value again starts nothing.
    for (int frame = 0; frame < 40; ++frame)
        Frame();
    // Forty frames exceed the one second of waiting. A meter that failed to remember the value it
    // now shows would have started a second animation by then.
    EXPECT_FALSE(mMeter.mbMultiplierAnimating);
}

TEST_F(ClassicMeterTest, TheDrumrollIntroStartsBelowFiveVehiclesAndItsLoopFollowsAtHalfVolume)
{
    // Six vehicles put the limit two crashes away: the first leaves 5, which is not yet below 5,
    // and the second leaves 4.
    mGame.miTraffic = mGame.miIncoming = 6;
    mMeter.Reset();
    mMeter.Show();
    mMeter.DisplayZudav();
    Frame();
    EXPECT_EQ(mMeter.miVehiclesLeft, 5);
    EXPECT_EQ(mMeter.mpDrumrollIntro, nullptr);
    EXPECT_EQ(mMeter.miDrumrollState, 0);
    mMeter.DisplayZudav();
    Frame();
    ASSERT_NE(mMeter.mpDrumrollIntro, nullptr);
    EXPECT_EQ(mMeter.mpDrumrollIntro->getAudio(), AudioDictionary::E_DRUMROLL_START);
    EXPECT_EQ(mMeter.mpDrumrollIntro->getState(), MixerInstance::E_STATE_PLAYING);
    // The loop waits for the intro to end, not for a set time, so it must not start while the
    // intro is still playing.
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(mMeter.mpDrumrollLoop, nullptr);
    // The intro ends: the update lets it go and the loop starts, looped, at 0.5.
    EndEverySound();
    Frame();
    EXPECT_EQ(mMeter.mpDrumrollIntro, nullptr);
    ASSERT_NE(mMeter.mpDrumrollLoop, nullptr);
    EXPECT_EQ(mMeter.mpDrumrollLoop->getAudio(), AudioDictionary::E_DRUMROLL_LOOP);
    EXPECT_TRUE(mMeter.mpDrumrollLoop->getIsLooped());
    EXPECT_FLOAT_EQ(mMeter.mpDrumrollLoop->getVolume(), 0.5f);
    EXPECT_EQ(mMeter.miDrumrollState, 2);
    // Zudav-over silences it for good.
    mMeter.OnZudavOverStart();
    EXPECT_EQ(mMeter.mpDrumrollLoop, nullptr);
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(mMeter.mpDrumrollIntro, nullptr);
    // Four vehicles are still left, which is below the limit. Without this last state, the updates
    // above would find no sound playing and could start the intro again.
    EXPECT_EQ(mMeter.miDrumrollState, 3);
}

TEST_F(ClassicMeterTest, TheFadeUnderThePlayersVehicleRunsOncePerFrame)
{
    mMeter.Show();
    // A frame calls both Update and UpdateAnimation, and just one of them may advance the fade.
    // From 0.5 s one step gives 0.53125; a fade run by both would stand at 0.5625.
    mMeter.mfFadeTime = 0.5f;
    mMeter.mfAlpha = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(mMeter.getFadeTime(), 0.5f + KF_STEP);
}

TEST_F(ClassicMeterTest, TheMeterShowsOnlyInTheClassicModeOutsideTheAftermath)
{
    EXPECT_TRUE(mMeter.getShowable());
    WorldScreen::mHUDOverlay.mbInAftermath = true;
    EXPECT_FALSE(mMeter.getShowable());
    // The flag sits on a shared static overlay, so it is put back before the test ends. Clearing
    // it here also leaves the game mode as the sole reason for the last check to be false.
    WorldScreen::mHUDOverlay.mbInAftermath = false;
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    EXPECT_FALSE(mMeter.getShowable());
}

// ---- arcade meter ----

class ArcadeMeterTest : public MeterTest {
protected:
    class Meter : public ArcadeMeter {
    public:
        using HUDComponent::mfAlpha;
        using HUDComponent::mfFadeTime;
    };

    void SetUp() override
    {
        MeterTest::SetUp();
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
        mMeter.Construct(&mRoot);
        mMeter.LoadContent();
        mMeter.Reset();
        // The stage load fills the arcade bar from the fake's threshold, so tests start with 10
        // empty segments on a visible meter. A test that needs another threshold sets it before
        // the bar is filled again.
        mMeter.LoadStage();
        mMeter.Show();
    }
    void TearDown() override
    {
        mMeter.Hide();
        mMeter.UnloadStage();
        mMeter.UnloadContent();
        mMeter.Destruct();
        // The player is static and the banking tests add to its score. Without the reset those
        // points would still be there in the next test.
        WorldScreen::mPlayer.Reset();
        MeterTest::TearDown();
    }
    void Frame()
    {
        mMeter.Update();
        if (mMeter.IsInTree())
            mMeter.UpdateAnimation(KF_STEP);
    }

    Meter mMeter;
};

TEST_F(ArcadeMeterTest, TheStageLoadFillsTheBarForTheFirstThresholdWithTheFeaturesIcon)
{
    ASSERT_EQ(mMeter.mCrashedSegments.maSegments.size(), 11u);
    EXPECT_EQ(mMeter.mStartPiece.mCountText.getText(), vystl::wstring(u"30"));
    EXPECT_EQ(mMeter.mStartPiece.mBacking.getImageTexture(), Texture(IMG::E_IMAGE_HUD_BAR_TALLY_BLUE));
    EXPECT_EQ(mMeter.mEndPiece.mIcon.getImageTexture(), Texture(IMG::E_IMAGE_METEORSHOWER));
    EXPECT_FLOAT_EQ(mMeter.mEndPiece.mIconScale.X, 0.6f);
    EXPECT_EQ(mMeter.getCurrentFeatureBonusType(), E_BONUS_TAXI);
    // The end piece stands at 100 + 200 + 20 = 320, by the same rule as the classic meter's end
    // image.
    EXPECT_FLOAT_EQ(mMeter.mEndPiece.getPosition().X, K_BACKING_W + 10 * K_SEGMENT_W + K_END_W / 2);
    // The no-feature case keeps the previous icon but takes its scale again.
    mGame.mbHasNext = false;
    mMeter.mEndPiece.mIcon.setScaleFloat(0.25f);
    mMeter.mEndPiece.SetEndImage();
    EXPECT_EQ(mMeter.mEndPiece.mIcon.getImageTexture(), Texture(IMG::E_IMAGE_METEORSHOWER));
    EXPECT_FLOAT_EQ(mMeter.mEndPiece.mIconScale.X, 0.25f);

    mMeter.DisplayZudav();
    // No frame runs after the crash is displayed, so the filled segment below comes from that call
    // alone and not from the raised counts.
    mGame.miCount = mGame.miTotalCount = 1;
    EXPECT_EQ(mMeter.mCrashedSegments.maSegments[0]->miState, CrashedSegment::E_STATE_FILLED);
}

TEST_F(ArcadeMeterTest, TheDrumrollStartsFiveCrashesBeforeTheThresholdAndItsLoopGetsLouder)
{
    // The threshold is 10, so a count of 4 leaves six crashes and stays silent, while a count of 5
    // leaves five and starts the intro.
    mGame.miCount = 4;
    Frame();
    EXPECT_EQ(mMeter.mpDrumrollIntro, nullptr);
    mGame.miCount = 5;
    Frame();
    ASSERT_NE(mMeter.mpDrumrollIntro, nullptr);
    EXPECT_EQ(mMeter.mpDrumrollIntro->getAudio(), AudioDictionary::E_DRUMROLL_START);
    EndEverySound();
    Frame();
    ASSERT_NE(mMeter.mpDrumrollLoop, nullptr);
    EXPECT_TRUE(mMeter.mpDrumrollLoop->getIsLooped());
    // The volume falls by 0.17 for each crash still missing beyond the last: 1 - 0.17 * (left -
    // 1). Five left give 1 - 0.68 = 0.32, and one left gives full volume.
    const float volumes[] = {0.32f, 0.49f, 0.66f, 0.83f, 1.0f};
    for (int left = 5; left >= 1; --left) {
        mGame.miCount = 10 - left;
        Frame();
        EXPECT_NEAR(mMeter.mpDrumrollLoop->getVolume(), volumes[5 - left], 1e-6f) << left;
    }
    // At the threshold no drumroll sound starts but the glow still runs.
    mMeter.ReachedThreshold();
    EXPECT_EQ(mMeter.mpDrumrollLoop, nullptr);
    mGame.miCount = 10;
    // Five frames are 0.156 s, which moves the phase by one step or two at most. It takes four to
    // come round, so a running glow can't be back at this value by chance.
    const int phase = mMeter.mCrashedSegments.miGlowPhase;
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(mMeter.mpDrumrollIntro, nullptr);
    EXPECT_EQ(mMeter.mpDrumrollLoop, nullptr);
    EXPECT_NE(mMeter.mCrashedSegments.miGlowPhase, phase);
}

TEST_F(ArcadeMeterTest, AThresholdPulsesWithThreeBellsThenMovesTheEndPieceToTheStartPiece)
{
    mMeter.AddFeatureScore(5000);
    const float home = mMeter.mEndPiece.getPosition().X;
    mMeter.ReachedThreshold();
    // The lock holds from the call itself, before any frame has run, so a crash in the same frame
    // is already shut out.
    EXPECT_FALSE(mMeter.getCanUpdateThresholds());
    // A crash during the animation changes nothing.
    mMeter.DisplayZudav();
    // The pulse paints all segments green without touching their states. The empty state below is
    // thus what shows that the crash was ignored; the face alone would not.
    EXPECT_EQ(mMeter.mCrashedSegments.maSegments[0]->mBacking.getImageTexture(),
              Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTER_GREEN));
    EXPECT_EQ(mMeter.mCrashedSegments.maSegments[0]->miState, CrashedSegment::E_STATE_EMPTY);

    std::vector<float> bells;
    float barGone = -1.0f;
    float scoreIn = -1.0f;
    // Sixty frames are 1.875 s, enough for the pulse, for the bar to go out and for the score to
    // come in after 1.55 s.
    for (int frame = 1; frame <= 60; ++frame) {
        Frame();
        // Multiples of 1/32 s are exact in a float, which is why the bell times can be compared
        // for plain equality after the loop.
        const float t = static_cast<float>(frame) * KF_STEP;
        if (mMeter.mpBell != nullptr) {
            EXPECT_EQ(mMeter.mpBell->getAudio(), AudioDictionary::E_POWER_BAR_ESCAPE_POP);
            bells.push_back(t);
            // The bell is let go as soon as it is noted, so a bell found in a later frame is a new
            // one and is not counted twice.
            AudioMixer::DestroyInstance(mMeter.mpBell);
        }
        // The end piece must hold still for as long as the bar pulses. Frame 38, at 1.1875 s, is
        // the last one held to this.
        if (t <= 1.2f) {
            EXPECT_FLOAT_EQ(mMeter.mEndPiece.getPosition().X, home) << t;
        }
        bool anyShown = false;
        for (const CrashedSegment* segment : mMeter.mCrashedSegments.maSegments)
            anyShown = anyShown || segment->getVisible();
        if (!anyShown && barGone < 0.0f)
            barGone = t;
        if (mMeter.mEndPiece.mScore.getVisible() && scoreIn < 0.0f)
            scoreIn = t;
    }
    // Each bell in the frame that crosses its key.
    EXPECT_EQ(bells, (std::vector<float>{0.125f, 0.625f, 1.09375f}));
    EXPECT_FLOAT_EQ(mMeter.mEndPiece.getPosition().X, mMeter.mStartPiece.getPosition().X);
    // This is the key at 1.2 s followed by 0.35 s of the bar going out; one frame of play is
    // allowed because the key falls between two frames.
    EXPECT_NEAR(barGone, 1.55f, KF_STEP);
    // The key at 1.2 s is crossed at 1.21875 s, and the score timeline starts in the next frame.
    EXPECT_NEAR(scoreIn, 1.55f, 2.0f * KF_STEP);
    EXPECT_FLOAT_EQ(mMeter.mStartPiece.getScale().X, 0.0f);
    EXPECT_EQ(mMeter.mEndPiece.mBacking.getImageTexture(), Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND));
    // Without a feature that has been active, the meter waits.
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    // Nothing but a feature that runs and ends moves the meter on, so with none active it can stay
    // in this state for any length of time.
    EXPECT_EQ(mMeter.miThresholdState, ArcadeMeter::E_REACHED);
    // A reset mid-animation lets crashes count again.
    mMeter.Reset();
    EXPECT_TRUE(mMeter.getCanUpdateThresholds());
}

TEST_F(ArcadeMeterTest, AfterTheFeatureTheNextBarGrowsInAndTheScoreIsBankedIntoThePlayersScore)
{
    // At these steps the frame that crosses the banking's key (0.49 s) may also reach its end (0.5 s).
    for (float step : {KF_STEP, 1.0f / 30.0f}) {
        // Frame still hands KF_STEP to the tree's animation, but the threshold animations timed
        // here run on the game timestep. That is why the frames below are multiplied by this step
        // and not by KF_STEP.
        View::mfGameTimestep = step;
        WorldScreen::mPlayer.Reset();
        mMeter.Reset();
        mMeter.LoadStage();
        mMeter.ReachedThreshold();
        // The loop runs beyond the pulse and the move to the start piece, so the meter has settled
        // in its waiting state before the feature begins.
        for (float t = 0.0f; t < 1.7f; t += step)
            Frame();
        mMeter.mEndPiece.mScore.AddPoints(1234);
        // The meter looks for a feature that was active and no longer is. One frame has to see it
        // active, and during that frame nothing may move on yet.
        mGame.mbFeatureActive = true;
        Frame();
        EXPECT_EQ(mMeter.miThresholdState, ArcadeMeter::E_REACHED);
        mGame.mbFeatureActive = false;
        // The new numbers must be in place before the frame that sees the feature end, because
        // that frame already refills the bar. It makes 12 + 1 segments and counts 30 - 10 = 20 on
        // the start piece.
        mGame.miThreshold = 12;
        mGame.miCount = 0;
        mGame.miTotalCount = 10;
        Frame();
        ASSERT_EQ(mMeter.miThresholdState, ArcadeMeter::E_ANIMATING_IN);
        EXPECT_EQ(mMeter.mCrashedSegments.maSegments.size(), 13u);
        EXPECT_EQ(mMeter.mStartPiece.mCountText.getText(), vystl::wstring(u"20"));
        int frames = 0;
        while (mMeter.miThresholdState == ArcadeMeter::E_ANIMATING_IN && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_NEAR(static_cast<float>(frames) * step, 1.0f, step) << step;
        // The longer bar moves the end piece to 100 + 240 + 20 = 360, so its target comes from the
        // new bar and not from the place it left.
        EXPECT_FLOAT_EQ(mMeter.mEndPiece.getPosition().X, K_BACKING_W + 12 * K_SEGMENT_W + K_END_W / 2);
        EXPECT_FLOAT_EQ(mMeter.mStartPiece.getScale().X, 1.0f);
        for (const CrashedSegment* segment : mMeter.mCrashedSegments.maSegments)
            EXPECT_TRUE(segment->getVisible());
        // Banking: the points go to the player once, in the frame that crosses 0.49 s.
        int bankedAt = -1;
        // The loop goes on well after the banking, so points added twice would show in the final
        // score. At 1/32 s the key takes ceil(15.68) = 16 steps, and at 1/30 s ceil(14.7) = 15.
        // One step was already made in the last frame of the loop above, which leaves 15 and 14.
        for (int frame = 1; frame <= 30; ++frame) {
            Frame();
            if (WorldScreen::mPlayer.getScore() != 0 && bankedAt < 0)
                bankedAt = frame;
        }
        EXPECT_EQ(WorldScreen::mPlayer.getScore(), 1234) << step;
        // The banking's first step runs in the frame that starts it.
        EXPECT_EQ(bankedAt, static_cast<int>(std::ceil(0.49f / step)) - 1) << step;
    }
}

TEST_F(ArcadeMeterTest, AtTheSuperFeaturesEndTheEndPieceSlidesOutAndBanksItsScore)
{
    mMeter.ReachedThreshold();
    mGame.mbSuperPlaying = true;
    mGame.mbEndSequence = true;
    mGame.mbShowFeatureScore = true;
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    // While the feature score is to be shown the meter stays here, even though the end sequence is
    // playing and the animation is long over.
    EXPECT_EQ(mMeter.miThresholdState, ArcadeMeter::E_REACHED);
    EXPECT_EQ(mMeter.mEndPiece.mBacking.getImageTexture(),
              Texture(IMG::E_IMAGE_VEHICLESLEFTCOUNTEREND_FEATURE));
    mMeter.AddFeatureScore(700);
    // Dropping this flag is what starts the slide, in the very next frame. The points are added
    // before it so that there is a score to bank.
    mGame.mbShowFeatureScore = false;
    Frame();
    EXPECT_EQ(mMeter.miThresholdState, ArcadeMeter::E_SLIDING_OUT);
    EXPECT_FALSE(mMeter.getFinishedSuperFeatureScoreAnimationOut());
    const float home = mMeter.mEndPiece.getPosition().X;
    // These are 1.4375 s, by which time the points are banked and the piece has gone 600 to the
    // right.
    for (int frame = 0; frame < 46; ++frame)
        Frame();
    EXPECT_EQ(WorldScreen::mPlayer.getScore(), 700);
    EXPECT_FLOAT_EQ(mMeter.mEndPiece.getPosition().X, home + 600.0f);
    EXPECT_FALSE(mMeter.getFinishedSuperFeatureScoreAnimationOut());
    // The end is reported one frame after the piece has arrived, so a caller that waits for it
    // finds the score already banked. That last frame must not bank it again.
    Frame();
    EXPECT_TRUE(mMeter.getFinishedSuperFeatureScoreAnimationOut());
    EXPECT_EQ(WorldScreen::mPlayer.getScore(), 700);
}

TEST_F(ArcadeMeterTest, TheFadeRunsOncePerFrameAndTheMeterShowsOnlyInTheArcadeMode)
{
    mMeter.mfFadeTime = 0.5f;
    mMeter.mfAlpha = 0.5f;
    Frame();
    // As with the classic meter, one step is expected although the frame calls two update methods.
    EXPECT_FLOAT_EQ(mMeter.getFadeTime(), 0.5f + KF_STEP);
    EXPECT_TRUE(mMeter.getShowable());
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    EXPECT_FALSE(mMeter.getShowable());
}

} // namespace
