/*
 * Defines arcade level 12 as a set of awards plus one stage with seven waves. Values that hold for
 * the whole stage come before the first StartWave, and what follows is read wave by wave. PropRows
 * supplies the building keys for the second bonus award, which ties that award to the prop data
 * and not to text written here.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ArcadeLevel12::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_12_BONUS_STAR_01);
    // The count comes first and the building rows follow. Since 3 is larger than the two rows
    // listed, the count cannot mean one of each.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZERU_REZI_12_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(PropRows::KS_BUILDING_AIRPLANE_02),
                  StarAwardParam(PropRows::KS_BUILDING_HELICOPTER_02)});
    AddStage<ArcadeStage12_1>();
}

template <>
ArcadeStage12_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 12, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(656);
    AddThreshold(18, u"bad_cops");
    AddThreshold(18, u"meteor");
    AddThreshold(18, u"UFO");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 20);
    AddTrafficVehicleType(u"car_generic", 40);
    AddTrafficVehicleType(u"truck_delivery", 40);
    SetTrafficPreRoll(1);
    // Wave numbers follow the order of the StartWave calls, so adding or removing a wave before
    // the third one changes where the cycle resumes. With seven waves, running wave 8 is wave 3
    // again and running wave 10 is wave 5.
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 45, 45);
    SetTurnPercentage(0, 40);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"west_inside_straight");
    AddVehicle(u"car_generic", 1, u"west_outside_straight");
    AddVehicle(u"car_generic", 1, u"east_inside_straight");
    StartWave();
    AddRoadData(u"east", 5, 6, 3);
    AddRoadData(u"west", 2, 3, 2);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 8, 9);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"north", 9, 10);
    AddRoadData(u"south", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    // One total of 4 covers both roads, so neither AddRoadData call here passes a number of its
    // own.
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 9, 10);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(25, 40);
}

} // namespace ZarvoLib
