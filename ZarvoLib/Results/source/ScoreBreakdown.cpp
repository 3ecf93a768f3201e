/*
 * Copies the scoring record's static tallies into a ScoreBreakdown, works out how much of the
 * score they leave unexplained, and prints the result as one line. FromResults takes a snapshot,
 * so later changes in Results do not reach it. Format wraps FormatInto, so both give the same
 * text.
 */
#include "ScoreBreakdown.h"

#include <cstdio>

#include "ZarvoLibResults/Results.h"

namespace ZarvoLib {

ScoreBreakdown ScoreBreakdown::FromResults(int score)
{
    ScoreBreakdown b;
    b.miScore = score;
    b.mCrashes = {Results::miNumCrashedVehicles, Results::miCrashedVehiclesScore};
    b.mExplosions = {Results::miNumExplodedVehicles, Results::miExplodedVehiclesScore};
    b.mCombos = {Results::miNumCombos, Results::miExplosionComboScore};
    b.mPunts = {Results::miPuntCount, Results::miPuntScore};
    b.mShunts = {Results::miShuntCount, Results::miShuntScore};
    b.mDunks = {Results::miDunkCount, Results::miDunkScore};
    b.mProps = {Results::miPropsDamaged, Results::miPropDamageScore};
    b.miBuildings = Results::miNumExplodedBuildings;
    b.miFeatures = Results::GetFeaturesScore() + Results::GetSuperFeaturesScore();
    b.miAftermathMultiplier = Results::miAftermathMultiplier;
    // Left out of the sum below: these points already sit in their own categories, and adding them
    // again would lower miOther by the same amount.
    b.miAftermathPoints = Results::miAftermathScore;
    // In 64 bits: the tallies of a long endless run can pass the int range together.
    long long accounted = b.miFeatures;
    for (const Part* part :
         {&b.mCrashes, &b.mExplosions, &b.mCombos, &b.mPunts, &b.mShunts, &b.mDunks, &b.mProps})
        accounted += part->miPoints;
    // A score of 1000 with 900 accounted for leaves 100. Tallies that add up to more than the
    // score give a negative number, which is kept and not clamped to 0.
    b.miOther = static_cast<int>(static_cast<long long>(score) - accounted);
    return b;
}

std::string ScoreBreakdown::Format() const
{
    char line[K_LINE_SIZE];
    FormatInto(line, sizeof line);
    return line;
}

void ScoreBreakdown::FormatInto(char* buffer, std::size_t size) const
{
    // With no room even for the end, buffer is left untouched.
    if (size == 0)
        return;
    std::snprintf(
        buffer, size,
        "score %d: crashes %d = %d, explosions %d = %d, combos %d = %d, punts %d = %d, shunts %d = %d, "
        "dunks %d = %d, props %d = %d (buildings %d), features %d, other %d; aftermath x%d gave %d",
        miScore, mCrashes.miCount, mCrashes.miPoints, mExplosions.miCount, mExplosions.miPoints,
        mCombos.miCount, mCombos.miPoints, mPunts.miCount, mPunts.miPoints, mShunts.miCount, mShunts.miPoints,
        mDunks.miCount, mDunks.miPoints, mProps.miCount, mProps.miPoints, miBuildings, miFeatures, miOther,
        miAftermathMultiplier, miAftermathPoints);
}

} // namespace ZarvoLib
