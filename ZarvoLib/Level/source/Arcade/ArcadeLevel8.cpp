#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel8::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_08_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER, StringId::ZERU_REZI_08_BONUS_STAR_02,
                 StarAwardParam(80));
    AddStage<ArcadeStage8_1>();
}

template <>
ArcadeStage8_1::CatalogueStage()
{
}

} // namespace ZarvoLib
