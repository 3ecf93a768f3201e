/*
 * Builds classic event 3: five star awards and one stage of six waves. A turning truck opens the
 * stage, then comes a wave with a fourth number on each road, then four waves with one vehicle
 * number each: 4, 6, 5 and 8.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent3::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_AFTERMATH_MULTIPLIER, StringId::VOVA_RA_03_BONUS_STAR_01,
                 StarAwardParam(4));
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::VOVA_RA_03_BONUS_STAR_02,
                 StarAwardParam(7));
    AddStage<ClassicStage3_1>();
}

template <>
ClassicStage3_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 3);
    // 2 + 70 + 28 gives 100; keep the sum when changing the mix.
    AddTrafficVehicleType(u"bus_city", 2);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 28);
    SetTrafficPreRoll(1.8f);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(6, 45, 45);
    SetTurnPercentage(0, 30);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"east_outside_turn");
    StartWave();
    AddRoadData(u"east", 6.5, 7.5, 4);
    AddRoadData(u"west", 4, 4, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 8, 9);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"north", 9, 10);
    AddRoadData(u"south", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    // The highest vehicle number of the stage falls in its last wave, which is also where the
    // speed entry for 6 applies.
    SetNumberOfVehicles(8);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
