// The smashbreaker: its charge table (time-based charging after the delay, additions, spending),
// the HUD told once when the charge becomes usable, the blast's life and the ring it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "TestSupport/RecordingHooks.h"
#include "WorldScene.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibHUD/SmashbreakerSegment.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibWorld/WorldProps.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::Object;
using ZarvoLib::Smashbreaker;
using ZarvoLib::View;
using ZarvoLib::WorldScreen;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

// A step of exactly representable length, so that the 0.3 s delay and the 6.7 s fill fall
// between steps: 0.3 s is 9.6 steps and 6.7 s is 214.4.
constexpr float KF_SMASHBREAKER_STEP = 1.0f / 32.0f;
// A step at full speed, and one in which only the game's clock runs.
constexpr ZarvoLib::StepTime K_RUNNING = ZarvoLib::StepTime::AtFullSpeed(KF_SMASHBREAKER_STEP);
constexpr ZarvoLib::StepTime K_PAUSED{0.0f, KF_SMASHBREAKER_STEP};

class SmashbreakerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WorldScene::ResetTable();
        WorldScreen::mHUDOverlay.ResetWorldReports();
        WorldScreen::mbSmashbreakerPossible = true;
        Smashbreaker::mbDEBUGInfiniteSmashbreaker = false;
        ASSERT_TRUE(mOwner.Initialise(Object::E_TYPE_PROP));
    }
    void TearDown() override
    {
        mOwner.Unload();
        WorldScreen::mbSmashbreakerPossible = false;
        WorldScreen::mHUDOverlay.ResetWorldReports();
    }

    // A fresh smashbreaker holding the charge (reached with the blast impossible, so the HUD is
    // not told), its charge delay run out: steps without simulation time let it pass while the
    // charge stays.
    Smashbreaker Charged(float charge)
    {
        Smashbreaker smashbreaker(&mOwner);
        const bool possible = WorldScreen::mbSmashbreakerPossible;
        WorldScreen::mbSmashbreakerPossible = false;
        smashbreaker.AddPercentage(std::fmin(charge, 100.0f));
        // Past 100 only time-based charging goes.
        while (smashbreaker.getSmashbreakerPercentage() < charge)
            smashbreaker.Update(&mOwner, false, K_RUNNING);
        for (int step = 0; step < 10; ++step)
            smashbreaker.Update(&mOwner, false, K_PAUSED);
        WorldScreen::mbSmashbreakerPossible = possible;
        WorldScreen::mHUDOverlay.ResetWorldReports();
        return smashbreaker;
    }

    TestSupport::DefaultHooks mHooks;
    WorldScene::BoxObject mOwner;
};

// From empty, after a large addition: 9 steps (0.28 s) of waiting, then 215 steps (6.72 s) to
// 100; the bar lights up on that step, once.
TEST_F(SmashbreakerTest, ChargingFillsFromEmptyIn6Point7SecondsAfterAThirdOfASecondAndLightsTheBarOnce)
{
    Smashbreaker smashbreaker(&mOwner);
    smashbreaker.AddPercentage(10.0f);
    smashbreaker.AddPercentage(-10.0f);
    WorldScreen::mHUDOverlay.ResetWorldReports();
    ASSERT_EQ(smashbreaker.getSmashbreakerPercentage(), 0.0f);
    for (int step = 1; step <= 9; ++step) {
        smashbreaker.Update(&mOwner, true, K_RUNNING);
        ASSERT_EQ(smashbreaker.getSmashbreakerPercentage(), 0.0f) << "step " << step;
    }
    int usableAt = 0;
    for (int step = 10; step <= 300 && usableAt == 0; ++step) {
        smashbreaker.Update(&mOwner, true, K_RUNNING);
        if (smashbreaker.getSmashbreakerTriggerable())
            usableAt = step;
        else
            EXPECT_EQ(WorldScreen::mHUDOverlay.miSmashbreakerAvailable, 0);
    }
    EXPECT_EQ(usableAt, 9 + 215);
    EXPECT_EQ(WorldScreen::mHUDOverlay.miSmashbreakerAvailable, 1);
    const float full = smashbreaker.getSmashbreakerPercentage();
    for (int step = 0; step < 32; ++step)
        smashbreaker.Update(&mOwner, true, K_RUNNING);
    EXPECT_EQ(smashbreaker.getSmashbreakerPercentage(), full) << "no charging while usable";
    // The full time counts from the step that filled it.
    EXPECT_NEAR(smashbreaker.getSmashbreakerFullTime(), 33.0f * KF_SMASHBREAKER_STEP, 1e-4f);
    EXPECT_EQ(WorldScreen::mHUDOverlay.miSmashbreakerAvailable, 1);
}

