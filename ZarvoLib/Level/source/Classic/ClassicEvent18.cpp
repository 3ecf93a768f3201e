#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent18::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_18_BONUS_STAR_01, {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_DUNKS, StringId::VOVA_RA_18_BONUS_STAR_02,
                 StarAwardParam(3));
    AddStage<ClassicStage18_1>();
}

template <>
ClassicStage18_1::CatalogueStage()
{
}

} // namespace ZarvoLib
