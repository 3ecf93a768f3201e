/*
 * Sets up endless level 8, with the awards in the level's constructor and everything about play in
 * the stage's constructor. The level names its stage only by type, in AddStage. The stage lays
 * junction 8's scenery down first and then adds its own limits, features and traffic, ending with
 * six waves whose details belong to the latest StartWave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent8::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_DUNKS, StringId::ZIDI_ZUDI_08_BONUS_STAR_01, StarAwardParam(5));
    // Takes a single building row after the number, where level 7's similar award type takes two.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_08_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(PropRows::KS_BUILDING_COMMERCIAL04)});
    AddStage<EndlessStage8_1>();
}

template <>
EndlessStage8_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 8, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(36);
    // The list has twelve entries and a name may occur more than once: rain is added twice.
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"ice_cream");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"taxi");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"detonator");
    AddWheelFeature(u"magnet");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"good_cops");
    AddWheelFeature(u"slow_down");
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
    // In this wave each road has a fourth number of its own; the later waves leave it out and call
    // SetNumberOfVehicles instead.
    AddRoadData(u"west", 0, 1, 5);
    AddRoadData(u"east", 4, 5, 4);
    SetDistanceBetweenCars(18, 28);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 4, 5);
    AddRoadData(u"north", 7, 8);
    SetDistanceBetweenCars(18, 28);
    StartWave();
    SetNumberOfVehicles(10);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 7, 8);
    SetDistanceBetweenCars(18, 28);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"south", 8, 9);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(18, 28);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 1, 2);
    AddRoadData(u"east", 4, 5);
    SetDistanceBetweenCars(18, 28);
}

} // namespace ZarvoLib
