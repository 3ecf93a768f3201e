// The overlay's handlers of world events: which floating texts they build (and what those book),
// the mode meters' marks, the cue sounds and voice-over requests, mode by mode, and the two
// delayed sounds. Sounds are mixer instances on the fake platform; texts are taken by the shown
// scoring component.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AudioTestScope.h"
#include "HUDTestSupport.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ArcadeEscapedSegment.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibHUD/Bubble.h"
#include "ClassicEscapedSegment.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScoring.h"
#include "ZarvoLibRendering/IEscapeGlowWorld.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibWorld/Player.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

// A traffic vehicle that exists only as an object: its kind flags and type set by the test.
class BareVehicle : public TrafficVehicle {
public:
    // Writes the two inherited fields straight into the object, so a vehicle can be made without a
    // traffic manager or artwork. The type may be null: the escape tests pass nullptr, while the
    // crash and ambulance tests look up a real one.
    BareVehicle(Object::EType kind, VehicleType* type)
    {
        meType = kind;
        mpType = type;
    }
};

// The overlay and its components are static objects, so whatever one test leaves in them would be
// met by the next. SetUp builds the components on this fixture's parent frame and TearDown puts
// the shared state back.
class OverlayEventsTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mIsInSD = HUDTest::HI::IsInSD;
        HUDTest::HI::IsInSD = [] { return false; };
        // Three font pointers share the fixture's one font. They are set before the components are
        // constructed and go back to null in TearDown, so none of them outlives the font they
        // point to.
        Fonts::m2dHelveticaStdCnBd = mFont.Get();
        Fonts::m2dHelveticaStdMedCnItalic = mFont.Get();
        Fonts::m2dHelveticaCondensedBoldItalicFont = mFont.Get();
        mCells.Add(u"HUDMessage/diamond", 32, 32);
        mCells.Add(u"EscapeCounter/escapecounter_lit", 40, 40);
        mCells.Add(u"EscapeCounter/escapecounter_unlit", 40, 40);
        // The type table is copied before SetVehicleTypes fills it, so that TearDown can restore
        // exactly what was there before the test.
        mSavedTypes = VehicleTypes::maTypes;
        VehicleTypes::SetVehicleTypes();
        // The scoring component must be shown as well as constructed, since the tests read the
        // texts it takes from the overlay's events.
        Scoring().Construct(&mParent);
        Scoring().Show();
        HUDOverlay::mClassicMeter.Construct(&mParent);
        HUDOverlay::mAftermath.Construct(&mParent);
        HUDOverlay::mArcadeEscapes.Construct(&mParent);
        HUDOverlay::mArcadeEscapes.LoadContent();
        HUDOverlay::mBubble.Construct(&mParent);
        // A plain static counter: the test of the lost vehicles expects exactly 2, which holds
        // only when counting starts from zero.
        Results::miTrafficLost = 0;
    }
    void TearDown() override
    {
        Scoring().Hide();
        HUDOverlay::mArcadeEscapes.Hide();
        HUDOverlay::mArcadeEscapes.OnRemoveFromTree();
        HUDOverlay::mAftermath.Reset();
        HUDOverlay::mBubble.Released();
        // The escape tests lower this limit to 5, so it goes back to its constant here, together
        // with the number of escaped vehicles.
        WorldScreen::miMaxNumOfEscapingVehicles = WorldScreen::KI_MAX_ESCAPED_VEHICLES;
        WorldScreen::mTrafficManager.setNumEscaped(0);
        // The overlay's sound slots go before the sound platform does.
        Overlay().Destruct();
        // The overlay is static and outlives the fixture. A level load drops a voice-over that is
        // still waiting for its delay, so none is carried into the next test.
        Overlay().LoadLevel();
        VehicleTypes::maTypes = mSavedTypes;
        Fonts::m2dHelveticaStdCnBd = nullptr;
        Fonts::m2dHelveticaStdMedCnItalic = nullptr;
        Fonts::m2dHelveticaCondensedBoldItalicFont = nullptr;
        HUDTest::HI::IsInSD = mIsInSD;
        HUDFixture::TearDown();
    }

    static HUDOverlay& Overlay() { return WorldScreen::mHUDOverlay; }
    static HUDScoring& Scoring() { return HUDOverlay::mHUDScoring; }
    static int Texts() { return static_cast<int>(Scoring().getScores().size()); }
    // The index is not checked, so a test first asserts the number of texts, or loops below
    // Texts(), before it reads one.
    static const BaseScore& Text(int i) { return *Scoring().getScores()[static_cast<size_t>(i)]; }
    static int PlayerScore() { return WorldScreen::mPlayer.getScore(); }
    // A missing instance reads as -1. The tables can therefore write -1 for "no sound" and compare
    // it in the same way as a real sound number.
    static int Audio(const MixerInstance* instance)
    {
        return instance != nullptr ? static_cast<int>(instance->getAudio()) : -1;
    }
    static void Mode(Progression::EGameMode mode) { Progression::SetCurrentGameMode(mode); }
    // Steps the delayed sounds and nothing else of the overlay. Each call advances them by the
    // simulation step, so 32 frames make one second at the usual 1/32 s, and no time passes while
    // that step is zero.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Overlay().UpdateDelayedSounds();
    }
    // Looks in the table that SetUp filled, so it is of use only inside a running test.
    VehicleType* Type(const char16_t* name) { return VehicleTypes::FindVehicle(name); }

    // As a member it is destroyed only after TearDown has run, and by then the overlay has let go
    // of its sound slots.
    AudioTest::AudioTestScope mAudio{{}, 64, true};
    decltype(HUDTest::HI::IsInSD) mIsInSD = nullptr;
    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
    vystl::vector<VehicleType> mSavedTypes;
};

