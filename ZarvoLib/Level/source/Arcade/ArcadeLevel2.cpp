/*
 * Sets up arcade level 2: awards first, then one stage with six waves. A lone bus opens the stage,
 * the second wave gives each road its own number, and the last four share one total between two
 * roads. Those totals rise from 4 to 7, so the stage grows busier as its waves go by.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel2::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_02_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZERU_REZI_02_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStage<ArcadeStage2_1>();
}

template <>
ArcadeStage2_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 2, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(16, u"bulldozer");
    AddThreshold(16, u"hole");
    AddThreshold(16, u"tornado");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(0);
    // Cycling back to wave 3 leaves out the lone bus and the small second wave. The repeats thus
    // run 4, 5, 6 and 7 vehicles and then drop to 4 again.
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 45, 45);
    SetTurnPercentage(0, 10);
    StartWave();
    AddVehicle(u"bus_city", 0, u"east_outside_straight");
    StartWave();
    AddRoadData(u"east", 7, 8, 1);
    AddRoadData(u"west", 3, 5, 2);
    SetDistanceBetweenCars(30, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 9, 10);
    AddRoadData(u"north", 6, 7);
    // Spacing is set anew in each wave; it tightens here from 30 to 40 down to 25 to 35.
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 4, 5);
    AddRoadData(u"north", 8, 9);
    SetDistanceBetweenCars(25, 35);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 6, 7);
    SetDistanceBetweenCars(25, 35);
}

} // namespace ZarvoLib
