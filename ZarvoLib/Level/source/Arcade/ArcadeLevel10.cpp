#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel10::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_10_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZERU_REZI_10_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStage<ArcadeStage10_1>();
}

template <>
ArcadeStage10_1::CatalogueStage()
{
}

} // namespace ZarvoLib
