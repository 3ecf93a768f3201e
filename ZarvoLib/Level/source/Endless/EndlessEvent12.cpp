#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent12::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_12_BONUS_STAR_01,
                 {StarAwardParam(6), StarAwardParam(u"building_airplane_02"),
                  StarAwardParam(u"building_helicopter_02")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED, StringId::ZIDI_ZUDI_12_BONUS_STAR_02,
                 {StarAwardParam(4), StarAwardParam(u"car_sports"), StarAwardParam(u"car_classic")});
    AddStage<EndlessStage12_1>();
}

template <>
EndlessStage12_1::CatalogueStage()
{
}

} // namespace ZarvoLib
