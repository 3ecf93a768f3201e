#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel12::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_12_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZERU_REZI_12_BONUS_STAR_02,
                 {StarAwardParam(3), StarAwardParam(u"building_airplane_02"),
                  StarAwardParam(u"building_helicopter_02")});
    AddStage<ArcadeStage12_1>();
}

template <>
ArcadeStage12_1::CatalogueStage()
{
}

} // namespace ZarvoLib