// While no blast is possible the charge keeps rising past 100; the HUD is only told for the
// player's current vehicle.
TEST_F(SmashbreakerTest, WithoutAPossibleBlastTheChargeRisesPast100)
{
    WorldScreen::mbSmashbreakerPossible = false;
    Smashbreaker smashbreaker(&mOwner);
    for (int step = 0; step < 320; ++step)
        smashbreaker.Update(&mOwner, true, K_RUNNING);
    EXPECT_NEAR(smashbreaker.getSmashbreakerPercentage(), 10.0f * 100.0f / 6.7f, 0.01f);
    EXPECT_FALSE(smashbreaker.getSmashbreakerTriggerable());
    EXPECT_EQ(WorldScreen::mHUDOverlay.miSmashbreakerAvailable, 0);
    WorldScreen::mbSmashbreakerPossible = true;
    smashbreaker.Update(&mOwner, false, K_RUNNING);
    EXPECT_EQ(WorldScreen::mHUDOverlay.miSmashbreakerAvailable, 0) << "not the player's vehicle";
    EXPECT_TRUE(smashbreaker.getSmashbreakerTriggerable());
}

TEST_F(SmashbreakerTest, AdditionsAreHeldTo0To100AndOnlyLargeOnesPauseCharging)
{
    struct Case {
        float start;
        float amount;
        float result;
        int available;
        bool paused;
    };
    const Case cases[] = {
        {90.0f, 20.0f, 100.0f, 1, true}, {100.0f, 20.0f, 100.0f, 0, true}, {10.0f, -30.0f, 0.0f, 0, false},
        {50.0f, 5.0f, 55.0f, 0, false},  {50.0f, 6.0f, 56.0f, 0, true},
    };
    // The bar's artwork, its fill 100 pixels wide, so that a highlight's rectangle shows the
    // charges it was given: x = 9 + from, width = to - from.
    ZarvoLib::SmashbreakerBar& bar = WorldScreen::mHUDOverlay.mSmashbreakerBar;
    HardwareInterface::GetScreenWidthAndHeight = [](float& width, float& height) {
        width = 1280.0f;
        height = 720.0f;
    };
    bar.LoadContent();
    HardwareInterface::GetScreenWidthAndHeight = nullptr;
    bar.getSegment()->mFillImage.setInnerSize(Vector2(100.0f, 30.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.amount);
        Smashbreaker smashbreaker = Charged(c.start);
        const size_t before = bar.getSegment()->maHighlights.size();
        smashbreaker.AddPercentage(c.amount);
        EXPECT_EQ(smashbreaker.getSmashbreakerPercentage(), c.result);
        EXPECT_EQ(WorldScreen::mHUDOverlay.miSmashbreakerAvailable, c.available);
        const auto& highlights = bar.getSegment()->maHighlights;
        ASSERT_EQ(highlights.size(), before + 1) << "always highlighted";
        EXPECT_EQ(highlights.back()->mRectangle.X, static_cast<int>(9.0f + c.start));
        EXPECT_EQ(highlights.back()->mRectangle.Width, static_cast<int>(c.result - c.start));
        if (c.result < 100.0f) {
            smashbreaker.Update(&mOwner, false, K_RUNNING);
            EXPECT_EQ(smashbreaker.getSmashbreakerPercentage() == c.result, c.paused);
        }
    }
    bar.UnloadContent();
}

