/*
 * Builds classic event 14: the level constructor adds the awards, one of them spanning nine
 * building types, and the stage constructor sets up six waves. One truck opens the stage. The
 * second, third and fifth waves set one vehicle number for the wave, while the fourth and sixth
 * give each road its own. Those two also pair an east or west road with a south or north one.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent14::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_14_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    // After the leading 10 come nine building rows, all covered by this one award. A building type
    // left out of the list is not part of it, so a change to the buildings on this junction may
    // call for a change here.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::VOVA_RA_14_BONUS_STAR_02,
                 {StarAwardParam(10), StarAwardParam(PropRows::KS_BUILDING_SHED01),
                  StarAwardParam(PropRows::KS_BUILDING_FRATERNITY_HOUSE),
                  StarAwardParam(PropRows::KS_BUILDING_RESIDENTIAL04),
                  StarAwardParam(PropRows::KS_BUILDING_COMMERCIAL03),
                  StarAwardParam(PropRows::KS_BUILDING_OBSERVATORY),
                  StarAwardParam(PropRows::KS_BUILDING_WAREHOUSE01),
                  StarAwardParam(PropRows::KS_BUILDING_UNI_LIBRARY),
                  StarAwardParam(PropRows::KS_BUILDING_COMMERCIAL05),
                  StarAwardParam(PropRows::KS_BUILDING_UNIVERSITY_02)});
    AddStage<ClassicStage14_1>();
}

template <>
ClassicStage14_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 14);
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
    // This road's pair, 13.5 and 15, lies far beyond the 1 and 2 of the west road in the same
    // wave.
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
}

} // namespace ZarvoLib
