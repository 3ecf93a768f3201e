// The arcade mode's finales: the stage's finale, its power from the escapes, the start message,
// the trigger, the music fade, the end message and the level's end; the hit test and the names.

#include "FeatureFixture.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibHUD/ArcadeMeterEndPiece.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibWorld/FeatureQuery.h"

namespace FeatureTest {
namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;

// Drives the arcade finale through its static manager as a stage would: Load puts thresholds on
// the stage, PlayStartHUDMessage opens the hand-over, TriggerSuperFeature starts the finale, and
// frames carry it through the fade and the end message to the finish. The calls must come in that
// order, and the manager mostly acts on a cleared message or a stopped finale in the next frame,
// so a Frame usually sits between the event and its check. A frame is 1/32 s, and the frame counts
// are chosen to fall just before or just after a time limit. The manager, the HUD and the
// voice-over queue are static state that outlives one pass of a case loop, hence the clearing
// between passes.
class SuperFeatureTest : public FeatureFixture {
protected:
    void Load(const char16_t* finale)
    {
        // The finale is looked for in the last threshold. With a null name "rain" stays last, and
        // as it names no finale the stage has none.
        mStage.AddThreshold(3, u"rain");
        if (finale != nullptr)
            mStage.AddThreshold(6, finale);
        // Loading comes after the thresholds are added, because it is the step that picks the
        // finale from them.
        SuperFeatureManager::LoadStage();
    }
    // Frames until the triggered finale has stopped playing (at most 20 s).
    static void RunFinaleToItsEnd()
    {
        // The condition is tested before each frame, so the loop ends right after the frame in
        // which the finale stopped. The manager has not yet gone on to the fade by then, and
        // callers run further frames for that. The cap of 640 frames lets a finale that never
        // stops fail the later checks instead of hanging the test.
        for (int i = 0; i < 20 * 32 && SuperFeatureManager::getPlayingCurrentSuperFeature(); ++i)
            Frame();
    }
};

TEST_F(SuperFeatureTest, ThePowerFallsWithEachEscape)
{
    struct Case {
        int escaped;
        int raw;
        int percentage;
    };
    // The raw number is 4 less the escapes, held between -1 and 4, and the percentage is (raw + 1)
    // * 20. One escape gives 3 and 80 %, four give 0 and 20 %. The rows -2 and 9 check that counts
    // beyond either end are clamped.
    const Case cases[] = {{-2, 4, 100}, {0, 4, 100}, {1, 3, 80}, {3, 1, 40},
                          {4, 0, 20},   {5, -1, 0},  {9, -1, 0}};
    Load(u"tornado");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        // The escapes are set before the message starts and the power is read without a frame in
        // between, so starting the message must itself work out the power.
        WorldScreen::mTrafficManager.setNumEscaped(c.escaped);
        SuperFeatureManager::PlayStartHUDMessage(u"tornado");
        EXPECT_EQ(SuperFeatureManager::getRawPowerNumber(), c.raw);
        EXPECT_EQ(SuperFeatureManager::getPowerPercentage(), c.percentage);
        // Takes this pass's message away so that it is not still queued when the next pass starts
        // its own.
        HUDOverlay::ClearHUDMessages();
    }
}

