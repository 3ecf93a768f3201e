#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent2::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_AFTERMATH_MULTIPLIER, StringId::VOVA_RA_02_BONUS_STAR_01,
                 StarAwardParam(3));
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_CHAIN, StringId::VOVA_RA_02_BONUS_STAR_02,
                 StarAwardParam(3));
    AddStage<ClassicStage2_1>();
}

template <>
ClassicStage2_1::CatalogueStage()
{
}

} // namespace ZarvoLib
