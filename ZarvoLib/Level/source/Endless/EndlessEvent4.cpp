/*
 * Configures an endless event confined to the east and west roads, with no turning traffic. The
 * level constructor registers the goals and adds the stage, and the stage constructor sets the
 * junction, wheel, vehicle shares and six waves. Since the same two roads serve every wave,
 * variety comes from the vehicle counts and from which road gets the earlier range.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent4::CatalogueLevel()
{
    // The three score targets are passed in rising order, 15 million apart. The helper is a free
    // function, so the level hands itself over as the first argument.
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_04_BONUS_STAR_01,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOTS, StringId::ZIDI_ZUDI_04_BONUS_STAR_02,
                 StarAwardParam(1));
    AddStage<EndlessStage4_1>();
}

template <>
EndlessStage4_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 4, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(32);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"meteor");
    AddWheelFeature(u"magnet");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"gas");
    AddWheelFeature(u"taxi");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"gas");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"taxi");
    AddWheelFeature(u"good_cops");
    AddWheelFeature(u"meteor");
    AddTrafficVehicleType(u"bus_city", 15);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(2);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 0);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 2, 3, 7);
    // West has 0 for both bounds and so no spread, while east varies between 2 and 3. Together
    // they bring 5 + 7 = 12 vehicles.
    AddRoadData(u"west", 0, 0, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 4, 5);
    AddRoadData(u"west", 6, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(9);
    // The ranges swap roads here: west takes 4 to 5 and east 6 to 7.
    AddRoadData(u"west", 4, 5);
    AddRoadData(u"east", 6, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 4, 5);
    AddRoadData(u"west", 6, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 4, 5);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
