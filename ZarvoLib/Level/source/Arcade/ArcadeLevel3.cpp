#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel3::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_03_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_FELL_DOWN_HOLE, StringId::ZERU_REZI_03_BONUS_STAR_02);
    AddStage<ArcadeStage3_1>();
}

template <>
ArcadeStage3_1::CatalogueStage()
{
}

} // namespace ZarvoLib