TEST_F(SuperFeatureTest, TheStagesLastThresholdNamesItsFinale)
{
    struct Case {
        const char16_t* name;
        SuperFeature* expected;
    };
    // Names must match exactly: "UFO" finds its finale and "ufo" finds none. The last row leaves
    // "rain" as the last threshold.
    const Case cases[] = {{u"tornado", SuperFeatureManager::mTornado},
                          {u"UFO", SuperFeatureManager::mUFO},
                          {u"monster", SuperFeatureManager::mMonster},
                          {u"ufo", nullptr},
                          {nullptr, nullptr}};
    for (const Case& c : cases) {
        // The trace needs a narrow string, so the 16-bit characters are copied one by one, which
        // is enough for these plain ASCII names. The null name is caught first, as its length
        // cannot be taken.
        SCOPED_TRACE(c.name != nullptr
                         ? std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name))
                         : "none");
        // Load appends to the stage, so the thresholds of the pass before are removed first.
        mStage.maThresholds.clear();
        Load(c.name);
        EXPECT_EQ(SuperFeatureManager::mCurrentSuperFeature, c.expected);
        // Without a finale the queries must still answer: no bonus, not playing, fixed camera
        // values, and the world camera's own look-at point.
        if (c.expected == nullptr) {
            EXPECT_EQ(SuperFeatureManager::GetCurrentBonusType(), E_BONUS_NONE);
            EXPECT_FALSE(SuperFeatureManager::getPlayingCurrentSuperFeature());
            EXPECT_EQ(SuperFeatureManager::GetDesiredCameraElevation(), 70.0f);
            EXPECT_EQ(SuperFeatureManager::GetDesiredCameraDistance(), 145.0f);
            const auto lookAt = SuperFeatureManager::GetDesiredCameraLookAtPosition();
            EXPECT_EQ(lookAt.X, WorldScreen::mCamera.getLookAtPosition().X);
            EXPECT_EQ(lookAt.Y, WorldScreen::mCamera.getLookAtPosition().Y);
        } else {
            EXPECT_EQ(SuperFeatureManager::GetDesiredCameraDistance(),
                      c.expected->GetDesiredCameraDistance());
        }
        SuperFeatureManager::UnloadStage();
    }
}

// The whole hand-over of a stage to its finale, up to the level's end (the monster, run to the end
// of its 13 s).
TEST_F(SuperFeatureTest, TheFinaleRunsFromItsStartMessageToTheEndOfTheLevel)
{
    Load(u"monster");
    // One escape would give a power of 80 %. It is replaced by hand further down, before the bar
    // is judged.
    WorldScreen::mTrafficManager.setNumEscaped(1);
    SuperFeatureManager::PlayStartHUDMessage(u"monster");
    EXPECT_TRUE(SuperFeatureManager::IsPlayingEndSequence());
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_EQ(WorldScreen::mHUDOverlay.getCurrentHUDSet(), u"super_feature_hud_message");
    ASSERT_EQ(HUDOverlay::mHUDMessageManager.getNumQueued(), 1);
    EXPECT_FALSE(SuperFeatureManager::IsStartHudMessageFinished());

    // The title line 0.3 s of game time after the message began, while paused.
    Frames(9);
    EXPECT_TRUE(VoiceOverQueue::getRequested().empty());
    Frame();
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
    EXPECT_EQ(VoiceOverQueue::getRequested()[0].mRange.getFirst(), 436);

    // Set after the message has started, because the start works out the power from the escapes
    // and would overwrite it, and before the frame in which a full bar would be rewarded.
    SuperFeatureManager::SetSuperFeaturePower(0.999f);
    HUDOverlay::ClearHUDMessages();
    // The message counts as finished as soon as the queue is empty, but the pause and the HUD set
    // change only in the next frame.
    EXPECT_TRUE(SuperFeatureManager::IsStartHudMessageFinished());
    Frame();
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_EQ(WorldScreen::mHUDOverlay.getCurrentHUDSet(), u"super_feature");
    EXPECT_FALSE(Awarded(E_ACHIEVEMENT_MAXIMUM_CARNAGE)) << "0.999 is 99 %, not a full bar";
    EXPECT_TRUE(SuperFeatureManager::IsPlayingEndSequence()) << "waiting for the trigger";

    SuperFeatureManager::TriggerSuperFeature();
    EXPECT_TRUE(SuperFeatureManager::getSuperFeatureWasReached());
    EXPECT_TRUE(SuperFeatureManager::getIsPlayingMonster());
    EXPECT_TRUE(SuperFeatureManager::IsSuperFeaturePlaying(u"monster"));
    // The pointer is read on the next line, so a missing instance has to end the test here.
    ASSERT_NE(SuperFeatureManager::mMusicInstance, nullptr);
    EXPECT_EQ(SuperFeatureManager::mMusicInstance->getAudio(), AudioDictionary::E_SUPER_TT_MUSIC);

    // The monster plays its 13 s; the music then fades over 1.3 s of game time.
    RunFinaleToItsEnd();
    EXPECT_FALSE(SuperFeatureManager::getIsPlayingMonster());
    // This frame notices that the finale has stopped and starts the fade, but takes nothing off
    // the volume yet.
    Frame();
    EXPECT_TRUE(SuperFeatureManager::mbFadingMusic);
    Frames(20);
    // 20 frames are 0.625 s, so the volume stands at 0.675 / 1.3, about 0.52.
    EXPECT_NEAR(SuperFeatureManager::mMusicInstance->getVolume(), (1.3f - 20 * KF_STEP) / 1.3f, 1e-5f);
    EXPECT_FALSE(SuperFeatureManager::getIsPlayingEndMessage());
    // With the 20 before, these make 42 frames or 1.3125 s, the first count past 1.3 s. The end
    // message follows in that same frame.
    Frames(22);
    EXPECT_TRUE(SuperFeatureManager::getIsPlayingEndMessage());
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_EQ(WorldScreen::mHUDOverlay.getCurrentHUDSet(), u"hud_message");
    EXPECT_EQ(HUDOverlay::mHUDMessageManager.getNumQueued(), 1);
    EXPECT_FALSE(WorldScreen::getIsShoweringTickerTape()) << "not the level's last stage";

    HUDOverlay::ClearHUDMessages();
    Frame();
    EXPECT_TRUE(SuperFeatureManager::getIsFinished());
    EXPECT_FALSE(SuperFeatureManager::IsPlayingEndSequence());
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_EQ(SuperFeatureManager::mMusicInstance, nullptr);
    // With a finale the manager only reports that it is finished. It calls for the level's end
    // itself only when the stage has no finale.
    EXPECT_EQ(mWorldScreen.GetCounters().miFinishedLevel, 0) << "the world screen ends the level";
}

