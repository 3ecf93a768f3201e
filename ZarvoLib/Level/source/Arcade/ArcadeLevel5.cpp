#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel5::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_05_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_DUNKS, StringId::ZERU_REZI_05_BONUS_STAR_02, StarAwardParam(1));
    AddStage<ArcadeStage5_1>();
}

template <>
ArcadeStage5_1::CatalogueStage()
{
}

} // namespace ZarvoLib
