/*
 * Sets the goals and the traffic script of an endless event. The level constructor adds the awards
 * and a stage, and the stage constructor takes that stage from scenery and timing through the
 * wheel and vehicle mix to six waves. The north-south waves replace the plain north road with
 * northwest in one and northeast in the other, so they are not mirror images.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent18::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    // The count of 5 comes first and the rows after it. This overload takes a braced list, while a
    // goal with a single number passes one StarAwardParam without braces.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_18_BONUS_STAR_01,
                 {StarAwardParam(5), StarAwardParam(PropRows::KS_BUILDING_SHED01),
                  StarAwardParam(PropRows::KS_BUILDING_RESIDENTIAL03),
                  StarAwardParam(PropRows::KS_BUILDING_BANDSTAND),
                  StarAwardParam(PropRows::KS_BUILDING_COMMERCIAL01),
                  StarAwardParam(PropRows::KS_BUILDING_RESIDENTIAL04_MOTEL)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_CHAIN, StringId::ZIDI_ZUDI_18_BONUS_STAR_02,
                 StarAwardParam(6));
    AddStage<EndlessStage18_1>();
}

template <>
EndlessStage18_1::CatalogueStage()
{
    // The designated initializer names just one option, so any other member of that struct keeps
    // its default.
    ApplyJunctionScenery(*this, 18, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(38);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"fog");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"missile");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"detonator");
    AddWheelFeature(u"limo");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"bad_cops");
    AddTrafficVehicleType(u"bus_city", 2);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 32);
    SetTrafficPreRoll(1.7f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 30);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 1.5, 2.5, 6);
    AddRoadData(u"west", 0, 1, 4);
    SetDistanceBetweenCars(18, 26);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 4, 5);
    // The road is northwest here and northeast two waves later. Both are plain text keys, so a
    // typo would still compile.
    AddRoadData(u"northwest", 7, 8);
    SetDistanceBetweenCars(18, 26);
    StartWave();
    SetNumberOfVehicles(9);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 4.5, 5.5);
    SetDistanceBetweenCars(18, 26);
    StartWave();
    SetNumberOfVehicles(7);
    // South has the later range this time (8.5 to 9.5 against 4 to 5), though it is listed first,
    // so the order of the calls does not show which road leads.
    AddRoadData(u"south", 8.5, 9.5);
    AddRoadData(u"northeast", 4, 5);
    SetDistanceBetweenCars(18, 26);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 4, 5);
    AddRoadData(u"west", 2.5, 3.5);
    SetDistanceBetweenCars(18, 26);
}

} // namespace ZarvoLib
