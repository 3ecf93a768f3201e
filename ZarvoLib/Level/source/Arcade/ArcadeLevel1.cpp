/*
 * Builds arcade level 1 and its single stage through two constructor specializations. The level
 * registers its star awards and then the stage type; the stage sets its stage-wide values and then
 * lists six waves. StartWave opens a wave, and the vehicle, road and spacing calls after it
 * describe that wave until the next StartWave, so the order of calls is itself data.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel1::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_01_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZERU_REZI_01_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"car_sports")});
    AddStage<ArcadeStage1_1>();
}

template <>
ArcadeStage1_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 1, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(16, u"good_cops");
    AddThreshold(16, u"magnet");
    AddThreshold(16, u"tornado");
    AddSpecialVehicleThreshold(18);
    AddSpecialVehicleThreshold(34);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    // The three shares add up to 100 (7 + 66 + 27), so raising one means lowering another.
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(1.5f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    // Only six waves are listed, so 7 fits a count that runs on through the repeats: after waves 1
    // to 6 the cycle returns to wave 3, which is then the seventh.
    SetWaveSpeed(7, 45, 45);
    SetTurnPercentage(0, 10);
    StartWave();
    AddVehicle(u"bus_city", 0, u"west_inside_straight");
    StartWave();
    AddRoadData(u"east", 6, 7, 1);
    AddRoadData(u"west", 2, 3, 1);
    SetDistanceBetweenCars(50, 70);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"south", 6, 7);
    AddRoadData(u"north", 9, 10);
    SetDistanceBetweenCars(30, 40);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 6, 7);
    SetDistanceBetweenCars(30, 40);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 8, 9);
    AddRoadData(u"north", 5, 6);
    SetDistanceBetweenCars(30, 40);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"west", 6, 8);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(30, 40);
}

} // namespace ZarvoLib
