#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent11::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_DUNKS, StringId::VOVA_RA_11_BONUS_STAR_01,
                 StarAwardParam(1));
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::VOVA_RA_11_BONUS_STAR_02,
                 StarAwardParam(7));
    AddStage<ClassicStage11_1>();
}

template <>
ClassicStage11_1::CatalogueStage()
{
}

} // namespace ZarvoLib
