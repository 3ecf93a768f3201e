#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel13::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_13_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZERU_REZI_13_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStage<ArcadeStage13_1>();
}

template <>
ArcadeStage13_1::CatalogueStage()
{
}

} // namespace ZarvoLib
