#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibWorld/Lane.h"
#include "ZarvoLibWorld/Road.h"
#include "ZarvoLibWorld/TrafficSpline.h"

namespace {

using ZarvoLib::TrafficSpline;
using Vector4 = Microsoft::Xna::Framework::Vector4;

constexpr float K_PI = 3.14159265f;

// (0,0) -> (0,-10) -> (10,-10): up the screen, then right.
TrafficSpline Corner()
{
    TrafficSpline spline;
    spline.AddPoint(0, 0, 1, 2, 3, 4);
    spline.AddPoint(0, -10, 5, 6, 7, 8);
    spline.AddPoint(10, -10, 9, 10, 11, 12);
    return spline;
}

TEST(TrafficSplineTest, DistancesHeadingsAndPositions)
{
    const TrafficSpline spline = Corner();
    EXPECT_FLOAT_EQ(spline.getTotalLength(), 20.0f);
    EXPECT_FLOAT_EQ(spline.mPoints[0].mfRotation, 0.0f);
    EXPECT_FLOAT_EQ(spline.mPoints[1].mfRotation, K_PI / 2);
    EXPECT_FLOAT_EQ(spline.mPoints[2].mfRotation, K_PI / 2);
    struct Case {
        float distance, x, y;
    };
    for (const Case& c : {Case{5, 0, -5}, Case{15, 5, -10}, Case{-1, 0, 0}, Case{25, 10, -10}}) {
        const auto p = spline.PositionAlongSpline(c.distance);
        EXPECT_FLOAT_EQ(p.X, c.x) << c.distance;
        EXPECT_FLOAT_EQ(p.Y, c.y) << c.distance;
    }
    EXPECT_FLOAT_EQ(spline.GetRotationAlongSplineRadians(9.99f), 0.0f);
    EXPECT_FLOAT_EQ(spline.GetRotationAlongSplineRadians(10.0f), K_PI / 2);
    EXPECT_FLOAT_EQ(spline.GetRotationAlongSplineRadians(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(spline.GetRotationAlongSplineRadians(30.0f), K_PI / 2);
}

TEST(TrafficSplineTest, ScaleAndReverse)
{
    TrafficSpline scaled = Corner();
    scaled.Scale(0.125f);
    EXPECT_FLOAT_EQ(scaled.getTotalLength(), 2.5f);
    EXPECT_FLOAT_EQ(scaled.mPoints[1].mfRotation, K_PI / 2);
    EXPECT_FLOAT_EQ(scaled.mPoints[2].mB.Y, 1.5f);

    const TrafficSpline reverse = Corner().GetReverseOfSpline();
    EXPECT_FLOAT_EQ(reverse.mPoints[0].mPosition.X, 10.0f);
    EXPECT_FLOAT_EQ(reverse.mPoints[0].mPosition.Y, -10.0f);
    EXPECT_FLOAT_EQ(reverse.getTotalLength(), 20.0f);
    EXPECT_FLOAT_EQ(reverse.mPoints[0].mfRotation, -K_PI / 2);
    EXPECT_FLOAT_EQ(reverse.mPoints[1].mfRotation, K_PI);
    EXPECT_FLOAT_EQ(reverse.mPoints[2].mfRotation, K_PI);
    // Each point keeps its own further vectors.
    EXPECT_FLOAT_EQ(reverse.mPoints[0].mA.X, 9.0f);
    EXPECT_FLOAT_EQ(reverse.mPoints[0].mB.Y, 12.0f);
}

TEST(TrafficSplineTest, CloneKeepsEverythingButHeight)
{
    TrafficSpline spline = Corner();
    spline.mName = u"north_inside_straight";
    spline.miStartLane = 3;
    spline.miEndLane = 7;
    spline.mfValue = 12.0f;
    spline.mPoints[1].mPosition.Z = 4.0f;
    const TrafficSpline copy = spline.Clone();
    EXPECT_EQ(copy.mName, spline.mName);
    EXPECT_EQ(copy.miStartLane, 3);
    EXPECT_EQ(copy.miEndLane, 7);
    EXPECT_EQ(copy.mfValue, 12.0f);
    EXPECT_EQ(copy.mPoints[1].mPosition.Z, 0.0f);
    EXPECT_EQ(copy.mPoints[2].mfDistance, spline.mPoints[2].mfDistance);
}

// Written over a spline that held another (longer, named, with heights), the copies are those
// made afresh: nothing of the spline before is left.
TEST(TrafficSplineTest, CopiesIntoAnotherSplineAreTheCopiesMadeAfresh)
{
    TrafficSpline spline = Corner();
    spline.mName = u"east";
    spline.mPoints[2].mPosition.Z = 2.0f;
    TrafficSpline held = Corner();
    held.AddPoint(20, -10, 0, 0, 0, 0);
    held.mName = u"a much longer name than the other";
    held.mPoints[3].mPosition.Z = 5.0f;
    const auto same = [](const TrafficSpline& a, const TrafficSpline& b) {
        ASSERT_EQ(a.mPoints.size(), b.mPoints.size());
        EXPECT_EQ(a.mName, b.mName);
        EXPECT_EQ(std::memcmp(a.mPoints.data(), b.mPoints.data(), a.mPoints.size() * sizeof a.mPoints[0]), 0);
    };
    TrafficSpline out = held;
    spline.CloneInto(out);
    same(out, spline.Clone());
    out = held;
    spline.ReverseInto(out);
    same(out, spline.GetReverseOfSpline());
}

TEST(TrafficSplineTest, RectangleTestsIncludeLeftAndTopOnly)
{
    const TrafficSpline spline = Corner();
    EXPECT_TRUE(spline.IsPositionAlongSplineInRectangle(0.0f, Vector4(0, 0, 1, 1)));
    EXPECT_FALSE(spline.IsPositionAlongSplineInRectangle(0.0f, Vector4(-1, -1, 0, 1)));
    EXPECT_FALSE(spline.IsPositionAlongSplineInRectangle(0.0f, Vector4(-1, -1, 1, 0)));
}

TEST(TrafficSplineTest, ForwardAndBackwardSearches)
{
    const TrafficSpline spline = Corner();
    float out = -1.0f;
    // Enters x >= 5 at distance 15: the first sample at or after it (samples every 0.2).
    const Vector4 right(5, -20, 20, 20);
    EXPECT_TRUE(spline.GetNextInPlayAreaPoint(0.0f, &right, out));
    EXPECT_NEAR(out, 15.0f, 0.21f);
    // Wholly inside, asking for outside: not found, out is the total length.
    const Vector4 all(-50, -50, 50, 50);
    EXPECT_FALSE(spline.GetNextIntersectionPoint(0.0f, &all, false, out));
    EXPECT_FLOAT_EQ(out, 20.0f);
    // At the very end only the end is tested.
    EXPECT_TRUE(spline.GetNextIntersectionPoint(20.0f, &all, true, out));
    EXPECT_FLOAT_EQ(out, 20.0f);
    // Past the end nothing is tested.
    EXPECT_FALSE(spline.GetNextIntersectionPoint(30.0f, &all, true, out));

    // The play area (-10, 30)-(175, 130) m: a spline from (0, 0) to (0, 100) enters it at 30.
    TrafficSpline down;
    down.AddPoint(0, 0, 0, 0, 0, 0);
    down.AddPoint(0, 100, 0, 0, 0, 0);
    EXPECT_TRUE(down.GetNextInPlayAreaPoint(0.0f, false, out));
    EXPECT_FLOAT_EQ(out, 30.0f);
    EXPECT_FALSE(down.GetNextOutOfPlayAreaPoint(50.0f, false, out));
    EXPECT_FLOAT_EQ(out, 100.0f);
    EXPECT_TRUE(down.GetPreviousIntersectionPoint(50.0f, false, false, out));
    EXPECT_FLOAT_EQ(out, 29.0f);
    EXPECT_TRUE(down.GetPreviousInPlayAreaPoint(50.0f, false, out));
    EXPECT_FLOAT_EQ(out, 50.0f);
    EXPECT_FALSE(down.GetPreviousInPlayAreaPoint(20.0f, false, out));
    EXPECT_FLOAT_EQ(out, 0.0f);
}

// The forward search finds its samples' segments by walking along the spline: where it stops, at
// every start and for either side of many small rectangles, must be the first sample that
// PositionAlongSpline, which bisects, puts on that side; the spline zigzags in and out of them
// and repeats points (zero-length segments) so that a walk that skipped or lagged a segment would
// be caught.
TEST(TrafficSplineTest, ForwardSearchStopsAtTheFirstSampleOnTheSideAsked)
{
    TrafficSpline zigzag;
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i) * 3.0f;
        const float y = (i % 2 == 0 ? 0.0f : 7.0f) + static_cast<float>(i % 5);
        zigzag.AddPoint(x, y, 0, 0, 0, 0);
        if (i % 7 == 3)
            zigzag.AddPoint(x, y, 0, 0, 0, 0);
    }
    const float total = zigzag.getTotalLength();
    // The search's own sampling of [distance, total], about a hundred samples.
    auto firstSample = [&](float distance, const Vector4& rect, bool inside, float& out) {
        const int steps = static_cast<int>((total - distance) * 100.0f / total);
        for (int k = 0; k <= steps && steps >= 1; ++k) {
            const float s = distance + static_cast<float>(k) * (total - distance) / static_cast<float>(steps);
            if (zigzag.IsPositionAlongSplineInRectangle(s, rect) == inside) {
                out = s;
                return true;
            }
        }
        out = total;
        return false;
    };
    int found = 0;
    for (float start : {0.0f, 0.37f, 13.0f, 55.5f, 101.25f, total * 0.9f}) {
        for (int r = 0; r < 30; ++r) {
            const float left = static_cast<float>(r) * 4.0f;
            const Vector4 rect(left, 1.0f, left + 5.0f, 6.5f);
            for (bool inside : {true, false}) {
                float expected = -1.0f;
                float out = -2.0f;
                const bool expectedFound = firstSample(start, rect, inside, expected);
                EXPECT_EQ(zigzag.GetNextIntersectionPoint(start, &rect, inside, out), expectedFound)
                    << start << " " << r << " " << inside;
                EXPECT_EQ(out, expected) << start << " " << r << " " << inside;
                found += expectedFound ? 1 : 0;
            }
        }
    }
    // Both outcomes are exercised.
    EXPECT_GT(found, 100);
    EXPECT_LT(found, 360);
}

// A walk kept by a user whose distances mostly rise (a vehicle's target) gives the bisection's
// position bit for bit at every distance it is asked, in any order: rising by small and large
// steps, the same again, onto a point's distance and a zero-length segment, past the end, falling
// back, negative and not a number.
TEST(TrafficSplineTest, RisingWalkGivesTheBisectionsPositionsInAnyOrder)
{
    TrafficSpline spline;
    for (int i = 0; i < 12; ++i) {
        spline.AddPoint(static_cast<float>(i) * 2.5f, static_cast<float>(i % 3) * 1.75f, 0, 0, 0, 0);
        if (i == 4)
            spline.AddPoint(10.0f, 1.75f, 0, 0, 0, 0);
    }
    const float total = spline.getTotalLength();
    const float point = spline.mPoints[5].mfDistance;
    const float nan = std::nanf("");
    TrafficSpline::RisingWalk walk(spline);
    for (float distance : {0.0f, 0.3f, 0.3f, 0.31f, point, point, 9.0f, total * 0.5f, total - 0.01f, total,
                           total + 4.0f, 3.0f, 3.5f, -1.0f, 0.0f, 12.0f, nan, 1.0f, total * 0.75f}) {
        const auto walked = walk.PositionAt(distance);
        const auto bisected = spline.PositionAlongSpline(distance);
        EXPECT_EQ(std::memcmp(&walked, &bisected, sizeof(walked)), 0) << "at " << distance;
    }
}

TEST(TrafficSplineTest, SplinesWithoutLengthFindNothing)
{
    TrafficSpline one;
    one.AddPoint(0, 50, 0, 0, 0, 0);
    TrafficSpline same;
    same.AddPoint(0, 50, 0, 0, 0, 0);
    same.AddPoint(0, 50, 0, 0, 0, 0);
    const Vector4 all(-500, -500, 500, 500);
    for (const TrafficSpline* spline : {&one, &same}) {
        float out = -1.0f;
        EXPECT_FALSE(spline->GetNextIntersectionPoint(0.0f, &all, true, out));
        EXPECT_EQ(out, 0.0f);
        EXPECT_FALSE(spline->GetNextInPlayAreaPoint(0.0f, false, out));
        EXPECT_FALSE(spline->GetPreviousInPlayAreaPoint(0.0f, false, out));
        EXPECT_EQ(out, 0.0f);
        // Positions stay defined.
        EXPECT_FLOAT_EQ(spline->PositionAlongSpline(0.0f).Y, 50.0f);
    }
}

TEST(LaneAndRoadTest, StartLanesAreKeptOnceSplinesAsGiven)
{
    ZarvoLib::Road road(u"north");
    road.AddStartLane(3);
    road.AddStartLane(3);
    road.AddEndLane(3);
    EXPECT_EQ(road.maStartLanes.size(), 1u);
    EXPECT_EQ(road.maEndLanes.size(), 1u);
    ZarvoLib::Lane lane(ZarvoLib::Lane::E_START, 1, 2, 3);
    lane.AddSpline(3);
    EXPECT_EQ(lane.maSplines.size(), 2u);
    EXPECT_EQ(lane.getRotation(), 0.0f);
}

} // namespace
