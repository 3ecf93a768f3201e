/*
 * Describes arcade level 18, whose stage adds northeast and northwest roads to the usual east,
 * west and south. The level constructor registers awards and the stage type, and the stage
 * constructor sets the stage-wide values followed by six waves. Road and route names are plain
 * strings, so they have to match the names used by this stage's junction.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel18::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_18_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_SKILLSHOTS, StringId::ZERU_REZI_18_BONUS_STAR_02,
                 StarAwardParam(10));
    AddStage<ArcadeStage18_1>();
}

template <>
ArcadeStage18_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 18, {.mbFeatureModels = true, .mbDangerZones = true});
    SetLeavePositionX(943);
    AddThreshold(18, u"bulldozer");
    AddThreshold(18, u"manhole");
    AddThreshold(18, u"monster");
    AddSpecialVehicleThreshold(26);
    AddSpecialVehicleThreshold(48);
    AddVoThreshold(8);
    AddVoThreshold(14);
    AddVoThreshold(14);
    AddTrafficVehicleType(u"bus_city", 0);
    AddTrafficVehicleType(u"car_generic", 68);
    AddTrafficVehicleType(u"truck_delivery", 32);
    SetTrafficPreRoll(1.2f);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 35, 35);
    SetWaveSpeed(10, 45, 45);
    // Both turn values are above 0 here, and the opening truck takes a second_turn route.
    SetTurnPercentage(20, 30);
    StartWave();
    AddVehicle(u"truck_delivery", 0, u"east_inside_second_turn");
    AddVehicle(u"car_generic", 0.6, u"west_outside_straight");
    StartWave();
    AddRoadData(u"east", 4, 5, 5);
    AddRoadData(u"west", 1, 2, 4);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    // South has a narrow range of 10.5 to 11 and follows northeast at 4 to 5, although it is
    // listed first; the bounds, not the line order, set the sequence.
    AddRoadData(u"south", 10.5, 11, 3);
    AddRoadData(u"northeast", 4, 5, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"east", 4, 5);
    AddRoadData(u"west", 6, 7);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"south", 4, 5, 3);
    AddRoadData(u"northwest", 11, 11.5, 5);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    SetNumberOfVehicles(6);
    AddRoadData(u"west", 5, 6);
    AddRoadData(u"east", 3, 4);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
