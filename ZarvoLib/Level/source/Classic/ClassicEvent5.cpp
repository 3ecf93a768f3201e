#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent5::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::VOVA_RA_05_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"Building_airtraffic_controltower")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::VOVA_RA_05_BONUS_STAR_02,
                 StarAwardParam(9));
    AddStage<ClassicStage5_1>();
}

template <>
ClassicStage5_1::CatalogueStage()
{
}

} // namespace ZarvoLib
