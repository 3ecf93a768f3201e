/*
 * Builds classic event 10 from a level constructor with five star awards and a stage constructor
 * with eight waves. Two named vehicles open the stage, then one wave numbers its roads separately,
 * and the last six give one vehicle number per wave. Roads alternate between east with west and
 * south with north from the second wave to the last.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent10::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    // Here the building must fall in the aftermath, which is a separate award type from plain
    // building destruction; the parameters still run number first, building row second.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_10_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(PropRows::KS_BUILDING_GAS_STATION)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::VOVA_RA_10_BONUS_STAR_02,
                 StarAwardParam(8));
    AddStage<ClassicStage10_1>();
}

template <>
ClassicStage10_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 10);
    // The shares total 100: 5 + 55 + 40.
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 55);
    AddTrafficVehicleType(u"truck_delivery", 40);
    SetTrafficPreRoll(0);
    SetWaveSpeed(1, 35, 35);
    // The stage starts eight waves, so this entry falls on the last one; adding or removing a
    // block means looking at this number again.
    SetWaveSpeed(8, 45, 45);
    SetTurnPercentage(0, 55);
    StartWave();
    AddVehicle(u"car_generic", 0, u"north_outside_straight");
    // Vehicles within a wave are listed in rising order of their number, 0 for the car and 2 for
    // the truck.
    AddVehicle(u"truck_delivery", 2, u"north_inside_straight");
    StartWave();
    AddRoadData(u"east", 4, 5, 2);
    AddRoadData(u"west", 1, 1, 1);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 6, 7);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 6, 7);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"west", 6, 7);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 6, 7);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(25, 40);
}

} // namespace ZarvoLib
