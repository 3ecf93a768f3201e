/*
 * Sets up endless level 9 in two steps: the level's constructor registers awards and its stage
 * type, and the stage's constructor describes play on junction 9. Both bonus awards take a plain
 * number, so no prop rows are needed here. As a wave's settings follow its StartWave, moving a
 * road or spacing line across one hands it to another wave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent9::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::ZIDI_ZUDI_09_BONUS_STAR_01,
                 StarAwardParam(9));
    AddStarAward(EStarAwardType::E_STAR_AWARD_LAST_HURRAH_VEHICLES, StringId::ZIDI_ZUDI_09_BONUS_STAR_02,
                 StarAwardParam(10));
    AddStage<EndlessStage9_1>();
}

template <>
EndlessStage9_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 9, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(39);
    // Twelve entries again, with bad_cops the one name added twice.
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"ice_cream");
    AddWheelFeature(u"hole");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"taxi");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"bulldozer");
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(1.8f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 20);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    AddRoadData(u"east", 2, 3, 7);
    AddRoadData(u"west", 0, 1, 3);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 3, 4);
    // Road names depend on the junction: this one uses northwest and northeast where the stages of
    // levels 7 and 8 use north.
    AddRoadData(u"northwest", 8, 9);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(10);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(8);
    // Road ranges may hold fractions, here 8.5 to 9.5.
    AddRoadData(u"south", 8.5, 9.5);
    AddRoadData(u"northeast", 3, 4);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 2, 3);
    SetDistanceBetweenCars(18, 27);
}

} // namespace ZarvoLib
