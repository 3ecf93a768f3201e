/*
 * Fills in an endless event through two constructors, the level one for awards and the stage one
 * for play settings and waves. The six waves open with a lone vehicle, then a mixed east-west
 * wave, and after that swap between north-south and east-west pairs. Within each pair the road
 * ranges don't overlap, so one road leads the other.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent17::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_17_BONUS_STAR_01,
                 StarAwardParam(25));
    AddStarAward(EStarAwardType::E_STAR_AWARD_LAST_HURRAH_VEHICLES, StringId::ZIDI_ZUDI_17_BONUS_STAR_02,
                 StarAwardParam(20));
    AddStage<EndlessStage17_1>();
}

// This is an explicit specialization of a constructor, so it must be declared before any use that
// would otherwise instantiate the general template.
template <>
EndlessStage17_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 17, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(38);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"ice_cream");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"gas");
    AddWheelFeature(u"taxi");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"fog");
    AddTrafficVehicleType(u"bus_city", 2);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 32);
    SetTrafficPreRoll(2);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    // The lower bound is 5 here rather than the 0 used by the other events, so some turning is
    // always part of the range.
    SetTurnPercentage(5, 10);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"west", 1, 2, 2);
    AddRoadData(u"east", 3.5, 4.5, 7);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"south", 4, 5);
    AddRoadData(u"north", 6, 7);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(10);
    // East covers 2 to 3 and west 6 to 7, leaving a gap of 3 between the two ranges.
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 6, 7);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 7, 8);
    AddRoadData(u"north", 4, 5);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(9);
    AddRoadData(u"west", 2.5, 3.5);
    AddRoadData(u"east", 7, 8);
    SetDistanceBetweenCars(18, 27);
}

} // namespace ZarvoLib
