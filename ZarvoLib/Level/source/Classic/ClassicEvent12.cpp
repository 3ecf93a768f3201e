#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent12::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_12_BONUS_STAR_01,
                 {StarAwardParam(3), StarAwardParam(u"building_airplane_02")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_PUNTS, StringId::VOVA_RA_12_BONUS_STAR_02,
                 StarAwardParam(1));
    AddStage<ClassicStage12_1>();
}

template <>
ClassicStage12_1::CatalogueStage()
{
}

} // namespace ZarvoLib
