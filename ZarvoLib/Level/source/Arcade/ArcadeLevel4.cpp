#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel4::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_04_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_SHUNTS, StringId::ZERU_REZI_04_BONUS_STAR_02,
                 StarAwardParam(1));
    AddStage<ArcadeStage4_1>();
}

template <>
ArcadeStage4_1::CatalogueStage()
{
}

} // namespace ZarvoLib
