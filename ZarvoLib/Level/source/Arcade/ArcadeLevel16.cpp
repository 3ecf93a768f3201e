/*
 * Defines arcade level 16, with awards that draw on PropRows building keys and one stage of six
 * waves. The opening wave is the fullest part written by hand, with five vehicles placed on the
 * north and south roads. The remaining waves switch between the east and west pair and the north
 * and south pair, so a changed wave order also changes that rhythm.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ArcadeLevel16::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_16_BONUS_STAR_01);
    // The leading 3 is the count and the two boat rows are what it applies to; swapping the order
    // would put a building key where the count belongs.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZERU_REZI_16_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(PropRows::KS_BUILDING_BOAT01),
                  StarAwardParam(PropRows::KS_BUILDING_BOAT02)});
    AddStage<ArcadeStage16_1>();
}

template <>
ArcadeStage16_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 16, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(626);
    AddThreshold(18, u"missile");
    AddThreshold(18, u"ice");
    AddThreshold(18, u"monster");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    // Even a share of 1 counts toward the total: 1 + 67 + 32 = 100.
    AddTrafficVehicleType(u"bus_city", 1);
    AddTrafficVehicleType(u"car_generic", 67);
    AddTrafficVehicleType(u"truck_delivery", 32);
    SetTrafficPreRoll(3);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 45, 45);
    SetTurnPercentage(0, 30);
    StartWave();
    AddVehicle(u"car_generic", 0, u"south_outside_straight");
    AddVehicle(u"truck_delivery", 0.8, u"south_inside_straight");
    // The vehicles are grouped by road and not sorted by their middle number, which drops from 0.8
    // back to 0 here.
    AddVehicle(u"car_generic", 0, u"north_outside_straight");
    AddVehicle(u"truck_delivery", 1, u"north_inside_straight");
    AddVehicle(u"car_generic", 2.5, u"north_outside_turn");
    StartWave();
    AddRoadData(u"east", 5, 6, 4);
    AddRoadData(u"west", 1, 2, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"west", 2, 3);
    AddRoadData(u"east", 4, 5);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
