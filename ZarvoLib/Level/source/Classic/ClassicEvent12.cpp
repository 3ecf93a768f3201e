/*
 * Builds classic event 12, with awards and the stage type in the level constructor and the
 * junction, traffic mix and seven waves in the stage constructor. Settings that concern the whole
 * stage are made before the first StartWave. After it, each call applies to the wave most recently
 * started, first three named vehicles and then pairs of roads.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent12::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    // The leading 3 is the number and the airplane row names the building it applies to; swapping
    // the two would change what each parameter means.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_12_BONUS_STAR_01,
                 {StarAwardParam(3), StarAwardParam(PropRows::KS_BUILDING_AIRPLANE_02)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_PUNTS, StringId::VOVA_RA_12_BONUS_STAR_02,
                 StarAwardParam(1));
    AddStage<ClassicStage12_1>();
}

template <>
ClassicStage12_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 12);
    // 5 + 55 + 40 makes 100, which the three shares should keep adding up to.
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 55);
    AddTrafficVehicleType(u"truck_delivery", 40);
    SetTrafficPreRoll(1);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(7, 45, 45);
    SetTurnPercentage(0, 55);
    StartWave();
    AddVehicle(u"car_generic", 0, u"west_inside_straight");
    AddVehicle(u"car_generic", 1.5, u"west_outside_straight");
    AddVehicle(u"truck_delivery", 4, u"east_inside_straight");
    StartWave();
    AddRoadData(u"east", 7, 8, 3);
    AddRoadData(u"west", 1, 2, 2);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    // Replaces the fourth road number used in the wave before, where east had 3 and west had 2.
    SetNumberOfVehicles(3);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 8, 9);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"north", 9, 10);
    AddRoadData(u"south", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 6, 7);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 9, 10);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(25, 40);
}

} // namespace ZarvoLib
