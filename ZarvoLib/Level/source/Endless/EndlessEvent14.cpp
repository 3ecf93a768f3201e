#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent14::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::ZIDI_ZUDI_14_BONUS_STAR_01,
                 StarAwardParam(15));
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED, StringId::ZIDI_ZUDI_14_BONUS_STAR_02,
                 {StarAwardParam(4), StarAwardParam(u"car_sports"), StarAwardParam(u"car_classic")});
    AddStage<EndlessStage14_1>();
}

template <>
EndlessStage14_1::CatalogueStage()
{
}

} // namespace ZarvoLib
