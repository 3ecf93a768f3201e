/*
 * Describes an endless event as data held in two constructors: the level one lists the star goals
 * and attaches the stage, and the stage one makes the calls that define play at junction 12.
 * General settings come first, then six waves, each opened by StartWave and shaped by the calls up
 * to the next StartWave. The opening waves give counts road by road, while the later four give one
 * number for the whole wave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent12::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    // The leading 6 is the target and not the length of the list, as just two prop rows follow it.
    // A new row can be appended without touching the number.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_12_BONUS_STAR_01,
                 {StarAwardParam(6), StarAwardParam(PropRows::KS_BUILDING_AIRPLANE_02),
                  StarAwardParam(PropRows::KS_BUILDING_HELICOPTER_02)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED, StringId::ZIDI_ZUDI_12_BONUS_STAR_02,
                 {StarAwardParam(4), StarAwardParam(u"car_sports"), StarAwardParam(u"car_classic")});
    AddStage<EndlessStage12_1>();
}

template <>
EndlessStage12_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 12, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(38);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"detonator");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"hole");
    AddWheelFeature(u"missile");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"detonator");
    AddWheelFeature(u"gas");
    AddWheelFeature(u"fog");
    AddWheelFeature(u"ice_cream");
    AddWheelFeature(u"bad_cops");
    AddTrafficVehicleType(u"bus_city", 20);
    AddTrafficVehicleType(u"car_generic", 40);
    AddTrafficVehicleType(u"truck_delivery", 40);
    SetTrafficPreRoll(1.5f);
    // The value names a wave by its position in the list below, so inserting or removing a wave
    // ahead of the target changes which wave the cycle returns to.
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 20);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 2, 3, 4);
    AddRoadData(u"west", 0, 1, 6);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 6);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(9);
    // The two ranges meet at 2 (1 to 2, then 2 to 3), so east leads and west follows with no gap
    // between them.
    AddRoadData(u"east", 1, 2);
    AddRoadData(u"west", 2, 3);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 2, 3);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 1, 2);
    SetDistanceBetweenCars(25, 35);
}

} // namespace ZarvoLib
