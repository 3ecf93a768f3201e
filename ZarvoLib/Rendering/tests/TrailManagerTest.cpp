// Trails: cross-sections follow the vehicle, each vertex fades in and out within 1 s of
// simulation time, a fade-out lowers the peak of new vertices, and stopped trails with nothing
// left to show are erased.

#include <gtest/gtest.h>

#include "ZarvoLibRendering/TrailManager.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::Trail;
using ZarvoLib::TrailId;
using ZarvoLib::TrailManager;

// Exact in binary, so times add up without rounding.
constexpr float K_TRAIL_MANAGER_STEP = 0.25f;

// Each point given to a trail becomes two vertices, so section n owns vertices 2n and 2n + 1, one
// on either side of the point. Their mean gives back the point's x and y, which lets the tests
// check places without knowing the width.
Vector3 Centre(const Trail& trail, int section)
{
    return (trail.getVertex(2 * section).Position + trail.getVertex(2 * section + 1).Position) / 2.0f;
}

TEST(TrailManager, IdsStartAtOneAndAnIdNotHeldIsIgnored)
{
    TrailManager trails;
    EXPECT_FALSE(TrailId().IsValid());
    const TrailId first = trails.AddTrail(Color::getWhite());
    const TrailId second = trails.AddTrail(Color::getWhite());
    EXPECT_EQ(first.miId, 1);
    EXPECT_EQ(second.miId, 2);
    // No trail holds id 7, and a default id is not valid. Both calls must pass quietly, and an id
    // that is not held reads as not faded rather than as finished.
    trails.AddTrailPoint(TrailId{7}, Vector3(), 1.0f);
    trails.FadeOutTrail(TrailId{});
    EXPECT_FALSE(trails.IsTrailFaded(TrailId{7}));
    EXPECT_EQ(trails.Find(TrailId{7}), nullptr);
}

