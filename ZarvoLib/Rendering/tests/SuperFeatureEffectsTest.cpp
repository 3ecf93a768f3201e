// The finales' screen effects run from their timetables: overlays start, switch and fade at their
// times, the rain, shake and lightning take their strength from the record's amount, and a run
// can be restarted only once it has faded.

#include <array>
#include <cstring>

#include "CameraFixture.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibRendering/LightningManager.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"

namespace CameraTest {
namespace {

using ZarvoLib::CGtTexture;
using ZarvoLib::LightningManager;
using ZarvoLib::SuperFeatureEffectOverlay;
using ZarvoLib::SuperFeatureEffects;
using Overlay = SuperFeatureEffectOverlay;

// The index of a finale, passed as the first argument of Play; the power is the second. PlayAmount
// passes -1 for both, a value outside this list.
enum EFeature { E_UFO = 0, E_TORNADO = 1, E_PLANE = 2 };

// The effects, the view's timesteps and the world camera are all statics, so a run left by one
// test would reach the next: the fixture cleans them both before and after. The overlays are given
// pointers to this object's own images, which live no longer than the test, so SetUp has to set
// them again for each test.
class SuperFeatureEffectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        CleanStatics();
        // With both steps at kStep, one Update moves the run's clock by kStep; the UFO test relies
        // on this to stop just short of 9 s.
        View::mfGameTimestep = kStep;
        View::mfSimTimestep = kStep;
        WorldScreen::mCamera.Reset();
        WorldScreen::mCamera.setLockingState(Camera::E_LOCKED);
        // Images stand in for the sheets' cells: the overlays fade only while theirs are set.
        for (Overlay* overlay : Overlays()) {
            // Two separate objects, so that comparing the address getTexture returns tells the
            // heavy image from the light one.
            overlay->mpLightTexture = &mLight;
            overlay->mpHeavyTexture = &mHeavy;
        }
        SuperFeatureEffects::SetLightningManager(&mLightning);
    }
    void TearDown() override
    {
        CleanStatics();
        WorldScreen::mCamera.Reset();
    }

    static std::array<Overlay*, 5> Overlays()
    {
        // The same order in which GetDrawnOverlays fills its array: the vignette at 0, the light
        // glass at 3 and the heavy glass at 4.
        return {&SuperFeatureEffects::mVignette, &SuperFeatureEffects::mLightRaindrops,
                &SuperFeatureEffects::mHeavyRaindrops, &SuperFeatureEffects::mLightCrackedGlass,
                &SuperFeatureEffects::mHeavyCrackedGlass};
    }
    // Updates until the run's clock has passed the time (seconds).
    static void RunUntil(float seconds)
    {
        // The clock ends strictly above the time, by one step at most, so the update that crosses
        // it has been played. If the clock is already past, nothing runs. A run must have been
        // started first, or the clock may never get there.
        while (SuperFeatureEffects::mfTimeSinceStarted <= seconds)
            SuperFeatureEffects::Update();
    }
    // A run of the given block's rain, shake and lightning records with that amount each.
    static void PlayAmount(float amount)
    {
        // Play is ignored while a run is playing, so the previous amount's run must go before the
        // block is filled anew.
        SuperFeatureEffects::Reset();
        ClearEffectsBlock();
        for (int record : {SuperFeatureEffects::E_RECORD_RAIN, SuperFeatureEffects::E_RECORD_CAMERA_SHAKE,
                           SuperFeatureEffects::E_RECORD_LIGHTNING}) {
            SuperFeatureEffects::mPercentageData[record][SuperFeatureEffects::E_AMOUNT] = amount;
            // An end far beyond the single update below, so the records are still running when the
            // test reads them.
            SuperFeatureEffects::mPercentageData[record][SuperFeatureEffects::E_END] = 100.0f;
        }
        // An unknown finale keeps the block held.
        SuperFeatureEffects::Play(-1, -1);
        // Play alone sets no strength: the rain, shake and lightning are taken from their records
        // in Update.
        SuperFeatureEffects::Update();
    }

