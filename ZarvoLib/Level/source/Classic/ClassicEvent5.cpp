#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent5::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_05_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"Building_airtraffic_controltower")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::VOVA_RA_05_BONUS_STAR_02,
                 StarAwardParam(9));
    AddStage<ClassicStage5_1>();
}

template <>
ClassicStage5_1::CatalogueStage()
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
    SetFocalArea(400, 456, 440, 368);
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 75);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(0.25f);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(6, 45, 45);
    SetTurnPercentage(0, 0);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"east_outside_straight");
    AddVehicle(u"car_generic", 2, u"west_central_straight");
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"east", 2, 2);
    AddRoadData(u"west", 6, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 1, 2);
    AddRoadData(u"east", 5, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"east", 1, 2, 3);
    AddRoadData(u"north", 13.5, 15, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 1, 2);
    AddRoadData(u"west", 4, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 2, 3, 4);
    AddRoadData(u"south", 13, 14, 3);
    SetDistanceBetweenCars(20, 30);
    SetSplinesForJunction5();
}

} // namespace ZarvoLib
