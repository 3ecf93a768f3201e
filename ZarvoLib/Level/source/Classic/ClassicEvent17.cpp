/*
 * Builds classic event 17, with both bonus awards tied to destruction in the aftermath. Its stage
 * has six waves: two named cars first, then five waves that switch between the west and east roads
 * and the north and south roads. None of them calls SetNumberOfVehicles, so each road's fourth
 * number has to be kept when a wave is edited.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent17::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    // Both bonus awards put the number first and the target second; the target is a vehicle name
    // here and a building row in the next.
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_17_BONUS_STAR_01, {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_17_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(PropRows::KS_BUILDING_LIGHTHOUSE)});
    AddStage<ClassicStage17_1>();
}

template <>
ClassicStage17_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 17);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 30);
    SetTrafficPreRoll(0);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(6, 45, 45);
    SetTurnPercentage(0, 55);
    StartWave();
    AddVehicle(u"car_generic", 0, u"east_outside_turn");
    AddVehicle(u"car_generic", 1, u"west_inside_straight");
    StartWave();
    AddRoadData(u"west", 2, 3, 2);
    // East passes 10 and 11 against 2 and 3 for west, and has the larger fourth number, 3 against
    // 2.
    AddRoadData(u"east", 10, 11, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"north", 5, 6, 3);
    AddRoadData(u"south", 14, 15, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"west", 3, 4, 1);
    AddRoadData(u"east", 8, 9, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"north", 11, 12, 4);
    AddRoadData(u"south", 5, 6, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"east", 0.5, 1.5, 3);
    AddRoadData(u"west", 9, 10, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
