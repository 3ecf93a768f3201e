/*
 * Fills in endless level 7 and its one stage through two specialised constructors. The level
 * constructor registers the score and bonus awards, then adds the stage type; the stage
 * constructor takes junction 7's scenery and lists its own rules, wheel features, traffic mix and
 * waves. The waves form a script that depends on call order: StartWave opens one, and the road,
 * vehicle and spacing calls after it describe that wave until the next StartWave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent7::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    // Parameters go by position: the number 5 first, then the prop rows of the two boat buildings.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_07_BONUS_STAR_01,
                 {StarAwardParam(5), StarAwardParam(PropRows::KS_BUILDING_BOAT01),
                  StarAwardParam(PropRows::KS_BUILDING_BOAT02)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_07_BONUS_STAR_02,
                 StarAwardParam(15));
    AddStage<EndlessStage7_1>();
}

template <>
EndlessStage7_1::CatalogueStage()
{
    // Comes first because the setters below may replace values from the junction's row; danger
    // zones are not asked for.
    ApplyJunctionScenery(*this, 7, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(40);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"magnet");
    AddWheelFeature(u"ice_cream");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"hole");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"ice_cream");
    AddWheelFeature(u"bad_cops");
    // The three numbers add up to 100: 7 + 66 + 27.
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(2);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 10);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 3, 4, 6);
    AddRoadData(u"west", 0, 1, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(9);
    AddRoadData(u"east", 1.5, 2.5);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"west", 1.5, 2.5);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
