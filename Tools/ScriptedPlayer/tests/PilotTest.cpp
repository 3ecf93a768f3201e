// The scripted player's decisions on views made by hand: the screens it taps through, the drive-in
// it steers, the blasts it fires with their flicks, the wheel of fortune's spin, and the quit once
// the level is over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Platform/EventScript.h"
#include "ScriptedPlayer/Pilot.h"

namespace {

using ScriptedPlayer::Pilot;
using ScriptedPlayer::Point;
using ScriptedPlayer::SeenVehicle;
using ScriptedPlayer::Tactics;
using ScriptedPlayer::TouchScript;
using ScriptedPlayer::WorldView;

// A flat view: a ground point (x, y) shows at (2x, 2y - 100), the crossing's centre (80, 80) at
// (160, 60).
WorldView Playing()
{
    WorldView view;
    view.screen = WorldView::EScreen::PLAYING;
    view.focus = {80.0f, 80.0f};
    view.projection.m = {2, 0, 0, 0, 2, -100, 0, 0, 1};
    view.hasCar = true;
    view.car = {80.0f, 100.0f};
    view.carVelocity = {0.0f, -26.0f};
    view.carHeading = {0.0f, -1.0f};
    view.canSteer = true;
    return view;
}

SeenVehicle Driving(Point at, Point velocity)
{
    SeenVehicle vehicle;
    vehicle.position = at;
    vehicle.velocity = velocity;
    vehicle.id = static_cast<int>(at.x * 100 + at.y);
    return vehicle;
}

// The script's lines for the frames run, each frame decided on the view the function gives.
std::vector<std::string> Play(Pilot& pilot, TouchScript& script, int from, int to,
                              const std::function<WorldView(int)>& view)
{
    const size_t before = script.getLines().size();
    for (int frame = from; frame < to; ++frame)
        pilot.Decide(frame, view(frame), &script);
    return std::vector<std::string>(script.getLines().begin() + static_cast<long>(before),
                                    script.getLines().end());
}

Point PointOf(const std::string& line)
{
    Platform::EventScript reader;
    EXPECT_TRUE(reader.Parse(line)) << line;
    return {reader.GetEvents()[0].mfX, reader.GetEvents()[0].mfY};
}

TEST(PilotTest, AWaitingScreenIsTappedOnItsButtonAndNotTappedAgainWhileItReacts)
{
    Pilot pilot{Tactics()};
    TouchScript script;
    WorldView waiting;
    waiting.screen = WorldView::EScreen::CONTINUE;
    waiting.continueButton = {300.0f, 280.0f};
    const auto lines = Play(pilot, script, 100, 132, [&](int) { return waiting; });
    const std::vector<std::string> expected = {"100 began 300.0 280.0", "101 ended 300.0 280.0",
                                               "116 began 300.0 280.0", "117 ended 300.0 280.0"};
    EXPECT_EQ(lines, expected) << "a button that has not reacted within half a second is tapped again";
}

TEST(PilotTest, TheGameIsAskedToQuitOnceItHasLeftTheLevel)
{
    Pilot pilot{Tactics()};
    TouchScript script;
    WorldView left;
    left.screen = WorldView::EScreen::LEFT_LEVEL;
    const auto lines = Play(pilot, script, 500, 600, [&](int) { return left; });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "530 quit");
    EXPECT_TRUE(pilot.getQuitAsked());
}

TEST(PilotTest, TheCarIsSteeredByAPointOnItsWayToTheMeeting)
{
    // A vehicle crossing from the west that the car (26 m/s) meets straight ahead, at (80, 74)
    // after 1 s: the point held lies straight ahead.
    {
        Pilot pilot{Tactics()};
        TouchScript script;
        WorldView view = Playing();
        view.vehicles.push_back(Driving({60.0f, 74.0f}, {20.0f, 0.0f}));
        pilot.Decide(10, view, &script);
        ASSERT_EQ(script.getLines().size(), 1u);
        EXPECT_EQ(script.getLines()[0].rfind("10 began ", 0), 0u) << script.getLines()[0];
        const Point ground = view.projection.ToGround(PointOf(script.getLines()[0]));
        EXPECT_NEAR(ground.x, 80.0f, 0.2f);
        EXPECT_LT(ground.y, view.car.y - Pilot::KF_NEAREST_HOLD + 0.1f);
    }
    // Met to the east: the car turns toward the held point, which lies east of its heading.
    {
        Pilot pilot{Tactics()};
        TouchScript script;
        WorldView view = Playing();
        view.vehicles.push_back(Driving({70.0f, 74.0f}, {20.0f, 0.0f}));
        pilot.Decide(10, view, &script);
        ASSERT_EQ(script.getLines().size(), 1u);
        const Point ground = view.projection.ToGround(PointOf(script.getLines()[0]));
        EXPECT_GT(ground.x, view.car.x + 1.0f) << script.getLines()[0];
        // Held until the car crashes, then lifted before anything else.
        WorldView crashed = view;
        crashed.carDriving = false;
        pilot.Decide(11, crashed, &script);
        ASSERT_EQ(script.getLines().size(), 2u);
        EXPECT_EQ(script.getLines()[1].rfind("11 ended ", 0), 0u) << script.getLines()[1];
    }
}

