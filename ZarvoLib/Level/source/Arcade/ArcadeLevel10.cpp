/*
 * Sets up arcade level 10 with one stage of six waves. The level constructor adds the common
 * arcade awards, one award tied to car_classic and the stage type, while the stage constructor
 * fills in scenery, thresholds and traffic mix before its first StartWave. From there on a call
 * belongs to the wave opened last, so moving a line across a StartWave moves its setting to
 * another wave.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel10::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_10_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZERU_REZI_10_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStage<ArcadeStage10_1>();
}

template <>
ArcadeStage10_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 10, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(18, u"missile");
    AddThreshold(18, u"fog");
    AddThreshold(18, u"UFO");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 20);
    AddTrafficVehicleType(u"car_generic", 40);
    AddTrafficVehicleType(u"truck_delivery", 40);
    SetTrafficPreRoll(0.5f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    // With six waves and a return to 3, running waves 7, 8, 9 and 10 are waves 3, 4, 5 and 6
    // again, so this entry lands on the second pass of the last wave.
    SetWaveSpeed(10, 45, 45);
    SetTurnPercentage(0, 40);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"north_outside_straight");
    AddVehicle(u"car_generic", 1.5, u"north_inside_straight");
    StartWave();
    // This wave gives each road its own number as a fourth argument, where the later ones call
    // SetNumberOfVehicles once.
    AddRoadData(u"east", 4, 5, 2);
    AddRoadData(u"west", 2, 2, 1);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 5, 7);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"east", 3, 4);
    AddRoadData(u"west", 5, 6);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(25, 40);
}

} // namespace ZarvoLib
