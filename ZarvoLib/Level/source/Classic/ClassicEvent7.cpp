#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent7::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_07_BONUS_STAR_01,
                 {StarAwardParam(2), StarAwardParam(u"car_sports")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_FELL_DOWN_HOLE_IN_AFTERMATH,
                 StringId::VOVA_RA_07_BONUS_STAR_02);
    AddStage<ClassicStage7_1>();
}

template <>
ClassicStage7_1::CatalogueStage()
{
}

} // namespace ZarvoLib
