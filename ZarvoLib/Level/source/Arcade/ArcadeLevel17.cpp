#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel17::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_17_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED, StringId::ZERU_REZI_17_BONUS_STAR_02,
                 {StarAwardParam(4), StarAwardParam(u"car_sports"), StarAwardParam(u"car_classic")});
    AddStage<ArcadeStage17_1>();
}

template <>
ArcadeStage17_1::CatalogueStage()
{
}

} // namespace ZarvoLib
