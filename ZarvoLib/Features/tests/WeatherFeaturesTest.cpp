// The features that change the junction: the sinkhole quake, the rain storm, the blizzard, the
// fog, the magnet and the manholes.

#include "FeatureFixture.h"
#include "ZarvoLibRendering/Manhole.h"
#include "ZarvoLibRendering/SkidManager.h"

namespace FeatureTest {
namespace {

class WeatherFeaturesTest : public FeatureFixture {
protected:
    void TearDown() override
    {
        FeatureManager::StopAndDestroyFeatureAudio();
        FeatureManager::mManholeManager.DeleteManholes();
        FeatureManager::mMagnetManager.UnloadLevel();
        FeatureManager::mFogManager->UnloadLevel();
        AudioMixer::DestroyInstance(FeatureManager::mQuakeManager->mpQuakeAudio);
        AudioMixer::DestroyInstance(FeatureManager::mRainManager->mpWeatherAudio);
        AudioMixer::DestroyInstance(FeatureManager::mSnowManager->mpWeatherAudio);
        FeatureFixture::TearDown();
    }
    // Frames until the feature message's pause of the simulation has ended.
    static void UntilResumed()
    {
        for (int i = 0; i < 128 && PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE); ++i)
            Frame();
    }
};

// The chunks and the quake's sound start in the first frame after 0.7 s of simulated time; only
// from then does the stage quake (the hole's ground takes objects), and the ground is told the
// quake ends half a second before the feature does.
TEST_F(WeatherFeaturesTest, TheQuakeQuakesOnlyOnceItsChunksStartAndFadesInItsLastHalfSecond)
{
    const QuakeManager& quake = *FeatureManager::mQuakeManager;
    FeatureManager::TriggerFeature(u"hole");
    UntilResumed();
    EXPECT_FALSE(FeatureManager::getIsQuaking()) << "active, but no chunks yet";
    Frames(22);
    EXPECT_FALSE(quake.mbChunksStarted) << "22/32 s is not past 0.7 s";
    Frame();
    EXPECT_TRUE(quake.mbChunksStarted);
    ASSERT_NE(quake.mpQuakeAudio, nullptr);
    EXPECT_EQ(quake.mpQuakeAudio->getAudio(), AudioDictionary::E_SINK_HOLE_OPENING);
    EXPECT_TRUE(FeatureManager::getIsQuaking());
    EXPECT_TRUE(quake.mbCameraShakeStarted);
    // 15 s in all; 23 frames have passed. The check sees the time left before the frame's step.
    Frames(465 - 23);
    EXPECT_FALSE(FeatureManager::getIsFadingOutQuake()) << "exactly 0.5 s left when checked";
    Frame();
    EXPECT_TRUE(FeatureManager::getIsFadingOutQuake());
    EXPECT_TRUE(FeatureManager::getIsQuaking()) << "still quaking while it fades";
    Frames(481 - 466);
    EXPECT_FALSE(FeatureManager::getIsQuaking()) << "ended";
}

// A quake that ends before its chunks still starts them (the countdown runs on its own), but the
// stage never quakes; only Reset stops the countdown.
TEST_F(WeatherFeaturesTest, AQuakeEndingBeforeItsChunksNeverQuakes)
{
    QuakeManager& quake = *FeatureManager::mQuakeManager;
    FeatureManager::TriggerFeature(u"hole");
    UntilResumed();
    quake.mfTimeRemaining = 0.25f;
    for (int i = 0; i < 32; ++i) {
        Frame();
        EXPECT_FALSE(FeatureManager::getIsQuaking());
    }
    EXPECT_TRUE(quake.mbChunksStarted);
    FeatureManager::TriggerFeature(u"hole");
    FeatureManager::Reset();
    Frames(64);
    EXPECT_FALSE(quake.mbChunksStarted) << "reset stopped the countdown";
}

// The weather shows (raining, snowing) once its feature has run 4 s of game time; the storm's
// and the freeze's sounds start one frame after the feature's looping sound (0.5 s of simulated
// time after the trigger).
TEST_F(WeatherFeaturesTest, RainAndSnowShowAfterFourSecondsWithTheirSoundsAfterTheLoop)
{
    struct Case {
        const char16_t* key;
        bool (*on)();
        AudioDictionary::EAudio sound;
    };
    const Case cases[] = {{u"rain", &FeatureManager::getIsRaining, AudioDictionary::E_RAIN_STORM},
                          {u"ice", &FeatureManager::getIsSnowing, AudioDictionary::E_FREEZE_OVER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sound));
        auto& feature = static_cast<WeatherFeature&>(*FeatureManager::GetFeature(c.key));
        FeatureManager::TriggerFeature(c.key);
        UntilResumed();
        // 3 s of game time have run during the message.
        Frames(16);
        EXPECT_FALSE(feature.mbFeatureAudioStarted) << "exactly 0.5 s of simulated time";
        Frame();
        EXPECT_TRUE(feature.mbFeatureAudioStarted);
        EXPECT_EQ(feature.mpWeatherAudio, nullptr) << "not in the loop's frame";
        Frame();
        ASSERT_NE(feature.mpWeatherAudio, nullptr);
        EXPECT_EQ(feature.mpWeatherAudio->getAudio(), c.sound);
        EXPECT_FALSE(c.on());
        Frames(32 - 18);
        EXPECT_FALSE(c.on()) << "4 s of game time exactly";
        Frame();
        EXPECT_TRUE(c.on());
        EXPECT_TRUE(FeatureManager::IsFeatureActive(c.key));
        FeatureManager::CancelCurrentFeature();
        EXPECT_FALSE(c.on());
    }
}