// Events that bring no points make no text, with two exceptions: a skill shot and a chain bonus
// show theirs even for a score of 0. The feature score is judged in two parts, so a score of 0
// with a bonus of 500 still gives one text.
TEST_F(OverlayEventsTest, ScoreTextsNeedAScoreOfAtLeastOneExceptSkillShotsAndChainBonuses)
{
    const Vector2 at(400.0f, 300.0f);
    struct Case {
        const char* what;
        std::function<void(int)> event;
        int score;
        // The texts made, and the first text's start position's height.
        int texts;
        // A height of 0 goes with the rows that make no text and is not looked at there. A height
        // of -1 marks a row whose text is counted but whose place is left open.
        float y;
    };
    // The raised texts start 20 above the event: 300 - 20 = 280. With a feature score of 100 and a
    // bonus of 500 there are two texts, and the row looks for the raised one.
    const Case cases[] = {
        {"score 0", [&](int s) { Overlay().OnScore(at, s, 1, 0, Results::K_FEATURES_COLOUR, 0); }, 0, 0,
         0.0f},
        {"score 500", [&](int s) { Overlay().OnScore(at, s, 1, 0, Results::K_FEATURES_COLOUR, 0); }, 500, 1,
         300.0f},
        {"feature score 0, bonus 0",
         [&](int s) { Overlay().OnFeatureScore(at, s, 1, Results::K_CRASHES_COLOUR, 0, 4, 0); }, 0, 0, 0.0f},
        {"feature score 0, bonus 500 at the position itself",
         [&](int s) { Overlay().OnFeatureScore(at, s, 1, Results::K_CRASHES_COLOUR, 500, 4, 0); }, 0, 1,
         300.0f},
        {"feature score 100 raised by 20, bonus 500",
         [&](int s) { Overlay().OnFeatureScore(at, s, 1, Results::K_CRASHES_COLOUR, 500, 4, 0); }, 100, 2,
         280.0f},
        {"chained prop 0", [&](int s) { Overlay().OnChainedPropScore(at, s, 1, 1, 0); }, 0, 0, 0.0f},
        {"feature explosion 0", [&](int s) { Overlay().OnVehicleExplodedDuringFeature(s, 1, at, 9, 0); }, 0,
         0, 0.0f},
        {"feature explosion 700 raised",
         [&](int s) { Overlay().OnVehicleExplodedDuringFeature(s, 1, at, 9, 0); }, 700, 1, 280.0f},
        {"super feature explosion 0",
         [&](int s) { Overlay().OnVehicleExplodedDuringSuperFeature(s, at, nullptr, 0, 0); }, 0, 0, 0.0f},
        {"exploded outside rain 0",
         [&](int s) { Overlay().OnNonRainingVehicleExploded(nullptr, s, 1, 1, at); }, 0, 0, 0.0f},
        {"skill shot 0", [&](int s) { Overlay().OnSkillShot(Vector3(), 0, s, 1, 748, 0); }, 0, 1, -1.0f},
        {"chain bonus 0",
         [&](int s) { Overlay().ShowChainBonusHUDText(s, 3, 1, at, Results::K_EXPLOSIONS_COLOUR, 0, true); },
         0, 1, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hiding and showing the component empties its list of texts, so each row counts only its
        // own.
        Scoring().Hide();
        Scoring().Show();
        c.event(c.score);
        ASSERT_EQ(Texts(), c.texts);
        if (c.texts > 0 && c.y >= 0.0f) {
            // One text at the expected height is enough, whatever its index, so the check doesn't
            // depend on the order in which a score and its bonus are added. The heights are whole
            // numbers, which lets them be compared exactly.
            bool found = false;
            for (int i = 0; i < Texts(); ++i)
                found = found || Text(i).getStartPosition().Y == c.y;
            EXPECT_TRUE(found);
        }
    }
}

// The text and the meter's mark are decided separately. A parked car with a score still gets its
// text but leaves the classic meter alone, and a traffic car marks the meter only in the classic
// mode and only with a score above 0.
TEST_F(OverlayEventsTest, AVehicleCrashShowsItsTypeAndMarksTheMeterOfTheModeButNeverForTheParkedOrThePlayers)
{
    const Vector2 at(500.0f, 200.0f);
    // The kind is a set of flags: both cars are vehicles, and only the second flag tells traffic
    // from parked. They share one type, so a difference between their rows comes from that flag.
    BareVehicle traffic(static_cast<Object::EType>(Object::E_TYPE_VEHICLE | Object::E_TYPE_TRAFFIC_VEHICLE),
                        Type(u"car_generic"));
    BareVehicle parked(static_cast<Object::EType>(Object::E_TYPE_VEHICLE | Object::E_TYPE_PARKED_VEHICLE),
                       Type(u"car_generic"));
    ClassicMeter& meter = HUDOverlay::mClassicMeter;
    struct Case {
        const char* what;
        Progression::EGameMode mode;
        BareVehicle* vehicle;
        int score;
        int marks;
        int texts;
    } cases[] = {
        {"classic traffic", Progression::E_GAME_MODE_CLASSIC, &traffic, 1000, 1, 1},
        {"classic parked", Progression::E_GAME_MODE_CLASSIC, &parked, 1000, 0, 1},
        {"classic, no score", Progression::E_GAME_MODE_CLASSIC, &traffic, 0, 0, 0},
        {"arcade traffic", Progression::E_GAME_MODE_ARCADE, &traffic, 1000, 0, 1},
        {"endless traffic", Progression::E_GAME_MODE_ENDLESS, &traffic, 1000, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mode(c.mode);
        Scoring().Hide();
        Scoring().Show();
        // The meter and the player's score are not reset between the rows, so both are measured as
        // differences from the values before the event.
        const int crashed = meter.miCrashedCount;
        const int score = PlayerScore();
        // The 2 is the multiplier: a score of 1000 becomes a text of 2000, and the player's score
        // grows by the same 2000. The text starts at 200 - 20 = 180.
        Overlay().OnVehicleCrashed(c.vehicle, nullptr, c.score, 2, at, 0);
        EXPECT_EQ(meter.miCrashedCount - crashed, c.marks);
        ASSERT_EQ(Texts(), c.texts);
        if (c.texts == 1) {
            EXPECT_EQ(Text(0).getFullScore(), c.score * 2);
            EXPECT_FLOAT_EQ(Text(0).getStartPosition().Y, 180.0f);
            EXPECT_EQ(PlayerScore() - score, c.score * 2) << "the text books the points";
        }
    }
}

// From a chain of three the sound number is 156 plus the chain, so 3 gives 159 and 8 gives 164. It
// stops rising at 165, which a chain of 9 reaches and a chain of 20 still gets.
TEST_F(OverlayEventsTest, ChainedPropsPlayARisingAlertFromAChainOfThree)
{
    const struct {
        int chain;
        int sound;
    } cases[] = {{2, -1}, {3, 159}, {5, 161}, {8, 164}, {9, 165}, {20, 165}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain);
        // Empties the sound slots, so the sound read below was started by this row's event and not
        // by an earlier chain.
        Overlay().Destruct();
        Overlay().OnChainedPropScore(Vector2(10.0f, 10.0f), 100, c.chain, 1, 0);
        EXPECT_EQ(Audio(Overlay().getChainedPropSound()), c.sound);
    }
}

// The line's number is 8 plus the count: 3 asks for 11 and 9 for 17. From a count of 10 on it
// stays at 18. A combo of two asks for nothing and shows no text.
TEST_F(OverlayEventsTest, AnExplosionComboOfThreeOrMoreAsksForAnExclamationAndShowsItsText)
{
    const struct {
        int count;
        int line;
    } cases[] = {{2, -1}, {3, 11}, {9, 17}, {10, 18}, {14, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Requests pile up in a static queue, and the size check below expects exactly one, so the
        // queue is emptied for each row.
        VoiceOverQueue::ClearRequested();
        Scoring().Hide();
        Scoring().Show();
        Overlay().OnExplosionComboEnded(Vector3(), c.count, 250, 1);
        if (c.line < 0) {
            EXPECT_TRUE(VoiceOverQueue::getRequested().empty());
            EXPECT_EQ(Texts(), 0);
            continue;
        }
        ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
        const VoiceOverRequest& request = VoiceOverQueue::getRequested()[0];
        // First and last are equal, so the request names one fixed line for this count and leaves
        // no choice between several.
        EXPECT_EQ(request.mRange.getFirst(), c.line);
        EXPECT_EQ(request.mRange.getLast(), c.line);
        EXPECT_EQ(request.miPriority, 7);
        EXPECT_FLOAT_EQ(request.mfMinInterval, 10.0f);
        EXPECT_EQ(Texts(), 1);
    }
}

// The sound number is 164 plus the chain, up to 174: a chain of 2 gives 166, and chains of 10 and
// 12 both give 174. A single explosion arms nothing.
TEST_F(OverlayEventsTest, AChainOfExplosionsSoundsItsChainSoundAfterPointFourSecondsOfSimulationTime)
{
    const struct {
        int chain;
        int sound;
    } cases[] = {{1, -1}, {2, 166}, {5, 169}, {10, 174}, {12, 174}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain);
        Overlay().Destruct();
        Overlay().OnNonRainingVehicleExploded(nullptr, 800, c.chain, 1, Vector2(100.0f, 100.0f));
        // The event itself only arms the delay. The slot stays empty until UpdateDelayedSounds has
        // counted the time down, and the pending flag is cleared when the sound starts.
        EXPECT_EQ(Overlay().getExplosionChainAudio().mbPending, c.sound >= 0);
        // 0.4 s is 12.8 steps of 1/32 s: nothing after 12, the sound in the 13th.
        Frames(12);
        EXPECT_EQ(Overlay().getExplosionSound(), nullptr);
        Frames(1);
        EXPECT_EQ(Audio(Overlay().getExplosionSound()), c.sound);
        EXPECT_FALSE(Overlay().getExplosionChainAudio().mbPending);
    }

    // Arming again restarts the delay and takes the new sound; a paused simulation holds it.
    Overlay().Destruct();
    // The first event would sound 166 at its 13th step. The second one comes after 10 steps, so a
    // delay that was not restarted would run out 3 steps later, well inside the 12 silent steps
    // checked below.
    Overlay().OnNonRainingVehicleExploded(nullptr, 800, 2, 1, Vector2());
    Frames(10);
    Overlay().OnNonRainingVehicleExploded(nullptr, 800, 4, 1, Vector2());
    // With a step of zero these 100 calls add no time. At the usual step they would be more than 3
    // seconds and the sound would long have started.
    View::mfSimTimestep = 0.0f;
    Frames(100);
    View::mfSimTimestep = KF_STEP;
    // Counted from the second event, 12 steps are 0.375 s and 13 are 0.406 s, so the sound comes
    // with the last one. Its number is 164 + 4 = 168.
    Frames(12);
    EXPECT_EQ(Overlay().getExplosionSound(), nullptr);
    Frames(1);
    EXPECT_EQ(Audio(Overlay().getExplosionSound()), 168);
}

// Here the sound does not hang on the points: a score of 0 makes no text, yet sound 157 starts at
// once, at full volume and without the delay of the chain sound.
TEST_F(OverlayEventsTest, TheSuperFeaturesExplosionSoundPlaysEvenForAScoreOfZero)
{
    Overlay().OnVehicleExplodedDuringSuperFeature(0, Vector2(), nullptr, 0, 0);
    EXPECT_EQ(Audio(Overlay().getExplosionSound()), 157);
    EXPECT_FLOAT_EQ(Overlay().getExplosionSound()->getVolume(), 1.0f);
    EXPECT_EQ(Texts(), 0);
}

// The sound, the gauge, the multiplier and the voice-over each follow the mode by a rule of their
// own. The endless mode gets none of them, while the fourth mode gets the sound alone.
TEST_F(OverlayEventsTest, AnEscapeMarksTheModesGaugeAndAsksForTheVoiceOverPointSixSecondsLater)
{
    WorldScreen::miMaxNumOfEscapingVehicles = 5;
    HUDOverlay::mArcadeEscapes.Show();
    BareVehicle vehicle(static_cast<Object::EType>(Object::E_TYPE_VEHICLE | Object::E_TYPE_TRAFFIC_VEHICLE),
                        nullptr);
    struct Case {
        const char* what;
        Progression::EGameMode mode;
        bool voiceOver;
        int sound;
        // What the aftermath's multiplier is after the escape. It is reset for each row and stays
        // at 5, except in the classic mode, where one escape brings it down to 4.
        int multiplier;
        bool arcadeSlot;
    } cases[] = {
        {"classic", Progression::E_GAME_MODE_CLASSIC, true, 52, 4, false},
        {"arcade", Progression::E_GAME_MODE_ARCADE, true, 52, 5, true},
        {"endless", Progression::E_GAME_MODE_ENDLESS, false, -1, 5, false},
        {"tutorial", static_cast<Progression::EGameMode>(3), false, 52, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mode(c.mode);
        Overlay().Destruct();
        HUDOverlay::mAftermath.Reset();
        VoiceOverQueue::ClearRequested();
        const int vehiclesLeft = HUDOverlay::mClassicMeter.miVehiclesLeft;
        // The first arcade slot is not cleared between the rows. Once the arcade row has marked
        // it, the later rows find it marked, so its earlier state is noted and allowed for in the
        // check below.
        const bool slotEscaped = HUDOverlay::mArcadeEscapes.getSegments().at(0)->mbEscaped;
        Overlay().OnTrafficEscaped(&vehicle);
        EXPECT_EQ(Audio(Overlay().getEscapedSound()), c.sound);
        EXPECT_EQ(HUDOverlay::mAftermath.GetMultiplier(), c.multiplier);
        // The meter keeps its count from row to row, so the check is on the change: one vehicle
        // fewer in mode 0 and none in the others.
        EXPECT_EQ(HUDOverlay::mClassicMeter.miVehiclesLeft, vehiclesLeft - (c.mode == 0 ? 1 : 0));
        EXPECT_EQ(HUDOverlay::mArcadeEscapes.getSegments().at(0)->mbEscaped, c.arcadeSlot || slotEscaped);
        EXPECT_EQ(Overlay().getEscapedVehicleVo().mbPending, c.voiceOver);
        // 0.6 s is 19.2 steps.
        Frames(19);
        // 19 steps are 0.594 s, just short of the delay, and the 20th makes 0.625 s. The modes
        // without a voice-over must still have an empty queue after that step.
        EXPECT_TRUE(VoiceOverQueue::getRequested().empty());
        Frames(1);
        if (!c.voiceOver) {
            EXPECT_TRUE(VoiceOverQueue::getRequested().empty());
            continue;
        }
        ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
        const VoiceOverRequest& request = VoiceOverQueue::getRequested()[0];
        // Unlike the single line of an explosion combo, this request names a range, from 597 to
        // 603.
        EXPECT_EQ(request.mRange.getFirst(), 597);
        EXPECT_EQ(request.mRange.getLast(), 603);
        EXPECT_EQ(request.miPriority, 6);
        EXPECT_FLOAT_EQ(request.mfMinInterval, 18.0f);
    }
    Mode(Progression::E_GAME_MODE_CLASSIC);
    // Arms the voice-over once more and loads a level before any step has run, so the delay cannot
    // have ended by itself.
    Overlay().OnTrafficEscaped(&vehicle);
    Overlay().LoadLevel();
    EXPECT_FALSE(Overlay().getEscapedVehicleVo().mbPending) << "a level load drops the pending voice-over";
}

// The escape glows' view of the traffic: every vehicle in it, at one place.
class GlowWorld final : public IEscapeGlowWorld {
public:
    explicit GlowWorld(Vector3 at) : mAt(at) { }
    // The answers are the same for every id, so the glow is neither dropped as out of traffic nor
    // hidden, and its place depends on the position alone.
    bool IsInTraffic(const ObjectId& /*id*/) const override { return true; }
    Vector3 CarPosition(const ObjectId& /*id*/) const override { return mAt; }
    bool IsCrashing(const ObjectId& /*id*/) const override { return false; }
    bool AreGlowsHidden() const override { return false; }
    float GetBottomOffset() const override { return 0.0f; }

private:
    Vector3 mAt;
};

// A vehicle leaving over the screen's left edge: its glow is held inside the screen, and the
// classic and arcade escape marks start there, not at the vehicle itself.
TEST_F(OverlayEventsTest, AnEscapeMarkStartsAtTheVehiclesEscapeGlow)
{
    // Lies 150 along X from the point the camera is centred on, which takes the vehicle out of the
    // picture.
    const Vector3 pastTheEdge(WorldScreenCamera::K_SCREEN_CENTRE.X + 150.0f,
                              WorldScreenCamera::K_SCREEN_CENTRE.Y, 0.0f);
    // The camera is shared, so it is reset and snapped onto a known point before a world position
    // is turned into a screen position.
    WorldScreenCamera::mCamera.Reset();
    WorldScreenCamera::mCamera.SnapCameraToLookAt(WorldScreenCamera::K_SCREEN_CENTRE);
    BareVehicle vehicle(static_cast<Object::EType>(Object::E_TYPE_VEHICLE | Object::E_TYPE_TRAFFIC_VEHICLE),
                        nullptr);
    vehicle.setPosition(pastTheEdge);
    GlowWorld world(pastTheEdge);
    EscapeGlowManager& glows = WorldScreenScenery::mEscapeGlowManager;
    EscapeGlowManager::SetWorld(&world);
    // The glow is filed under the vehicle's id, and the escape event must find it by the same id.
    // It is drawn once before its position is read.
    glows.AddEscapeGlow(vehicle.getId(), false);
    glows.Draw();
    const Vector2 glow = glows.GetPosition(vehicle.getId());
    const Vector2 car = WorldScreenCamera::WorldToScreenPosition(pastTheEdge, true);
    // The test's own condition: if glow and vehicle were close together on the screen, a mark
    // starting at the vehicle would pass the checks below as well.
    ASSERT_GT(std::abs(glow.X - car.X), 50.0f) << "the glow is held inside the screen, the vehicle is not";

    Mode(Progression::E_GAME_MODE_CLASSIC);
    // The meter makes its icons only while it is in the 2D tree.
    mParent.AddChild(&HUDOverlay::mClassicMeter, 0);
    // The number before the escape is noted because the meter is shared, and the new icon is the
    // last one in its list.
    const size_t icons = HUDOverlay::mClassicMeter.maEscapedSegments.size();
    Overlay().OnTrafficEscaped(&vehicle);
    ASSERT_EQ(HUDOverlay::mClassicMeter.maEscapedSegments.size(), icons + 1);
    const Vector2 classicStart = HUDOverlay::mClassicMeter.maEscapedSegments.back()->mImage.getPosition();
    // Compared exactly and not within a tolerance, because the mark is to start at the glow's own
    // position.
    EXPECT_EQ(classicStart.X, glow.X);
    EXPECT_EQ(classicStart.Y, glow.Y);
    // The meter is static while the parent frame belongs to this test, so the meter must leave the
    // tree before the frame goes.
    HUDOverlay::mClassicMeter.RemoveFromTree();

    Mode(Progression::E_GAME_MODE_ARCADE);
    WorldScreen::miMaxNumOfEscapingVehicles = 5;
    HUDOverlay::mArcadeEscapes.Show();
    Overlay().OnTrafficEscaped(&vehicle);
    ArcadeEscapedSegment& slot = *HUDOverlay::mArcadeEscapes.getSegments().at(0);
    ASSERT_TRUE(slot.mbEscaped);
    // No update has run since the escape, so the move timeline still gives the value it starts
    // from.
    const Vector2 arcadeStart = slot.mAnimator.GetVector2(slot.miMoveTimeline);
    EXPECT_EQ(arcadeStart.X, glow.X);
    EXPECT_EQ(arcadeStart.Y, glow.Y);

    // The manager is static and holds a pointer to the local world, so the glows and the pointer
    // are cleared before that object goes out of scope. The shared camera goes back to its default
    // state.
    glows.Clear();
    EscapeGlowManager::SetWorld(nullptr);
    WorldScreenCamera::mCamera = Camera();
}

// The same vehicle and the same call are used twice, so the difference comes from the mode. The
// classic part runs first, which lets both parts be checked against the full score and not a
// change in it.
TEST_F(OverlayEventsTest, AnAmbulanceEscapingInTheEndlessModeIsWorthSixMillionAndNothingInTheClassicMode)
{
    BareVehicle ambulance(static_cast<Object::EType>(Object::E_TYPE_VEHICLE | Object::E_TYPE_TRAFFIC_VEHICLE),
                          Type(u"ambulance"));
    Mode(Progression::E_GAME_MODE_CLASSIC);
    Overlay().OnAmbulanceEscaped(&ambulance);
    EXPECT_EQ(PlayerScore(), 0);
    EXPECT_EQ(Texts(), 0);

    Mode(Progression::E_GAME_MODE_ENDLESS);
    Overlay().OnAmbulanceEscaped(&ambulance);
    EXPECT_EQ(PlayerScore(), 6000000);
    ASSERT_EQ(Texts(), 1);
    // The one text carries 3,000,000, half of the 6,000,000 by which the player's score has grown.
    EXPECT_EQ(Text(0).getFullScore(), 3000000);
}

// Falling down a hole and being pushed off the screen both count as lost, so the two events
// together give 2. A zero-score text is then asked for on its own and is made although it books
// nothing.
TEST_F(OverlayEventsTest, ALostVehicleCountsInTheResultsWithItsSoundAndNothingScoredShowsAZero)
{
    Overlay().OnVehicleFallingDownHole();
    EXPECT_EQ(Audio(Overlay().getLostVehicleSound()), 596);
    Overlay().OnVehiclePushedOffScreen();
    EXPECT_EQ(Results::miTrafficLost, 2);
    Results::miTrafficLost = 0;

    Overlay().AddZeroScoreHUDText(Vector3(), true);
    ASSERT_EQ(Texts(), 1);
    EXPECT_EQ(Text(0).getFullScore(), 0);
    EXPECT_FLOAT_EQ(Text(0).getHandle().X, 0.0f);
    EXPECT_FLOAT_EQ(Text(0).getHandle().Y, 0.5f);
}

TEST_F(OverlayEventsTest, TheSmashbreakerDingPlaysOnlyWhenTheBubbleIsNotBusted)
{
    Overlay().OnSmashbreakerAvailable();
    EXPECT_EQ(Audio(Overlay().getSmashbreakerSound()), 66);
    // The slot is emptied first, so finding it null after the second call shows that no new sound
    // was started.
    Overlay().Destruct();
    HUDOverlay::mBubble.Busted();
    Overlay().OnSmashbreakerAvailable();
    EXPECT_EQ(Overlay().getSmashbreakerSound(), nullptr);
    // The event doesn't lift the bust: the bubble stays busted until it is released or reset, and
    // TearDown releases it.
    EXPECT_TRUE(HUDOverlay::mBubble.getIsBusted());
}

} // namespace
