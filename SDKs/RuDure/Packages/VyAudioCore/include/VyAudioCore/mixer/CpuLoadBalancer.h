#pragma once
// Keeps the mix within the system's CPU budget (mMaxCpuPercent of real time). Once per mix, after
// the commands ran, it averages the mix's overhead (time outside voice processing) over three
// mixes, adds every active voice's average cost, and while that exceeds the budget expels the
// active voice of lowest priority below 100 (on equal priority the older one, a voice created in
// the latest command batch counting as oldest of all). At 100 percent or more it only measures.

#include <cstdint>

namespace Vy::Audio::Core {

class System;

class CpuLoadBalancer {
public:
    // Binds the balancer to the system and clears its statistics.
    void Reset(System* system);
    // Marks the start of overhead work, and adds the time since the mark to this mix's overhead.
    void Stamp();
    void AddOverheadSinceStamp();
    void Balance();

    System* mpSystem = nullptr;
    uint32_t mOverheadTicks = 0; // this mix's time outside voice processing
    uint32_t mLastStamp = 0;
    float mAverageOverhead = 0.0f;
    float mOverheadHistory[2] = {0.0f, 0.0f};
    uint32_t mHistoryIndex = 0;
    uint32_t mBalanceTicks = 0; // the balancer's own ticks in its last run
};

} // namespace Vy::Audio::Core