// Only the frame in which the blizzard runs out fades the skids; a cancel does not.
TEST_F(WeatherFeaturesTest, TheBlizzardsEndFadesTheSkidsButACancelDoesNot)
{
    SkidManager& skids = WorldScreen::mGround.getSkidManager();
    Skid* skid = skids.AddSkid(SkidManager::Color(0, 0, 0, 255), true, 1.0f);
    FeatureManager::TriggerFeature(u"ice");
    skids.AddSkidPoint(skid, SkidManager::Vector3(1.0f, 2.0f, 0.0f), 0.3f);
    skids.AddSkidPoint(skid, SkidManager::Vector3(1.0f, 6.0f, 0.0f), 0.3f);
    FeatureManager::CancelCurrentFeature();
    EXPECT_FALSE(skid->getIsQuickFading());
    FeatureManager::TriggerFeature(u"ice");
    UntilResumed();
    Frames(15 * 32);
    EXPECT_FALSE(skid->getIsQuickFading()) << "no time left still counts as active";
    Frame();
    EXPECT_TRUE(skid->getIsQuickFading());
    EXPECT_GE(skid->getQuickFadeTime(), 0.0f) << "a visible skid fades over a second";
    skids.RemoveSkid(skid);
}

// The fog's one sprite sits at the screen's centre while the fog runs; the intro sound comes
// 0.1 s after the trigger, the comment once 30 % of the time has passed, the outro and the
// fade-out in the last second; a smashbreaker blows it away, and nothing happens without fog.
TEST_F(WeatherFeaturesTest, TheFogSitsAtTheCentreFadesAndIsBlownAwayBySmashbreakers)
{
    FogManager& fog = *FeatureManager::mFogManager;
    fog.LoadLevel();
    ASSERT_EQ(fog.maParticles.size(), 1u);
    FogManager::FogParticle& sprite = *fog.maParticles.front();
    fog.OnSmashbreaker();
    EXPECT_EQ(fog.mpClearingAudio, nullptr) << "no fog, no sound";
    EXPECT_FALSE(sprite.IsBlowing());

    FeatureManager::TriggerFeature(u"fog");
    UntilResumed();
    Frames(3);
    EXPECT_EQ(fog.mpIntroAudio, nullptr) << "3/32 s is not past 0.1 s";
    Frame();
    ASSERT_NE(fog.mpIntroAudio, nullptr);
    EXPECT_EQ(fog.mpIntroAudio->getAudio(), AudioDictionary::E_FOG_INTRO);
    EXPECT_FLOAT_EQ(sprite.mPosition.X, View::getConsoleWidth() / 2.0f);
    EXPECT_FLOAT_EQ(sprite.mPosition.Y, View::getConsoleHeight() / 2.0f);
    EXPECT_GT(sprite.mfAlpha, 0.0f) << "fading in";
    const size_t queued = VoiceOverQueue::getRequested().size();
    // 12 s in all; the comment once less than 8.4 s are left.
    Frames(115 - 4);
    EXPECT_EQ(VoiceOverQueue::getRequested().size(), queued);
    Frame();
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), queued + 1);
    EXPECT_EQ(VoiceOverQueue::getRequested().back().miPriority, VoiceOverRequest::KI_DEFAULT_PRIORITY)
        << "the comment waits its turn like any other line";

    // Without a player's vehicle the smashbreaker only sounds.
    fog.OnSmashbreaker();
    ASSERT_NE(fog.mpClearingAudio, nullptr);
    EXPECT_EQ(fog.mpClearingAudio->getAudio(), AudioDictionary::E_FOG_CLEARING);
    // A blown sprite stays at most as visible as its blow, then lives again.
    sprite.BlowAway();
    float alpha = sprite.mfAlpha;
    int frames = 117;
    for (; sprite.IsBlowing() && frames < 160; ++frames) {
        Frame();
        EXPECT_LE(sprite.mfAlpha, alpha);
        alpha = sprite.mfAlpha;
    }
    Frame();
    ++frames;
    EXPECT_FALSE(sprite.IsBlowing()) << "respawned";
    EXPECT_LT(sprite.mfAlpha, 0.1f) << "fading in again";

    // The outro comes in the frame that leaves 1 s or less.
    while (!fog.mbOutroPlayed && frames < 400) {
        EXPECT_FALSE(sprite.IsBlowing());
        Frame();
        ++frames;
    }
    EXPECT_LE(fog.mfTimeRemaining, 1.0f);
    EXPECT_GT(fog.mfTimeRemaining + KF_STEP, 1.0f);
    ASSERT_NE(fog.mpOutroAudio, nullptr);
    EXPECT_EQ(fog.mpOutroAudio->getAudio(), AudioDictionary::E_FOG_OUTRO);
    EXPECT_TRUE(sprite.IsBlowing()) << "every sprite fades out";
}

