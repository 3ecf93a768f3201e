#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel16::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_16_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZERU_REZI_16_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(u"building_boat01"), StarAwardParam(u"building_boat02")});
    AddStage<ArcadeStage16_1>();
}

template <>
ArcadeStage16_1::CatalogueStage()
{
}

} // namespace ZarvoLib
