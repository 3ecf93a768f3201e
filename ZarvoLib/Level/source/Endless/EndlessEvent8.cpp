#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent8::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_DUNKS, StringId::ZIDI_ZUDI_08_BONUS_STAR_01, StarAwardParam(5));
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_08_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(u"building_commercial04")});
    AddStage<EndlessStage8_1>();
}

template <>
EndlessStage8_1::CatalogueStage()
{
}

} // namespace ZarvoLib
