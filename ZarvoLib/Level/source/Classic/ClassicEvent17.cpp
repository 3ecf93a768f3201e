#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent17::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_17_BONUS_STAR_01, {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_17_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"building_lighthouse")});
    AddStage<ClassicStage17_1>();
}

template <>
ClassicStage17_1::CatalogueStage()
{
}

} // namespace ZarvoLib
