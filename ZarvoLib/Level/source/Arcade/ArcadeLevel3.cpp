#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel3::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_03_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_FELL_DOWN_HOLE, StringId::ZERU_REZI_03_BONUS_STAR_02);
    AddStage<ArcadeStage3_1>();
}

template <>
ArcadeStage3_1::CatalogueStage()
{
    SetModel(u"normal", u"Levels/Models/Junction03");
    SetModel(u"ao", u"Levels/Models/junction03_AO");
    SetModel(u"decals", u"Levels/Models/Junction03_Decals");
    SetModel(u"ice_decals", u"Levels/Models/Junction03_IceDecal");
    SetPaths(u"Junction03.paths");
    SetPropsFile(u"Junction03.props");
    SetBackdrop(u"backdrop03");
    SetHorizon(u"horizon01");
    SetBackdropWall(u"backdropwall01");
    SetSkydome(u"skydome01");
    SetJunctionOutlineImageToUse(u"JUNCTIONS_LARGE_03");
    SetStartPosition(626, 1944);
    SetLeavePositionX(670);
    SetFocalArea(400, 456, 440, 368);
    AddDangerZone(650, 268, 850, 320);
    AddDangerZone(0, 560, 40, 730);
    AddDangerZone(1240, 560, 1280, 730);
    AddDangerZone(450, 955, 650, 1022);
    AddThreshold(16, u"gas");
    AddThreshold(16, u"ice");
    AddThreshold(16, u"tornado");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 7);
    AddTrafficVehicleType(u"car_generic", 66);
    AddTrafficVehicleType(u"truck_delivery", 27);
    SetTrafficPreRoll(1.5f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 45, 45);
    SetTurnPercentage(0, 20);
    StartWave();
    AddVehicle(u"bus_city", 0, u"east_outside_turn");
    StartWave();
    AddRoadData(u"east", 6.5, 7.5, 4);
    AddRoadData(u"west", 3.5, 4, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 8, 9);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"north", 9, 10);
    AddRoadData(u"south", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 9, 10);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(20, 30);
    SetSplinesForJunction3();
}

} // namespace ZarvoLib
