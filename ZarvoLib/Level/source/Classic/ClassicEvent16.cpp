/*
 * Builds classic event 16: awards and the stage type come from the level constructor, and the
 * junction, a mix of cars and trucks, and seven waves come from the stage constructor. Three named
 * vehicles open the stage, two from the south and one from the north. The second wave numbers its
 * roads separately, and the five after it set one number for the wave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent16::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_16_BONUS_STAR_01, {StarAwardParam(1), StarAwardParam(u"car_classic")});
    // This award takes three numbers and no vehicle or building; all are 2 here.
    AddStarAward(EStarAwardType::E_STAR_AWARD_SKILLSHOT_SET, StringId::VOVA_RA_16_BONUS_STAR_02,
                 {StarAwardParam(2), StarAwardParam(2), StarAwardParam(2)});
    AddStage<ClassicStage16_1>();
}

template <>
ClassicStage16_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 16);
    // With no bus in the mix, cars and trucks make up the full 100 between them, 70 + 30.
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 30);
    SetTrafficPreRoll(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(7, 45, 45);
    SetTurnPercentage(0, 45);
    StartWave();
    AddVehicle(u"car_generic", 0, u"south_outside_straight");
    AddVehicle(u"truck_delivery", 1.5, u"south_inside_straight");
    // Shares the number 1.5 with the truck above, so equal values within a wave are in use.
    AddVehicle(u"car_generic", 1.5, u"north_outside_straight");
    StartWave();
    AddRoadData(u"east", 5, 6, 3);
    AddRoadData(u"west", 1, 2, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 6, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"west", 2, 3);
    AddRoadData(u"east", 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 5, 6);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
