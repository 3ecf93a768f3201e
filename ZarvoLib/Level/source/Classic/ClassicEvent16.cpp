#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent16::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_16_BONUS_STAR_01, {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_SKILLSHOT_SET, StringId::VOVA_RA_16_BONUS_STAR_02,
                 {StarAwardParam(2), StarAwardParam(2), StarAwardParam(2)});
    AddStage<ClassicStage16_1>();
}

template <>
ClassicStage16_1::CatalogueStage()
{
}

} // namespace ZarvoLib
