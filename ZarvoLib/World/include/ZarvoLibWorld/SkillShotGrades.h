#pragma once
// The distance a punted vehicle must travel to reach the lowest skill-shot grade. The scoring
// record takes it as its own (Results::KF_PUNT_1_DISTANCE); the traffic, which sits below the
// record, measures its punts against it here.

namespace ZarvoLib {

class SkillShotGrades {
public:
    // The lowest skill-shot grade distance.
    static constexpr float KF_PUNT_1_DISTANCE = 6.0f;
};

} // namespace ZarvoLib