TEST_F(SmashbreakerTest, TriggeringSpends100AndNeverLeavesLessThanNothing)
{
    WorldScreen::mbSmashbreakerPossible = false;
    struct Case {
        float start;
        bool infinite;
        float left;
    };
    const Case cases[] = {
        {130.0f, false, 30.0f}, {100.0f, false, 0.0f}, {60.0f, false, 0.0f}, {130.0f, true, 130.0f}};
    for (const Case& c : cases) {
        Smashbreaker smashbreaker = Charged(c.start);
        const float start = smashbreaker.getSmashbreakerPercentage();
        Smashbreaker::mbDEBUGInfiniteSmashbreaker = c.infinite;
        mOwner.setPosition(Vector3(5.0f, 6.0f, 0.0f));
        smashbreaker.Trigger(&mOwner, 40.0f, 1000.0f, 3, true);
        EXPECT_NEAR(smashbreaker.getSmashbreakerPercentage(), c.left + (start - c.start), 0.5f) << c.start;
        EXPECT_TRUE(smashbreaker.getSmashbreakerTriggered());
        EXPECT_EQ(smashbreaker.getSmashbreakerTime(), 0.0f);
        EXPECT_EQ(smashbreaker.getLevel(), 3);
        EXPECT_EQ(smashbreaker.getCentre().X, 5.0f);
        Smashbreaker::mbDEBUGInfiniteSmashbreaker = false;
    }
}

TEST_F(SmashbreakerTest, IntensityFallsFromOneAtTheCentreToThreeQuartersAtTheEdge)
{
    struct Case {
        Vector3 offset;
        float intensity;
    };
    const Case cases[] = {
        {{10.0f, 0.0f, 0.0f}, 0.75f}, {{0.0f, -5.0f, 0.0f}, 0.875f}, {{0.0f, 0.001f, 0.0f}, 1.0f}};
    for (const Case& c : cases) {
        Vector3 push;
        const float k = Smashbreaker::GetSmashbreakerForceAndIntensity(c.offset, 10.0f, 2000.0f, push);
        EXPECT_NEAR(k, c.intensity, 1e-4f);
        EXPECT_NEAR(push.Length(), k * 2000.0f, 0.01f);
        EXPECT_NEAR(Vector3::Dot(push, c.offset), push.Length() * c.offset.Length(), 0.01f)
            << "pushed outwards";
    }
}

TEST_F(SmashbreakerTest, DuringTheAftermathABlastRefillsAtOneOfTwoRates)
{
    Smashbreaker smashbreaker(&mOwner);
    WorldScreen::mHUDOverlay.mbInAftermath = true;
    bool slow = false;
    bool fast = false;
    for (int i = 0; i < 40; ++i) {
        smashbreaker.ResetRefillMultiplier();
        const float rate = smashbreaker.getRefillMultiplier();
        ASSERT_TRUE(rate == 0.97f || rate == 1.04f) << rate;
        slow |= rate == 0.97f;
        fast |= rate == 1.04f;
    }
    EXPECT_TRUE(slow && fast);
    WorldScreen::mHUDOverlay.mbInAftermath = false;
    smashbreaker.ResetRefillMultiplier();
    EXPECT_EQ(smashbreaker.getRefillMultiplier(), 1.0f);
}

