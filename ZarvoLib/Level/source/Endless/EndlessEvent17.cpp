#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent17::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_17_BONUS_STAR_01,
                 StarAwardParam(25));
    AddStarAward(EStarAwardType::E_STAR_AWARD_LAST_HURRAH_VEHICLES, StringId::ZIDI_ZUDI_17_BONUS_STAR_02,
                 StarAwardParam(20));
    AddStage<EndlessStage17_1>();
}

template <>
EndlessStage17_1::CatalogueStage()
{
}

} // namespace ZarvoLib
