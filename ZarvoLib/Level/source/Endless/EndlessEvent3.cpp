/*
 * Defines an endless event with a longer script than its neighbours, ten waves instead of six. The
 * level constructor sets the score stars, one vehicle goal and one building goal, then adds the
 * stage. The stage constructor sets scenery and general values and lists the waves, which
 * alternate north-south and east-west pairs from the third on. Vehicle numbers rise and fall along
 * the list rather than growing steadily.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent3::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_03_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    // The row comes from a PropRows constant, so a wrong name fails to compile, whereas the
    // vehicle key in the award above is unchecked text.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_03_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(PropRows::KS_BUILDING_CIVIC01)});
    AddStage<EndlessStage3_1>();
}

template <>
EndlessStage3_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 3, {.mbFeatureModels = true});
    // This junction uses 670 where the other events use 606, so the value should not be copied
    // across with the rest of the settings.
    SetLeavePositionX(670);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(35);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"gas");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"gas");
    AddWheelFeature(u"slow_down");
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(2);
    SetWaveToCycleBackTo(2);
    SetWaveSpeed(1, 50, 50);
    // With ten waves listed, index 9 falls inside the list, so the faster speed belongs to a wave
    // written out below. In the six-wave events the same index lies beyond the list.
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 20);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 2, 4, 7);
    AddRoadData(u"west", 0, 1, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    // West is listed first but has the later range, 3 to 4 against 2 to 3 for east, so east still
    // leads as it did two waves earlier.
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 2, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 2, 3);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
