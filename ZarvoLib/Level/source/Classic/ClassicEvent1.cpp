/*
 * Builds the first classic event: its level constructor adds five star awards and the stage type,
 * and the stage constructor sets the junction, the traffic mix and eight waves. The first wave
 * places one truck by name, the second gives each road its own fourth number, and the remaining
 * six set one vehicle number for the whole wave. The calls after a StartWave belong to that wave,
 * so their order matters.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent1::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    // The braces pass two parameters in a fixed order, the number first and then the building row.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_01_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(PropRows::KS_BUILDING_COMMERCIAL01)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::VOVA_RA_01_BONUS_STAR_02,
                 StarAwardParam(5));
    AddStage<ClassicStage1_1>();
}

template <>
ClassicStage1_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 1);
    AddTrafficVehicleType(u"bus_city", 2);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 28);
    SetTrafficPreRoll(0.9f);
    SetWaveSpeed(1, 35, 35);
    // Speed entries exist for waves 1 and 7 alone, so waves 2 to 6 and 8 have none of their own.
    SetWaveSpeed(7, 45, 45);
    SetTurnPercentage(0, 0);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"west_outside_straight");
    StartWave();
    AddRoadData(u"east", 4, 5, 2);
    // West has the same number twice, 1 and 1, where east has 4 and 5.
    AddRoadData(u"west", 1, 1, 1);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
