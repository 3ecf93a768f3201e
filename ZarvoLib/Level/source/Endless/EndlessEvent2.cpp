#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent2::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_02_BONUS_STAR_01,
                 {StarAwardParam(2), StarAwardParam(u"truck_pizza")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_02_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStage<EndlessStage2_1>();
}

template <>
EndlessStage2_1::CatalogueStage()
{
}

} // namespace ZarvoLib
