/*
 * Describes arcade level 11: its awards, its one stage and the six waves of traffic in that stage.
 * The level constructor names the stage type, and the stage constructor holds the tuning. Its
 * first wave places vehicles one by one, and the other five describe traffic by road and spacing.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel11::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_11_BONUS_STAR_01);
    // This award is registered without parameters, as it names neither a count nor a vehicle type.
    AddStarAward(EStarAwardType::E_STAR_AWARD_AMBULANCE_ESCAPE, StringId::ZERU_REZI_11_BONUS_STAR_02);
    AddStage<ArcadeStage11_1>();
}

template <>
ArcadeStage11_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 11, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(606);
    AddThreshold(18, u"gas");
    AddThreshold(18, u"hole");
    AddThreshold(18, u"UFO");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 20);
    AddTrafficVehicleType(u"car_generic", 40);
    AddTrafficVehicleType(u"truck_delivery", 40);
    SetTrafficPreRoll(3);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 45, 45);
    SetTurnPercentage(0, 25);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"south_outside_straight");
    AddVehicle(u"car_generic", 1, u"south_inside_straight");
    // The second truck shares south_outside with the first but turns instead of going straight,
    // and its 2.5 sets it apart from the first one's 0.
    AddVehicle(u"truck_delivery", 2.5, u"south_outside_turn");
    StartWave();
    AddRoadData(u"east", 2.5, 3.5, 3);
    // The two middle numbers are a low and a high bound. Equal bounds of 1.5 leave west no spread,
    // while east may vary from 2.5 to 3.5.
    AddRoadData(u"west", 1.5, 1.5, 2);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 6, 7);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 6, 7);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 6, 7);
    SetDistanceBetweenCars(25, 40);
}

} // namespace ZarvoLib
