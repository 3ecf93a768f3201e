#include "CatalogueAwards.h"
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
    SetModel(u"normal", u"Levels/Models/Junction09");
    SetModel(u"ao", u"Levels/Models/junction09_AO");
    SetModel(u"decals", u"Levels/Models/Junction09_Decals");
    SetModel(u"hole", u"Levels/Models/Junction09_hole");
    SetModel(u"hole_decals", u"Levels/Models/Junction09_Decals_hole");
    SetModel(u"sea", u"Levels/Models/Junction09_Sea");
    SetModel(u"pools", u"Levels/Models/Junction09_Pools");
    SetPaths(u"Junction09.paths");
    SetPropsFile(u"Junction09.props");
    SetBackdrop(u"backdrop09");
    SetHorizon(u"horizon01");
    SetBackdropWall(u"backdropwall01");
    SetSkydome(u"skydome01");
    SetJunctionOutlineImageToUse(u"JUNCTIONS_LARGE_09");
    SetStartPosition(666, 1944);
    SetLeavePositionX(943);
    SetFocalArea(400, 456, 600, 368);
    AddDangerZone(280, 268, 475, 320);
    AddDangerZone(810, 268, 1000, 320);
    AddDangerZone(0, 560, 40, 730);
    AddDangerZone(1240, 560, 1280, 730);
    AddDangerZone(550, 955, 750, 1022);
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
    AddRoadData(u"west", 2.5, 2.5, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 4, 5, 2);
    AddRoadData(u"northwest", 10, 10.5, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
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
    SetSplinesForJunction9();
}

} // namespace ZarvoLib
