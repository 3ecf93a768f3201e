/*
 * Creates arcade level 3 with its awards and a single stage of seven waves. The stage constructor
 * moves from settings for the whole stage to settings for one wave at a time, with StartWave as
 * the divider. From wave 3 on, each wave has one vehicle total and two opposite roads, and the
 * road with the lower bounds leads.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel3::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_03_BONUS_STAR_01);
    // Falling down the hole needs no count or type, so no parameter is given.
    AddStarAward(EStarAwardType::E_STAR_AWARD_FELL_DOWN_HOLE, StringId::ZERU_REZI_03_BONUS_STAR_02);
    AddStage<ArcadeStage3_1>();
}

template <>
ArcadeStage3_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 3, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(670);
    AddThreshold(16, u"gas");
    AddThreshold(16, u"ice");
    AddThreshold(16, u"tornado");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(1.5f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    // With seven waves and a return to 3, running waves 8, 9 and 10 are waves 3, 4 and 5, so the
    // entry for 10 lands in the first repeat.
    SetWaveSpeed(10, 45, 45);
    SetTurnPercentage(0, 20);
    StartWave();
    AddVehicle(u"bus_city", 0, u"east_outside_turn");
    StartWave();
    AddRoadData(u"east", 6.5, 7.5, 4);
    AddRoadData(u"west", 3.5, 4, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 8, 9);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"north", 9, 10);
    AddRoadData(u"south", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    // The total has come down from 8 to 5 by this wave, so size does not simply rise with wave
    // number.
    SetNumberOfVehicles(5);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 9, 10);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
