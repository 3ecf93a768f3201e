/*
 * Sets up one endless event in two steps: the level constructor registers its star awards and adds
 * a single stage, and the stage constructor fills in scenery, timer, wheel, traffic mix and waves.
 * The wave part reads as a script, where StartWave opens a wave and the road, count and spacing
 * calls after it describe that wave. Six waves are listed, and a marked one is where the cycle
 * resumes.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent11::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    // The order of the parameters matters: the count comes first, then the prop row it applies to,
    // so this asks for 2 satellite dishes.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_11_BONUS_STAR_01,
                 {StarAwardParam(2), StarAwardParam(PropRows::KS_BUILDING_SATELLITE_DISH)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_LAST_HURRAH_VEHICLES, StringId::ZIDI_ZUDI_11_BONUS_STAR_02,
                 StarAwardParam(15));
    AddStage<EndlessStage11_1>();
}

template <>
EndlessStage11_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 11, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(40);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"detonator");
    AddWheelFeature(u"fog");
    AddWheelFeature(u"missile");
    AddWheelFeature(u"hole");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"magnet");
    AddWheelFeature(u"good_cops");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"missile");
    AddWheelFeature(u"meteor");
    // The three shares add up to 100 (20 + 40 + 40), so raising one means lowering another.
    AddTrafficVehicleType(u"bus_city", 20);
    AddTrafficVehicleType(u"car_generic", 40);
    AddTrafficVehicleType(u"truck_delivery", 40);
    SetTrafficPreRoll(2);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 25);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    // The fourth argument is a count for this road, giving 6 + 4 = 10 vehicles here. Waves that
    // call SetNumberOfVehicles leave it out.
    AddRoadData(u"east", 2, 3, 6);
    AddRoadData(u"west", 0, 1, 4);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 2, 3);
    AddRoadData(u"north", 4, 5);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 1, 2);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"south", 3.5, 4.5);
    AddRoadData(u"north", 1.5, 2.5);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(9);
    AddRoadData(u"west", 0, 0.5);
    AddRoadData(u"east", 1.5, 2.5);
    SetDistanceBetweenCars(25, 35);
}

} // namespace ZarvoLib
