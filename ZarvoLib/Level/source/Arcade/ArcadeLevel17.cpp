#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel17::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_17_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED, StringId::ZERU_REZI_17_BONUS_STAR_02,
                 {StarAwardParam(4), StarAwardParam(u"car_sports"), StarAwardParam(u"car_classic")});
    AddStage<ArcadeStage17_1>();
}

template <>
ArcadeStage17_1::CatalogueStage()
{
    SetModel(u"normal", u"Levels/Models/Junction17");
    SetModel(u"ao", u"Levels/Models/junction17_AO");
    SetModel(u"ice_decals", u"Levels/Models/Junction17_IceDecal");
    SetModel(u"decals", u"Levels/Models/Junction17_Decals");
    SetModel(u"sea", u"Levels/Models/Junction17_Sea");
    SetPaths(u"Junction17.paths");
    SetPropsFile(u"Junction17.props");
    SetBackdrop(u"backdrop17");
    SetHorizon(u"horizon01");
    SetBackdropWall(u"backdropwall01");
    SetSkydome(u"skydome01");
    SetJunctionOutlineImageToUse(u"JUNCTIONS_LARGE_08");
    SetStartPosition(666, 1944);
    SetLeavePositionX(606);
    SetFocalArea(400, 456, 440, 368);
    AddDangerZone(550, 268, 750, 320);
    AddDangerZone(0, 560, 40, 730);
    AddDangerZone(1240, 560, 1280, 730);
    AddDangerZone(550, 955, 750, 1022);
    AddThreshold(18, u"limo");
    AddThreshold(18, u"fog");
    AddThreshold(18, u"monster");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 0);
    AddTrafficVehicleType(u"car_generic", 68);
    AddTrafficVehicleType(u"truck_delivery", 32);
    SetTrafficPreRoll(0);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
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
    SetSplinesForJunction8();
}

} // namespace ZarvoLib
