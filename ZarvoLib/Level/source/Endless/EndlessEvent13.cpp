/*
 * Configures an endless event whose traffic runs purely along the east and west roads, with
 * turning switched off. The level constructor registers the awards and adds the stage, whose own
 * constructor then supplies scenery, wheel, vehicle mix and six waves in order. From the third
 * wave on, the two roads take turns at having the earlier range, which varies the waves without
 * bringing in a north or south road.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent13::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_13_BONUS_STAR_01,
                 StarAwardParam(20));
    // The target of 10 comes first and six prop rows follow, so the number is independent of how
    // many rows are listed.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_13_BONUS_STAR_02,
                 {StarAwardParam(10), StarAwardParam(PropRows::KS_BUILDING_SHED01),
                  StarAwardParam(PropRows::KS_BUILDING_RESIDENTIAL04),
                  StarAwardParam(PropRows::KS_BUILDING_COMMERCIAL02),
                  StarAwardParam(PropRows::KS_BUILDING_RESIDENTIAL01),
                  StarAwardParam(PropRows::KS_BUILDING_FRATERNITY_HOUSE),
                  StarAwardParam(PropRows::KS_BUILDING_SORORITY_HOUSE)});
    AddStage<EndlessStage13_1>();
}

template <>
EndlessStage13_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 13, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(37);
    // Features are added one call at a time and the same key may appear twice: limo fills two of
    // the twelve entries here. Removing one of the pair leaves the other in place.
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"meteor");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"limo");
    AddWheelFeature(u"fog");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"ice_cream");
    AddWheelFeature(u"gas");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"limo");
    AddWheelFeature(u"slow_down");
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 75);
    AddTrafficVehicleType(u"truck_delivery", 20);
    SetTrafficPreRoll(2);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 55, 55);
    SetWaveSpeed(9, 65, 65);
    // Both bounds are zero, so no share of the traffic turns, which fits waves that use just the
    // east-west line.
    SetTurnPercentage(0, 0);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 3, 4, 7);
    AddRoadData(u"west", 0, 0, 4);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(10);
    // West now has the earlier range (3 to 4) and east the later one (5 to 6), the reverse of the
    // wave before.
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 5, 6);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(9);
    AddRoadData(u"east", 5, 6);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(18, 27);
}

} // namespace ZarvoLib
