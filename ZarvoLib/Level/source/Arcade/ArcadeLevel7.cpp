#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel7::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_07_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER, StringId::ZERU_REZI_07_BONUS_STAR_02,
                 StarAwardParam(60));
    AddStage<ArcadeStage7_1>();
}

template <>
ArcadeStage7_1::CatalogueStage()
{
}

} // namespace ZarvoLib
