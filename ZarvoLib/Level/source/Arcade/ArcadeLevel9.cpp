#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel9::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_09_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER, StringId::ZERU_REZI_09_BONUS_STAR_02,
                 StarAwardParam(100));
    AddStage<ArcadeStage9_1>();
}

template <>
ArcadeStage9_1::CatalogueStage()
{
}

} // namespace ZarvoLib