// On for the feature's 12 s, but off for 1 s of simulated time after each smashbreaker; a new
// trigger starts switched on; the hum goes when the feature ends.
TEST_F(WeatherFeaturesTest, TheMagnetIsOffForASecondAfterEachSmashbreaker)
{
    Magnet& magnet = FeatureManager::mMagnetManager;
    magnet.OnSmashbreaker();
    FeatureManager::TriggerFeature(u"magnet");
    EXPECT_TRUE(magnet.getIsMagnetTurnedOn()) << "a trigger starts switched on";
    ASSERT_NE(magnet.mMagnetAudioInstance, nullptr);
    EXPECT_EQ(magnet.mMagnetAudioInstance->getAudio(), AudioDictionary::E_MAGNET);
    UntilResumed();
    magnet.OnSmashbreaker();
    for (int i = 0; i < 32; ++i) {
        EXPECT_FALSE(magnet.getIsMagnetTurnedOn());
        EXPECT_TRUE(FeatureManager::IsFeatureActive(u"magnet"));
        Frame();
    }
    EXPECT_TRUE(magnet.getIsMagnetTurnedOn());
    EXPECT_NEAR(magnet.mfTimeRemaining, 11.0f, 1e-4f) << "its time kept running";
    Frames(11 * 32 + 1);
    EXPECT_FALSE(magnet.getIsMagnetTurnedOn());
    EXPECT_FALSE(FeatureManager::IsFeatureActive(u"magnet"));
}

// A stage's manholes: one per position, the first three with their own lid sound and the rest
// with the fourth, the blast and loop on the first only; a trigger opens each between 0.2 s and
// 1 s later, its column is full (it pushes vehicles) 1.75 s after that, and it goes out 0.5 s
// after the feature ends. A try-again closes them all again.
TEST_F(WeatherFeaturesTest, ManholesBlowTheirCoversPushWhileTheFeatureRunsAndCloseOnATryAgain)
{
    for (int i = 0; i < 5; ++i)
        mStage.maManholePositions.push_back(Stage::Vector2(100.0f * static_cast<float>(i), 50.0f));
    mStage.AddThreshold(3, u"manhole");
    ManholeManager& manholes = FeatureManager::mManholeManager;
    FeatureManager::LoadStage();
    ASSERT_EQ(manholes.getManholes().size(), 5u);
    const int sounds[] = {93, 94, 95, 96, 96};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(manholes.getManholes()[i]->meLidAudio, sounds[i]);
        EXPECT_EQ(manholes.getManholes()[i]->mbPlaysFeatureAudio, i == 0);
    }
    FeatureManager::TriggerFeature(u"manhole");
    for (const Manhole* manhole : manholes.getManholes()) {
        EXPECT_GE(manhole->GetStartDelay(), 0.2f);
        EXPECT_LE(manhole->GetStartDelay(), 1.0f);
    }
    UntilResumed();
    const auto allActive = [] {
        for (const Manhole* manhole : FeatureManager::mManholeManager.getManholes())
            if (!manhole->getIsActive())
                return false;
        return true;
    };
    Frames(static_cast<int>(1.75f * 32.0f) + 5);
    EXPECT_FALSE(allActive()) << "the latest cover opens 2.75 s after the trigger";
    Frames(32);
    EXPECT_TRUE(allActive());
    EXPECT_NE(manholes.getManholes()[0]->mpLoopAudio, nullptr);
    // The feature ends with frame 481 after the message; the manholes see it in the next frame
    // and go out 0.5 s later.
    Frames(481 - 93);
    EXPECT_FALSE(FeatureManager::IsFeatureActive(u"manhole"));
    Frames(16);
    EXPECT_TRUE(allActive()) << "going out";
    Frame();
    for (const Manhole* manhole : manholes.getManholes()) {
        EXPECT_FALSE(manhole->getIsActive());
        EXPECT_NE(manhole->mpLidAudio, nullptr) << "the cover clanged back";
    }

    FeatureManager::TriggerFeature(u"manhole");
    UntilResumed();
    Frames(96);
    ASSERT_TRUE(allActive());
    FeatureManager::OnStageTryAgain();
    ASSERT_EQ(manholes.getManholes().size(), 5u);
    for (const Manhole* manhole : manholes.getManholes())
        EXPECT_FALSE(manhole->getIsActive()) << "closed again";
    EXPECT_FALSE(manholes.getManholes()[0]->mbWaitingToStart);
    FeatureManager::UnloadStage();
    EXPECT_TRUE(manholes.getManholes().empty());
}

