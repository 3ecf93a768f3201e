#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent11::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_11_BONUS_STAR_01,
                 {StarAwardParam(2), StarAwardParam(u"building_satellite_dish")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_LAST_HURRAH_VEHICLES, StringId::ZIDI_ZUDI_11_BONUS_STAR_02,
                 StarAwardParam(15));
    AddStage<EndlessStage11_1>();
}

template <>
EndlessStage11_1::CatalogueStage()
{
}

} // namespace ZarvoLib
