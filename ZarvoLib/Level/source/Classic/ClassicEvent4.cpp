/*
 * Builds classic level 4 and its single stage entirely inside two constructors. The level's sets
 * the star awards and then registers the stage type; the stage's sets up scenery, traffic mix and
 * speeds, then scripts six waves. The wave calls take no wave number, so each belongs to the
 * latest StartWave and the order of the lines is the script.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent4::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    // The parameter list holds the count first and the building type second, here two airplanes.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_04_BONUS_STAR_01,
                 {StarAwardParam(2), StarAwardParam(PropRows::KS_BUILDING_AIRPLANE)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::VOVA_RA_04_BONUS_STAR_02,
                 StarAwardParam(7));
    AddStage<ClassicStage4_1>();
}

template <>
ClassicStage4_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 4);
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 75);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(1.5f);
    SetWaveSpeed(1, 35, 35);
    // Six waves are started below, so this entry names the last one; keep it in step when waves
    // are added or removed.
    SetWaveSpeed(6, 45, 45);
    SetTurnPercentage(0, 0);
    StartWave();
    AddVehicle(u"bus_city", 0, u"west_inside_straight");
    AddVehicle(u"car_generic", 2, u"west_outside_straight");
    StartWave();
    AddRoadData(u"east", 9, 10, 4);
    AddRoadData(u"west", 1, 1, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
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
