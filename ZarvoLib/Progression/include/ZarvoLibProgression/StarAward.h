#pragma once
// One star condition of a level: its index (its position in the level's list, 0 to 4, which is
// also its star slot in the player's saved record of the level), what it measures, its own copy
// of the parameters, and the text that describes it.

#include <cstdint>

#include "VySTL/vector.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibProgression/EStarAwardType.h"
#include "ZarvoLibProgression/StarAwardParam.h"

namespace ZarvoLib {

class StarAward {
public:
    StarAward(std::int32_t index, EStarAwardType::EStarAwardType type, StringId::EStringId text,
              const vystl::vector<StarAwardParam>& params)
        : miIndex(index), meType(type), maParams(params), meStringId(text)
    {
    }

    std::int32_t miIndex;
    EStarAwardType::EStarAwardType meType;
    vystl::vector<StarAwardParam> maParams;
    StringId::EStringId meStringId;
};

} // namespace ZarvoLib
