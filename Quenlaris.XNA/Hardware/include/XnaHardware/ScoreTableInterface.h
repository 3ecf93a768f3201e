#pragma once
// One entry of a platform score table, as the score-table hook hands it to the game.

#include <cstdint>

#include "VySTL/string.h"

namespace Microsoft {
namespace Xna {
namespace Custom {

class ScoreTableInterface {
public:
    class Score {
    public:
        // Keeps copies of the score and the name, the flag and the data pointer (not a copy).
        Score(int64_t score, const vystl::string& name, bool flag, uint8_t* data)
            : mScore(score), msName(name), mpData(data), mbFlag(flag)
        {
        }

        int64_t mScore;
        vystl::string msName;
        // Extra data of the entry; may be null. Not owned.
        uint8_t* mpData;
        // Set on the first entry of a loaded table.
        bool mbFlag;
    };
};

} // namespace Custom
} // namespace Xna
} // namespace Microsoft
