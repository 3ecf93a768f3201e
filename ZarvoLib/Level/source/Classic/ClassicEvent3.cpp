#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent3::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_AFTERMATH_MULTIPLIER, StringId::VOVA_RA_03_BONUS_STAR_01,
                 StarAwardParam(4));
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::VOVA_RA_03_BONUS_STAR_02,
                 StarAwardParam(7));
    AddStage<ClassicStage3_1>();
}

template <>
ClassicStage3_1::CatalogueStage()
{
}

} // namespace ZarvoLib