    CGtTexture mLight;
    CGtTexture mHeavy;
    LightningManager mLightning;
};

TEST_F(SuperFeatureEffectsTest, TheUFOAtPowerFourSwitchesFromLightToHeavyCracksAtNineSeconds)
{
    SuperFeatureEffects::Play(E_UFO, 4);
    const Overlay& light = SuperFeatureEffects::mLightCrackedGlass;
    const Overlay& heavy = SuperFeatureEffects::mHeavyCrackedGlass;
    RunUntil(7.5f);
    EXPECT_EQ(light.meState, Overlay::E_ON) << "no fade-in: on in the update that starts it";
    EXPECT_FLOAT_EQ(light.mfAlpha, 0.8f);
    EXPECT_FALSE(light.mbIsHeavy);
    EXPECT_EQ(heavy.meState, Overlay::E_OFF);

    // RunUntil(9.0f) would play the crossing update too. This loop looks one step ahead and leaves
    // the clock at or below 9 s with the next step due to pass it, so the single Update after it
    // is the one that switches the glass.
    while (SuperFeatureEffects::mfTimeSinceStarted + kStep <= 9.0f)
        SuperFeatureEffects::Update();
    EXPECT_EQ(light.meState, Overlay::E_ON) << "still before 9 s";
    SuperFeatureEffects::Update();
    // If rounding left the clock short of 9 s, the checks below would be judging the wrong update,
    // so the test stops here.
    ASSERT_GT(SuperFeatureEffects::mfTimeSinceStarted, 9.0f);
    EXPECT_EQ(light.meState, Overlay::E_OFF) << "a fade-out of 0 goes in the update that crosses 9 s";
    EXPECT_FLOAT_EQ(light.mfAlpha, 0.0f);
    EXPECT_EQ(heavy.meState, Overlay::E_ON) << "and the heavy cracks are on in the same update";
    EXPECT_FLOAT_EQ(heavy.mfAlpha, 0.8f);
    EXPECT_TRUE(heavy.mbIsHeavy);
    EXPECT_EQ(heavy.getTexture(), &mHeavy);

    const Overlay& vignette = SuperFeatureEffects::mVignette;
    EXPECT_EQ(vignette.meState, Overlay::E_ON);
    EXPECT_FLOAT_EQ(vignette.mfAlpha, 1.0f) << "power 4's vignette";
    RunUntil(13.5f);
    EXPECT_EQ(vignette.meState, Overlay::E_FADING_OUT);
    // The fade had begun by the update that passed 13.5 s, so its 0.5 s are over at about 14.0 s;
    // 14.1 leaves a margin for the step.
    RunUntil(14.1f);
    EXPECT_EQ(vignette.meState, Overlay::E_OFF) << "faded over its 0.5 s";
}

TEST_F(SuperFeatureEffectsTest, TheTornadoAtPowerThreeRainsHeavilyWithLightLightning)
{
    SuperFeatureEffects::Play(E_TORNADO, 3);
    EXPECT_EQ(SuperFeatureEffects::getRainingState(), 0) << "nothing before the first update";
    SuperFeatureEffects::Update();
    EXPECT_EQ(SuperFeatureEffects::getRainingState(), 2);
    EXPECT_FLOAT_EQ(SuperFeatureEffects::mfRainAmount, 1.0f);
    EXPECT_EQ(SuperFeatureEffects::meLightningType, 1);
    EXPECT_EQ(SuperFeatureEffects::meShakeType, 3);
    EXPECT_TRUE(WorldScreen::mCamera.getIsShaking()) << "the strong shake is asked of the world camera";
    EXPECT_EQ(mLightning.getNumStrikes(), 0) << "the first update only draws the first delay";
    const float delay = SuperFeatureEffects::mfTimeToNextLightning;
    EXPECT_GE(delay, 0.5f);
    EXPECT_LT(delay, 1.5f);

    // Strikes follow, each with its thunder, inside the junction's strike box.
    RunUntil(3.0f);
    // The first delay is below 1.5 s and counts from the first update, so a strike is due well
    // before 3 s.
    ASSERT_GE(mLightning.getNumStrikes() + mLightning.getNumClaps(), 1);
    EXPECT_GE(mLightning.getThunderDelay(), -1.0f);

    RunUntil(13.5f);
    EXPECT_EQ(SuperFeatureEffects::getRainingState(), 0) << "the rain ends at its end time";
    EXPECT_EQ(SuperFeatureEffects::meLightningType, 1) << "the lightning runs until the run is cleared";
    // No Update follows: FadeOut itself clears the lightning and stops the shake.
    SuperFeatureEffects::FadeOut();
    EXPECT_EQ(SuperFeatureEffects::meLightningType, 0);
    EXPECT_FALSE(WorldScreen::mCamera.getIsShaking()) << "clearing the run stops the shake";
}

