#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent4::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_04_BONUS_STAR_01,
                 {StarAwardParam(3), StarAwardParam(u"car_sports")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOTS, StringId::ZIDI_ZUDI_04_BONUS_STAR_02,
                 StarAwardParam(1));
    AddStage<EndlessStage4_1>();
}

template <>
EndlessStage4_1::CatalogueStage()
{
}

} // namespace ZarvoLib
