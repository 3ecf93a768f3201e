/*
 * Decides which of the current level's star awards the player wins and announces each win.
 * SetStarsForCurrentLevel fills a shared to-win list, so it has to run before the level's events
 * arrive. Each event handler then brings a count or value to a common walk over that list, and an
 * award whose condition holds goes to AwardStar, which moves it to the won list and shows its text
 * on the HUD. Vehicle and building handlers take no count but read the destroyed counters in
 * Results, which must be up to date by then. Two small listener objects forward events from the
 * world and the HUD.
 */
#include "ZarvoLibProfile/StarAwardManager.h"

#include <algorithm>
#include <functional>

#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProgression/StarDescription.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/IStarAwardEvents.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

// Both lists hold borrowed pointers to awards owned by the Level, so they are usable only as long
// as that level keeps its awards.
vystl::vector<StarAward*> StarAwardManager::maCurrentLevelStarAwardsToWin;
vystl::vector<StarAward*> StarAwardManager::maCurrentLevelStarsWon;

namespace {

using Type = EStarAwardType::EStarAwardType;
using Counters = vystl::map<vystl::wstring, Results::DestroyedCounter>;

// A number the award does not carry reads as 0, which any count from 0 up reaches. A skillshot set
// with only the numbers 2 and 1 is met by 2 punts, 1 shunt and no dunk.
std::int32_t Param(const StarAward& award, size_t index)
{
    return index < award.maParams.size() ? award.maParams[index].miValue : 0;
}

// Null for a position outside the list, so the index-based checks below answer false instead of
// reading past the end.
const StarAward* ToWinAt(int index)
{
    const auto& list = StarAwardManager::maCurrentLevelStarAwardsToWin;
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(index)];
}

// The count of that name; 0 for a name never counted (the maps are not changed).
int Count(const Counters& counters, const vystl::wstring& name, bool inAftermath)
{
    const auto found = counters.find(name);
    if (found == counters.end())
        return 0;
    return inAftermath ? found->second.miDestroyedDuringAftermath : found->second.miDestroyed;
}

// Expects the needed count as the first parameter and the type name as the second; with fewer than
// two parameters the award is not won. For 3 and "bus", two destroyed buses give false and a third
// gives true.
bool SingleTypeDestroyedEnough(const Counters& counters, int index, bool inAftermath)
{
    const StarAward* award = ToWinAt(index);
    if (!award || award->maParams.size() < 2)
        return false;
    return Count(counters, award->maParams[1].mText, inAftermath) >= Param(*award, 0);
}

// The first parameter is the needed total and the rest are type names whose counts are added up.
// For 5, "bus" and "taxi", 2 buses and 3 taxis are enough. A name listed twice is counted twice.
bool MultipleTypesDestroyedEnough(const Counters& counters, int index)
{
    const StarAward* award = ToWinAt(index);
    if (!award)
        return false;
    int sum = 0;
    for (size_t i = 1; i < award->maParams.size(); ++i)
        sum += Count(counters, award->maParams[i].mText, false);
    return sum >= Param(*award, 0);
}

// Walks the to-win list once, awarding each award that wins; after a win the same position is
// tried again, since the next award has moved into it.
void AwardEach(const std::function<bool(const StarAward&, int)>& wins)
{
    // This is the live list, which AwardStar shortens during the walk, so the size is read again
    // on every pass.
    auto& list = StarAwardManager::maCurrentLevelStarAwardsToWin;
    for (size_t i = 0; i < list.size();) {
        // AwardStar returns true only after taking the award out of the list, and that is what
        // keeps the retry at the same position from looping forever. A refused award stays where
        // it is and the walk steps past it.
        if (wins(*list[i], static_cast<int>(i)) && StarAwardManager::AwardStar(list[i]))
            continue;
        ++i;
    }
}

// Every award of the type whose first number the value reaches.
void AwardReached(Type type, int value)
{
    // One value can win several awards: with awards at 10 and 20, a value of 25 wins both in the
    // same walk.
    AwardEach([type, value](const StarAward& award, int) {
        return award.meType == type && value >= Param(award, 0);
    });
}

void AwardSet(Type type, int punts, int shunts, int dunks)
{
    // Each count must reach its own number, and a surplus in one does not make up for another: 5
    // punts, 0 shunts and 3 dunks fail a set of 2, 1 and 1.
    AwardEach([=](const StarAward& award, int) {
        return award.meType == type && punts >= Param(award, 0) && shunts >= Param(award, 1) &&
               dunks >= Param(award, 2);
    });
}

bool InAftermath()
{
    return HUDOverlay::mAftermath.IsInAftermath();
}

} // namespace

