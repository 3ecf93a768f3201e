/*
 * Builds arcade level 8: the level's constructor adds the shared arcade awards, one of its own and
 * the stage type, and the stage's constructor describes the junction and its traffic. General
 * settings come first, then six blocks that each open with StartWave. The opening block places one
 * named vehicle; the other five give a pair of roads and a car spacing.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel8::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_08_BONUS_STAR_01);
    // Same award type as the shared 20 target but with 80, so it needs its own text to tell the
    // two apart.
    AddStarAward(EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER, StringId::ZERU_REZI_08_BONUS_STAR_02,
                 StarAwardParam(80));
    AddStage<ArcadeStage8_1>();
}

template <>
ArcadeStage8_1::CatalogueStage()
{
    // The sinkhole and leave positions are set after the junction scenery, so they are applied on
    // top of it.
    ApplyJunctionScenery(*this, 8, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    SetSinkholePosition(491, 640);
    AddThreshold(16, u"bulldozer");
    AddThreshold(16, u"hole");
    AddThreshold(16, u"tidal_wave");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(1);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 44, 44);
    SetTurnPercentage(0, 10);
    StartWave();
    AddVehicle(u"bus_city", 0, u"west_inside_straight");
    StartWave();
    // No wave in this stage calls SetNumberOfVehicles. Every road takes a fourth number of its own
    // instead, here 2 for west and 5 for east.
    AddRoadData(u"west", 2.5, 3, 2);
    AddRoadData(u"east", 12, 13, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 5, 6, 3);
    AddRoadData(u"north", 14, 15, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"east", 3, 4, 1);
    AddRoadData(u"west", 7.5, 8.5, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 12, 13, 4);
    AddRoadData(u"north", 5, 6, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 0.5, 1.5, 3);
    AddRoadData(u"east", 10, 11, 5);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
