#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent18::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_18_BONUS_STAR_01,
                 {StarAwardParam(5), StarAwardParam(u"building_shed01"),
                  StarAwardParam(u"building_residential03"), StarAwardParam(u"building_bandstand"),
                  StarAwardParam(u"building_commercial01"), StarAwardParam(u"building_residential04_motel")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_CHAIN, StringId::ZIDI_ZUDI_18_BONUS_STAR_02,
                 StarAwardParam(6));
    AddStage<EndlessStage18_1>();
}

template <>
EndlessStage18_1::CatalogueStage()
{
}

} // namespace ZarvoLib
