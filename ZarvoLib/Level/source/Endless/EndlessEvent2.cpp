/*
 * Builds an endless event with two bonus goals that both count destroyed vehicles of a given type.
 * The level constructor registers those goals next to the score stars and adds the stage, whose
 * constructor sets up scenery, wheel, vehicle shares and six waves. After two opening waves with
 * per-road counts, the list alternates north-south and east-west pairs under one count per wave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent2::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    // This award type takes one key after its count, so the second vehicle goal below is a
    // separate award and not a longer list.
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_02_BONUS_STAR_01,
                 {StarAwardParam(2), StarAwardParam(u"truck_pizza")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_02_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStage<EndlessStage2_1>();
}

template <>
EndlessStage2_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 2, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(39);
    // Twelve entries hold eight different features, as bulldozer, hole, bank_van and good_cops
    // each appear twice.
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"hole");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"good_cops");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"hole");
    AddWheelFeature(u"bulldozer");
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
    // Six vehicles on each road make 12 in this wave, the largest in the list that states its
    // counts road by road.
    AddRoadData(u"east", 2, 3, 6);
    AddRoadData(u"west", 0, 1, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 2, 3);
    AddRoadData(u"north", 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"east", 1, 2);
    AddRoadData(u"west", 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 4, 5);
    AddRoadData(u"north", 2, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(9);
    AddRoadData(u"west", 0, 1);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
