#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent14::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_14_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::VOVA_RA_14_BONUS_STAR_02,
                 {StarAwardParam(10), StarAwardParam(u"building_shed01"),
                  StarAwardParam(u"building_fraternity_house"), StarAwardParam(u"building_residential04"),
                  StarAwardParam(u"building_commercial03"), StarAwardParam(u"building_observatory"),
                  StarAwardParam(u"building_warehouse01"), StarAwardParam(u"building_uni_library"),
                  StarAwardParam(u"building_commercial05"), StarAwardParam(u"building_university_02")});
    AddStage<ClassicStage14_1>();
}

template <>
ClassicStage14_1::CatalogueStage()
{
    SetModel(u"normal", u"Levels/Models/Junction14");
    SetModel(u"ao", u"Levels/Models/junction14_AO");
    SetModel(u"decals", u"Levels/Models/Junction14_Decals");
    SetModel(u"pools", u"Levels/Models/Junction14_Pools");
    SetPaths(u"Junction14.paths");
    SetPropsFile(u"Junction14.props");
    SetBackdrop(u"backdrop14");
    SetHorizon(u"horizon01");
    SetBackdropWall(u"backdropwall01");
    SetSkydome(u"skydome01");
    SetJunctionOutlineImageToUse(u"JUNCTIONS_LARGE_05");
    SetStartPosition(646, 1944);
    SetFocalArea(400, 456, 440, 368);
    AddTrafficVehicleType(u"bus_city", 1);
    AddTrafficVehicleType(u"car_generic", 78);
    AddTrafficVehicleType(u"truck_delivery", 21);
    SetTrafficPreRoll(0);
    SetWaveSpeed(1, 45, 45);
    SetWaveSpeed(6, 55, 55);
    SetTurnPercentage(0, 30);
    StartWave();
    AddVehicle(u"truck_delivery", 2, u"east_central_straight");
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"west", 4, 5);
    AddRoadData(u"east", 8, 9);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 2, 3);
    AddRoadData(u"west", 7, 8);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 1, 2, 4);
    AddRoadData(u"south", 13.5, 15, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"west", 4, 5);
    AddRoadData(u"east", 8, 9);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"east", 2, 3, 6);
    AddRoadData(u"north", 13, 14, 1);
    SetDistanceBetweenCars(20, 30);
    SetSplinesForJunction5();
}

} // namespace ZarvoLib
