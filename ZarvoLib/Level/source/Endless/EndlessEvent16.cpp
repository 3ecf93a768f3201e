/*
 * Puts together an endless event from a level constructor, which records star goals and adds one
 * stage, and a stage constructor, which records everything the stage plays with. After the general
 * settings come six waves that alternate between the east-west roads and the north-south roads
 * once the two opening waves are done. Each StartWave closes off the calls before it, so moving a
 * road or spacing call across one hands it to a different wave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent16::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    // Ten prop rows follow a target that is also 10. The match is a coincidence of this event, as
    // other awards of this type pair a target with a list of another length, so the two are edited
    // separately.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_16_BONUS_STAR_01,
                 {StarAwardParam(10), StarAwardParam(PropRows::KS_BUILDING_COMMERCIAL02),
                  StarAwardParam(PropRows::KS_BUILDING_COMMERCIAL03),
                  StarAwardParam(PropRows::KS_BUILDING_COMMERCIAL04),
                  StarAwardParam(PropRows::KS_BUILDING_RESIDENTIAL01),
                  StarAwardParam(PropRows::KS_BUILDING_RESIDENTIAL03),
                  StarAwardParam(PropRows::KS_BUILDING_RESIDENTIAL04),
                  StarAwardParam(PropRows::KS_BUILDING_SHED01), StarAwardParam(PropRows::KS_BUILDING_BOAT01),
                  StarAwardParam(PropRows::KS_BUILDING_BOAT02),
                  StarAwardParam(PropRows::KS_BUILDING_BOATHOUSE)});
    // This type takes three values by position, each 1 here, rather than the single count used for
    // a plain skillshot award.
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOT_SET, StringId::ZIDI_ZUDI_16_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(1), StarAwardParam(1)});
    AddStage<EndlessStage16_1>();
}

template <>
EndlessStage16_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 16, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(40);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"fog");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"limo");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"fog");
    AddWheelFeature(u"ice_cream");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"slow_down");
    // The mix is 2 + 66 + 32 = 100, which leaves buses as a rare sight.
    AddTrafficVehicleType(u"bus_city", 2);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 32);
    SetTrafficPreRoll(2);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 30);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 2, 3, 4);
    AddRoadData(u"west", 0, 1, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    // South and north ranges touch at 4.5, so one road's range ends where the other's begins.
    AddRoadData(u"south", 3.5, 4.5);
    AddRoadData(u"north", 4.5, 5.5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 0, 1);
    AddRoadData(u"west", 2, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"west", 0, 1);
    AddRoadData(u"east", 2, 3);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
