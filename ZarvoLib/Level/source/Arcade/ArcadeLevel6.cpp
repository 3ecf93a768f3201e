/*
 * Builds arcade level 6 on a junction whose side roads split into north and south branches. The
 * level constructor adds awards and the stage type, and the stage constructor lists seven waves
 * after its stage-wide values. Apart from the opening, each wave uses the two side roads of one
 * branch, and three of them add that branch's main road later on.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel6::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_06_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_PUNTS, StringId::ZERU_REZI_06_BONUS_STAR_02, StarAwardParam(1));
    AddStage<ArcadeStage6_1>();
}

template <>
ArcadeStage6_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 6, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(16, u"gas");
    AddThreshold(16, u"magnet");
    AddThreshold(16, u"plane");
    AddSpecialVehicleThreshold(24);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 15);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(4);
    // Returning to wave 2 skips only the hand-placed opening. After seven waves, running waves 8,
    // 9 and 10 are waves 2, 3 and 4.
    SetWaveToCycleBackTo(2);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 45, 45);
    SetTurnPercentage(0, 15);
    StartWave();
    AddVehicle(u"car_generic", 0, u"south_outside_turn");
    AddVehicle(u"bus_city", 0, u"westsouth_inside_straight");
    StartWave();
    AddRoadData(u"westsouth", 1.5, 2, 3);
    AddRoadData(u"eastsouth", 3, 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastnorth", 5, 6, 3);
    AddRoadData(u"westnorth", 8, 9, 3);
    // North gets 2 beside 3 for each side road, eight in all, and its bounds of 17 to 18 place it
    // last.
    AddRoadData(u"north", 17, 18, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"eastnorth", 2, 3);
    AddRoadData(u"westnorth", 6, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastsouth", 4, 5, 3);
    AddRoadData(u"westsouth", 7, 8, 3);
    AddRoadData(u"south", 16, 17, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"eastsouth", 4, 5);
    AddRoadData(u"westsouth", 7, 8);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastnorth", 2, 3, 3);
    AddRoadData(u"westnorth", 5, 6, 4);
    // This closing wave is the largest, with 3 + 4 + 3 = 10 across three roads.
    AddRoadData(u"north", 14, 16, 3);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
