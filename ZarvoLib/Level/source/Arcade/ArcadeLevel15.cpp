/*
 * Sets up arcade level 15 on a junction with split side roads such as westsouth and eastnorth. The
 * level constructor adds awards, one keyed to a building row from PropRows, and then the stage
 * type. The stage constructor lists five waves, switching between the south and north branches as
 * it goes.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ArcadeLevel15::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_15_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZERU_REZI_15_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(PropRows::KS_BUILDING_UNIVERSITY_03)});
    AddStage<ArcadeStage15_1>();
}

template <>
ArcadeStage15_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 15, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(18, u"taxi");
    AddThreshold(18, u"ice");
    AddThreshold(18, u"super_meteor");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 75);
    AddTrafficVehicleType(u"truck_delivery", 20);
    SetTrafficPreRoll(2.6f);
    // The cycle returns to wave 2, so only the hand-placed opening wave is left out of the
    // repeats. With five waves, running wave 6 is wave 2 again, and so is running wave 10.
    SetWaveToCycleBackTo(2);
    SetWaveSpeed(1, 40, 40);
    SetWaveSpeed(10, 50, 50);
    SetTurnPercentage(0, 20);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"south_outside_turn");
    AddVehicle(u"car_generic", 0.8, u"south_inside_turn");
    AddVehicle(u"car_generic", 2, u"south_outside_turn");
    StartWave();
    AddRoadData(u"westsouth", 1, 2, 3);
    AddRoadData(u"eastsouth", 3, 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    // Three roads take part with 3 each, nine in all, and their bounds climb from 6 to 10 to 19,
    // so they come in one after another.
    AddRoadData(u"eastnorth", 6, 7, 3);
    AddRoadData(u"westnorth", 10, 11, 3);
    AddRoadData(u"north", 19, 20, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastsouth", 5, 6, 3);
    AddRoadData(u"westsouth", 9, 10, 3);
    AddRoadData(u"south", 21, 22, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(10);
    AddRoadData(u"eastnorth", 3, 4);
    AddRoadData(u"westnorth", 7, 8);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
