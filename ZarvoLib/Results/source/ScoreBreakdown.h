#pragma once
// Where a level's points came from, read from the scoring record's tallies: crashes, explosions,
// explosion combos, the three skill shots, props (buildings among them) and features, each with
// its count and its points (multipliers applied), and the aftermath's multiplier and the points
// scored while it ran (already inside the other categories). Whatever the player's score holds
// that no tally accounts for is kept as "other", so the line always adds up to the score and a
// scoring path that bypasses the record shows there. Main thread only.

#include <cstddef>
#include <string>

namespace ZarvoLib {

struct ScoreBreakdown {
    // A count of events and the points they gave.
    struct Part {
        int miCount = 0;
        int miPoints = 0;
    };

    int miScore = 0;
    Part mCrashes;
    Part mExplosions;
    Part mCombos;
    Part mPunts;
    Part mShunts;
    Part mDunks;
    // Props damaged or destroyed, and the prop-chain bonuses; the count is the props damaged.
    Part mProps;
    int miBuildings = 0;
    // The level scores of the feature and super-feature records.
    int miFeatures = 0;
    int miAftermathMultiplier = 0;
    int miAftermathPoints = 0;
    // score minus every category above.
    int miOther = 0;

    // The record's tallies of the level being played, against the player's score.
    static ScoreBreakdown FromResults(int score);
    // Room for the line with every number at its longest, its end included.
    static constexpr std::size_t K_LINE_SIZE = 512;
    // One line: "score S: crashes N = P, explosions N = P, combos N = P, punts N = P, shunts N = P,
    // dunks N = P, props N = P (buildings B), features P, other P; aftermath xM gave P".
    std::string Format() const;
    // The same line written into buffer, which holds size bytes (K_LINE_SIZE holds any line); it
    // is cut to fit and always ended. The level's end reports it with no heap call.
    void FormatInto(char* buffer, std::size_t size) const;
};

} // namespace ZarvoLib
