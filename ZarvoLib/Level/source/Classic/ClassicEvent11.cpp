/*
 * Builds classic event 11: the level constructor lists the awards and the stage type, and the
 * stage constructor fills in the junction, traffic and seven waves. The opening wave places three
 * vehicles by name, all from the south. The second wave gives each road a fourth number, and the
 * other five use SetNumberOfVehicles ahead of their two roads.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent11::CatalogueLevel()
{
    // The three score awards go in before the two bonus awards, which therefore come fourth and
    // fifth.
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_DUNKS, StringId::VOVA_RA_11_BONUS_STAR_01,
                 StarAwardParam(1));
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::VOVA_RA_11_BONUS_STAR_02,
                 StarAwardParam(7));
    AddStage<ClassicStage11_1>();
}

template <>
ClassicStage11_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 11);
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 55);
    AddTrafficVehicleType(u"truck_delivery", 40);
    SetTrafficPreRoll(3);
    SetWaveSpeed(1, 35, 35);
    // Counted from 1, entry 7 is the final StartWave block, so the faster speed arrives at the end
    // of the list.
    SetWaveSpeed(7, 45, 45);
    SetTurnPercentage(0, 50);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"south_outside_straight");
    // Fractions are allowed here: the three vehicles use 0, 1.1 and 3, in rising order.
    AddVehicle(u"car_generic", 1.1, u"south_inside_straight");
    AddVehicle(u"truck_delivery", 3, u"south_outside_turn");
    StartWave();
    AddRoadData(u"east", 1.5, 2.5, 3);
    AddRoadData(u"west", 0.5, 1, 2);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(3);
    AddRoadData(u"south", 6, 7);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"east", 6, 7);
    AddRoadData(u"west", 3, 4);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(4);
    AddRoadData(u"south", 3, 4);
    AddRoadData(u"north", 6, 7);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 3, 4);
    AddRoadData(u"east", 6, 7);
    SetDistanceBetweenCars(25, 40);
    StartWave();
    SetNumberOfVehicles(5);
    AddRoadData(u"south", 5, 6);
    AddRoadData(u"north", 3, 4);
    SetDistanceBetweenCars(25, 40);
}

} // namespace ZarvoLib
