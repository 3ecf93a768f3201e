/*
 * Defines the awards of classic level 7 and the seven waves of its one stage. The level
 * constructor hands over the stage as a type, and the stage constructor then records settings and
 * waves in call order. After the hand-placed opening, the waves alternate between the east and
 * west roads and the south and north roads.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent7::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    // The vehicle type is given by its name as a string, so this level has no need of the PropRows
    // constants.
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_07_BONUS_STAR_01,
                 {StarAwardParam(2), StarAwardParam(u"car_sports")});
    // No parameter is passed, because this award has neither a count nor a type to match.
    AddStarAward(EStarAwardType::E_STAR_AWARD_FELL_DOWN_HOLE_IN_AFTERMATH,
                 StringId::VOVA_RA_07_BONUS_STAR_02);
    AddStage<ClassicStage7_1>();
}

template <>
ClassicStage7_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 7);
    AddTrafficVehicleType(u"bus_city", 1);
    AddTrafficVehicleType(u"car_generic", 71);
    AddTrafficVehicleType(u"truck_delivery", 28);
    SetTrafficPreRoll(1);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(7, 45, 45);
    SetTurnPercentage(0, 20);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"east_outside_turn");
    AddVehicle(u"car_generic", 2.5, u"west_outside_straight");
    StartWave();
    AddRoadData(u"east", 7, 8, 3);
    AddRoadData(u"west", 1, 2, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 6);
    SetDistanceBetweenCars(20, 30);
    // The total is set once for the wave and the road lines leave out their fourth argument; the
    // two forms are not mixed within a wave.
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 2, 3);
    AddRoadData(u"east", 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 6);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
