#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent10::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_10_BONUS_STAR_01,
                 StarAwardParam(18));
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_10_BONUS_STAR_02,
                 {StarAwardParam(4), StarAwardParam(u"building_trailer01")});
    AddStage<EndlessStage10_1>();
}

template <>
EndlessStage10_1::CatalogueStage()
{
}

} // namespace ZarvoLib