TEST_F(SuperFeatureEffectsTest, RainAndShakeStrengthsFollowTheRecordsAmount)
{
    // Zero means off. Rain and lightning have two strengths, changing somewhere between 0.33 and
    // 0.5. The shake has three: 0.2 gives 1, 0.33 and 0.65 give 2, and 0.66 gives 3, so its last
    // step lies between 0.65 and 0.66.
    const struct {
        float mfAmount;
        int meRain;
        int meShake;
        int meLightning;
    } cases[] = {
        {0.0f, 0, 0, 0}, {0.1f, 1, 1, 1},  {0.2f, 1, 1, 1},  {0.33f, 1, 2, 1},
        {0.5f, 2, 2, 2}, {0.65f, 2, 2, 2}, {0.66f, 2, 3, 2}, {1.0f, 2, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mfAmount);
        PlayAmount(c.mfAmount);
        EXPECT_EQ(SuperFeatureEffects::getRainingState(), c.meRain);
        EXPECT_FLOAT_EQ(SuperFeatureEffects::mfRainAmount, c.mfAmount);
        EXPECT_EQ(SuperFeatureEffects::meShakeType, c.meShake);
        EXPECT_EQ(SuperFeatureEffects::meLightningType, c.meLightning);
    }
}

TEST_F(SuperFeatureEffectsTest, PlayDuringARunIsIgnoredAndAfterFadeOutRestartsTheClock)
{
    SuperFeatureEffects::Play(E_UFO, 0);
    RunUntil(2.0f);
    const float clock = SuperFeatureEffects::mfTimeSinceStarted;
    SuperFeatureEffects::Play(E_TORNADO, 4);
    EXPECT_EQ(SuperFeatureEffects::meEffectsState, SuperFeatureEffects::E_PLAYING);
    EXPECT_EQ(SuperFeatureEffects::mfTimeSinceStarted, clock) << "the running clock goes on";
    // The tornado's block rains from its first update, so no rain after this one shows that the
    // refused Play left the UFO's block in place.
    SuperFeatureEffects::Update();
    EXPECT_EQ(SuperFeatureEffects::getRainingState(), 0) << "still the UFO's block, which has no rain";

    SuperFeatureEffects::FadeOut();
    EXPECT_EQ(SuperFeatureEffects::meEffectsState, SuperFeatureEffects::E_FADED_OUT);
    EXPECT_EQ(SuperFeatureEffects::mVignette.meState, Overlay::E_FADING_OUT);
    SuperFeatureEffects::Update();
    EXPECT_GT(SuperFeatureEffects::mfTimeSinceStarted, clock) << "a faded run's clock runs on";

    SuperFeatureEffects::Play(E_TORNADO, 4);
    EXPECT_EQ(SuperFeatureEffects::meEffectsState, SuperFeatureEffects::E_PLAYING);
    // Zero before any Update: Play itself restarts the clock.
    EXPECT_EQ(SuperFeatureEffects::mfTimeSinceStarted, 0.0f);
    SuperFeatureEffects::Update();
    EXPECT_EQ(SuperFeatureEffects::getRainingState(), 2) << "the tornado's block now";
    // Two updates have passed since FadeOut, too few for the vignette to finish fading.
    EXPECT_EQ(SuperFeatureEffects::mVignette.meState, Overlay::E_FADING_OUT)
        << "an overlay still fading out does not start again in the new run";

    // Unlike FadeOut, Abort lets nothing fade: the overlays are off at once, and the clock goes to
    // -1, its value when no run exists.
    SuperFeatureEffects::Abort();
    EXPECT_EQ(SuperFeatureEffects::meEffectsState, SuperFeatureEffects::E_IDLE);
    EXPECT_EQ(SuperFeatureEffects::mfTimeSinceStarted, -1.0f);
    EXPECT_EQ(SuperFeatureEffects::getRainingState(), 0);
    for (const Overlay* overlay : Overlays())
        EXPECT_EQ(overlay->meState, Overlay::E_OFF);
}