// Whether a point appends a cross-section or moves the newest one, by the points before it.
TEST(TrailManager, PointsWithinOnePointTwoMetresMoveTheNewestCrossSectionUntilTheTrailIsFull)
{
    struct Case {
        const char* name;
        int points;
        float spacing;
        int vertices;
        float newestY;
    };
    // The points run along y at a fixed spacing, so each row follows from its numbers. Three
    // points 0.5 m apart leave the third too near the second, which moves from y 0.5 to 1.0 and
    // keeps 4 vertices. Seventy points 2 m apart would need 140 vertices, so old sections make
    // room and the newest stands at 69 * 2 = 138.
    const Case cases[] = {
        {"the first two always append", 2, 0.5f, 4, 0.5f},
        {"then within 1.2 m the newest moves", 3, 0.5f, 4, 1.0f},
        {"1.2 m on appends", 3, 1.2f, 6, 2.4f},
        {"a full trail drops its oldest", 70, 2.0f, Trail::KI_MAX_VERTICES, 138.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrailManager trails;
        const TrailId id = trails.AddTrail(Color::getWhite());
        for (int i = 0; i < c.points; ++i)
            trails.AddTrailPoint(id, Vector3(4.0f, c.spacing * static_cast<float>(i), 0.0f), 2.0f);
        const Trail& trail = *trails.Find(id);
        ASSERT_EQ(trail.getVertexCount(), c.vertices);
        // Half the vertex count less one is the index of the newest section: 4 vertices give
        // section 1, 6 give section 2.
        EXPECT_FLOAT_EQ(Centre(trail, c.vertices / 2 - 1).Y, c.newestY);
        EXPECT_FLOAT_EQ(trail.getVertex(c.vertices - 1).Position.Z, 1.0f);
    }

    // The first point has no previous one: its cross vector lies along x.
    TrailManager trails;
    const TrailId id = trails.AddTrail(Color::getWhite());
    trails.AddTrailPoint(id, Vector3(4.0f, 5.0f, 0.0f), 2.0f);
    // A width of 2 puts the vertices 1 m either side of x 4, at 3 and 5, while y stays at the
    // point's own 5.
    EXPECT_FLOAT_EQ(trails.Find(id)->getVertex(0).Position.X, 3.0f);
    EXPECT_FLOAT_EQ(trails.Find(id)->getVertex(1).Position.X, 5.0f);
    EXPECT_FLOAT_EQ(trails.Find(id)->getVertex(1).Position.Y, 5.0f);
}

TEST(TrailManager, AVertexPeaksAtATenthOfASecondAndIsGoneAfterOneAndAPausedGameFreezesIt)
{
    TrailManager trails;
    const TrailId id = trails.AddTrail(Color(255, 0, 0));
    // Both points go in before any update, so all four vertices share one age and any of them can
    // stand for the rest.
    trails.AddTrailPoint(id, Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    trails.AddTrailPoint(id, Vector3(0.0f, 3.0f, 0.0f), 1.0f);
    const Trail& trail = *trails.Find(id);
    trails.Update(0.1f);
    EXPECT_NEAR(trail.getVertex(0).Color.W, 0.66f, 1e-5f) << "the peak at 0.1 s";
    EXPECT_FLOAT_EQ(trail.getVertex(0).Color.X, 1.0f);
    trails.Update(0.0f);
    EXPECT_NEAR(trail.getVertex(3).Color.W, 0.66f, 1e-5f) << "paused: no change";
    trails.Update(0.4f);
    // The age is now 0.5 s. After the peak the alpha falls in a straight line over the remaining
    // 0.9 s, so 0.5 / 0.9 of 0.66 is left, about 0.367.
    EXPECT_NEAR(trail.getVertex(0).Color.W, 0.66f * 0.5f / 0.9f, 1e-5f);
    trails.Update(0.5f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(trail.getVertex(i).Color.W, 0.0f) << "added 1 s ago";
}

TEST(TrailManager, AFadeOutLowersTheNewPeaksAndEndsFadedAfterHalfASecond)
{
    TrailManager trails;
    const TrailId id = trails.AddTrail(Color::getWhite());
    trails.AddTrailPoint(id, Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    trails.FadeOutTrail(id);
    trails.Update(K_TRAIL_MANAGER_STEP);
    trails.FadeOutTrail(id);
    // The fade value runs from 0.66 to 0 in 0.5 s, so one step of 0.25 s leaves half of it. Had
    // the second call started over, it would read 0.66 here.
    EXPECT_FLOAT_EQ(trails.Find(id)->GetFadeValue(), 0.33f) << "a second call does not restart it";
    trails.AddTrailPoint(id, Vector3(0.0f, 5.0f, 0.0f), 1.0f);
    // getPoint counts per vertex, like getVertex, so index 2 is the first vertex of the second
    // section. A vertex takes the fade value of the moment it is added as its peak.
    EXPECT_FLOAT_EQ(trails.Find(id)->getPoint(2).mfPeak, 0.33f);
    EXPECT_FALSE(trails.IsTrailFaded(id));
    trails.Update(K_TRAIL_MANAGER_STEP);
    EXPECT_TRUE(trails.IsTrailFaded(id));
    trails.AddTrailPoint(id, Vector3(0.0f, 10.0f, 0.0f), 1.0f);
    EXPECT_EQ(trails.Find(id)->getPoint(4).mfPeak, 0.0f) << "new points no longer show";

    // Stopping the fade-out restores the full peak at once, even after the trail has fully faded.
    trails.StopFadeOutTrail(id);
    EXPECT_FALSE(trails.IsTrailFaded(id));
    EXPECT_FLOAT_EQ(trails.Find(id)->GetFadeValue(), Trail::KF_PEAK);
}

// A stopped trail keeps drawing while its vertices fade, then goes; a trail still taking points
// stays however long nothing shows.
TEST(TrailManager, AStoppedTrailIsErasedOnceAllItsVerticesHaveFaded)
{
    TrailManager trails;
    const TrailId stopped = trails.AddTrail(Color::getWhite());
    const TrailId taking = trails.AddTrail(Color::getWhite());
    for (TrailId id : {stopped, taking}) {
        trails.AddTrailPoint(id, Vector3(0.0f, 0.0f, 0.0f), 1.0f);
        trails.AddTrailPoint(id, Vector3(0.0f, 3.0f, 0.0f), 1.0f);
    }
    trails.StopTrail(stopped);
    // This point lies 6 m past the last one, far enough to append, so only the stop can keep the
    // count at 4.
    trails.AddTrailPoint(stopped, Vector3(0.0f, 9.0f, 0.0f), 1.0f);
    EXPECT_EQ(trails.Find(stopped)->getVertexCount(), 4) << "a stopped trail ignores points";
    trails.Update(K_TRAIL_MANAGER_STEP);
    trails.Update(K_TRAIL_MANAGER_STEP);
    trails.Update(K_TRAIL_MANAGER_STEP);
    // At 0.75 s the vertices still show a little, so the stopped trail must stay. The fourth step
    // brings them to exactly 1 s, and the same update that fades them out also erases the trail.
    EXPECT_EQ(trails.getTrailCount(), 2);
    trails.Update(K_TRAIL_MANAGER_STEP);
    EXPECT_EQ(trails.getTrailCount(), 1);
    EXPECT_EQ(trails.Find(stopped), nullptr);
    for (int i = 0; i < 20; ++i)
        trails.Update(K_TRAIL_MANAGER_STEP);
    EXPECT_NE(trails.Find(taking), nullptr);
}

} // namespace