TEST(PilotTest, OnTheApproachRoadTheCarKeepsToItsStartUntilTheCrossing)
{
    Tactics tactics;
    tactics.keep = 2.0f;
    tactics.turnAt = 24.0f;
    Pilot pilot{tactics};
    TouchScript script;
    WorldView view = Playing();
    view.car = {80.0f, 200.0f};
    // Met far to the east of the road.
    view.vehicles.push_back(Driving({60.0f, 80.0f}, {30.0f, 0.0f}));
    pilot.Decide(10, view, &script);
    ASSERT_EQ(script.getLines().size(), 1u);
    const Point ground = view.projection.ToGround(PointOf(script.getLines()[0]));
    // The point held lies at most 2 m east of the start, well short of the meeting's lean.
    const float lean = (ground.x - view.car.x) / (view.car.y - ground.y);
    EXPECT_GE(lean, 0.0f);
    EXPECT_LE(lean, 2.0f / (200.0f - 80.0f) + 1e-3f);
}

// A blast with the drag that follows it: the ground offset of the swipe, from its first point to
// its last.
Point SwipeOffset(const std::vector<std::string>& lines, const WorldView& view)
{
    const Point from = view.projection.ToGround(PointOf(lines.front()));
    const Point to = view.projection.ToGround(PointOf(lines.back()));
    return {to.x - from.x, to.y - from.y};
}

// The car wrecked at (100, 80) with its smashbreaker ready, and a vehicle coming at the wreck from
// the east, met 4 m east of it.
WorldView WreckWithTrafficComing()
{
    WorldView view = Playing();
    view.carDriving = false;
    view.car = {100.0f, 80.0f};
    view.smashbreakerReady = true;
    view.smashbreakerRadius = 10.0f;
    view.vehicles.push_back(Driving({108.0f, 80.0f}, {-15.0f, 0.0f}));
    return view;
}

TEST(PilotTest, ABlastIsASwipeFromTheWreckWhoseDragFlicksItAtTheTrafficNear)
{
    Pilot pilot{Tactics()};
    TouchScript script;
    const WorldView view = WreckWithTrafficComing();
    const auto lines = Play(pilot, script, 50, 54, [&](int) { return view; });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "50 began 200.0 60.0") << "down on the wreck";
    EXPECT_EQ(lines[1].rfind("51 moved ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("52 moved ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("53 ended ", 0), 0u);
    // Dragged as far as the strongest flick needs.
    const Point drag = SwipeOffset(lines, view);
    EXPECT_NEAR(drag.x, 16.0f, 0.1f);
    EXPECT_NEAR(drag.y, 0.0f, 0.1f);
    EXPECT_EQ(pilot.getBlasts(), 1);
}

TEST(PilotTest, AWreckFarFromTheCrossingWithNoTrafficNearIsFlickedHome)
{
    Tactics tactics;
    tactics.patience = 0.0f;
    tactics.strength = 0.5f;
    Pilot pilot{tactics};
    TouchScript script;
    WorldView view = Playing();
    view.carDriving = false;
    view.car = {80.0f, 110.0f};
    view.smashbreakerReady = true;
    SeenVehicle wreck = Driving({84.0f, 110.0f}, {0.0f, 0.0f});
    wreck.state = SeenVehicle::EState::CRASHED;
    view.vehicles.push_back(wreck);
    const auto lines = Play(pilot, script, 0, 4, [&](int) { return view; });
    ASSERT_EQ(lines.size(), 4u);
    const Point drag = SwipeOffset(lines, view);
    EXPECT_NEAR(drag.x, 0.0f, 0.1f);
    EXPECT_NEAR(drag.y, -8.0f, 0.1f) << "half the strongest drag, north to the crossing's centre";
}

