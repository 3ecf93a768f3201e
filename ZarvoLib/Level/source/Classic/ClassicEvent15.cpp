/*
 * Builds classic event 15, whose eight waves mostly use roads named by two directions, such as
 * westsouth and eastnorth. Three cars and trucks on the south turns open the stage. After that,
 * waves with two roads are broken up by waves with one, the fourth, sixth and eighth.
 * SetNumberOfVehicles is not used; every road has its own fourth number.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent15::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    // The vehicle is named by the same kind of string as in the traffic list, though car_sports is
    // not one of the types added below.
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_15_BONUS_STAR_01,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_SKILLSHOTS, StringId::VOVA_RA_15_BONUS_STAR_02,
                 StarAwardParam(10));
    AddStage<ClassicStage15_1>();
}

template <>
ClassicStage15_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 15);
    AddTrafficVehicleType(u"bus_city", 2);
    AddTrafficVehicleType(u"car_generic", 73);
    AddTrafficVehicleType(u"truck_delivery", 25);
    SetTrafficPreRoll(1.6f);
    SetWaveSpeed(1, 45, 45);
    SetWaveSpeed(8, 55, 55);
    SetTurnPercentage(0, 0);
    StartWave();
    AddVehicle(u"car_generic", 0, u"south_outside_turn");
    AddVehicle(u"truck_delivery", 0.8, u"south_inside_turn");
    AddVehicle(u"car_generic", 2, u"south_outside_turn");
    StartWave();
    AddRoadData(u"westsouth", 0.5, 1, 2);
    AddRoadData(u"eastsouth", 3, 4, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastnorth", 6, 7, 1);
    AddRoadData(u"westnorth", 9, 10, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"north", 9, 10, 2);
    // The single-road waves use 40 for both spacing numbers, where the two-road waves use 20 and
    // 30.
    SetDistanceBetweenCars(40, 40);
    StartWave();
    AddRoadData(u"eastsouth", 2, 3, 3);
    AddRoadData(u"westsouth", 5, 6, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 9, 10, 2);
    SetDistanceBetweenCars(40, 40);
    StartWave();
    AddRoadData(u"eastnorth", 2, 3, 3);
    AddRoadData(u"westnorth", 5, 6, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"north", 9, 10, 2);
    SetDistanceBetweenCars(40, 40);
}

} // namespace ZarvoLib
