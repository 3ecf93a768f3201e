#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel14::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_14_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_DUNKS, StringId::ZERU_REZI_14_BONUS_STAR_02,
                 StarAwardParam(1));
    AddStage<ArcadeStage14_1>();
}

template <>
ArcadeStage14_1::CatalogueStage()
{
}

} // namespace ZarvoLib
