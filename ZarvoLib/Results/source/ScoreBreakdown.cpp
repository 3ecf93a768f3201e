#include "ScoreBreakdown.h"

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
    b.miAftermathPoints = Results::miAftermathScore;
    // In 64 bits: the tallies of a long endless run can pass the int range together.
    long long accounted = b.miFeatures;
    for (const Part* part :
         {&b.mCrashes, &b.mExplosions, &b.mCombos, &b.mPunts, &b.mShunts, &b.mDunks, &b.mProps})
        accounted += part->miPoints;
    b.miOther = static_cast<int>(static_cast<long long>(score) - accounted);
    return b;
}

std::string ScoreBreakdown::Format() const
{
    const auto part = [](const char* name, const Part& p) {
        return std::string(name) + " " + std::to_string(p.miCount) + " = " + std::to_string(p.miPoints);
    };
    return "score " + std::to_string(miScore) + ": " + part("crashes", mCrashes) + ", " +
           part("explosions", mExplosions) + ", " + part("combos", mCombos) + ", " + part("punts", mPunts) +
           ", " + part("shunts", mShunts) + ", " + part("dunks", mDunks) + ", " + part("props", mProps) +
           " (buildings " + std::to_string(miBuildings) + "), features " + std::to_string(miFeatures) +
           ", other " + std::to_string(miOther) + "; aftermath x" + std::to_string(miAftermathMultiplier) +
           " gave " + std::to_string(miAftermathPoints);
}

} // namespace ZarvoLib
