#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent9::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_09_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"building_bowling_alley")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_09_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStage<ClassicStage9_1>();
}

template <>
ClassicStage9_1::CatalogueStage()
{
}

} // namespace ZarvoLib
