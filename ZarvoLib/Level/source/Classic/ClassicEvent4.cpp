#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent4::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_04_BONUS_STAR_01,
                 {StarAwardParam(2), StarAwardParam(u"building_airplane")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::VOVA_RA_04_BONUS_STAR_02,
                 StarAwardParam(7));
    AddStage<ClassicStage4_1>();
}

template <>
ClassicStage4_1::CatalogueStage()
{
}

} // namespace ZarvoLib
