#pragma once
// While it lives, the stage being played calls no special vehicle (the timed mode's pizza van):
// for tests that leave a timed level unattended, where the van's zoom and its wreck's wheel of
// fortune would hold the world or wait for a swipe nobody gives. The stages stay loaded from one
// game to the next in a process, so the stage's thresholds are put back when it goes: a later
// test in the same process plays the stage as the data set has it.

#include <gtest/gtest.h>

#include "VySTL/vector.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/Progression.h"

namespace LevelPlay {

class NoSpecialVehicles {
public:
    NoSpecialVehicles() : mpStage(ZarvoLib::Progression::getCurrentStage())
    {
        EXPECT_NE(mpStage, nullptr) << "a stage is being played";
        if (mpStage != nullptr) {
            maKept = mpStage->maSpecialVehicleThresholds;
            mpStage->maSpecialVehicleThresholds.clear();
        }
    }
    ~NoSpecialVehicles()
    {
        if (mpStage != nullptr)
            mpStage->maSpecialVehicleThresholds = maKept;
    }
    NoSpecialVehicles(const NoSpecialVehicles&) = delete;
    NoSpecialVehicles& operator=(const NoSpecialVehicles&) = delete;

private:
    ZarvoLib::Stage* mpStage;
    vystl::vector<int> maKept;
};

} // namespace LevelPlay
