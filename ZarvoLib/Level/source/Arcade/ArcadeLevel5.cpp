/*
 * Assembles arcade level 5 and its one stage of seven waves. Most waves run east against west
 * under a shared vehicle total, while two add a late north or south road and number each road
 * separately. The stage-wide calls come before the first StartWave, since after it the calls
 * describe single waves.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel5::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_05_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_DUNKS, StringId::ZERU_REZI_05_BONUS_STAR_02, StarAwardParam(1));
    AddStage<ArcadeStage5_1>();
}

template <>
ArcadeStage5_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 5, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(16, u"bad_cops");
    AddThreshold(16, u"detonator");
    AddThreshold(16, u"plane");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 15);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(0);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 32, 32);
    SetWaveSpeed(10, 42, 42);
    SetTurnPercentage(0, 0);
    StartWave();
    // The bus is listed first but has the larger middle number, 0.25 against the truck's 0, so
    // line order does not tell which goes first.
    AddVehicle(u"bus_city", 0.25, u"east_outside_straight");
    AddVehicle(u"truck_delivery", 0, u"west_central_straight");
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 0, 0);
    // Equal bounds remove the spread on both roads, leaving a fixed gap of 11 between east and
    // west.
    AddRoadData(u"west", 11, 11);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 2, 3);
    AddRoadData(u"east", 7, 8);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"east", 1, 2, 4);
    AddRoadData(u"north", 15, 16, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 5, 6);
    AddRoadData(u"west", 8, 9);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 2, 3, 5);
    // South at 17 to 18 is far behind west at 2 to 3, which makes it a late addition to the wave.
    AddRoadData(u"south", 17, 18, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 2.5, 3.5);
    AddRoadData(u"east", 5, 6);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
