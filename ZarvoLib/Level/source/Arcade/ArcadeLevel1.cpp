#include "CatalogueAwards.h"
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
    SetModel(u"normal", u"Levels/Models/Junction01");
    SetModel(u"ao", u"Levels/Models/Junction01_AO");
    SetModel(u"decals", u"Levels/Models/Junction01_Decals");
    SetModel(u"hole", u"Levels/Models/Junction01_hole");
    SetModel(u"hole_decals", u"Levels/Models/Junction01_Decals_hole");
    SetPaths(u"Junction01.paths");
    SetPropsFile(u"Junction01.props");
    SetBackdrop(u"backdrop01");
    SetHorizon(u"horizon01");
    SetBackdropWall(u"backdropwall01");
    SetSkydome(u"skydome01");
    SetJunctionOutlineImageToUse(u"JUNCTIONS_LARGE_01");
    SetStartPosition(599, 1944);
    SetLeavePositionX(606);
    SetFocalArea(400, 456, 440, 368);
    AddDangerZone(550, 268, 750, 320);
    AddDangerZone(0, 560, 40, 730);
    AddDangerZone(1240, 560, 1280, 730);
    AddDangerZone(550, 955, 750, 1022);
    AddThreshold(16, u"good_cops");
    AddThreshold(16, u"magnet");
    AddThreshold(16, u"tornado");
    AddSpecialVehicleThreshold(18);
    AddSpecialVehicleThreshold(34);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(1.5f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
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
    SetSplinesForJunction1();
}

} // namespace ZarvoLib
