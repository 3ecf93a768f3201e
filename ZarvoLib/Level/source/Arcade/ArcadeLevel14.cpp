/*
 * Assembles arcade level 14 and its one stage of seven waves. After the stage-wide settings, which
 * here include a sinkhole position, the waves mostly pair east with west, and two of them bring in
 * a south or north road much later than the first road. Calls between two StartWave calls belong
 * together and must stay together.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel14::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_14_BONUS_STAR_01);
    // A count alone is enough for this award, so one parameter is passed without a braced list.
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_DUNKS, StringId::ZERU_REZI_14_BONUS_STAR_02,
                 StarAwardParam(1));
    AddStage<ArcadeStage14_1>();
}

template <>
ArcadeStage14_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 14, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(586);
    SetSinkholePosition(491, 640);
    AddThreshold(18, u"ice_cream");
    AddThreshold(18, u"manhole");
    AddThreshold(18, u"super_meteor");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 75);
    AddTrafficVehicleType(u"truck_delivery", 20);
    SetTrafficPreRoll(0.5f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 40, 40);
    SetWaveSpeed(10, 50, 50);
    SetTurnPercentage(0, 10);
    StartWave();
    AddVehicle(u"truck_delivery", 2, u"east_central_straight");
    AddVehicle(u"car_generic", 4, u"west_central_straight");
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"west", 4, 4);
    AddRoadData(u"east", 13, 13);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 7, 8);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    // The two roads get separate numbers, 4 for west and 2 for south, because a single total would
    // not fix how they divide. South's bounds of 13.5 to 15 keep it well behind west's 1 to 2.
    AddRoadData(u"west", 1, 2, 4);
    AddRoadData(u"south", 13.5, 15, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 9, 10);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"east", 2, 3, 6);
    AddRoadData(u"north", 16, 17, 1);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 2.5, 3.5);
    AddRoadData(u"west", 7, 8);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