void StarAwardManager::SetStarsForCurrentLevel()
{
    // Clearing comes before the level is looked up, so without a current level both lists stay
    // empty and later events award nothing.
    maCurrentLevelStarAwardsToWin.clear();
    maCurrentLevelStarsWon.clear();
    if (Level* level = Progression::getCurrentLevel()) {
        for (const auto& award : level->maStarAwards)
            maCurrentLevelStarAwardsToWin.push_back(award.get());
        // Room for every award of the level, so moving them over one by one during play does not
        // reallocate the won list.
        maCurrentLevelStarsWon.reserve(level->maStarAwards.size());
    }
    // The text and the number scratch are reused by every AwardStar call; texts that fit the
    // reserved room are built without allocating.
    mAwardText.reserve(KU_AWARD_TEXT_ROOM);
    for (vystl::wstring& number : mAwardScratch.maNumbers)
        number.reserve(KU_AWARD_TEXT_ROOM / 8);
    mAwardScratch.mDigits.reserve(KU_AWARD_TEXT_ROOM / 8);
}

// The index is a position in the to-win list at this moment. Every win shifts the later awards
// down, so an index must not be kept across an AwardStar call.
bool StarAwardManager::HasVehicleTypeBeenDestroyedEnough(int index, bool inAftermath)
{
    return SingleTypeDestroyedEnough(Results::maVehiclesDestroyed, index, inAftermath);
}

bool StarAwardManager::HasBuildingTypeBeenDestroyedEnough(int index, bool inAftermath)
{
    return SingleTypeDestroyedEnough(Results::maBuildingsDestroyed, index, inAftermath);
}

bool StarAwardManager::HaveMultipleVehicleTypesBeenDestroyedEnough(int index)
{
    return MultipleTypesDestroyedEnough(Results::maVehiclesDestroyed, index);
}

bool StarAwardManager::HaveMultipleBuildingTypesBeenDestroyedEnough(int index)
{
    return MultipleTypesDestroyedEnough(Results::maBuildingsDestroyed, index);
}

// Returns true only if the star was newly won. All refusals come before the first change, so a
// false result leaves the lists, Results and the HUD untouched.
bool StarAwardManager::AwardStar(StarAward* award)
{
    if (!award || Progression::getCurrentSession()->getIsInParty())
        return false;
    if (Progression::IsIntersectionLocked(Progression::getCurrentIntersectionIndex()))
        return false;
    // An award the profile already holds remains in the to-win list, so later events test it again
    // and it is refused here each time.
    if (Profile::DoesPlayerHaveStarAward(award->miIndex))
        return false;
    maCurrentLevelStarsWon.push_back(award);
    const auto found =
        std::find(maCurrentLevelStarAwardsToWin.begin(), maCurrentLevelStarAwardsToWin.end(), award);
    // An award that is not in the to-win list is still recorded as won; there is just nothing to
    // erase.
    if (found != maCurrentLevelStarAwardsToWin.end())
        maCurrentLevelStarAwardsToWin.erase(found);
    Results::mbNewBestStarAward = true;
    // Writes into the shared mAwardText, so it has to run before the HUD is handed that text
    // below.
    StarDescription::FormatStarDescriptionInto(mAwardText, mAwardScratch, award->meStringId, award->meType,
                                               award->maParams);
    HUDOverlay::mHUDScore.SetNewStar(mAwardText, award->miIndex);
    return true;
}

void StarAwardManager::OnScoreUpdated(int score)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_SCORE, score);
}

void StarAwardManager::OnArcadeMeterFilled(int thresholds)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_FEATURE_THRESHOLDS, thresholds);
}

namespace {

// The star awards hear of the player's score, the moments the features tell the world's
// listeners, and the last-hurrah count the scoring record tells once it has counted; they listen
// from the program's start, as their statics last the program.
class StarAwardWorldEvents final : public IWorldEventsListener {
public:
    // The achievements hear the score too; neither reads what the other changes, so the order in
    // which the two listen does not matter.
    void OnScoreUpdated(int score) override { StarAwardManager::OnScoreUpdated(score); }
    void OnArcadeMeterFilled(int thresholds) override { StarAwardManager::OnArcadeMeterFilled(thresholds); }
    // Told by the scoring record once it has counted the vehicle.
    void OnVehiclesBlownUpByLastHurrah(int count) override
    {
        StarAwardManager::OnVehicleBlownUpByLastHurrah(count);
    }
};

// Defined ahead of the flag below because statics of one source file are initialised in order, so
// the listener is constructed before its address is registered.
StarAwardWorldEvents gStarAwardWorldEvents;
// The flag exists to run AddListener during static initialisation; the comma expression drops the
// call's result and yields true.
[[maybe_unused]] const bool kbStarAwardWorldEventsAdded =
    (WorldEvents::AddListener(&gStarAwardWorldEvents), true);

// The moments the HUD tells the star awards.
class StarAwardHUDEvents final : public IStarAwardEvents {
public:
    void OnAftermath(int multiplier) override { StarAwardManager::OnAftermath(multiplier); }
    void OnSuperFeaturePowerSet(int percentage) override
    {
        StarAwardManager::OnSuperFeaturePowerSet(percentage);
    }
};

StarAwardHUDEvents gStarAwardHUDEvents;

} // namespace