// A blast of maximum radius 40 grows 1.25 m a step and ends on the step its radius passes 40
// (1.03 s). Its ring is two sprites at the trigger point, 2r and 1.5r across, fully opaque until
// the radius reaches 36 and fading over the last 4 m.
TEST_F(SmashbreakerTest, ABlastOfFortyMetresLastsJustOverASecondAndItsRingFadesOverTheLastFourMetres)
{
    TestSupport::RecordingHooks hooks;
    HardwareInterface::GetScreenWidthAndHeight = [](float& width, float& height) {
        width = 1280.0f;
        height = 720.0f;
    };
    HardwareInterface::ApplyInverseGlobalScaleToPoint = [](float&, float&) {};
    Gfx::GraphicsDevice device(nullptr, Gfx::DeviceType::Hardware, nullptr, nullptr);
    Gfx::SpriteBatch batch(&device);
    batch.Begin(Gfx::SpriteBlendMode::AlphaBlend, Gfx::SpriteSortMode::Immediate, Gfx::SaveStateMode::None,
                Microsoft::Xna::Framework::Matrix::getIdentity());
    View::mSpriteBatch = &batch;
    Gfx::Texture2D texture(nullptr, 64, 64, -1);
    ZarvoLib::CGtTextureArray::SetTexture(77, &texture);
    ZarvoLib::CGtTexture ring(&texture);

    Smashbreaker smashbreaker(&mOwner);
    smashbreaker.Draw(WorldScreen::mCamera);
    EXPECT_TRUE(TestSupport::Recorded().sprites.empty()) << "no ring without its texture";
    smashbreaker.mpRingTexture = &ring;
    mOwner.setPosition(Vector3(10.0f, 20.0f, 0.0f));
    smashbreaker.Trigger(&mOwner, 40.0f, 1000.0f, 1, true);
    struct Expected {
        int outerAlpha;
        int innerAlpha;
    };
    int steps = 0;
    while (smashbreaker.getSmashbreakerTriggered()) {
        smashbreaker.Update(&mOwner, false, K_RUNNING);
        ++steps;
        TestSupport::Recorded().sprites.clear();
        smashbreaker.Draw(WorldScreen::mCamera);
        if (!smashbreaker.getSmashbreakerTriggered()) {
            EXPECT_TRUE(TestSupport::Recorded().sprites.empty());
            break;
        }
        const float radius = smashbreaker.getRadius();
        EXPECT_EQ(radius, 1.25f * static_cast<float>(steps));
        const float fade = std::fmin(1.0f, (40.0f - radius) / 4.0f);
        const auto& sprites = TestSupport::Recorded().sprites;
        ASSERT_EQ(sprites.size(), 2u);
        EXPECT_EQ(sprites[0].colour.A, static_cast<int>(fade * 255.0f)) << "radius " << radius;
        EXPECT_EQ(sprites[1].colour.A, static_cast<int>(fade * 90.0f)) << "radius " << radius;
        if (radius <= 36.0f) {
            EXPECT_EQ(sprites[0].colour.A, 255);
            EXPECT_EQ(sprites[1].colour.A, 90);
        }
        // Pixels across: 2r and 1.5r at 8 pixels a metre, over the 64-pixel texture.
        EXPECT_NEAR(sprites[0].scale.X, 2.0f * radius * 8.0f / 64.0f, 1e-4f);
        EXPECT_NEAR(sprites[1].scale.X, 1.5f * radius * 8.0f / 64.0f, 1e-4f);
        const auto centre = WorldScreen::WorldToScreenPosition(Vector3(10.0f, 20.0f, 0.0f), true);
        EXPECT_EQ(sprites[0].position.X, centre.X);
        EXPECT_EQ(sprites[0].position.Y, centre.Y);
        EXPECT_EQ(sprites[0].origin.X, 32.0f);
    }
    EXPECT_EQ(steps, 33);
    EXPECT_EQ(smashbreaker.getRadius(), 0.0f);

    View::mSpriteBatch = nullptr;
    ZarvoLib::CGtTextureArray::SetTexture(77, nullptr);
    WorldScreen::mCamera = ZarvoLib::Camera();
    HardwareInterface::GetScreenWidthAndHeight = nullptr;
    HardwareInterface::ApplyInverseGlobalScaleToPoint = nullptr;
}

// Each step of a running blast reaches the world screen's props once, through the calls the prop
// manager gives when the program starts; without them there are no props and none hears it.
TEST_F(SmashbreakerTest, EachStepOfABlastReachesThePropsUnlessTheyGaveNoCalls)
{
    auto run = [this]() {
        const int before = WorldScreen::mPropManager.miBlastUpdates;
        Smashbreaker smashbreaker(&mOwner);
        smashbreaker.Trigger(&mOwner, 5.0f, 1000.0f, 1, true);
        int steps = 0;
        while (smashbreaker.getSmashbreakerTriggered()) {
            smashbreaker.Update(&mOwner, false, K_RUNNING);
            ++steps;
        }
        smashbreaker.Update(&mOwner, false, K_RUNNING);
        return std::make_pair(steps, WorldScreen::mPropManager.miBlastUpdates - before);
    };
    const auto [steps, heard] = run();
    EXPECT_EQ(steps, 5) << "1.25 m a step past 5 m";
    EXPECT_EQ(heard, steps) << "once a step while the blast runs, the last (radius 0) included";

    const ZarvoLib::IWorldProps* given = ZarvoLib::WorldProps::SetHandler(nullptr);
    ASSERT_NE(given, nullptr) << "the prop manager gives its calls when the program starts";
    const auto [stepsWithout, heardWithout] = run();
    ZarvoLib::WorldProps::SetHandler(given);
    EXPECT_EQ(stepsWithout, 5);
    EXPECT_EQ(heardWithout, 0);
}

} // namespace
