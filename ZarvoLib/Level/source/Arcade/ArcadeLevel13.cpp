/*
 * Creates arcade level 13, whose single stage runs all its traffic on the east and west roads. The
 * level constructor registers awards and the stage type; the stage constructor sets scenery,
 * thresholds and mix, then six waves. The roads trade places from wave to wave, one getting the
 * low bounds and the other the high ones.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel13::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_13_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZERU_REZI_13_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStage<ArcadeStage13_1>();
}

template <>
ArcadeStage13_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 13, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(18, u"limo");
    AddThreshold(18, u"rain");
    AddThreshold(18, u"super_meteor");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    // The shares come to 5 + 75 + 20 = 100, so a new type needs its share taken from these.
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 75);
    AddTrafficVehicleType(u"truck_delivery", 20);
    SetTrafficPreRoll(0.5f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 40, 40);
    SetWaveSpeed(10, 50, 50);
    // Both turn values are 0, in keeping with opening vehicles that all go straight.
    SetTurnPercentage(0, 0);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"west_inside_straight");
    AddVehicle(u"car_generic", 1, u"west_outside_straight");
    StartWave();
    AddRoadData(u"east", 8, 9, 4);
    // Bounds of 0 and 0 put west at the very start of the wave, well ahead of east at 8 to 9.
    AddRoadData(u"west", 0, 0, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 9, 10);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"west", 2, 3);
    AddRoadData(u"east", 8.5, 9.5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 8.5, 9.5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"west", 1.5, 2.5);
    AddRoadData(u"east", 8, 9);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