// The object has no state and lasts as long as the program, so a caller may keep the reference.
IStarAwardEvents& StarAwardManager::HUDEvents()
{
    return gStarAwardHUDEvents;
}

void StarAwardManager::OnSuperFeaturePowerSet(int percentage)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_SUPER_FEATURE_POWER, percentage);
}

void StarAwardManager::OnAftermath(int multiplier)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_AFTERMATH_MULTIPLIER, multiplier);
}

void StarAwardManager::OnVehicleExploded()
{
    // The checks find the award again through its position, so the i given here must be the walk's
    // current one.
    AwardEach([](const StarAward& award, int i) {
        switch (award.meType) {
        case EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED:
            return HasVehicleTypeBeenDestroyedEnough(i, false);
        case EStarAwardType::E_STAR_AWARD_VEHICLE_TYPES_DESTROYED:
            return HaveMultipleVehicleTypesBeenDestroyedEnough(i);
        case EStarAwardType::E_STAR_AWARD_VEHICLE_TYPE_DESTROYED_IN_AFTERMATH:
            // The aftermath must be running now and its own counter must reach the number;
            // vehicles destroyed earlier are not in that counter's comparison.
            return InAftermath() && HasVehicleTypeBeenDestroyedEnough(i, true);
        default:
            return false;
        }
    });
}

void StarAwardManager::OnBuildingExploded()
{
    // Same scheme as for vehicles, but on the building counters; other award types answer false
    // and stay in the list.
    AwardEach([](const StarAward& award, int i) {
        switch (award.meType) {
        case EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED:
            return HasBuildingTypeBeenDestroyedEnough(i, false);
        case EStarAwardType::E_STAR_AWARD_BUILDING_TYPES_DESTROYED:
            return HaveMultipleBuildingTypesBeenDestroyedEnough(i);
        case EStarAwardType::E_STAR_AWARD_BUILDING_TYPE_DESTROYED_IN_AFTERMATH:
            return InAftermath() && HasBuildingTypeBeenDestroyedEnough(i, true);
        default:
            return false;
        }
    });
}

void StarAwardManager::OnVehicleBlownUpByLastHurrah(int count)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_LAST_HURRAH_VEHICLES, count);
}

void StarAwardManager::OnExplosionCombo(int biggest)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_EXPLOSION_COMBO, biggest);
}

void StarAwardManager::OnExplosionChain(int biggest)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_EXPLOSION_CHAIN, biggest);
}

void StarAwardManager::OnPropChain(int longest)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_PROP_CHAIN, longest);
}

void StarAwardManager::OnSkillshot(int punts, int shunts, int dunks)
{
    // The first call compares the sum, the second each kind by itself. With 2, 1 and 1, an award
    // for 4 skillshots is won, while a set asking for 2 dunks is not. Sum awards are handled first
    // and so come first in the won list.
    AwardReached(EStarAwardType::E_STAR_AWARD_SKILLSHOTS, punts + shunts + dunks);
    AwardSet(EStarAwardType::E_STAR_AWARD_SKILLSHOT_SET, punts, shunts, dunks);
}

void StarAwardManager::OnPunt(int punts)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_PUNTS, punts);
}

void StarAwardManager::OnShunt(int shunts)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_SHUNTS, shunts);
}

void StarAwardManager::OnDunk(int dunks)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_DUNKS, dunks);
}

void StarAwardManager::OnIncredibleSkillshot(int punts, int shunts, int dunks)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOTS, punts + shunts + dunks);
    AwardSet(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SKILLSHOT_SET, punts, shunts, dunks);
}

void StarAwardManager::OnIncrediblePunt(int punts)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_INCREDIBLE_PUNTS, punts);
}

void StarAwardManager::OnIncredibleShunt(int shunts)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_INCREDIBLE_SHUNTS, shunts);
}

void StarAwardManager::OnIncredibleDunk(int dunks)
{
    AwardReached(EStarAwardType::E_STAR_AWARD_INCREDIBLE_DUNKS, dunks);
}

void StarAwardManager::OnFellDownHole()
{
    // No number is involved: one fall is enough. The plain type is won at any time, the other only
    // if the aftermath is running at the moment of the fall.
    AwardEach([](const StarAward& award, int) {
        return award.meType == EStarAwardType::E_STAR_AWARD_FELL_DOWN_HOLE ||
               (award.meType == EStarAwardType::E_STAR_AWARD_FELL_DOWN_HOLE_IN_AFTERMATH && InAftermath());
    });
}

void StarAwardManager::OnAmbulanceEscape()
{
    // A single escape wins every award of this type, whatever parameters it has.
    AwardEach([](const StarAward& award, int) {
        return award.meType == EStarAwardType::E_STAR_AWARD_AMBULANCE_ESCAPE;
    });
}

} // namespace ZarvoLib