TEST(PilotTest, NoBlastWithNothingInReachUntilPatienceMeetsAWreck)
{
    Tactics tactics;
    tactics.patience = 1.0f;
    Pilot pilot{tactics};
    TouchScript script;
    WorldView view = Playing();
    view.carDriving = false;
    view.smashbreakerReady = true;
    view.smashbreakerRadius = 10.0f;
    view.vehicles.push_back(Driving({80.0f, 60.0f}, {15.0f, 0.0f})); // 40 m away
    EXPECT_TRUE(Play(pilot, script, 0, 60, [&](int) { return view; }).empty());
    SeenVehicle wreck = Driving({85.0f, 100.0f}, {0.0f, 0.0f});
    wreck.state = SeenVehicle::EState::CRASHED;
    view.vehicles.push_back(wreck);
    const auto lines = Play(pilot, script, 60, 61, [&](int) { return view; });
    ASSERT_EQ(lines.size(), 1u) << "ready for 2 s, and a wreck in reach";
    EXPECT_EQ(lines[0].rfind("60 began ", 0), 0u);
}

TEST(PilotTest, TheAftermathBlastsOnlyWrecksThatCanStillBurnSoItsClockCanRunDown)
{
    Pilot pilot{Tactics()};
    TouchScript script;
    WorldView view = Playing();
    view.carDriving = false;
    view.smashbreakerReady = true;
    view.inAftermath = true;
    SeenVehicle burnt = Driving({85.0f, 100.0f}, {0.0f, 0.0f});
    burnt.state = SeenVehicle::EState::EXPLODED;
    view.vehicles.push_back(burnt);
    EXPECT_TRUE(Play(pilot, script, 0, 300, [&](int) { return view; }).empty());
    view.vehicles[0].state = SeenVehicle::EState::CRASHED;
    EXPECT_EQ(Play(pilot, script, 300, 301, [&](int) { return view; }).size(), 1u);
}

// The wheel of fortune holds the game until it is swiped round: the pilot drags a quarter turn
// clockwise about its centre, fast enough to spin it, and fires no blast while the wheel is up.
TEST(PilotTest, AWaitingWheelOfFortuneIsSwipedRoundItsCentreInsteadOfABlast)
{
    Pilot pilot{Tactics()};
    TouchScript script;
    WorldView view = WreckWithTrafficComing();
    view.simulationRunning = false;
    view.wheelWaiting = true;
    view.wheelCentre = {240.0f, 180.0f};
    const auto lines = Play(pilot, script, 70, 78, [&](int) { return view; });
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.front().rfind("70 began ", 0), 0u);
    EXPECT_EQ(lines.back().rfind("77 ended ", 0), 0u);
    float turned = 0.0f;
    Point last = PointOf(lines.front());
    for (const std::string& line : lines) {
        const Point at = PointOf(line);
        EXPECT_NEAR(std::hypot(at.x - 240.0f, at.y - 180.0f), Pilot::KF_SPIN_RADIUS, 0.2f) << line;
        // On the screen (y down) a clockwise turn raises the angle.
        float step = std::atan2(at.y - 180.0f, at.x - 240.0f) - std::atan2(last.y - 180.0f, last.x - 240.0f);
        if (step > 3.1416f)
            step -= 6.2832f;
        if (step < -3.1416f)
            step += 6.2832f;
        turned += step;
        last = at;
    }
    const float degrees = turned * 180.0f / 3.1416f;
    EXPECT_NEAR(degrees, 90.0f, 0.5f);
    // The game spins the wheel for a swipe of over 40 degrees at over 100 degrees a second.
    EXPECT_GT(degrees / (7.0f / 30.0f), 100.0f);
    EXPECT_EQ(pilot.getBlasts(), 0);
}

// A finger still held from the drive-in is lifted before the wheel is swiped.
TEST(PilotTest, AHeldFingerIsLiftedBeforeTheWheelIsSwiped)
{
    Pilot pilot{Tactics()};
    TouchScript script;
    WorldView view = Playing();
    view.vehicles.push_back(Driving({80.0f, 40.0f}, {10.0f, 0.0f}));
    const auto holding = Play(pilot, script, 10, 12, [&](int) { return view; });
    ASSERT_FALSE(holding.empty());
    ASSERT_EQ(holding.front().rfind("10 began ", 0), 0u) << "the drive-in holds a point";
    view.wheelWaiting = true;
    view.wheelCentre = {240.0f, 180.0f};
    const auto lines = Play(pilot, script, 12, 14, [&](int) { return view; });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("12 ended ", 0), 0u);
    EXPECT_EQ(lines[1], "13 began 180.0 180.0");
}

} // namespace
