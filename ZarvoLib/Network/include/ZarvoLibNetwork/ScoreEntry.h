#pragma once
// One row of a level's zudav wall (the friends' score board): the player's name, attempts, best
// score and the vehicle of that score. Built from one element of a level's array in a reply's
// "ZudavWalls"; the name comes from the friends list by the row's 64-bit id, which is not kept.
// The view-model manager reads and writes the fields directly.

#include <cstdint>

#include "VySTL/string.h"

namespace HgxJson {
class JsonObjectNode;
}

namespace ZarvoLib {
namespace Network {

class ScoreEntry {
public:
    // Members absent or of another JSON type leave 0.
    explicit ScoreEntry(const HgxJson::JsonObjectNode* entry);

    vystl::wstring mName;
    std::int32_t miAttempts = 0;
    std::int32_t miScore = 0;
    // Handed unchanged to the high-score table.
    std::int32_t miVehicle = 0;
};

} // namespace Network
} // namespace ZarvoLib
