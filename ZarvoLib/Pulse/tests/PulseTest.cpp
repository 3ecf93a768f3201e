/*
 * Checks the pulse's wave, its number and colour blends, and the spring's integration and limits
 * against values worked out by hand. The pulse tests set the view's static game time and then read
 * the pulse, so the clock must be set before each expectation that depends on it. The spring tests
 * pass their time step directly and need no clock.
 */
#include <gtest/gtest.h>

#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibPulse/Spring2d.h"
#include "ZarvoLibView/View.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::Pulse;
using ZarvoLib::Spring2d;
using ZarvoLib::View;

void SetGameSeconds(double seconds)
{
    // A TimeSpan counts ticks of 100 ns, ten million to the second. The added half makes the cast
    // round to the nearest tick for times from zero up.
    View::mGameTime.setTotalGameTime(System::TimeSpan(static_cast<int64_t>(seconds * 10000000.0 + 0.5)));
}

class PulseTest : public ::testing::Test {
protected:
    // The game time is static and outlives the fixture, so it is put back for whatever test runs
    // next.
    void TearDown() override { View::mGameTime = Microsoft::Xna::Framework::GameTime(); }
};

TEST_F(PulseTest, RisesOverTheFirstSeventhAndEasesBackByTheNextSecond)
{
    const struct {
        double seconds;
        float amount;
    } cases[] = {
        {0.0, 0.0f},     {1.0 / 7.0, 1.0f}, {1.0 / 14.0, 0.5f},
        {1.0, 0.0f},     {3.0, 0.0f},       {1.0 / 7.0 + 3.0 / 7.0, 0.5f}, // half-way down the six sevenths
        {0.99999, 0.0f},
    };
    for (const auto& c : cases) {
        SetGameSeconds(c.seconds);
        EXPECT_NEAR(Pulse::GetPulseAmount(1.0f, 0.0f), c.amount, 1e-3f) << c.seconds;
    }
    // The phase moves the cycle; the rate speeds it up.
    SetGameSeconds(0.0);
    // At time 0 the phase alone places the wave at 1/7, its peak.
    EXPECT_NEAR(Pulse::GetPulseAmount(1.0f, 1.0f / 7.0f), 1.0f, 1e-3f);
    SetGameSeconds(1.0 / 14.0);
    // Twice the rate turns 1/14 s into 1/7, the peak again, where rate 1 is only half-way up.
    EXPECT_NEAR(Pulse::GetPulseAmount(2.0f, 0.0f), 1.0f, 1e-3f);
    // Half-way up gives 10 + 0.5 x (20 - 10) = 15.
    EXPECT_NEAR(Pulse::PulseTime(1.0f, 10.0f, 20.0f), 15.0f, 1e-2f);
}

TEST_F(PulseTest, ColourChannelsTakeTheIntegerPart)
{
    SetGameSeconds(1.0 / 14.0);
    // Half of 255 is 127.5, which the cast to int cuts to 127.
    const Color mid = Pulse::PulseColour(1.0f, Color(0, 0, 0, 0), Color(255, 255, 255, 255));
    EXPECT_EQ(mid.R, 127);
    EXPECT_EQ(mid.G, 127);
    EXPECT_EQ(mid.B, 127);
    EXPECT_EQ(mid.A, 127);
    const Color fade = Pulse::PulseColour(1.0f, Color(255, 165, 0, 64), Color(255, 165, 0, 255));
    // Equal ends have a difference of 0, so the amount cannot move these channels.
    EXPECT_EQ(fade.R, 255);
    EXPECT_EQ(fade.G, 165);
    EXPECT_EQ(fade.A, 159) << "64 + 0.5 x 191 = 159.5: the integer part, never rounded up";
}

TEST(Spring2d, AtRestStaysAndAForceActsOnce)
{
    // With no stiffness or damping only the added force can change the motion.
    Spring2d spring(1.0f, 0.0f, 0.0f, Vector2(-10.0f, -10.0f), Vector2(10.0f, 10.0f));
    spring.Update(0.5f);
    EXPECT_EQ(spring.GetPosition().X, 0.0f);
    EXPECT_EQ(spring.GetPosition().Y, 0.0f);

    spring.AddForce(Vector2(2.0f, 0.0f));
    spring.Update(0.5f); // velocity 1, position 0.5 (the new velocity moves it)
    EXPECT_FLOAT_EQ(spring.GetVelocity().X, 1.0f);
    EXPECT_FLOAT_EQ(spring.GetPosition().X, 0.5f);
    spring.Update(0.5f); // no further force: it coasts
    EXPECT_FLOAT_EQ(spring.GetVelocity().X, 1.0f);
    EXPECT_FLOAT_EQ(spring.GetPosition().X, 1.0f);

    spring.Reset();
    EXPECT_EQ(spring.GetPosition().X, 0.0f);
    EXPECT_EQ(spring.GetVelocity().X, 0.0f);
}

TEST(Spring2d, StiffnessAndDampingPullBackTowardsRest)
{
    Spring2d spring(2.0f, 4.0f, 1.0f, Vector2(-10.0f, -10.0f), Vector2(10.0f, 10.0f));
    spring.AddForce(Vector2(0.0f, 8.0f));
    spring.Update(0.1f); // a = 8 / 2 = 4: v 0.4, p 0.04
    EXPECT_FLOAT_EQ(spring.GetPosition().Y, 0.04f);
    spring.Update(0.1f); // f = -4 x 0.04 - 1 x 0.4 = -0.56, a = -0.28: v 0.372, p 0.0772
    EXPECT_FLOAT_EQ(spring.GetVelocity().Y, 0.372f);
    EXPECT_FLOAT_EQ(spring.GetPosition().Y, 0.0772f);
}

TEST(Spring2d, PushedPastAMaximumStopsThereInThatAxisOnly)
{
    Spring2d spring(1.0f, 0.0f, 0.0f, Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f));
    spring.AddForce(Vector2(100.0f, 1.0f));
    // X reaches velocity 50 and position 25, so it is cut to 1 and stopped; Y keeps its own
    // motion.
    spring.Update(0.5f);
    EXPECT_EQ(spring.GetPosition().X, 1.0f);
    EXPECT_EQ(spring.GetVelocity().X, 0.0f);
    EXPECT_FLOAT_EQ(spring.GetVelocity().Y, 0.5f);
    EXPECT_FLOAT_EQ(spring.GetPosition().Y, 0.25f);
    spring.AddForce(Vector2(0.0f, -100.0f));
    // Y goes from velocity 0.5 to -49.5 and from 0.25 to -24.5, past the minimum of -1.
    spring.Update(0.5f);
    EXPECT_EQ(spring.GetPosition().Y, -1.0f);
    EXPECT_EQ(spring.GetVelocity().Y, 0.0f);
}

} // namespace