TEST_F(SuperFeatureEffectsTest, ALowPerformanceDeviceDrawsOneCrackedGlassAtMost)
{
    // The UFO at power 4 from 9 s: every overlay is on, the raindrops' empty records at alpha 0.
    SuperFeatureEffects::Play(E_UFO, 4);
    RunUntil(9.0f);
    // Crossing 9 s switched the light glass off, so it is put back by hand to have both glasses on
    // together. No Update follows in this test, so states set by hand stand.
    SuperFeatureEffects::mLightCrackedGlass.meState = Overlay::E_ON;
    EXPECT_EQ(SuperFeatureEffects::mLightRaindrops.meState, Overlay::E_ON) << "an empty record starts at 0 s";
    EXPECT_EQ(SuperFeatureEffects::mLightRaindrops.mfAlpha, 0.0f);
    const SuperFeatureEffectOverlay* drawn[5];
    ASSERT_EQ(SuperFeatureEffects::GetDrawnOverlays(drawn), 5);
    EXPECT_EQ(drawn[0], &SuperFeatureEffects::mVignette);
    EXPECT_EQ(drawn[3], &SuperFeatureEffects::mLightCrackedGlass);
    EXPECT_EQ(drawn[4], &SuperFeatureEffects::mHeavyCrackedGlass);

    // Nothing but the platform string changes between the two calls, so it alone cuts the five
    // overlays down to one.
    std::strcpy(View::mIOSPlatformString, "iPhone");
    ASSERT_EQ(SuperFeatureEffects::GetDrawnOverlays(drawn), 1);
    EXPECT_EQ(drawn[0], &SuperFeatureEffects::mHeavyCrackedGlass) << "the heavy glass wins";
    SuperFeatureEffects::mHeavyCrackedGlass.meState = Overlay::E_OFF;
    ASSERT_EQ(SuperFeatureEffects::GetDrawnOverlays(drawn), 1);
    EXPECT_EQ(drawn[0], &SuperFeatureEffects::mLightCrackedGlass);
    SuperFeatureEffects::mLightCrackedGlass.meState = Overlay::E_OFF;
    EXPECT_EQ(SuperFeatureEffects::GetDrawnOverlays(drawn), 0) << "never the vignette on such a device";
}

TEST_F(SuperFeatureEffectsTest, AnOverlayWithoutItsImagesNeitherFadesNorStarts)
{
    // Takes away the images SetUp gave the overlays; it comes before Play so that the run never
    // has them.
    SuperFeatureEffects::UnloadLevel();
    SuperFeatureEffects::Play(E_UFO, 4);
    RunUntil(1.0f);
    // The timetable still moves the state on, but after a whole second the alpha has not left 0,
    // whereas with images the same vignette reaches 1.
    EXPECT_EQ(SuperFeatureEffects::mVignette.meState, Overlay::E_FADING_IN) << "started, but its fade stands";
    EXPECT_EQ(SuperFeatureEffects::mVignette.mfAlpha, 0.0f);
}

} // namespace
} // namespace CameraTest
