/*
 * Builds classic event 18, a stage of six waves on a junction whose northern roads are named
 * northeast and northwest. Two named vehicles open it. The second, third and fifth waves give each
 * road its own fourth number, and the fourth and sixth set one number for the wave, 5 and then 8.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent18::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_18_BONUS_STAR_01, {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_DUNKS, StringId::VOVA_RA_18_BONUS_STAR_02,
                 StarAwardParam(3));
    AddStage<ClassicStage18_1>();
}

template <>
ClassicStage18_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 18);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 30);
    SetTrafficPreRoll(1);
    SetWaveSpeed(1, 35, 35);
    // Three entries step the speed up, 35, 40 and 50; waves 3 to 5 have no entry of their own.
    SetWaveSpeed(2, 40, 40);
    SetWaveSpeed(6, 50, 50);
    SetTurnPercentage(30, 50);
    StartWave();
    AddVehicle(u"car_generic", 0, u"east_inside_second_turn");
    AddVehicle(u"truck_delivery", 1.5, u"west_outside_straight");
    StartWave();
    AddRoadData(u"east", 4, 5, 3);
    AddRoadData(u"west", 1, 2, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 10.5, 11, 2);
    // The road names must suit the junction: the north side is split here, so no wave uses plain
    // north.
    AddRoadData(u"northeast", 4, 5, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 4, 5);
    AddRoadData(u"west", 7, 8);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 4, 5, 3);
    AddRoadData(u"northwest", 14, 14.5, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
