#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel15::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_15_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZERU_REZI_15_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"building_university_03")});
    AddStage<ArcadeStage15_1>();
}

template <>
ArcadeStage15_1::CatalogueStage()
{
}

} // namespace ZarvoLib
