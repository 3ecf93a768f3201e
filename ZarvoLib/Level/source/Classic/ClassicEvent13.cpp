#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent13::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_13_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::VOVA_RA_13_BONUS_STAR_02,
                 {StarAwardParam(2), StarAwardParam(u"building_fraternity_house"),
                  StarAwardParam(u"building_sorority_house")});
    AddStage<ClassicStage13_1>();
}

template <>
ClassicStage13_1::CatalogueStage()
{
}

} // namespace ZarvoLib
