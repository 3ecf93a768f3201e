#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent1::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_01_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"building_commercial01")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::VOVA_RA_01_BONUS_STAR_02,
                 StarAwardParam(5));
    AddStage<ClassicStage1_1>();
}

template <>
ClassicStage1_1::CatalogueStage()
{
}

} // namespace ZarvoLib
