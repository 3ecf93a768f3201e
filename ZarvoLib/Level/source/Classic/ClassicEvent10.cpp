#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent10::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_10_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"building_gas_station")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, StringId::VOVA_RA_10_BONUS_STAR_02,
                 StarAwardParam(8));
    AddStage<ClassicStage10_1>();
}

template <>
ClassicStage10_1::CatalogueStage()
{
}

} // namespace ZarvoLib
