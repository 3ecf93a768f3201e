#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent9::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::ZIDI_ZUDI_09_BONUS_STAR_01,
                 StarAwardParam(9));
    AddStarAward(EStarAwardType::E_STAR_AWARD_LAST_HURRAH_VEHICLES, StringId::ZIDI_ZUDI_09_BONUS_STAR_02,
                 StarAwardParam(10));
    AddStage<EndlessStage9_1>();
}

template <>
EndlessStage9_1::CatalogueStage()
{
}

} // namespace ZarvoLib
