/*
 * Supplies classic level 8 with its awards and a stage of six waves. A lone hand-placed truck
 * opens the stage, and the other five waves give a number for each road. Because every wave call
 * applies to the wave started last, moving a line across a StartWave moves it to another wave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent8::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_08_BONUS_STAR_01, {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_DUNKS, StringId::VOVA_RA_08_BONUS_STAR_02, StarAwardParam(4));
    AddStage<ClassicStage8_1>();
}

template <>
ClassicStage8_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 8);
    AddTrafficVehicleType(u"bus_city", 1);
    AddTrafficVehicleType(u"car_generic", 71);
    AddTrafficVehicleType(u"truck_delivery", 28);
    SetTrafficPreRoll(1);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(6, 45, 45);
    SetTurnPercentage(0, 25);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"west_inside_straight");
    StartWave();
    // Both ends of the range are 3, which leaves no spread; the east road below has a range of 11
    // to 12.
    AddRoadData(u"west", 3, 3, 2);
    AddRoadData(u"east", 11, 12, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 5, 6, 3);
    AddRoadData(u"north", 13, 14, 1);
    SetDistanceBetweenCars(20, 30);
    // The split is uneven on purpose of the data: 1 from the east and 5 from the west, 6 in all.
    StartWave();
    AddRoadData(u"east", 3, 4, 1);
    AddRoadData(u"west", 6.5, 7.5, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 11, 12, 4);
    AddRoadData(u"north", 5, 6, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 0.5, 1.5, 3);
    AddRoadData(u"east", 9, 10, 5);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
