/*
 * Fills the rank table, which is empty until Construct has run.
 */
#include "PlayerRanks.h"

namespace ZarvoLib {

vystl::vector<PlayerRank> PlayerRanks::maPlayerRanks;

// The thresholds must stay ascending, as each rank lasts until the next one's stars are reached:
// 215 stars are past RANK_15 at 200 but short of RANK_16 at 230.
void PlayerRanks::Construct()
{
    // Steps of 10 stars up to 100, 20 up to 200, then 30 and 40.
    maPlayerRanks = {
        {StringId::RANK_0, 0},    {StringId::RANK_01, 10},  {StringId::RANK_02, 20},
        {StringId::RANK_03, 30},  {StringId::RANK_04, 40},  {StringId::RANK_05, 50},
        {StringId::RANK_06, 60},  {StringId::RANK_07, 70},  {StringId::RANK_08, 80},
        {StringId::RANK_09, 90},  {StringId::RANK_10, 100}, {StringId::RANK_11, 120},
        {StringId::RANK_12, 140}, {StringId::RANK_13, 160}, {StringId::RANK_14, 180},
        {StringId::RANK_15, 200}, {StringId::RANK_16, 230}, {StringId::RANK_17, 270},
    };
}

} // namespace ZarvoLib
