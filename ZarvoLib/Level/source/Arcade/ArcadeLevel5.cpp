#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel5::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_05_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_DUNKS, StringId::ZERU_REZI_05_BONUS_STAR_02, StarAwardParam(1));
    AddStage<ArcadeStage5_1>();
}

template <>
ArcadeStage5_1::CatalogueStage()
{
    SetModel(u"normal", u"Levels/Models/Junction05");
    SetModel(u"ao", u"Levels/Models/junction05_AO");
    SetModel(u"decals", u"Levels/Models/Junction05_Decals");
    SetPaths(u"Junction05.paths");
    SetPropsFile(u"Junction05.props");
    SetBackdrop(u"backdrop05");
    SetHorizon(u"horizon01");
    SetBackdropWall(u"backdropwall01");
    SetSkydome(u"skydome01");
    SetJunctionOutlineImageToUse(u"JUNCTIONS_LARGE_05");
    SetStartPosition(666, 1944);
    SetLeavePositionX(606);
    SetFocalArea(400, 456, 440, 368);
    AddDangerZone(550, 268, 750, 320);
    AddDangerZone(0, 560, 40, 730);
    AddDangerZone(1240, 560, 1280, 730);
    AddDangerZone(550, 955, 750, 1022);
    AddThreshold(16, u"bad_cops");
    AddThreshold(16, u"detonator");
    AddThreshold(16, u"plane");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 15);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(0);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 32, 32);
    SetWaveSpeed(10, 42, 42);
    SetTurnPercentage(0, 0);
    StartWave();
    AddVehicle(u"bus_city", 0.25, u"east_outside_straight");
    AddVehicle(u"truck_delivery", 0, u"west_central_straight");
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 0, 0);
    AddRoadData(u"west", 11, 11);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 2, 3);
    AddRoadData(u"east", 7, 8);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"east", 1, 2, 4);
    AddRoadData(u"north", 15, 16, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 5, 6);
    AddRoadData(u"west", 8, 9);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 2, 3, 5);
    AddRoadData(u"south", 17, 18, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 2.5, 3.5);
    AddRoadData(u"east", 5, 6);
    SetDistanceBetweenCars(20, 30);
    SetSplinesForJunction5();
}

} // namespace ZarvoLib