TEST_F(SuperFeatureTest, TheFadeWaitsForTheMetersScoreAnimationAndNeedsNoMusic)
{
    // Must be in place before the trigger, which is where the finale's music would be started.
    HI::IsSystemBackgroundMusicPlayingFunction = [] { return true; };
    Load(u"tidal_wave");
    SuperFeatureManager::PlayStartHUDMessage(u"tidal_wave");
    HUDOverlay::ClearHUDMessages();
    Frame();
    SuperFeatureManager::TriggerSuperFeature();
    EXPECT_EQ(SuperFeatureManager::mMusicInstance, nullptr) << "the user's own music plays";
    RunFinaleToItsEnd();
    // The meter's super-feature score is still sliding out (a one-second slide at its start).
    ArcadeMeterEndPiece& piece = HUDOverlay::mArcadeMeter.mEndPiece;
    piece.mAnimator.CreateOrClearTimeline(piece.miSlideOutTimeline);
    piece.mAnimator.AddKey(piece.miSlideOutTimeline, 1.0f, 1.0f);
    // Makes sure the hand-made key really leaves the slide unfinished. Otherwise the wait below
    // would prove nothing.
    ASSERT_FALSE(HUDOverlay::mArcadeMeter.getFinishedSuperFeatureScoreAnimationOut());
    // 50 frames are 1.56 s, longer than the whole 1.3 s fade, so a fade that did not wait would
    // show by now.
    Frames(50);
    EXPECT_FALSE(SuperFeatureManager::mbFadingMusic);
    piece.mAnimator.ClearKeyframesSafe(piece.miSlideOutTimeline);
    // One frame starts the fade and 42 run it out, which leaves one to spare. The fade's timer
    // runs although there is no instance whose volume it could lower.
    Frames(44);
    EXPECT_TRUE(SuperFeatureManager::getIsPlayingEndMessage());
    // The meter is shared static state, so the timeline made here is removed and its index set
    // back to -1.
    piece.mAnimator.ClearAllTimelines();
    piece.miSlideOutTimeline = -1;
}

