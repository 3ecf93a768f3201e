/*
 * Adds the star awards that several levels have in common, so a level's constructor supplies just
 * its own text or scores.
 */
#include "CatalogueAwards.h"

namespace ZarvoLib {

void AddArcadeStarAwards(Level& level, StringId::EStringId superFeaturePowerText)
{
    // This award and the next share a type and differ in text and number, 1 then 2.
    level.AddStarAward(EStarAwardType::E_STAR_AWARD_FEATURE_THRESHOLDS, StringId::FIRST_FEATURE_TRIGGERED,
                       StarAwardParam(1));
    level.AddStarAward(EStarAwardType::E_STAR_AWARD_FEATURE_THRESHOLDS, StringId::SECOND_FEATURE_TRIGGERED,
                       StarAwardParam(2));
    level.AddStarAward(EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER, superFeaturePowerText,
                       StarAwardParam(20));
    level.AddStarAward(EStarAwardType::E_STAR_AWARD_SCORE, StringId::STAR_THRESHOLD_DESCRIPTION,
                       StarAwardParam(50000000));
}

void AddScoreStarAwards(Level& level, std::int32_t first, std::int32_t second, std::int32_t third)
{
    // The loop keeps the argument order and does not sort, so the caller must pass rising scores.
    for (const std::int32_t score : {first, second, third})
        level.AddStarAward(EStarAwardType::E_STAR_AWARD_SCORE, StringId::STAR_THRESHOLD_DESCRIPTION,
                           StarAwardParam(score));
}

} // namespace ZarvoLib
