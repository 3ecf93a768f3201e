#include "CatalogueAwards.h"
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
    SetModel(u"normal", u"Levels/Models/Junction02");
    SetModel(u"decals", u"Levels/Models/Junction02_Decals");
    SetModel(u"ao", u"Levels/Models/junction02_AO");
    SetModel(u"hole", u"Levels/Models/Junction02_hole");
    SetModel(u"hole_decals", u"Levels/Models/Junction02_Decals_hole");
    SetModel(u"ice_decals", u"Levels/Models/Junction02_IceDecal");
    SetPaths(u"Junction02.paths");
    SetPropsFile(u"Junction02.props");
    SetBackdrop(u"backdrop02");
    SetHorizon(u"horizon01");
    SetBackdropWall(u"backdropwall01");
    SetSkydome(u"skydome01");
    SetJunctionOutlineImageToUse(u"JUNCTIONS_LARGE_02");
    SetStartPosition(626, 1944);
    SetLeavePositionX(606);
    SetFocalArea(400, 456, 440, 368);
    AddDangerZone(550, 268, 750, 320);
    AddDangerZone(0, 560, 40, 730);
    AddDangerZone(1240, 560, 1280, 730);
    AddDangerZone(550, 955, 750, 1022);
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
    SetSplinesForJunction2();
}

} // namespace ZarvoLib
