#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent14::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::VOVA_RA_14_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::VOVA_RA_14_BONUS_STAR_02,
                 {StarAwardParam(10), StarAwardParam(u"building_shed01"),
                  StarAwardParam(u"building_fraternity_house"), StarAwardParam(u"building_residential04"),
                  StarAwardParam(u"building_commercial03"), StarAwardParam(u"building_observatory"),
                  StarAwardParam(u"building_warehouse01"), StarAwardParam(u"building_uni_library"),
                  StarAwardParam(u"building_commercial05"), StarAwardParam(u"building_university_02")});
    AddStage<ClassicStage14_1>();
}

template <>
ClassicStage14_1::CatalogueStage()
{
}

} // namespace ZarvoLib
