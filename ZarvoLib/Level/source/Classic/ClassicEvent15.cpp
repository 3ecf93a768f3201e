#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent15::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_15_BONUS_STAR_01,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_SKILLSHOTS, StringId::VOVA_RA_15_BONUS_STAR_02,
                 StarAwardParam(10));
    AddStage<ClassicStage15_1>();
}

template <>
ClassicStage15_1::CatalogueStage()
{
}

} // namespace ZarvoLib
