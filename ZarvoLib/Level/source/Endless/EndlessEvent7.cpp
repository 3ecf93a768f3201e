#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent7::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_07_BONUS_STAR_01,
                 {StarAwardParam(5), StarAwardParam(u"building_boat01"), StarAwardParam(u"building_boat02")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_07_BONUS_STAR_02,
                 StarAwardParam(15));
    AddStage<EndlessStage7_1>();
}

template <>
EndlessStage7_1::CatalogueStage()
{
}

} // namespace ZarvoLib
