#pragma once
// The rival's side of a head-to-head challenge the player is about to play: the rival and the
// score and counts to beat. Built from the "RivalData" object of a compete reply; the rival's
// name comes from the friends list once, when it is built. Read-only once built.

#include <cstdint>

#include "VySTL/string.h"

namespace HgxJson {
class JsonObjectNode;
}

namespace ZarvoLib {
namespace Network {

class ChallengeRivalResult {
public:
    explicit ChallengeRivalResult(std::int32_t theirScore = 0) : miTheirScore(theirScore) { }
    // Members absent or of another JSON type leave 0.
    explicit ChallengeRivalResult(const HgxJson::JsonObjectNode* rivalData);

    std::int32_t getTheirScore() const { return miTheirScore; }

    // Fields without a getter of their own, for the tests and the results screen.
    const vystl::wstring& getTheirName() const { return mTheirName; }
    std::int64_t getTheirId() const { return miTheirId; }
    std::int32_t getTheirCrashes() const { return miTheirCrashes; }
    std::int32_t getTheirExplosions() const { return miTheirExplosions; }
    std::int32_t getTheirCombos() const { return miTheirCombos; }
    std::int32_t getTheirDemolitions() const { return miTheirDemolitions; }
    std::int32_t getTheirSkillShots() const { return miTheirSkillShots; }
    std::int32_t getTheirFeatures() const { return miTheirFeatures; }
    std::int32_t getTheirSuperFeatures() const { return miTheirSuperFeatures; }

private:
    vystl::wstring mTheirName;
    std::int64_t miTheirId = 0;
    std::int32_t miTheirScore = 0;
    std::int32_t miTheirCrashes = 0;
    std::int32_t miTheirExplosions = 0;
    std::int32_t miTheirCombos = 0;
    std::int32_t miTheirDemolitions = 0;
    std::int32_t miTheirSkillShots = 0;
    std::int32_t miTheirFeatures = 0;
    std::int32_t miTheirSuperFeatures = 0;
};

} // namespace Network
} // namespace ZarvoLib
