/*
 * Creates an endless event on a junction with two-part road names, adjusting both its backdrop and
 * its focal area. The level constructor records the goals and adds the stage, and the stage
 * constructor applies scenery, overrides and settings before six waves. From the third wave on,
 * the waves switch between north-side and south-side roads, each ending with a straight road of
 * the same side.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace ZarvoLib {

template <>
EndlessEvent6::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_06_BONUS_STAR_01,
                 {StarAwardParam(8), StarAwardParam(PropRows::KS_BUILDING_SHED01)});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOTS, StringId::ZIDI_ZUDI_06_BONUS_STAR_02,
                 StarAwardParam(3));
    AddStage<EndlessStage6_1>();
}

template <>
EndlessStage6_1::CatalogueStage()
{
    // This comes before the backdrop and focal area calls because those replace values of the
    // junction, and applying the scenery afterwards could undo them.
    ApplyJunctionScenery(*this, 6, {.mbFeatureModels = true});
    // Another junction's backdrop, and a focal area wider than the junction's.
    SetBackdrop(u"backdrop01");
    SetLeavePositionX(606);
    SetFocalArea(400, 456, 600, 368);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(35);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"slow_down");
    // The first of three ice entries among the twelve, which makes it the most repeated feature on
    // this wheel.
    AddWheelFeature(u"ice");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"taxi");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"good_cops");
    AddWheelFeature(u"ice");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"bad_cops");
    AddTrafficVehicleType(u"bus_city", 15);
    AddTrafficVehicleType(u"car_generic", 70);
    AddTrafficVehicleType(u"truck_delivery", 15);
    SetTrafficPreRoll(2);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 50, 50);
    SetWaveSpeed(9, 60, 60);
    SetTurnPercentage(0, 15);
    StartWave();
    AddRoadData(u"westsouth", 0, 0, 1);
    StartWave();
    AddRoadData(u"westsouth", 0.5, 1, 4);
    AddRoadData(u"eastsouth", 1, 2, 6);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastnorth", 1, 2, 3);
    AddRoadData(u"westnorth", 3, 4, 3);
    AddRoadData(u"north", 12, 13, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    // Here 4 + 3 + 3 = 10 vehicles come in three groups, with south held back to 14 at the
    // earliest, the latest range in this stage.
    AddRoadData(u"eastsouth", 1, 2, 4);
    AddRoadData(u"westsouth", 3, 4, 3);
    AddRoadData(u"south", 14, 15, 3);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastnorth", 1, 2, 5);
    AddRoadData(u"westnorth", 3, 4, 3);
    AddRoadData(u"north", 12, 13, 2);
    SetDistanceBetweenCars(20, 30);
    StartWave();
    AddRoadData(u"eastsouth", 1, 2, 3);
    AddRoadData(u"westsouth", 3, 4, 4);
    AddRoadData(u"south", 12, 13, 1);
    SetDistanceBetweenCars(20, 30);
}

} // namespace ZarvoLib