// A stage with no manholes shows the message and nothing else.
TEST_F(WeatherFeaturesTest, AStageWithoutManholesOnlyShowsTheMessage)
{
    FeatureManager::mManholeManager.LoadStage();
    EXPECT_TRUE(FeatureManager::mManholeManager.getManholes().empty());
    FeatureManager::TriggerFeature(u"manhole");
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_TRUE(FeatureManager::IsFeatureActive(u"manhole"));
}

// Once its column is full a manhole throws ten fountain droplets (each waiting 0.1 to 2 s before
// its first flight) and throws each again from the cover when its 0.3 s flight ends, so the
// fountain never dries while the water runs; a car through the water throws a burst of ten more,
// one burst at a time.
TEST_F(WeatherFeaturesTest, AFullManholeColumnKeepsTenFountainDropletsFlyingAndACarThrowsOneBurstAtATime)
{
    using Microsoft::Xna::Framework::Vector3;
    Manhole manhole(Vector3(50.0f, 50.0f, 0.0f), 7, AudioDictionary::E_MANHOLE_CLANG_01, false);
    FeatureManager::SetFeatureActive(u"manhole", true);
    View::mfSimTimestep = KF_STEP;
    auto steps = [&manhole](float seconds) {
        for (float t = 0.0f; t < seconds; t += KF_STEP)
            manhole.Update();
    };
    manhole.StartAnimatingManhole(0.0f);
    steps(Manhole::KF_RISE_END - 2.0f * KF_STEP);
    EXPECT_TRUE(manhole.maSprayParticles.empty()) << "no fountain before the column is full";
    steps(4.0f * KF_STEP);
    ASSERT_TRUE(manhole.getIsActive());
    ASSERT_EQ(manhole.maSprayParticles.size(), 10u);
    for (const auto& droplet : manhole.maSprayParticles) {
        EXPECT_EQ(droplet->GetAlpha(), 0.0f) << "waiting for its start";
        EXPECT_FALSE(droplet->IsFinished());
    }
    // Without being thrown again every droplet would have landed by 2.3 s.
    steps(3.0f);
    for (const auto& droplet : manhole.maSprayParticles)
        EXPECT_FALSE(droplet->IsFinished()) << "thrown again";

    const Vector3 car(52.0f, 50.0f, 0.0f);
    manhole.TriggerCollisionEffect(car);
    ASSERT_EQ(manhole.maCollisionParticles.size(), 10u);
    EXPECT_EQ(manhole.maCollisionParticles[0]->mStartPosition.X, car.X);
    const SprayParticle* first = manhole.maCollisionParticles[0].get();
    steps(0.25f);
    manhole.TriggerCollisionEffect(car);
    EXPECT_EQ(manhole.maCollisionParticles[0].get(), first) << "the burst still flies";
    // Each burst droplet waits at most 0.1 s and flies 0.6 s.
    steps(0.5f);
    manhole.TriggerCollisionEffect(car + Vector3(1.0f, 0.0f, 0.0f));
    ASSERT_EQ(manhole.maCollisionParticles.size(), 10u);
    EXPECT_EQ(manhole.maCollisionParticles[0]->mStartPosition.X, car.X + 1.0f) << "a new burst";
    EXPECT_EQ(manhole.miCollisionEffects, 3);

    FeatureManager::SetFeatureActive(u"manhole", false);
}

} // namespace
} // namespace FeatureTest
