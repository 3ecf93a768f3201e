/*
 * Builds endless level 10 from an award list and one timed stage. The stage constructor first
 * records scenery, timer, thresholds, wheel and traffic settings, then six waves in playing order.
 * Waves from the second on are the repeating part, so an edit to one of them shows up each time
 * the cycle comes round, while the first wave stays outside it.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent10::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_10_BONUS_STAR_01,
                 StarAwardParam(18));
    // Four of the same building are asked for, with the count ahead of the type.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_10_BONUS_STAR_02,
                 {StarAwardParam(4), StarAwardParam(PropRows::KS_BUILDING_TRAILER01)});
    AddStage<EndlessStage10_1>();
}

template <>
EndlessStage10_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 10, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(39);
    // The wheel again has twelve entries but ten different features; only fog and missile appear
    // twice, and neither is next to its own copy.
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"fog");
    AddWheelFeature(u"missile");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"detonator");
    AddWheelFeature(u"gas");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"hole");
    AddWheelFeature(u"missile");
    AddWheelFeature(u"meteor");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"fog");
    // The three weights add up to 100, with cars and trucks equally common at 40 each.
    AddTrafficVehicleType(u"bus_city", 20);
    AddTrafficVehicleType(u"car_generic", 40);
    AddTrafficVehicleType(u"truck_delivery", 40);
    SetTrafficPreRoll(1.5f);
    SetWaveToCycleBackTo(2);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 30);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    // Numbers are set for each road, 5 + 3 = 8; the later waves use one total and swap which
    // road's range begins first between the south and north waves.
    AddRoadData(u"east", 2, 3, 5);
    AddRoadData(u"west", 0, 1, 3);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 2.5, 3.5);
    AddRoadData(u"north", 4.5, 5.5);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 0, 1);
    AddRoadData(u"west", 2, 3);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 4, 5);
    AddRoadData(u"north", 2, 3);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 1, 2);
    SetDistanceBetweenCars(25, 40);
}

} // namespace ZarvoLib
