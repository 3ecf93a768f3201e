/*
 * Lays out an endless event on a junction whose roads mostly have two-part names such as westsouth
 * and eastnorth. The level constructor registers awards and the stage, and the stage constructor
 * applies settings and then six waves. From the third wave on, north-side and south-side road
 * names alternate, and a straight north or south road joins late in each wave. Every road entry
 * carries its own count, so no wave sets a total.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent15::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_DUNKS, StringId::ZIDI_ZUDI_15_BONUS_STAR_01, StarAwardParam(8));
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_15_BONUS_STAR_02,
                 StarAwardParam(22));
    AddStage<EndlessStage15_1>();
}

template <>
EndlessStage15_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 15, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(43);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"limo");
    AddWheelFeature(u"manhole");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"limo");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"missile");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"meteor");
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 75);
    AddTrafficVehicleType(u"truck_delivery", 20);
    SetTrafficPreRoll(1.5f);
    // The cycle goes back to 2, one place earlier than in most of the other events, so more of the
    // list is repeated.
    SetWaveToCycleBackTo(2);
    SetWaveSpeed(1, 55, 55);
    SetWaveSpeed(9, 65, 65);
    SetTurnPercentage(0, 20);
    StartWave();
    // One vehicle with both bounds at 0 starts the stage. With nothing behind it, this wave needs
    // no spacing call.
    AddRoadData(u"westsouth", 0, 0, 1);
    StartWave();
    AddRoadData(u"westsouth", 0, 0.5, 3);
    AddRoadData(u"eastsouth", 1.5, 2.5, 7);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    // The counts add up to 4 + 4 + 2 = 10. To change the size of this wave, edit these arguments,
    // since there is no separate total to adjust.
    AddRoadData(u"eastnorth", 0, 1, 4);
    AddRoadData(u"westnorth", 1.5, 2.5, 4);
    AddRoadData(u"north", 8, 9, 2);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    AddRoadData(u"eastsouth", 0, 1, 5);
    AddRoadData(u"westsouth", 1, 2, 3);
    AddRoadData(u"south", 10.5, 11.5, 3);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    AddRoadData(u"eastnorth", 0, 1, 4);
    AddRoadData(u"westnorth", 1, 2, 5);
    AddRoadData(u"north", 9.5, 10.5, 1);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    AddRoadData(u"eastsouth", 0, 1, 3);
    AddRoadData(u"westsouth", 1, 2, 5);
    AddRoadData(u"south", 11, 12, 2);
    SetDistanceBetweenCars(18, 27);
}

} // namespace ZarvoLib
