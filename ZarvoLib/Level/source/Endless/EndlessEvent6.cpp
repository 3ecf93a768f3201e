#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent6::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED, StringId::ZIDI_ZUDI_06_BONUS_STAR_01,
                 {StarAwardParam(8), StarAwardParam(u"building_shed01")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOTS, StringId::ZIDI_ZUDI_06_BONUS_STAR_02,
                 StarAwardParam(3));
    AddStage<EndlessStage6_1>();
}

template <>
EndlessStage6_1::CatalogueStage()
{
}

} // namespace ZarvoLib
