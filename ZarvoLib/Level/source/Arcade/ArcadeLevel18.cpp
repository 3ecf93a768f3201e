#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel18::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_18_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_SKILLSHOTS, StringId::ZERU_REZI_18_BONUS_STAR_02,
                 StarAwardParam(10));
    AddStage<ArcadeStage18_1>();
}

template <>
ArcadeStage18_1::CatalogueStage()
{
}

} // namespace ZarvoLib
