#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel6::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_06_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_PUNTS, StringId::ZERU_REZI_06_BONUS_STAR_02, StarAwardParam(1));
    AddStage<ArcadeStage6_1>();
}

template <>
ArcadeStage6_1::CatalogueStage()
{
}

} // namespace ZarvoLib
