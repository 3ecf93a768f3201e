// The taxi feature on the generated junction: its fleet of four, two on roads 0 and 2 and two on
// roads 1 and 3, 1.5 and 2.5 s after the call; each taxi's place in the fleet; the feature active
// while a taxi drives; and two taxis sharing a road on a stage of fewer than four roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "SingleVehicleScene.h"
#include "ZarvoLibFeatures/TaxiManager.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"

namespace {

using namespace SingleVehicleTest;

constexpr float KF_TAXI_FEATURE_TOLERANCE = 1e-4f;

class TaxiFeature : public SingleVehicleScene {
protected:
    TaxiManager& Taxis() { return FeatureManager::mTaxiManager; }
    static const vystl::vector<std::unique_ptr<SpecialVehicleInfo>>& Fleet()
    {
        return TaxiManager::maTaxiInfo;
    }
};

// Four taxis: the first two on roads 0 and 2, the last two on roads 1 and 3, each pair 1.5 and
// 2.5 s after the call; each taxi learns its place in the fleet, and a vehicle not called answers
// 0. The feature stays active while they drive, past its own 2 s.
TEST_F(TaxiFeature, TheFleetComesInTwoPairsOneSecondApart)
{
    FeatureManager::TriggerFeature(u"taxi");
    ASSERT_EQ(Fleet().size(), 4u);
    EXPECT_GE(Taxis().mfTimeSinceHUDMessage, 0.0f) << "the message";
    const float delays[] = {1.5f, 2.5f, 1.5f, 2.5f};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Fleet()[i]->mfDelay, delays[i]);
        const int road = Fleet()[i]->miRoad;
        EXPECT_EQ(road % 2, i < 2 ? 0 : 1) << "roads 0 and 2, then 1 and 3";
        const vystl::vector<int>& lanes = GetStage().maRoads[static_cast<size_t>(road)]->maStartLanes;
        EXPECT_NE(std::find(lanes.begin(), lanes.end(), Fleet()[i]->miLane), lanes.end());
    }
    float simulated = 0.0f;
    while (!Fleet()[1]->getHasSpawned() && simulated < 4.0f) {
        Frame();
        simulated += mStepTime.mfSimTimestep;
    }
    EXPECT_NEAR(simulated, 2.5f, KF_STEP + KF_TAXI_FEATURE_TOLERANCE);
    for (size_t i = 0; i < Fleet().size(); ++i) {
        SCOPED_TRACE(i);
        TrafficVehicle* taxi = Traffic().FindVehicle(&Fleet()[i]->mId);
        ASSERT_NE(dynamic_cast<TrafficTaxi*>(taxi), nullptr);
        EXPECT_EQ(TaxiManager::GetTaxiIndex(taxi->getId()), static_cast<int>(i));
    }
    ObjectId other(Fleet()[3]->mId.miSerial + 1000);
    EXPECT_EQ(TaxiManager::GetTaxiIndex(&other), 0);
    EXPECT_TRUE(Taxis().getIsActive()) << "taxis on the road";
    EXPECT_LT(Taxis().mfTimeRemaining, 0.0f) << "its own time is over";

    // The fleet crashes: the records go, the feature ends, and its score panel stays 3 s more.
    for (const auto& record : Fleet())
        Traffic().FindVehicle(&record->mId)->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    Frame();
    EXPECT_FALSE(Taxis().getIsActive());
    EXPECT_TRUE(Taxis().getShowFeatureScore());
    float linger = mStepTime.mfSimTimestep;
    while (Taxis().getShowFeatureScore() && linger < 5.0f) {
        Frame();
        linger += mStepTime.mfSimTimestep;
    }
    EXPECT_NEAR(linger, TaxiManager::KF_SCORE_LINGER_TIME, KF_STEP + KF_TAXI_FEATURE_TOLERANCE);
}

// On a stage of two roads the road lists wrap round: roads 0 and 2 are both road 0, so the first
// pair shares it.
TEST_F(TaxiFeature, OnAStageOfFewerThanFourRoadsTwoTaxisShareARoad)
{
    auto& roads = GetStage().maRoads;
    ASSERT_EQ(roads.size(), 4u);
    vystl::vector<std::unique_ptr<Road>> removed;
    while (roads.size() > 2) {
        removed.push_back(std::move(roads.back()));
        roads.pop_back();
    }
    FeatureManager::TriggerFeature(u"taxi");
    for (auto& road : removed)
        roads.push_back(std::move(road));
    ASSERT_GE(Fleet().size(), 2u);
    const vystl::vector<int>& firstRoadLanes = roads[0]->maStartLanes;
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(std::find(firstRoadLanes.begin(), firstRoadLanes.end(), Fleet()[i]->miLane),
                  firstRoadLanes.end())
            << "on an entry lane of road 0";
    }
    RunUntilSpawned(*Fleet()[1]);
    EXPECT_NE(Traffic().FindVehicle(&Fleet()[1]->mId), nullptr);
}

} // namespace
