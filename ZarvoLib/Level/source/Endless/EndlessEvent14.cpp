/*
 * Defines an endless event in which waves on the east-west line alternate with waves that add a
 * late side road. The level constructor sets the star goals and adds the stage, and the stage
 * constructor runs through the settings before listing six waves. Two ways of giving vehicle
 * counts are mixed: a wave either states one number for itself or gives each road its own.
 */
#include "CatalogueAwards.h"
#include "JunctionScenery.h"
#include "EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent14::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::ZIDI_ZUDI_14_BONUS_STAR_01,
                 StarAwardParam(15));
    // Vehicle types are passed as text keys, so the compiler can't catch a misspelt one, unlike
    // the named prop row constants used for building awards.
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED, StringId::ZIDI_ZUDI_14_BONUS_STAR_02,
                 {StarAwardParam(4), StarAwardParam(u"car_sports"), StarAwardParam(u"car_classic")});
    AddStage<EndlessStage14_1>();
}

template <>
EndlessStage14_1::CatalogueStage()
{
    ApplyJunctionScenery(*this, 14, {.mbFeatureModels = true});
    SetLeavePositionX(606);
    SetTimer(90);
    AddSpecialVehicleThreshold(10);
    AddSpecialVehicleThreshold(39);
    AddWheelFeature(u"super_multiplier");
    AddWheelFeature(u"slow_down");
    AddWheelFeature(u"rain");
    AddWheelFeature(u"limo");
    AddWheelFeature(u"bad_cops");
    AddWheelFeature(u"manhole");
    AddWheelFeature(u"drive_in");
    AddWheelFeature(u"magnet");
    AddWheelFeature(u"bank_van");
    AddWheelFeature(u"speed_up");
    AddWheelFeature(u"bulldozer");
    AddWheelFeature(u"fog");
    AddTrafficVehicleType(u"bus_city", 5);
    AddTrafficVehicleType(u"car_generic", 75);
    AddTrafficVehicleType(u"truck_delivery", 20);
    SetTrafficPreRoll(1);
    SetWaveToCycleBackTo(3);
    SetWaveSpeed(1, 55, 55);
    SetWaveSpeed(9, 65, 65);
    SetTurnPercentage(0, 10);
    StartWave();
    AddRoadData(u"west", 0, 0, 1);
    StartWave();
    // Each road has its own count, 6 + 2 + 4 = 12 vehicles. North has 10 for both bounds, well
    // after east at 1.5 and west at 0, so it joins last.
    AddRoadData(u"east", 1.5, 1.5, 6);
    AddRoadData(u"north", 10, 10, 2);
    AddRoadData(u"west", 0, 0, 4);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(10);
    AddRoadData(u"west", 0.5, 1);
    AddRoadData(u"east", 1.5, 3.5);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    // No SetNumberOfVehicles here, because the fourth arguments already fix the split at 5 from
    // the west and 3 from the south.
    AddRoadData(u"west", 0.5, 1.5, 5);
    AddRoadData(u"south", 10, 11.5, 3);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    SetNumberOfVehicles(8);
    AddRoadData(u"east", 0.5, 1.5);
    AddRoadData(u"west", 2.5, 4.5);
    SetDistanceBetweenCars(18, 27);
    StartWave();
    AddRoadData(u"east", 1, 3, 3);
    AddRoadData(u"north", 10.5, 12.5, 3);
    SetDistanceBetweenCars(18, 27);
}

} // namespace ZarvoLib
