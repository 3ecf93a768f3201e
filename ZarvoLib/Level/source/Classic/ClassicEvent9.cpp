/*
 * Sets the awards of classic level 9 and scripts the six waves of its stage. The level constructor
 * registers the stage type, whose own constructor holds the junction, traffic mix and waves. Some
 * waves number the vehicles road by road and others set one total, so look at which form a wave
 * uses before changing its size.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
ClassicEvent9::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    // This award and the next share one layout, a count followed by a type, though one names a
    // building row and the other a vehicle.
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_09_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(PropRows::KS_BUILDING_BOWLING_ALLEY)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_09_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStage<ClassicStage9_1>();
}

template <>
ClassicStage9_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 9);
    AddTrafficVehicleType(u"bus_city", 1);
    AddTrafficVehicleType(u"car_generic", 71);
    AddTrafficVehicleType(u"truck_delivery", 28);
    SetTrafficPreRoll(1);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(6, 45, 45);
    // Both figures are above zero here, unlike in levels 4 to 8, where the first is 0.
    SetTurnPercentage(30, 20);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"northeast_inside_straight");
    StartWave();
    AddRoadData(u"east", 4, 5, 3);
    AddRoadData(u"west", 3, 3, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 4, 5, 2);
    AddRoadData(u"northwest", 9.5, 10.5, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"east", 4, 5);
    AddRoadData(u"west", 6, 7);
    SetDistanceBetweenCars(20, 30);
    // Four from the south and three from the northeast make 7, the same size as the last wave's
    // total.
    StartWave();
    AddRoadData(u"south", 11.5, 12, 4);
    AddRoadData(u"northeast", 4, 5, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(7);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