// An arcade level of one stage: that stage is the level's last.
class OneStageLevel : public Level {
public:
    OneStageLevel() { AddStage<Stage>(); }
    std::int32_t getGameModeLevelID() const override { return 1; }
    std::int32_t getGameModeTypeID() const override { return KI_ARCADE_TYPE_ID; }
};

TEST_F(SuperFeatureTest, TheEndMessageOfTheLevelsLastStageShowersTickerTape)
{
    OneStageLevel level;
    Progression::setCurrentLevel(&level);
    // The ticker tape depends on this, so the test stops if the one stage is not taken for the
    // last.
    ASSERT_TRUE(Progression::getIsLastStage());
    Load(u"super_meteor");
    SuperFeatureManager::PlayStartHUDMessage(u"super_meteor");
    SuperFeatureManager::SetSuperFeaturePower(1.0f);
    HUDOverlay::ClearHUDMessages();
    Frame();
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_MAXIMUM_CARNAGE)) << "a full bar is 100 %";
    SuperFeatureManager::TriggerSuperFeature();
    RunFinaleToItsEnd();
    // One frame to start the fade, 42 to run it out and two to spare.
    Frames(45);
    EXPECT_TRUE(SuperFeatureManager::getIsPlayingEndMessage());
    EXPECT_TRUE(WorldScreen::getIsShoweringTickerTape());
    // The level is a local object, so the pointer to it is withdrawn before it goes out of scope.
    Progression::setCurrentLevel(nullptr);
}

// The comment line comes 2.35 s after the start message, and never once the finale is triggered.
TEST_F(SuperFeatureTest, TheTriggerStopsTheVoiceOverClock)
{
    Load(u"monster");
    SuperFeatureManager::PlayStartHUDMessage(u"monster");
    // 70 frames are 2.19 s: the title line has been requested and the comment line is not yet due.
    Frames(70);
    EXPECT_EQ(VoiceOverQueue::getRequested().size(), 1u);
    SuperFeatureManager::TriggerSuperFeature();
    // Brings the total to 170 frames, or 5.3 s, far past the 2.35 s at which the comment line
    // would have come.
    Frames(100);
    EXPECT_EQ(VoiceOverQueue::getRequested().size(), 1u);

    // The second run starts from an empty queue and a fresh load, so the title line is request 0
    // and the comment line request 1.
    VoiceOverQueue::ClearRequested();
    SuperFeatureManager::LoadStage();
    SuperFeatureManager::PlayStartHUDMessage(u"monster");
    // 75 frames are 2.344 s and 76 are 2.375 s, so this is the first count past 2.35 s.
    Frames(76);
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 2u);
    EXPECT_EQ(VoiceOverQueue::getRequested()[1].mRange.getFirst(), 560);
    EXPECT_EQ(VoiceOverQueue::getRequested()[1].mRange.getLast(), 563);
    EXPECT_EQ(VoiceOverQueue::getRequested()[1].miPriority, 2);
}

// A stage whose data names no finale ends the level at once when the hand-over comes.
TEST_F(SuperFeatureTest, AHandOverWithoutAFinaleEndsTheLevel)
{
    Load(nullptr);
    // Load has still added "rain". Clearing the list and loading again gives a stage with no
    // threshold at all.
    mStage.maThresholds.clear();
    SuperFeatureManager::UnloadStage();
    SuperFeatureManager::LoadStage();
    ASSERT_EQ(SuperFeatureManager::mCurrentSuperFeature, nullptr);
    SuperFeatureManager::PlayStartHUDMessage(u"");
    // No frame runs between the call and this check, so the level is ended within the call itself.
    EXPECT_EQ(mWorldScreen.GetCounters().miFinishedLevel, 1);
    EXPECT_FALSE(SuperFeatureManager::IsPlayingEndSequence());
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    SuperFeatureManager::TriggerSuperFeature();
    Frames(10);
    EXPECT_EQ(mWorldScreen.GetCounters().miFinishedLevel, 1) << "once";
}

