/*
 * Sets up classic level 5: its awards in the level constructor, its junction and six waves of
 * traffic in the stage constructor. The two meet only through AddStage, which names the stage as a
 * type. General traffic settings come before the first StartWave, and what follows each StartWave
 * describes that wave alone.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent5::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_05_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(PropRows::KS_BUILDING_AIRTRAFFIC_CONTROLTOWER)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::VOVA_RA_05_BONUS_STAR_02,
                 StarAwardParam(9));
    AddStage<ClassicStage5_1>();
}

template <>
ClassicStage5_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 5);
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 75);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(0.25f);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(6, 45, 45);
    SetTurnPercentage(0, 0);
    // The opening wave names its vehicles and paths one by one, so it needs neither road data nor
    // a spacing.
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"east_outside_straight");
    AddVehicle(u"car_generic", 2, u"west_central_straight");
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"east", 2, 2);
    AddRoadData(u"west", 6, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 1, 2);
    AddRoadData(u"east", 5, 6);
    SetDistanceBetweenCars(20, 30);
    // Each road carries its own number here, 3 + 2 = 5 for the wave, so there is no
    // SetNumberOfVehicles as in the wave before.
    StartWave();
    AddRoadData(u"east", 1, 2, 3);
    AddRoadData(u"north", 13.5, 15, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 1, 2);
    AddRoadData(u"west", 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 2, 3, 4);
    AddRoadData(u"south", 13, 14, 3);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
