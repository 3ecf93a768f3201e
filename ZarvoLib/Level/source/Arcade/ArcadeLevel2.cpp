#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel2::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_02_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZERU_REZI_02_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStage<ArcadeStage2_1>();
}

template <>
ArcadeStage2_1::CatalogueStage()
{
}

} // namespace ZarvoLib
