/*
 * Builds arcade level 7 in two constructors. The level's constructor gives the star awards and
 * names the stage type; the stage's constructor sets scenery, thresholds, traffic mix and waves.
 * The wave calls carry no wave number, so whatever follows a StartWave belongs to that wave, and
 * moving a line past the next StartWave moves it to another wave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel7::CatalogueLevel()
{
    // The shared awards go in first, so the one below is the fifth; it repeats the super-feature
    // power type with 60 in place of the shared 20.
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_07_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER, StringId::ZERU_REZI_07_BONUS_STAR_02,
                 StarAwardParam(60));
    AddStage<ArcadeStage7_1>();
}

template <>
ArcadeStage7_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 7, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(16, u"ice_cream");
    AddThreshold(16, u"rain");
    AddThreshold(16, u"tidal_wave");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    // The three shares add up to 100 (7 + 66 + 27), so a change to one needs an offsetting change
    // to another to keep that total.
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(1);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    // Six waves are started below, so 10 has no block of its own and depends on the cycle back to
    // 3.
    SetWaveSpeed(10, 44, 44);
    SetTurnPercentage(0, 10);
    StartWave();
    AddVehicle(u"bus_city", 0, u"east_outside_turn");
    AddVehicle(u"car_generic", 2, u"west_outside_straight");
    StartWave();
    AddRoadData(u"east", 8, 9, 4);
    AddRoadData(u"west", 1, 2, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 7, 8);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 6, 7);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"west", 2, 3);
    AddRoadData(u"east", 5, 6);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
