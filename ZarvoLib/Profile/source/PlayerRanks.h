#pragma once
// The player's standing: 18 ranks, each named by a string and held from a total of stars won,
// in ascending order of stars (0 to 270, the stars of the whole catalogue). Built once when
// progression is constructed, then only read.

#include <cstdint>

#include "VySTL/vector.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

struct PlayerRank {
    StringId::EStringId meNameStringId;
    std::int32_t miStarsRequired;
};

class PlayerRanks {
public:
    // Empties the table and fills it with the 18 ranks (a second call builds the same 18).
    static void Construct();

    static vystl::vector<PlayerRank> maPlayerRanks;
};

} // namespace ZarvoLib
