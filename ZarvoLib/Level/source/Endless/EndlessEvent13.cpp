#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent13::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, StringId::ZIDI_ZUDI_13_BONUS_STAR_01,
                 StarAwardParam(20));
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_13_BONUS_STAR_02,
                 {StarAwardParam(10), StarAwardParam(u"building_shed01"),
                  StarAwardParam(u"building_residential04"), StarAwardParam(u"building_commercial02"),
                  StarAwardParam(u"building_residential01"), StarAwardParam(u"building_fraternity_house"),
                  StarAwardParam(u"building_sorority_house")});
    AddStage<EndlessStage13_1>();
}

template <>
EndlessStage13_1::CatalogueStage()
{
}

} // namespace ZarvoLib
