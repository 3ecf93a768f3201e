#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel11::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_11_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_AMBULANCE_ESCAPE, StringId::ZERU_REZI_11_BONUS_STAR_02);
    AddStage<ArcadeStage11_1>();
}

template <>
ArcadeStage11_1::CatalogueStage()
{
}

} // namespace ZarvoLib
