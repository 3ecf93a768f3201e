#pragma once
// The player's head-to-head history against one rival: challenges played, and wins, best and
// current streak on both sides. Built from the root object of a history reply; the rival's name
// comes from the friends list once, when it is built. Read-only once built.

#include <cstdint>

#include "VySTL/string.h"

namespace HgxJson {
class JsonObjectNode;
}

namespace ZarvoLib {
namespace Network {

class ChallengeHistory {
public:
    // Members absent or of another JSON type leave 0.
    explicit ChallengeHistory(const HgxJson::JsonObjectNode* history);

    vystl::wstring getTheirName() const { return mTheirName; }
    std::int32_t getPlayed() const { return miPlayed; }
    std::int32_t getYouWon() const { return miYouWon; }
    std::int32_t getYouBestStreak() const { return miYouBestStreak; }
    std::int32_t getThemWon() const { return miThemWon; }
    std::int32_t getThemBestStreak() const { return miThemBestStreak; }

    // Fields without a getter of their own, for the tests.
    std::int64_t getTheirId() const { return miTheirId; }
    std::int32_t getYouCurrentStreak() const { return miYouCurrentStreak; }
    std::int32_t getThemCurrentStreak() const { return miThemCurrentStreak; }

private:
    vystl::wstring mTheirName;
    std::int64_t miTheirId = 0;
    std::int32_t miPlayed = 0;
    std::int32_t miYouWon = 0;
    std::int32_t miYouBestStreak = 0;
    std::int32_t miYouCurrentStreak = 0;
    std::int32_t miThemWon = 0;
    std::int32_t miThemBestStreak = 0;
    std::int32_t miThemCurrentStreak = 0;
};

} // namespace Network
} // namespace ZarvoLib
