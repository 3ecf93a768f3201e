#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent1::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED, StringId::ZIDI_ZUDI_01_BONUS_STAR_01,
                 {StarAwardParam(1), StarAwardParam(u"truck_pizza")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_LAST_HURRAH_VEHICLES, StringId::ZIDI_ZUDI_01_BONUS_STAR_02,
                 StarAwardParam(5));
    AddStage<EndlessStage1_1>();
}

template <>
EndlessStage1_1::CatalogueStage()
{
}

} // namespace ZarvoLib
