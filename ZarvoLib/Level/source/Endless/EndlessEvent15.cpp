#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent15::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_DUNKS, StringId::ZIDI_ZUDI_15_BONUS_STAR_01, StarAwardParam(8));
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_15_BONUS_STAR_02,
                 StarAwardParam(22));
    AddStage<EndlessStage15_1>();
}

template <>
EndlessStage15_1::CatalogueStage()
{
}

} // namespace ZarvoLib
