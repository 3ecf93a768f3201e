/*
 * Builds arcade level 9 from a level constructor, which adds the awards and the stage type, and a
 * stage constructor, which sets up the junction and six waves. The first wave places a single
 * truck by name. The rest work in one of two ways: either both roads carry a fourth number, or
 * SetNumberOfVehicles gives one number for the wave and the roads omit theirs.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel9::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_09_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER, StringId::ZERU_REZI_09_BONUS_STAR_02,
                 StarAwardParam(100));
    AddStage<ArcadeStage9_1>();
}

template <>
ArcadeStage9_1::CatalogueStage()
{
    // Must stay ahead of SetFocalArea below: the junction brings a focal area of its own, and the
    // later call is the one that widens it.
    ApplyJunctionScenery(*this, 9, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(943);
    // A focal area wider than the junction's.
    SetFocalArea(400, 456, 600, 368);
    AddThreshold(16, u"good_cops");
    AddThreshold(16, u"detonator");
    AddThreshold(16, u"tidal_wave");
    AddSpecialVehicleThreshold(24);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(1.2f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 44, 44);
    SetTurnPercentage(30, 20);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"northeast_inside_straight");
    StartWave();
    AddRoadData(u"east", 6, 7, 5);
    // Both numbers are 2.5 here, while the east road has a rising pair, 6 and 7.
    AddRoadData(u"west", 2.5, 2.5, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 4, 5, 2);
    AddRoadData(u"northwest", 10, 10.5, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    // One number for the whole wave, with no split between east and west.
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 4, 5);
    AddRoadData(u"west", 7, 8);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 11.5, 12, 5);
    AddRoadData(u"northeast", 4, 5, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 6, 7);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
