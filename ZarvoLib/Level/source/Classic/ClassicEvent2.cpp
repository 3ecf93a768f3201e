/*
 * Builds classic event 2: five star awards and one stage of six waves. A single truck opens the
 * stage, the second wave numbers its two roads separately, and the last four set one vehicle
 * number each, going 4, 6, 6 and 7.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent2::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    // Both bonus awards ask for 3 but of different things, so the award type gives the number its
    // meaning.
    AddStarAward(EStarAwardType::E_STAR_AWARD_AFTERMATH_MULTIPLIER, StringId::VOVA_RA_02_BONUS_STAR_01,
                 StarAwardParam(3));
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_CHAIN, StringId::VOVA_RA_02_BONUS_STAR_02,
                 StarAwardParam(3));
    AddStage<ClassicStage2_1>();
}

template <>
ClassicStage2_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 2);
    AddTrafficVehicleType(u"bus_city", 2);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 28);
    SetTrafficPreRoll(0.5f);
    SetWaveSpeed(1, 35, 35);
    // Entry 6 matches the last of the six StartWave blocks, so a new block would leave it short of
    // the end.
    SetWaveSpeed(6, 45, 45);
    SetTurnPercentage(0, 15);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"east_outside_straight");
    StartWave();
    AddRoadData(u"east", 4, 5, 4);
    AddRoadData(u"west", 3.5, 3.5, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 6, 7);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 6, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 6, 7);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
