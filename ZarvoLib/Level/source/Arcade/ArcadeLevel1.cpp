#include "CatalogueAwards.h"
#include "ZarvoLibLevel/ArcadeLevels.h"

namespace ZarvoLib {

template <>
ArcadeLevel1::CatalogueLevel()
{
    AddArcadeStarAwards(*this, StringId::ZERU_REZI_01_BONUS_STAR_01);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZERU_REZI_01_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"car_sports")});
    AddStage<ArcadeStage1_1>();
}

template <>
ArcadeStage1_1::CatalogueStage()
{
}

} // namespace ZarvoLib
