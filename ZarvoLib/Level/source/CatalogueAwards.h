#pragma once
// The star awards that the levels of a mode share, declared in the order the levels give them.

#include <cstdint>

#include "Z4Strings/StringId.h"
#include "ZarvoLibProgression/Level.h"

namespace ZarvoLib {

// The first four awards of every Zeru Rezi level: fill the arcade meter once, then twice; reach
// 20 % super-feature power, described by the level's own first bonus text; score 50,000,000.
void AddArcadeStarAwards(Level& level, StringId::EStringId superFeaturePowerText);
// Three score awards in rising order, each described by STAR_THRESHOLD_DESCRIPTION (the first
// three awards of every Vova Ra and every Zidi Zudi level).
void AddScoreStarAwards(Level& level, std::int32_t first, std::int32_t second, std::int32_t third);

} // namespace ZarvoLib
