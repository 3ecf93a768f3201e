// Strikes flash the shared point light and go after 0.2 s of game time; the thunder clap follows
// the last PlayThunder by 0.2 s of simulation time.

#include "CameraFixture.h"
#include "Lightning.h"
#include "ZarvoLibRendering/LightningManager.h"
#include "ZarvoLibRendering/PointLights.h"

namespace CameraTest {
namespace {

using ZarvoLib::LightningManager;
using ZarvoLib::PointLights;

constexpr float kTick = 0.01f;

class LightningTest : public testing::Test {
protected:
    void SetUp() override
    {
        CleanStatics();
        View::mfGameTimestep = kTick;
        View::mfSimTimestep = kTick;
    }
    void TearDown() override
    {
        mManager.Clear();
        CleanStatics();
    }
    // Updates by whole ticks of 0.01 s.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            mManager.Update();
    }

    LightningManager mManager;
};

TEST_F(LightningTest, TwoThundersATenthApartGiveOneClapAFifthAfterTheSecond)
{
    mManager.PlayThunder();
    Ticks(10);
    mManager.PlayThunder();
    int ticks = 0;
    while (mManager.getNumClaps() == 0 && ticks < 100) {
        mManager.Update();
        ++ticks;
    }
    EXPECT_EQ(mManager.getNumClaps(), 1);
    EXPECT_GE(ticks, 20) << "0.2 s after the second call";
    EXPECT_LE(ticks, 21);
    Ticks(50);
    EXPECT_EQ(mManager.getNumClaps(), 1) << "one clap only";
    EXPECT_LT(mManager.getThunderDelay(), 0.0f);

    // The delay runs on simulation time: it waits while the simulation is paused.
    mManager.PlayThunder();
    View::mfSimTimestep = 0.0f;
    Ticks(50);
    EXPECT_EQ(mManager.getNumClaps(), 1);
    mManager.Clear();
    View::mfSimTimestep = kTick;
    Ticks(21);
    EXPECT_EQ(mManager.getNumClaps(), 2) << "a pending clap survives Clear";
}

TEST_F(LightningTest, OverlappingStrikesKeepTheLightOnUntilTheLastOneLetsGo)
{
    mManager.AddLightning(Vector3(50.0f, 60.0f, 0.0f));
    Ticks(2);
    EXPECT_TRUE(PointLights::mLight1.getShow());
    ExpectNear(PointLights::mLight1.getPosition(), Vector3(50.0f, 60.0f, 10.0f), 0.0f, "over the strike");
    EXPECT_EQ(PointLights::mLight1.getRange(), 1500.0f);
    Ticks(8);
    mManager.AddLightning(Vector3(100.0f, 80.0f, 0.0f));
    Ticks(2);
    ExpectNear(PointLights::mLight1.getPosition(), Vector3(100.0f, 80.0f, 10.0f), 0.0f,
               "the later strike moves it");

    // The first strike's "stop_light" comes at 0.15 s: the second still holds the light.
    Ticks(5);
    EXPECT_TRUE(PointLights::mLight1.getShow());
    // The first strike is gone at 0.2 s; the second lets go at its own 0.15 s.
    Ticks(5);
    EXPECT_EQ(mManager.getNumStrikes(), 1);
    EXPECT_TRUE(PointLights::mLight1.getShow());
    Ticks(5);
    EXPECT_FALSE(PointLights::mLight1.getShow());
    Ticks(10);
    EXPECT_EQ(mManager.getNumStrikes(), 0);
}

TEST_F(LightningTest, AStepCrossingBothLightKeysLeavesTheLightOffOnceTheStrikeIsOver)
{
    mManager.AddLightning(Vector3(50.0f, 60.0f, 0.0f));
    // One long step reaches "show_light" and "stop_light" at once: only the first key acts.
    // The timeline starts playing at the first update, so the clock moves from the second on.
    View::mfGameTimestep = 0.16f;
    Ticks(2);
    EXPECT_TRUE(PointLights::mLight1.getShow());
    EXPECT_EQ(mManager.getNumStrikes(), 1);
    mManager.Update();
    EXPECT_EQ(mManager.getNumStrikes(), 0);
    EXPECT_FALSE(PointLights::mLight1.getShow()) << "a finished strike lets the light go";
}

} // namespace
} // namespace CameraTest
