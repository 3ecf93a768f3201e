/*
 * Defines arcade level 4, where traffic stays on the east and west roads throughout. The level
 * constructor supplies the awards and the stage type, and the stage constructor supplies the
 * thresholds, traffic mix and six waves. With no cross traffic, the waves differ by which road
 * leads, by how far the other lags and by vehicle total.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel4::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_04_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_SHUNTS, StringId::ZERU_REZI_04_BONUS_STAR_02,
                 StarAwardParam(1));
    AddStage<ArcadeStage4_1>();
}

template <>
ArcadeStage4_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 4, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(16, u"taxi");
    AddThreshold(16, u"meteor");
    AddThreshold(16, u"plane");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    // Buses and trucks take equal shares around the cars: 15 + 70 + 15 = 100.
    AddTrafficVehicleType(u"bus_city", 15);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(1);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 40, 40);
    // Zero for both turn values matches a stage with no north or south road in its waves.
    SetTurnPercentage(0, 0);
    StartWave();
    AddVehicle(u"bus_city", 0, u"west_inside_straight");
    AddVehicle(u"car_generic", 1, u"west_outside_straight");
    StartWave();
    AddRoadData(u"east", 8, 9, 4);
    AddRoadData(u"west", 0, 0, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 8, 9);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"west", 2, 3);
    AddRoadData(u"east", 7, 8);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 3, 4);
    // West's 6.5 to 7.5 trails east's 3 to 4 by 3.5 at both ends.
    AddRoadData(u"west", 6.5, 7.5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"east", 5.5, 6.5);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