TEST_F(SuperFeatureTest, TheHitTestReachesTenMetresBeyondThePlayArea)
{
    using V3 = Microsoft::Xna::Framework::Vector3;
    // The super meteor's blast reaches everything.
    SuperFeatureManager::SetPlaying(ESuperFeature::E_METEOR);
    // The radius is set by hand because the meteor is marked as playing without being triggered.
    // It exceeds every distance used here, so only the band around the play area can turn a
    // position down.
    SuperFeatureManager::mMeteor->mfHitRadius = 1.0e6f;
    const IFeatureQuery& world = FeatureQuery::Get();
    EXPECT_TRUE(world.getIsPlayingMeteor());
    EXPECT_FALSE(world.getIsPlayingTornado());
    struct Case {
        V3 position;
        bool hit;
    };
    // The play area spans x -10 to 175, y 30 to 130; the band's edge itself is outside.
    const Case cases[] = {{V3(80.0f, 80.0f, 0.0f), true},   {V3(-19.9f, 80.0f, 0.0f), true},
                          {V3(-20.0f, 80.0f, 0.0f), false}, {V3(80.0f, 139.9f, 0.0f), true},
                          {V3(80.0f, 141.0f, 0.0f), false}, {V3(185.0f, 19.0f, 0.0f), false}};
    for (const Case& c : cases) {
        // The rows have no names, so the row's index, taken from its address, marks a failure.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        EXPECT_EQ(SuperFeatureManager::HasHitPosition(c.position, ESuperFeature::E_METEOR), c.hit);
        EXPECT_EQ(world.HasHitPosition(c.position, ESuperFeature::E_METEOR), c.hit)
            << "the world's objects and props are given the same answer";
    }
    EXPECT_FALSE(SuperFeatureManager::HasHitPosition(V3(80.0f, 80.0f, 0.0f), ESuperFeature::E_PLANE))
        << "another type";
}

TEST_F(SuperFeatureTest, NamesTypesScoresAndImages)
{
    struct Case {
        const char16_t* name;
        int type;
        EBonusScoreType bonus;
        const char16_t* image;
    };
    // The type numbers run from 0 to 5. The image paths do not follow from the names, as the super
    // meteor's shows, so each is written out.
    const Case cases[] = {
        {u"UFO", 0, E_BONUS_UFO, u"HUDMessage/TouristTrap_UFO"},
        {u"tornado", 1, E_BONUS_TORNADO, u"HUDMessage/TouristTrap_Tornado"},
        {u"plane", 2, E_BONUS_PLANE, u"HUDMessage/TouristTrap_Plane"},
        {u"super_meteor", 3, E_BONUS_SUPER_METEOR, u"HUDMessage/supermeteor"},
        {u"tidal_wave", 4, E_BONUS_TIDAL_WAVE, u"HUDMessage/TouristTrap_tidalwave"},
        {u"monster", 5, E_BONUS_MONSTER, u"HUDMessage/TouristTrap_Monster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(SuperFeatureManager::GetSuperFeatureType(c.name), c.type);
        EXPECT_EQ(SuperFeatureManager::GetSuperFeatureBonusType(c.name), c.bonus);
        EXPECT_EQ(ImageDictionary::maImageData[SuperFeatureManager::GetSuperFeatureImage(c.type)].mPath,
                  c.image);
    }
    EXPECT_EQ(SuperFeatureManager::GetSuperFeatureType(u"Tornado"), -1);
    EXPECT_EQ(SuperFeatureManager::GetSuperFeatureBonusType(u"Tornado"), E_BONUS_NONE);
    EXPECT_FALSE(SuperFeatureManager::IsSuperFeaturePlaying(u"Tornado"));
    // Types just below, just above and far beyond 0 to 5 all get the fixed index 20.
    for (int type : {-1, 6, 100})
        EXPECT_EQ(SuperFeatureManager::GetSuperFeatureImage(type), 20);
}

} // namespace
} // namespace FeatureTest
