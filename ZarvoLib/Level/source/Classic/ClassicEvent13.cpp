/*
 * Builds classic event 13 with five awards and one stage of six waves. Traffic runs on the east
 * and west roads alone: two named vehicles from the west open the stage, and every later wave uses
 * both roads. From the third wave on, the number pairs 3 and 4 or 5 and 6 change sides from wave
 * to wave while the vehicle number goes from 5 to 7.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent13::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_13_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    // The number comes first and any count of building rows may follow. It equals the two rows
    // here, but it is not the list's length: event 14 passes 10 before nine rows.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::VOVA_RA_13_BONUS_STAR_02,
                 {StarAwardParam(2), StarAwardParam(PropRows::KS_BUILDING_FRATERNITY_HOUSE),
                  StarAwardParam(PropRows::KS_BUILDING_SORORITY_HOUSE)});
    AddStage<ClassicStage13_1>();
}

template <>
ClassicStage13_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 13);
    AddTrafficVehicleType(u"bus_city", 1);
    AddTrafficVehicleType(u"car_generic", 78);
    AddTrafficVehicleType(u"truck_delivery", 21);
    SetTrafficPreRoll(0);
    SetWaveSpeed(1, 45, 45);
    // Six waves are started, so entry 6 is the last of them.
    SetWaveSpeed(6, 55, 55);
    SetTurnPercentage(0, 0);
    StartWave();
    AddVehicle(u"car_generic", 0, u"west_inside_straight");
    AddVehicle(u"truck_delivery", 1, u"west_outside_straight");
    StartWave();
    AddRoadData(u"east", 8, 9, 3);
    AddRoadData(u"west", 0, 0, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"east", 5, 6);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
