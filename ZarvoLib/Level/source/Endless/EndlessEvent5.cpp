#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent5::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(
        EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_05_BONUS_STAR_01,
        {StarAwardParam(3), StarAwardParam(u"building_airplane"), StarAwardParam(u"building_helicopter")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOTS, StringId::ZIDI_ZUDI_05_BONUS_STAR_02,
                 StarAwardParam(2));
    AddStage<EndlessStage5_1>();
}

template <>
EndlessStage5_1::CatalogueStage()
{
}

} // namespace ZarvoLib
