#include "CatalogueAwards.h"
#include "ZarvoLibLevel/EndlessLevels.h"

namespace ZarvoLib {

template <>
EndlessEvent16::CatalogueLevel()
{
    AddScoreStarAwards(*this, 20000000, 35000000, 50000000);
    AddStarAward(EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED, StringId::ZIDI_ZUDI_16_BONUS_STAR_01,
                 {StarAwardParam(10), StarAwardParam(u"building_commercial02"),
                  StarAwardParam(u"building_commercial03"), StarAwardParam(u"building_commercial04"),
                  StarAwardParam(u"building_residential01"), StarAwardParam(u"building_residential03"),
                  StarAwardParam(u"building_residential04"), StarAwardParam(u"building_shed01"),
                  StarAwardParam(u"building_boat01"), StarAwardParam(u"building_boat02"),
                  StarAwardParam(u"building_boathouse")});
    AddStarAward(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOT_SET, StringId::ZIDI_ZUDI_16_BONUS_STAR_02,
                 {StarAwardParam(1), StarAwardParam(1), StarAwardParam(1)});
    AddStage<EndlessStage16_1>();
}

template <>
EndlessStage16_1::CatalogueStage()
{
}

} // namespace ZarvoLib
