// The weather follows the world screen's conditions: rain fades over 0.8 s of game time once it
// stops, snow's alpha likewise, the rain layers scroll and wrap within a tile, and only a finale's
// rain plays the rain loop, at its amount.

#include "CameraFixture.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibRendering/Weather.h"

namespace ZarvoLib {

// Puts a texture straight into the weather's pointer, so the tests can run with or without a rain
// tile and load no asset.
struct WeatherTestAccess {
    static void SetRainTexture(Weather& weather, CGtTexture* texture) { weather.mpRainTexture = texture; }
};

} // namespace ZarvoLib

namespace CameraTest {
namespace {

using Vector2 = Microsoft::Xna::Framework::Vector2;
using ZarvoLib::CGtTexture;
using ZarvoLib::SuperFeatureEffects;
using ZarvoLib::Weather;
using ZarvoLib::WeatherTestAccess;

constexpr float kTileWidth = 128.0f;
constexpr float kTileHeight = 256.0f;

class WeatherTest : public testing::Test {
protected:
    void SetUp() override
    {
        CleanStatics();
        // With steps of 0.1 s, the 0.8 s fades take eight updates, and each update lowers the
        // alpha by 0.125.
        View::mfGameTimestep = 0.1f;
        View::mfSimTimestep = 0.1f;
        mWeather.Reset();
        WeatherTestAccess::SetRainTexture(mWeather, &mTile);
    }
    void TearDown() override
    {
        mWeather.UnloadLevel();
        CleanStatics();
    }
    void Step(Weather::Conditions conditions, int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            mWeather.Update(WorldScreen::mCamera, conditions);
    }

    // The weather keeps a bare pointer to this tile. Members are destroyed in reverse order, so
    // declaring the tile first lets it outlive the weather.
    CGtTexture mTile{nullptr, {}, Vector2(kTileWidth, kTileHeight)};
    Weather mWeather;
};

TEST_F(WeatherTest, RainThatStopsFadesOverPointEightSecondsOfGameTime)
{
    Step({2, false, false});
    EXPECT_EQ(mWeather.GetRainAlpha(), 1.0f);
    Step({1, false, false});
    EXPECT_EQ(mWeather.GetRainAlpha(), 0.5f) << "light rain draws at half alpha";

    // The steps add up from row to row: 1, 4, 7, 8 and 13 dry updates. After one, 1 - 0.1 / 0.8 =
    // 0.875; after eight the alpha is 0 and stays there. The fade begins from 1 even though the
    // light rain before it drew at 0.5.
    const struct {
        int miSteps;
        float mfAlpha;
    } fade[] = {{1, 0.875f}, {3, 0.5f}, {3, 0.125f}, {1, 0.0f}, {5, 0.0f}};
    for (const auto& f : fade) {
        Step({0, false, false}, f.miSteps);
        EXPECT_NEAR(mWeather.GetRainAlpha(), f.mfAlpha, 1e-5f) << mWeather.getTimeSinceRaining();
    }

    // Paused simulation: the game timestep still runs the fade.
    Step({2, false, false});
    View::mfSimTimestep = 0.0f;
    Step({0, false, false}, 4);
    EXPECT_NEAR(mWeather.GetRainAlpha(), 0.5f, 1e-5f);
}

TEST_F(WeatherTest, SnowAlphaIsHalfFourTenthsOfASecondAfterTheSnowStops)
{
    Step({0, true, false});
    EXPECT_EQ(mWeather.getSnowAlpha(), 1.0f);
    Step({0, false, false}, 4);
    EXPECT_NEAR(mWeather.getSnowAlpha(), 0.5f, 1e-5f);
    Step({0, false, false}, 4);
    EXPECT_EQ(mWeather.getSnowAlpha(), 0.0f);
    Step({0, false, false}, 4);
    EXPECT_EQ(mWeather.getSnowAlpha(), 0.0f) << "clamped at 0";
}

TEST_F(WeatherTest, TheRainLayersScrollPerUpdateAndWrapInsideOneTile)
{
    // The layers scroll even with no rain. The near one ends at (-60, -196) and the far one at
    // (-42, -214), so the far layer moves less per update.
    Step({0, false, false});
    // (256, 0) + (-60, 60) = (196, 60), wrapped into (-128, 0] x (-256, 0].
    EXPECT_EQ(mWeather.getNearRainOffset().X, 196.0f - 2 * kTileWidth);
    EXPECT_EQ(mWeather.getNearRainOffset().Y, 60.0f - kTileHeight);
    EXPECT_NEAR(mWeather.getFarRainOffset().X, -42.0f, 1e-4f);
    EXPECT_NEAR(mWeather.getFarRainOffset().Y, 42.0f - kTileHeight, 1e-4f);
    // The step does not follow the timestep.
    View::mfGameTimestep = 0.0f;
    Step({0, false, false}, 50);
    // The range is open at minus one tile and closed at 0, so an offset of exactly 0 stays as it
    // is and is not moved to -128.
    for (const Vector2 offset : {mWeather.getNearRainOffset(), mWeather.getFarRainOffset()}) {
        EXPECT_GT(offset.X, -kTileWidth);
        EXPECT_LE(offset.X, 0.0f);
        EXPECT_GT(offset.Y, -kTileHeight);
        EXPECT_LE(offset.Y, 0.0f);
    }
}

TEST_F(WeatherTest, OnlyAFinalesRainPlaysTheRainLoopAtItsAmount)
{
    // Full rain in the conditions is not enough for sound: the loop depends on the finale's own
    // raining state, which is first set below.
    Step({2, false, false});
    EXPECT_EQ(mWeather.getRainAudio(), nullptr) << "the rain feature's own rain is silent here";

    SuperFeatureEffects::meRainingState = 1;
    SuperFeatureEffects::mfRainAmount = 0.1f;
    Step({1, false, false});
    ASSERT_NE(mWeather.getRainAudio(), nullptr);
    EXPECT_FLOAT_EQ(mWeather.getRainAudio()->getVolume(), 0.1f);
    // Kept to compare identity: a louder finale must change the volume of the running instance,
    // not start a second one over it.
    const ZarvoLib::MixerInstance* loop = mWeather.getRainAudio();
    SuperFeatureEffects::mfRainAmount = 1.0f;
    Step({2, false, false});
    EXPECT_EQ(mWeather.getRainAudio(), loop) << "one loop, its volume following the amount";
    EXPECT_FLOAT_EQ(mWeather.getRainAudio()->getVolume(), 1.0f);

    SuperFeatureEffects::meRainingState = 0;
    SuperFeatureEffects::mfRainAmount = 0.0f;
    // A single update ends the loop, with no wait for the 0.8 s that the drawn rain takes to fade.
    Step({0, false, false});
    EXPECT_EQ(mWeather.getRainAudio(), nullptr) << "the loop goes when the finale's rain stops";
}

TEST_F(WeatherTest, WithoutARainTextureTheRainNeitherFadesNorSounds)
{
    // Everything else here asks for rain and sound: full rain in the conditions, a finale raining
    // and the amount at 1. A null texture alone must hold back both, so the time since raining
    // still reads KF_FADE_TIME after the update.
    WeatherTestAccess::SetRainTexture(mWeather, nullptr);
    SuperFeatureEffects::meRainingState = 2;
    SuperFeatureEffects::mfRainAmount = 1.0f;
    Step({2, false, false});
    EXPECT_EQ(mWeather.getRainAudio(), nullptr);
    EXPECT_EQ(mWeather.getTimeSinceRaining(), Weather::KF_FADE_TIME);
}

} // namespace
} // namespace CameraTest
