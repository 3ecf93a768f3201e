#pragma once
// The junction's ground. Stage data and ground polygons are in pixels of the ground. The ground
// keeps the stage's traffic splines, its puddles and the two skid managers (tyre skids and snow
// tracks) that vehicles leave their marks in.

#include "VySTL/vector.h"
#include "ZarvoLibRendering/PuddleManager.h"
#include "ZarvoLibRendering/SkidManager.h"

namespace ZarvoLib {

class TrafficSpline;

class Ground {
public:
    // Pixels of the ground per metre of the world.
    static constexpr float KF_GROUND_SCALE = 8.0f;
    static float getGroundScale() { return KF_GROUND_SCALE; }

    // The current stage's traffic splines in the stage's order (not owned); empty at start-up.
    static inline vystl::vector<TrafficSpline*> mTrafficSplines;
    static vystl::vector<TrafficSpline*>* getTrafficLanes() { return &mTrafficSplines; }
    // The melted-ice puddles; default-constructed at start-up.
    static inline PuddleManager mPuddleManager;

    // Tyre skids and snow tracks.
    SkidManager mSkidManager;
    SkidManager mSnowSkidManager;
};

} // namespace ZarvoLib
