/*
 * Builds arcade level 17 and its single stage. After the hand-placed opening, all five waves give
 * each road its own number, so this stage has no SetNumberOfVehicles call. A wave's size is
 * therefore the sum over its roads, which comes to 7, 6, 4, 6 and 8.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel17::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_17_BONUS_STAR_01);
    // One count of 4 is followed by two vehicle types, so it is stated once and not per type.
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED, StringId::ZERU_REZI_17_BONUS_STAR_02,
                 {StarAwardParam(4), StarAwardParam(u"car_sports"), StarAwardParam(u"car_classic")});
    AddStage<ArcadeStage17_1>();
}

template <>
ArcadeStage17_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 17, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(18, u"limo");
    AddThreshold(18, u"fog");
    AddThreshold(18, u"monster");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    // The 0 share keeps bus_city listed while the other two make up the full 100 (68 + 32).
    AddTrafficVehicleType(u"bus_city", 0);
    AddTrafficVehicleType(u"car_generic", 68);
    AddTrafficVehicleType(u"truck_delivery", 32);
    SetTrafficPreRoll(0);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    // There is an extra speed step at wave 2, so the values go 35, 40 and then 50 from wave 10.
    SetWaveSpeed(2, 40, 40);
    SetWaveSpeed(10, 50, 50);
    SetTurnPercentage(0, 30);
    StartWave();
    AddVehicle(u"car_generic", 0, u"east_outside_turn");
    AddVehicle(u"truck_delivery", 1, u"west_inside_straight");
    StartWave();
    AddRoadData(u"west", 2, 3, 3);
    AddRoadData(u"east", 11, 12, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"north", 5, 6, 3);
    AddRoadData(u"south", 14, 15, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 3, 4, 1);
    AddRoadData(u"east", 8, 9, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"north", 11, 12, 4);
    AddRoadData(u"south", 5, 6, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"east", 0.5, 1.5, 3);
    AddRoadData(u"west", 9, 10, 5);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
