/*
 * Sets up an endless event that pairs its junction with a borrowed backdrop. The level constructor
 * registers the goals and the stage, and the stage constructor applies the scenery, adjusts it,
 * then adds wheel, traffic and six waves. Large east-west waves with a single count alternate with
 * small ones in which a north or south road comes in late.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent5::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    // The target is 3 while two rows are listed, so the number is not tied to the list length.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_05_BONUS_STAR_01,
                 {StarAwardParam(3), StarAwardParam(PropRows::KS_BUILDING_AIRPLANE),
                  StarAwardParam(PropRows::KS_BUILDING_HELICOPTER)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOTS, StringId::ZIDI_ZUDI_05_BONUS_STAR_02,
                 StarAwardParam(2));
    AddStage<EndlessStage5_1>();
}

template <>
EndlessStage5_1::CatalogueStage()
{
    // The scenery has to go in before the SetBackdrop call, so that the backdrop chosen by hand is
    // the last one set.
    ApplyJunctionScenery(*this, 5, {.mbFeatureModels = true});
    // Another junction's backdrop.
    SetBackdrop(u"backdrop06");
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(39);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"gas");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"detonator");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"taxi");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"detonator");
    AddWheelFeature(u"bad_cops");
    AddTrafficVehicleType(u"bus_city", 15);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(1.5f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    // With turning at zero, the side roads in the later waves are what varies the direction of
    // traffic.
    SetTurnPercentage(0, 0);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 1.5, 1.5, 7);
    AddRoadData(u"west", 0, 0, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(10);
    AddRoadData(u"west", 0, 0.5);
    AddRoadData(u"east", 1.5, 2.5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 1, 2, 3);
    // South starts at 10.5 at the earliest, long after west is done at 2, so these 3 vehicles
    // arrive as a separate group.
    AddRoadData(u"south", 10.5, 12, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(10);
    AddRoadData(u"east", 0, 0.5);
    AddRoadData(u"west", 1.5, 2.5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"east", 1, 2, 3);
    AddRoadData(u"north", 10.5, 12.5, 3);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
