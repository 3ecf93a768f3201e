#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent3::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_03_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"car_classic")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_03_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"building_civic01")});
    AddStage<EndlessStage3_1>();
}

template <>
EndlessStage3_1::CatalogueStage()
{
}

} // namespace ZarvoLib
