/*
 * Describes classic level 6 in two constructors, one for the awards and one for a stage of five
 * waves. After two hand-placed vehicles, the traffic comes from road data that gives a number for
 * each road, so no wave here sets a total. Changing how busy a wave is means editing its road
 * lines.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent6::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_06_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(PropRows::KS_BUILDING_AIRPORT_TERMINAL)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_CHAIN, StringId::VOVA_RA_06_BONUS_STAR_02,
                 StarAwardParam(4));
    AddStage<ClassicStage6_1>();
}

template <>
ClassicStage6_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 6);
    AddTrafficVehicleType(u"car_generic", 80);
    AddTrafficVehicleType(u"truck_delivery", 20);
    SetTrafficPreRoll(4);
    SetWaveSpeed(1, 35, 35);
    // The last of the five waves; the six-wave levels put 6 here.
    SetWaveSpeed(5, 45, 45);
    SetTurnPercentage(0, 25);
    StartWave();
    AddVehicle(u"car_generic", 0, u"south_outside_turn");
    AddVehicle(u"truck_delivery", 0, u"westsouth_inside_straight");
    StartWave();
    AddRoadData(u"westsouth", 1.5, 2, 2);
    AddRoadData(u"eastsouth", 3, 4, 3);
    SetDistanceBetweenCars(20, 30);
    // Three roads feed this wave, 2 + 3 + 2 = 7 vehicles, with the north road's range starting
    // well after the other two have ended.
    StartWave();
    AddRoadData(u"eastnorth", 5, 6, 2);
    AddRoadData(u"westnorth", 8, 9, 3);
    AddRoadData(u"north", 17, 18, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastsouth", 1, 2, 3);
    AddRoadData(u"westsouth", 4, 5, 3);
    AddRoadData(u"south", 16, 17, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastnorth", 1, 2, 3);
    AddRoadData(u"westnorth", 4, 5, 3);
    AddRoadData(u"north", 13, 14, 2);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
