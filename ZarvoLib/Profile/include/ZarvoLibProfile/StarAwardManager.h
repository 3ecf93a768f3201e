#pragma once
// The star awards of the attempt in progress at the current level: those still to win and those
// won so far, in the order they were won. The game's events (score changes, skill shots,
// explosions, chains, the aftermath, holes, the ambulance, the last hurrah, the power bar) come to
// the handlers, and an award whose condition holds is won: it moves to the won list and the HUD
// shows it with its text. An award is refused in a party session, at a locked intersection and
// when the profile already holds it (such an award stays to win). The profile takes the won
// awards when the level ends. Static; main thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibProgression/StarDescription.h"

namespace ZarvoLib {

class IStarAwardEvents;
class StarAward;

class StarAwardManager {
public:
    static vystl::vector<StarAward*>& getCurrentLevelStarsWon() { return maCurrentLevelStarsWon; }
    // Every award of the current level is to win again and none is won (nothing without a
    // current level).
    static void SetStarsForCurrentLevel();
    // The same, when the level is loaded, restarted or tried again.
    static void Reset() { SetStarsForCurrentLevel(); }

    // Destruction tests of the award at that position of the to-win list (its first number is
    // the threshold, its names follow). The single-type tests count the second parameter's type
    // (only those destroyed during the aftermath when inAftermath); the several-type tests add
    // the counts of every named type. A type never counted counts 0. False for a position
    // outside the list.
    static bool HasVehicleTypeBeenDestroyedEnough(int index, bool inAftermath);
    static bool HasBuildingTypeBeenDestroyedEnough(int index, bool inAftermath);
    static bool HaveMultipleVehicleTypesBeenDestroyedEnough(int index);
    static bool HaveMultipleBuildingTypesBeenDestroyedEnough(int index);

    // Wins the award unless refused (see above); true when it was won now.
    static bool AwardStar(StarAward* award);

    // The moments the HUD tells the star awards (the aftermath, the super feature's power set),
    // answering for them; it lasts the program.
    static IStarAwardEvents& HUDEvents();

    static void OnScoreUpdated(int score);
    static void OnArcadeMeterFilled(int thresholds);
    static void OnSuperFeaturePowerSet(int percentage);
    static void OnAftermath(int multiplier);
    // After the exploded vehicle or building has been counted in the results.
    static void OnVehicleExploded();
    static void OnBuildingExploded();
    static void OnVehicleBlownUpByLastHurrah(int count);
    static void OnExplosionCombo(int biggest);
    static void OnExplosionChain(int biggest);
    static void OnPropChain(int longest);
    // The level's punt, shunt and dunk counts.
    static void OnSkillshot(int punts, int shunts, int dunks);
    static void OnPunt(int punts);
    static void OnShunt(int shunts);
    static void OnDunk(int dunks);
    static void OnIncredibleSkillshot(int punts, int shunts, int dunks);
    static void OnIncrediblePunt(int punts);
    static void OnIncredibleShunt(int shunts);
    static void OnIncredibleDunk(int dunks);
    static void OnFellDownHole();
    static void OnAmbulanceEscape();

    // The current level's awards not yet won in this attempt, in the level's order (not owned).
    static vystl::vector<StarAward*> maCurrentLevelStarAwardsToWin;
    // The awards won in this attempt, in the order won (not owned).
    static vystl::vector<StarAward*> maCurrentLevelStarsWon;

private:
    // The text of the award just won and the scratch it is written through, kept with room made
    // as the level is set (KU_AWARD_TEXT_ROOM units; a longer text grows it), so that an award
    // won in play formats its text without a heap call.
    static constexpr size_t KU_AWARD_TEXT_ROOM = 256;
    static inline vystl::wstring mAwardText;
    static inline StarDescription::Scratch mAwardScratch;
};

} // namespace ZarvoLib
