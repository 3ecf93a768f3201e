#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent6::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_06_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"Building_airport_terminal")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_CHAIN, StringId::VOVA_RA_06_BONUS_STAR_02,
                 StarAwardParam(4));
    AddStage<ClassicStage6_1>();
}

template <>
ClassicStage6_1::CatalogueStage()
{
}

} // namespace ZarvoLib
