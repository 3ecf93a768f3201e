/*
 * Sets up endless level 1: score and bonus awards in the level constructor, and a timed stage with
 * wheel features and repeating traffic in the stage constructor. Six waves are written out, and
 * the cycle setting names the second as the one to return to, which leaves the single-vehicle
 * first wave as an opening only.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent1::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_01_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"truck_pizza")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_LAST_HURRAH_VEHICLES, StringId::ZIDI_ZUDI_01_BONUS_STAR_02,
                 StarAwardParam(5));
    AddStage<EndlessStage1_1>();
}

template <>
EndlessStage1_1::CatalogueStage()
{
    // Only mbFeatureModels is named, so the other scenery options keep their defaults.
    ApplyJunctionScenery(*this, 1, {.mbFeatureModels = true});
    SetLeavePositionX(626);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(40);
    // Twelve entries from seven features: super_multiplier and drive_in appear once, the other
    // five twice. No feature sits next to itself, even from the last entry round to the first.
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"good_cops");
    AddWheelFeature(u"magnet");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"good_cops");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"magnet");
    AddWheelFeature(u"slow_down");
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(1);
    SetWaveToCycleBackTo(2);
    SetWaveSpeed(1, 50, 50);
    // Wave 9 lies beyond the six written below, so it is reached only by cycling: after 6 come 2,
    // 3 and 4 again as waves 7, 8 and 9.
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 30);
    StartWave();
    // One vehicle on one road, so no spacing is set.
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 2, 3, 5);
    AddRoadData(u"west", 0, 1, 6);
    SetDistanceBetweenCars(22, 32);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 4, 5);
    AddRoadData(u"north", 6, 7);
    SetDistanceBetweenCars(22, 32);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 1.5, 2.5);
    AddRoadData(u"west", 3.5, 4.5);
    SetDistanceBetweenCars(22, 32);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 6, 7);
    AddRoadData(u"north", 4, 5);
    SetDistanceBetweenCars(22, 32);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"west", 3.5, 4.5);
    AddRoadData(u"east", 1.5, 2.5);
    SetDistanceBetweenCars(22, 32);
}

} // namespace ZarvoLib
