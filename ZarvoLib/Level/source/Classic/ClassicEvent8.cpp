#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ClassicLevels.h"

namespace ZarvoLib {

template <>
ClassicEvent8::CatalogueLevel()
{
    AddScoreStarAwards(*this, 10000000, 30000000, 80000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH,
                 StringId::VOVA_RA_08_BONUS_STAR_01, {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_DUNKS, StringId::VOVA_RA_08_BONUS_STAR_02, StarAwardParam(4));
    AddStage<ClassicStage8_1>();
}

template <>
ClassicStage8_1::CatalogueStage()
{
}

} // namespace ZarvoLib
