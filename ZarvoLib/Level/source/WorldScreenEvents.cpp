// What the world reports turned into score: crashes, explosions and their combos, skill shots,
// props, money bags, escapes; and the last-vehicle zoom.
#include <algorithm>

#include "GameUpCalls.h"

#include "ZarvoLibAudio/SoundPositions.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/HUDOverlayRequests.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibRendering/RenderedWorld.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibTypes/PropType.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/GroundBodies.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/Smashbreaker.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// The camera's shake when a gas tanker explodes: seconds, and its strength.
constexpr float KF_GAS_TANKER_SHAKE_TIME = 0.5f;
constexpr float KF_GAS_TANKER_SHAKE_AMOUNT = 1.0f;

// The handlers below that ask this either return or send their points to the super feature's
// record, so their usual totals stand still during the finale.
bool InFinale()
{
    return SuperFeatureManager::IsPlayingEndSequence();
}

// The finale's share of a score: the super feature's record and a HUD score in the features colour.
void ScoreForFinale(Vector3 position, int points)
{
    Results::AddSuperFeatureScore(SuperFeatureManager::GetCurrentBonusType(), points);
    WorldScreen::mHUDOverlay.OnScore(WorldScreen::WorldToScreenPosition(position, true), points, 1, 0,
                                     Results::K_FEATURES_COLOUR, StringId::EMPTY_STRING);
}

// Grades a skill shot of the kind: the grading, the record, the count and score fields.
struct SkillShotKind {
    // The fields are filled by position in OnPunt, OnShunt and OnDunk, so their order must match
    // those lists. The count and the score share a type, and swapping them would compile without a
    // warning.
    bool (*mGrade)(float, StringId::EStringId&, int&, AudioDictionary::EAudio&, Color&);
    float (*mLongest)();
    void (*mSetLongest)(float, int);
    int* mpCount;
    int* mpScore;
    void (*mStarAward)(int);
};

} // namespace

// Gives the factor back and leaves the multiplying to the caller, but may add to a running total
// on the way, so it has to be called exactly once for each score. The first case that holds wins:
// aftermath, then super multiplier, then last hurrah.
int WorldScreen::ApplyMultiplier(int points)
{
    if (mHUDOverlay.getIsInAftermath()) {
        const int multiplier = mHUDOverlay.getGetAftermathMultiplier();
        // With 100 points and a multiplier of 3 the aftermath total grows by 300 and 3 is
        // returned; in the last hurrah the same 100 points add 100 and return 1.
        Results::miAftermathScore += points * multiplier;
        return multiplier;
    }
    if (FeatureManager::getIsInSuperMultiplier())
        return FeatureManager::getGetSuperMultiplier();
    if (LastHurrah::getInLastHurrah())
        Results::miLastHurrahScore += points;
    return 1;
}

void WorldScreen::ChargePlayerSmashbreaker(float percent)
{
    // The handlers run once the level has started, with a player's vehicle; without one there is
    // nothing to charge.
    if (!mPlayer.getHasAVehicle())
        return;
    if (Smashbreaker* smashbreaker = mPlayer.getCurrentPlayerVehicle()->getSmashbreaker())
        smashbreaker->AddPercentage(percent);
}

void WorldScreen::OnVehicleCrashed(Vehicle* vehicle, Object* other, Vector2 screenPosition, bool special,
                                   bool isPlayer, EBonusScoreType bonus)
{
    // Kept before any of the returns, so the reports also hold the player's own crashes and
    // crashes that score nothing.
    KeepReport(maCrashReports, CrashReport{vehicle, other, screenPosition, special, isPlayer, bonus});
    if (isPlayer || vehicle == nullptr)
        return;
    if (other != nullptr && (other->getType() & Object::E_TYPE_METEOR) != 0) {
        // A vehicle crashed by a meteor shows a zero and ends here: no points, no crash count, no
        // word to the feature managers.
        mHUDOverlay.AddZeroScoreHUDText(vehicle->getPosition(), false);
        return;
    }
    VehicleType* type = vehicle->getVehicleType();
    // Such a vehicle is scored as a prop, so it raises the prop totals and not the count of
    // crashed vehicles. The test can stand ahead of the finale's because OnPropDamaged handles the
    // finale itself.
    if (vehicle->getTreatLikeProp()) {
        OnPropDamaged(vehicle->getPosition(), type != nullptr ? type->miZudavScore : 0,
                      type != nullptr ? static_cast<int>(type->meDisplayName) : StringId::EMPTY_STRING,
                      false);
        return;
    }
    if (InFinale())
        return;
    if (!vehicle->IsDumpster() && (vehicle->getType() & Object::E_TYPE_PARKED_VEHICLE) == 0) {
        FeatureThresholdManager::IncrementCount();
        SpecialVehicleThresholdManager::OnVehicleCrashed();
    }
    mTrafficManager.OnVehicleCrashed(vehicle->getId());
    if (FeatureManager::mGoldCarManager != nullptr)
        FeatureManager::mGoldCarManager->OnVehicleCrashed(type);
    if (FeatureManager::mSportsCarManager != nullptr)
        FeatureManager::mSportsCarManager->OnVehicleCrashed(vehicle, other);
    // Busted means that the vehicle reported as crashed is a bad cop and the other object is the
    // player's current vehicle. The points still count, yet for a crash without a bonus the score
    // text below is left out.
    const bool busted = other != nullptr && mPlayer.getHasAVehicle() &&
                        other == mPlayer.getCurrentPlayerVehicle() &&
                        (vehicle->getType() & Object::E_TYPE_BAD_COP) != 0;
    if (busted) {
        mPlayer.setTimeDisabled(0.0f);
        mHUDOverlay.OnPlayerBusted();
        if (FeatureManager::mBadCopCarManager != nullptr)
            FeatureManager::mBadCopCarManager->OnPlayerBusted();
    }
    // The numbers match kinds paid elsewhere: 4 is what OnVehicleFallingIntoQuakeHole records and
    // 9 what OnVehicleShattering records. A kind not listed keeps 0 bonus points but still takes
    // the feature branch below when the vehicle is worth points.
    int bonusPoints = 0;
    if (bonus == 4)
        bonusPoints = Results::GetHoleBonusScore();
    else if (bonus == 9)
        bonusPoints = Results::GetIceBonusScore();
    else if (bonus == 7)
        bonusPoints = Results::GetTaxiBonusScore();
    const int points = type != nullptr ? type->miZudavScore : 0;
    // Points of 1 or more prove that the type is not null, which the display name below relies on.
    // A vehicle worth 0 gives no charge and no score text but is still counted at the end.
    if (points >= 1) {
        const int multiplier = ApplyMultiplier(points);
        Results::miCrashedVehiclesScore += points * multiplier;
        ChargePlayerSmashbreaker(20.0f);
        if (bonus != 0) {
            Results::AddFeatureScore(bonus, bonusPoints);
            mHUDOverlay.OnFeatureScore(screenPosition, points, 1, Results::K_CRASHES_COLOUR, bonusPoints,
                                       bonus, static_cast<int>(type->meDisplayName));
        } else if (!busted) {
            mHUDOverlay.OnVehicleCrashed(vehicle, other, points, multiplier, screenPosition, 0);
        }
    }
    // Counted whatever the points were; getNumCrashedTraffic returns this count and
    // GetWorldStateHash adds it to the hash.
    ++Results::miNumCrashedVehicles;
    if (special)
        ++miNumCrashedSpecialVehicles;
}

void WorldScreen::OnVehicleExploded(VehicleType* type, const ObjectId* id, int score, int chain,
                                    Vector3 position, EBonusScoreType bonus)
{
    // A null id is kept as a default ObjectId, as the report stores the id by value; the managers
    // further down get the pointer as it came, null included.
    KeepReport(maExplosionReports,
               ExplosionReport{type, id != nullptr ? *id : ObjectId(), score, chain, position, bonus});
    const Vector2 screen = HUDPosition(position);
    const int name = type != nullptr ? static_cast<int>(type->meDisplayName) : StringId::EMPTY_STRING;
    if (InFinale()) {
        // In the finale the score is recorded without the chain as a factor, and the return comes
        // before the counts, the combo and the managers.
        Results::AddSuperFeatureScore(SuperFeatureManager::GetCurrentBonusType(), score);
        mHUDOverlay.OnVehicleExplodedDuringSuperFeature(score, screen, id,
                                                        SuperFeatureManager::GetCurrentBonusType(), name);
        return;
    }
    // Bonus points are looked up by kind, and a kind without a case leaves them at 0. Rain also
    // adds lightning at the explosion, so this switch does more than choose a number.
    int bonusPoints = 0;
    switch (bonus) {
    case 3:
        bonusPoints = Results::GetGasTankerBonusScore();
        break;
    case 8:
        bonusPoints = KI_MANHOLE_BONUS;
        break;
    case 10:
        bonusPoints = Results::GetMissileBonusScore();
        break;
    case 17:
        bonusPoints = Results::GetDetonatorScore();
        break;
    case 1:
        bonusPoints = Results::GetRainBonusScore();
        mLightningManager.AddLightning(position);
        break;
    default:
        break;
    }
    if (FeatureManager::mBankVanManager != nullptr)
        FeatureManager::mBankVanManager->OnVehicleExploded(type, id);
    if (FeatureManager::mGoldCarManager != nullptr)
        FeatureManager::mGoldCarManager->OnVehicleExploded(type);
    if (FeatureManager::mSportsCarManager != nullptr)
        FeatureManager::mSportsCarManager->OnVehicleExploded(type);
    if (FeatureManager::mPizzaVanManager != nullptr)
        FeatureManager::mPizzaVanManager->OnVehicleExploded(type, id);
    if (FeatureManager::mBulldozerManager != nullptr)
        FeatureManager::mBulldozerManager->OnVehicleExploded(type);
    FeatureManager::mIceCreamVanManager.OnVehicleExploded(type, id);
    if (FeatureManager::mMissileTruckManager != nullptr)
        FeatureManager::mMissileTruckManager->OnVehicleExploded(type, id);
    if (type != nullptr)
        Results::OnVehicleExploded(type->mName);
    StarAwardManager::OnVehicleExploded();
    // The chain multiplies first and the multiplier second: a score of 500 in a chain of 3 is 1500
    // points, and a multiplier of 2 makes that 3000 in the exploded vehicles' total.
    const int points = score * chain;
    const int multiplier = ApplyMultiplier(points);
    if (type != nullptr && type->mName == u"car_classic")
        AchievementManager::OnGoldCarScore(points * multiplier);
    if (points >= 1) {
        // An exploding gas tanker scores for its feature (called or not) and shakes the camera.
        if (FeatureManager::mGasTankManager != nullptr &&
            FeatureManager::mGasTankManager->CheckHasExploded(type)) {
            Results::AddFeatureScore(E_BONUS_GAS_TANKER, points);
            mCamera.StartShaking(KF_GAS_TANKER_SHAKE_TIME, KF_GAS_TANKER_SHAKE_AMOUNT);
        } else {
            Results::miExplodedVehiclesScore += points * multiplier;
        }
        // Each link of the chain after the first adds 2 percent: with a base of 10, a chain of 1
        // charges 10 + 2 - 2 = 10 and a chain of 3 charges 14.
        if (type != nullptr)
            ChargePlayerSmashbreaker(
                static_cast<float>(type->getSmashbreakerPercentageOnFirstExplosion() + 2 * chain - 2));
        // The combo is gathered here and paid in UpdateBiggestExplosion. Positions are summed, not
        // averaged, so that one division by the count at the end gives the centre, and the timer
        // starts again so that the combo lasts as long as scoring explosions keep coming.
        ++miExplosionCount;
        mExplosionPosition += position;
        // The timer belongs to the screen instance while this handler is static, hence the way
        // through the flow manager and the null test.
        if (FlowManager::mWorldScreen != nullptr)
            FlowManager::mWorldScreen->mfComboTimer = 0.0f;
    }
    if (bonus != 0) {
        Results::AddFeatureScore(bonus, bonusPoints);
        mHUDOverlay.OnFeatureScore(screen, points, 1, Results::K_EXPLOSIONS_COLOUR, bonusPoints, bonus, name);
    } else {
        mHUDOverlay.OnNonRainingVehicleExploded(type, points, chain, multiplier, screen);
    }
    ++Results::miNumExplodedVehicles;
    Results::miBiggestExplosionChainReaction = std::max(Results::miBiggestExplosionChainReaction, chain);
    StarAwardManager::OnExplosionChain(Results::miBiggestExplosionChainReaction);
    AchievementManager::OnExplosionChain(chain);
}

// Pays the explosion combo once the time since the last scoring explosion passes the limit.
// OnVehicleExploded sets the timer back to 0 and fills the count and the summed position; this
// method reads them and empties them after paying. During the finale the timer stands still.
void WorldScreen::UpdateBiggestExplosion()
{
    if (InFinale())
        return;
    mfComboTimer += View::GetTimestep();
    // A timer exactly at the limit still waits, and with no explosion gathered nothing is paid
    // however long it has run. The count test also keeps the division below from a zero.
    if (mfComboTimer <= Results::KF_EXPLOSION_COMBO_TIMER || miExplosionCount < 1)
        return;
    const int combo = Results::GetExplosionComboScore(miExplosionCount);
    const int multiplier = ApplyMultiplier(combo);
    if (combo == 0)
        return;
    Results::miExplosionComboScore += combo * multiplier;
    ++Results::miNumCombos;
    // The sum over the count is the mean: explosions at X 10, 20 and 30 sum to 60 and put the text
    // at 20.
    mHUDOverlay.OnExplosionComboEnded(mExplosionPosition / static_cast<float>(miExplosionCount),
                                      miExplosionCount, combo, multiplier);
    if (miExplosionCount > miBiggestExplosion) {
        // The biggest combo goes by the number of explosions and not by points, and the score kept
        // is that combo's own; a later combo of equal size changes nothing.
        miBiggestExplosion = miExplosionCount;
        miBiggestExplosionScore = combo * multiplier;
    }
    StarAwardManager::OnExplosionCombo(miBiggestExplosion);
    miExplosionCount = 0;
    mExplosionPosition = Vector3();
}

namespace {

// Grades the distance the vehicle has moved and, if the grade passes, updates the record, count,
// score, HUD, skids and awards through the kind's pointers. The punt flag picks when the
// achievements hear of the distance: before the record for a punt, after the HUD text for the
// others.
void ScoreSkillShot(TrafficVehicle* vehicle, const SkillShotKind& kind, bool punt)
{
    const float distance = vehicle->getDistanceMoved();
    StringId::EStringId text = StringId::EMPTY_STRING;
    int points = 0;
    AudioDictionary::EAudio sound = AudioDictionary::E_AUDIO_COUNT;
    Color colour;
    if (!kind.mGrade(distance, text, points, sound, colour)) {
        // The address of the count tells which kind this is: a failed dunk shows a zero text,
        // except during a quake, while failed punts and shunts end silently.
        if (!punt && kind.mpCount == &Results::miDunkCount && !FeatureManager::getIsQuaking())
            WorldScreen::mHUDOverlay.AddZeroScoreHUDText(vehicle->getPosition(), true);
        return;
    }
    if (punt)
        AchievementManager::OnSkillshot(distance);
    if (distance > kind.mLongest())
        kind.mSetLongest(distance, points);
    ++*kind.mpCount;
    int multiplier = 1;
    // The same cases in the same order as ApplyMultiplier, so a change to one belongs in the other
    // too. A 200 point shot at an aftermath multiplier of 4 adds 800 to both the aftermath score
    // and the kind's score.
    if (WorldScreen::mHUDOverlay.getIsInAftermath()) {
        multiplier = WorldScreen::mHUDOverlay.getGetAftermathMultiplier();
        Results::miAftermathScore += points * multiplier;
    } else if (FeatureManager::getIsInSuperMultiplier()) {
        multiplier = FeatureManager::getGetSuperMultiplier();
    } else if (LastHurrah::getInLastHurrah()) {
        Results::miLastHurrahScore += points;
    }
    *kind.mpScore += points * multiplier;
    WorldScreen::mHUDOverlay.OnSkillShot(vehicle->getPosition(), static_cast<int>(text), points, multiplier,
                                         static_cast<int>(sound), 0);
    vehicle->HighlightSkids(colour);
    if (!punt)
        AchievementManager::OnSkillshot(distance);
    StarAwardManager::OnSkillshot(Results::miPuntCount, Results::miShuntCount, Results::miDunkCount);
    kind.mStarAward(*kind.mpCount);
}

} // namespace

// The report is added before the finale is asked about, so it is kept even when nothing is scored;
// the vehicle is dereferenced for it and must not be null.
void WorldScreen::OnPunt(TrafficVehicle* vehicle)
{
    AddTrafficReport(E_REPORT_PUNT, vehicle);
    if (!InFinale())
        ScoreSkillShot(vehicle,
                       {&Results::HasPunted, &Results::getLongestPunt, &Results::SetLongestPunt,
                        &Results::miPuntCount, &Results::miPuntScore, &StarAwardManager::OnPunt},
                       true);
}

void WorldScreen::OnShunt(TrafficVehicle* vehicle)
{
    AddTrafficReport(E_REPORT_SHUNT, vehicle);
    if (!InFinale())
        ScoreSkillShot(vehicle,
                       {&Results::HasShunted, &Results::getLongestShunt, &Results::SetLongestShunt,
                        &Results::miShuntCount, &Results::miShuntScore, &StarAwardManager::OnShunt},
                       false);
}

void WorldScreen::OnDunk(TrafficVehicle* vehicle)
{
    AddTrafficReport(E_REPORT_DUNK, vehicle);
    if (!InFinale())
        ScoreSkillShot(vehicle,
                       {&Results::HasDunked, &Results::getLongestDunk, &Results::SetLongestDunk,
                        &Results::miDunkCount, &Results::miDunkScore, &StarAwardManager::OnDunk},
                       false);
}

namespace {

using SnowGrade = bool (*)(float, StringId::EStringId&, int&, AudioDictionary::EAudio&);

// Snow shots take no multiplier and update no longest distance or count here; their points go to
// the feature numbered 2. The result says whether the grade passed, which OnSlide hands on and the
// snow punt and shunt ignore.
bool ScoreSnowShot(TrafficVehicle* vehicle, SnowGrade grade)
{
    StringId::EStringId text = StringId::EMPTY_STRING;
    int points = 0;
    AudioDictionary::EAudio sound = AudioDictionary::E_AUDIO_COUNT;
    if (!grade(vehicle->getDistanceMoved(), text, points, sound))
        return false;
    Results::AddFeatureScore(2, points);
    WorldScreen::mHUDOverlay.OnSkillShot(vehicle->getPosition(), static_cast<int>(text), points, 1,
                                         static_cast<int>(sound), 2);
    vehicle->HighlightSnowSkids();
    return true;
}

} // namespace

void WorldScreen::OnSnowPunt(TrafficVehicle* vehicle)
{
    AddTrafficReport(E_REPORT_SNOW_PUNT, vehicle);
    if (!InFinale())
        ScoreSnowShot(vehicle, &Results::HasSnowPunted);
}

void WorldScreen::OnSnowShunt(TrafficVehicle* vehicle)
{
    AddTrafficReport(E_REPORT_SNOW_SHUNT, vehicle);
    if (!InFinale())
        ScoreSnowShot(vehicle, &Results::HasSnowShunted);
}

bool WorldScreen::OnSlide(TrafficVehicle* vehicle)
{
    AddTrafficReport(E_REPORT_SLIDE, vehicle);
    // A slide scores only while it snows; the caller sees false both for this and for a distance
    // that fails the grade.
    if (InFinale() || !FeatureManager::getIsSnowing())
        return false;
    return ScoreSnowShot(vehicle, &Results::HasSnowSlid);
}

namespace {

// A prop's points (multiplied) go to the demolition results: the damage score, the count of props
// damaged unless the prop does not count, and the biggest prop smashed.
void CountPropScore(int points, int name, bool dontCount)
{
    Results::miPropDamageScore += points;
    if (!dontCount)
        ++Results::miPropsDamaged;
    // Compared after the multiplier: a 400 point prop at 3 gives 1200 and displaces a 1000 point
    // prop at 1. A tie keeps the earlier prop.
    if (points > Results::miBiggestPropSmashedScore) {
        Results::miBiggestPropSmashedScore = points;
        Results::mBiggestPropSmashed = name;
    }
}

} // namespace

void WorldScreen::OnPropDamaged(Vector3 position, int score, int name, bool dontCount)
{
    if (InFinale()) {
        ScoreForFinale(position, score);
        return;
    }
    const int multiplier = ApplyMultiplier(score);
    CountPropScore(score * multiplier, name, dontCount);
    mHUDOverlay.OnScore(HUDPosition(position), score, multiplier, 0, Results::K_DEMOLITIONS_COLOUR, name);
}

void WorldScreen::OnPropDestroyed(const PropType* type, Vector3 position, bool chained, bool dontCount)
{
    if (type == nullptr)
        return;
    const int score = type->miDestroyedScore;
    const int name = static_cast<int>(type->meDisplayName);
    if (InFinale()) {
        ScoreForFinale(position, score);
        return;
    }
    const int multiplier = ApplyMultiplier(score);
    CountPropScore(score * multiplier, name, dontCount);
    if (chained) {
        // The chain is added to before the HUD text is asked for, because the text is given the
        // current chain as it stands after this call.
        Results::AddToPropChain();
        mHUDOverlay.OnChainedPropScore(HUDPosition(position), score, Results::miCurrentPropChain, multiplier,
                                       name);
    } else {
        mHUDOverlay.OnScore(HUDPosition(position), score, multiplier, 0, Results::K_DEMOLITIONS_COLOUR, name);
    }
    if (type->getIsBuilding()) {
        // Buildings count by their common name: every heading of a building is the same building.
        Results::OnBuildingExploded(type->getCommonName());
        ChargePlayerSmashbreaker(20.0f);
        StarAwardManager::OnBuildingExploded();
    }
}

void WorldScreen::OnPropChain(int bonus)
{
    if (InFinale())
        return;
    const int multiplier = ApplyMultiplier(bonus);
    // The bonus raises the damage score alone: CountPropScore is not called, so no prop is counted
    // and the biggest prop stays as it was.
    Results::miPropDamageScore += bonus * multiplier;
    const Vector3 at =
        mPlayer.getHasAVehicle() ? mPlayer.getCurrentPlayerVehicle()->getPosition() : Vector3();
    mHUDOverlay.ShowChainBonusHUDText(bonus, Results::miCurrentPropChain, multiplier, HUDPosition(at),
                                      Results::K_DEMOLITIONS_COLOUR, 255, true);
}

void WorldScreen::OnMoneyBagCollected(EBonusScoreType type, int size, Vector3 position)
{
    // A size other than 0 or 1, negative ones included, takes the entry at index 2, so the index
    // stays within 0 to 2 for any input.
    const int points = KA_MONEY_BAG_POINTS[size == 0 ? 0 : size == 1 ? 1 : 2];
    Results::AddFeatureScore(type, points);
    mHUDOverlay.OnScore(HUDPosition(position), points, 1, 0, Results::K_FEATURES_COLOUR, 255);
    AchievementManager::OnMoneyBagCollected(type, points);
}

// A shattering pays the ice bonus under kind 9 without a multiplier, even for a vehicle with no
// type; a missing type costs just the name and the smashbreaker charge.
void WorldScreen::OnVehicleShattering(Vehicle* vehicle)
{
    KeepReport(maShatterReports, vehicle);
    if (vehicle == nullptr)
        return;
    const int bonus = Results::GetIceBonusScore();
    Results::AddFeatureScore(9, bonus);
    VehicleType* type = vehicle->getVehicleType();
    mHUDOverlay.OnVehicleExplodedDuringFeature(bonus, 1, HUDPosition(vehicle->getPosition()), 9,
                                               type != nullptr ? static_cast<int>(type->meDisplayName)
                                                               : StringId::EMPTY_STRING);
    if (type != nullptr)
        ChargePlayerSmashbreaker(static_cast<float>(type->getSmashbreakerPercentageOnFirstExplosion()));
}

void WorldScreen::OnVehicleFallingIntoQuakeHole(Vehicle* vehicle)
{
    KeepReport(maQuakeHoleReports, vehicle);
    if (vehicle == nullptr || vehicle->getIsPlayerVehicle())
        return;
    const int bonus = Results::GetHoleBonusScore();
    Results::AddFeatureScore(4, bonus);
    VehicleType* type = vehicle->getVehicleType();
    mHUDOverlay.OnScore(HUDPosition(vehicle->getPosition()), bonus, 1, 4, Results::K_FEATURES_COLOUR,
                        type != nullptr ? static_cast<int>(type->meDisplayName) : StringId::EMPTY_STRING);
}

void WorldScreen::OnPlayerVehicleFellOut()
{
    Results::OnFellOut();
    TriggerDriveInAgain(true);
    mPlayer.ResetLastTouchPoint();
    StarAwardManager::OnFellDownHole();
}

void WorldScreen::OnObjectSink(Object* object, const vystl::wstring& name)
{
    if (object == nullptr || !object->getCanBeSunk())
        return;
    // While a quake fades out, its polygon sinks nothing through this handler: a traffic vehicle
    // starts crashing where it stands, and an object that is not found in the traffic is left
    // alone.
    if (name == Object::K_QUAKE_POLY_NAME && FeatureManager::getIsFadingOutQuake()) {
        if (TrafficVehicle* vehicle = mTrafficManager.FindVehicle(object->getId()))
            vehicle->StartCrashing(vehicle->getPosition(), nullptr);
        return;
    }
    object->Sink(name);
}

// The position is dereferenced and must not be null. The effect's size and velocity are fixed, so
// the direction matters to the barrier impact alone.
void WorldScreen::OnBarrierImpact(Vector3* position, Vector2* direction, float /*unused*/)
{
    AddImpactEffect(*position, 40.0f, true, 0.0f, Vector2(40.0f, 40.0f));
    mBarrierImpact.StartImpact(position, direction);
    mHUDOverlay.OnPlayerBarrierImpact();
    Results::OnBarrierImpact(*position);
}

void WorldScreen::OnTrafficEscaped(TrafficVehicle* vehicle)
{
    AddTrafficReport(E_REPORT_ESCAPED, vehicle);
    const Progression::EGameMode mode = Progression::getCurrentGameMode();
    if (mode == Progression::E_GAME_MODE_CLASSIC || mode == Progression::E_GAME_MODE_ARCADE)
        ++Results::miTotalArcadeOrClassicEscapes;
    mHUDOverlay.AddZeroScoreHUDText(vehicle->getPosition(), false);
    mHUDOverlay.OnTrafficEscaped(vehicle);
    if (mode == Progression::E_GAME_MODE_ARCADE)
        TutorialPopUpManager::OnArcadeEscape();
    else if (mode == Progression::E_GAME_MODE_CLASSIC)
        TutorialPopUpManager::OnClassicEscape();
}

void WorldScreen::OnAmbulanceEscaped(TrafficVehicle* vehicle)
{
    AddTrafficReport(E_REPORT_AMBULANCE_ESCAPED, vehicle);
    mHUDOverlay.OnAmbulanceEscaped(vehicle);
    if (FeatureManager::mAmbulanceManager != nullptr)
        FeatureManager::mAmbulanceManager->Escaped();
    StarAwardManager::OnAmbulanceEscape();
}

void WorldScreen::OnTrafficSwerveFinish(float percentage)
{
    KeepReport(mafSwerveFinishes, percentage);
    ChargePlayerSmashbreaker(percentage);
}

void WorldScreen::OnPlayerSmashbreaker(bool report)
{
    mPlayer.AddSmashbreaker(report);
    if (FeatureManager::mFogManager != nullptr)
        FeatureManager::mFogManager->OnSmashbreaker();
    FeatureManager::mMagnetManager.OnSmashbreaker();
    ++Results::miSmashbreakersFired;
    // Unsink is asked for only on a layer other than the ground's. Without a vehicle this step is
    // skipped, but the smashbreaker has already been counted as fired.
    if (mPlayer.getHasAVehicle() &&
        mPlayer.getCurrentPlayerVehicle()->getCollisionLayer() != Object::KI_LAYER_GROUND)
        mPlayer.getCurrentPlayerVehicle()->Unsink();
}

// Fills the list to its limit and then writes over the oldest entry, so the list never outgrows
// the limit. With a limit of 4 the fifth report goes to index 0 and the sixth to index 1, and
// after index 3 comes 0 again. Once it has wrapped, the entries no longer lie in order of time.
void WorldScreen::AddTrafficReport(ETrafficReport kind, TrafficVehicle* vehicle)
{
    // The id and the distance are copied, so a report stays readable after the vehicle is gone.
    const TrafficReport report{kind, *vehicle->getId(), vehicle->getDistanceMoved()};
    if (maTrafficReports.size() < KI_MAX_KEPT_REPORTS) {
        maTrafficReports.push_back(report);
        return;
    }
    maTrafficReports[miOldestTrafficReport] = report;
    miOldestTrafficReport = (miOldestTrafficReport + 1) % KI_MAX_KEPT_REPORTS;
}

// Counts just the reports still kept: once the list has wrapped, overwritten ones are missing, so
// this is no total for the level.
int WorldScreen::CountTrafficReports(ETrafficReport kind)
{
    int count = 0;
    for (const TrafficReport& report : maTrafficReports)
        count += report.meKind == kind;
    return count;
}

void WorldScreen::ClearReports()
{
    maScorchMarks.clear();
    maImpactEffects.clear();
    m3DImpactManager.Clear();
    maCrashReports.clear();
    maExplosionReports.clear();
    maShatterReports.clear();
    maQuakeHoleReports.clear();
    maTrafficReports.clear();
    // The index must go back with the list: left at 5, the refilled list would later lose its
    // sixth entry first instead of its oldest.
    miOldestTrafficReport = 0;
    mafSwerveFinishes.clear();
    ReserveReports();
}

// Room is made for the full limit at once, so adding reports up to that limit does not reallocate
// during play.
void WorldScreen::ReserveReports()
{
    maScorchMarks.reserve(KI_MAX_KEPT_REPORTS);
    maImpactEffects.reserve(KI_MAX_KEPT_REPORTS);
    maCrashReports.reserve(KI_MAX_KEPT_REPORTS);
    maExplosionReports.reserve(KI_MAX_KEPT_REPORTS);
    maShatterReports.reserve(KI_MAX_KEPT_REPORTS);
    maQuakeHoleReports.reserve(KI_MAX_KEPT_REPORTS);
    maTrafficReports.reserve(KI_MAX_KEPT_REPORTS);
    mafSwerveFinishes.reserve(KI_MAX_KEPT_REPORTS);
}

// Slows time and zooms in when the last vehicle of an arcade level is close to escaping. The timer
// is zero or more while the zoom runs and negative when idle, and the trigger flag keeps a second
// zoom from starting meanwhile. The timer part runs whatever IsZudavOverDetected says, so an open
// zoom still gets its speed back.
void LastVehicleZoom::Update()
{
    if (Progression::getCurrentGameMode() != Progression::E_GAME_MODE_ARCADE)
        return;
    TrafficManager& traffic = WorldScreen::mTrafficManager;
    Camera& camera = WorldScreen::mCamera;
    if (!WorldScreen::IsZudavOverDetected()) {
        // The car is crashing instead of escaping, so the camera goes to the player's follow
        // position. Setting the timer to 0 makes the block below end the slow motion in this same
        // call if the timestep is above 0: 0 minus 0.016 is negative.
        if (mbTriggered && traffic.IsCrashing(&mLastVehicleEscapingId)) {
            const Microsoft::Xna::Framework::Vector2 follow = WorldScreen::mPlayer.GetCameraFollowPosition();
            camera.StartZoom(ZoomManager::KF_STANDARD_DISTANCE, Vector3(follow.X, follow.Y, 0.0f),
                             ZoomManager::KF_ZOOMED_IN_ELEVATION, 1.0f, ZoomManager::E_ZOOM_UNUSED);
            mfTimer = 0.0f;
        } else if (!mbTriggered && traffic.getTimeUntilLastVehicleEscaped() < KF_TRIGGER_TIME &&
                   traffic.getEscapingAmbulanceId() == nullptr && !camera.getIsShaking() &&
                   traffic.getLastVehicleEscapingId() != nullptr) {
            // Copied by value, so later calls ask after the same car even if the manager has since
            // picked another; the test above guarantees that the pointer is not null.
            mLastVehicleEscapingId = *traffic.getLastVehicleEscapingId();
            mfTimer = KF_ZOOM_TIME;
            camera.StartLastVehicleZoom(camera.GetClampedPosition(
                traffic.CarPosition(&mLastVehicleEscapingId), ZoomManager::KF_STANDARD_DISTANCE));
            SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_SLOW_MOTION, 0.5f);
            mbTriggered = true;
        }
    }
    if (mfTimer >= 0.0f) {
        mfTimer -= View::GetGameTimestep();
        // Reached once per zoom, as the timer then stays negative until the next trigger. The
        // speed and the flag must be reset together, or time would stay slow or a later zoom could
        // not start.
        if (mfTimer < 0.0f) {
            SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_SLOW_MOTION, 1.0f);
            mbTriggered = false;
            mLastVehicleEscapingId = ObjectId();
        }
    }
}

// The traffic, the parked vehicles and each of the player's cars are told to let go of the skid; a
// holder left out could keep a pointer to a skid that no longer exists.
void WorldScreen::RemoveSkidReference(Skid* skid)
{
    mTrafficManager.RemoveSkidReference(skid);
    mParkedVehicleManager.RemoveSkidReference(skid);
    for (int i = 0; i < mPlayer.getCarCount(); ++i)
        mPlayer.GetVehicle(i)->RemoveSkidReference(skid);
}

// The positioned sounds are heard from the player's vehicle while it has a body.
bool GameUpCalls::FindPlayerVehicleListener(Vector3& position)
{
    Player& player = WorldScreen::mPlayer;
    // On false the position is left unwritten, so the caller must not read it.
    if (!player.getHasAVehicle())
        return false;
    Object* vehicle = player.getCurrentPlayerVehicle();
    if (!vehicle || !vehicle->getIsPhysical())
        return false;
    position = vehicle->getPosition();
    return true;
}

namespace {

// What the world's objects, the vehicles and the features ask of the HUD goes to the world
// screen's HUD overlay, which lasts the program.
HUDOverlayRequests gHUDOverlayRequests(WorldScreen::mHUDOverlay);

// What the world's objects, the vehicles and the features report and ask reaches the world
// screen's statics of the same names.
class WorldScreenPlayEvents final : public IPlayEvents {
public:
    // The forwards pass their arguments on unchanged and the object has no state of its own, so a
    // change to the scoring rules belongs in WorldScreen's statics and not here.
    void OnVehicleCrashed(Vehicle* vehicle, Object* other, Vector2 screenPosition, bool special,
                          bool isPlayer, EBonusScoreType bonus) override
    {
        WorldScreen::OnVehicleCrashed(vehicle, other, screenPosition, special, isPlayer, bonus);
    }
    void OnVehicleExploded(VehicleType* type, const ObjectId* id, int score, int chain, Vector3 position,
                           EBonusScoreType bonus) override
    {
        WorldScreen::OnVehicleExploded(type, id, score, chain, position, bonus);
    }
    void OnPunt(TrafficVehicle* vehicle) override { WorldScreen::OnPunt(vehicle); }
    void OnShunt(TrafficVehicle* vehicle) override { WorldScreen::OnShunt(vehicle); }
    void OnDunk(TrafficVehicle* vehicle) override { WorldScreen::OnDunk(vehicle); }
    void OnSnowPunt(TrafficVehicle* vehicle) override { WorldScreen::OnSnowPunt(vehicle); }
    void OnSnowShunt(TrafficVehicle* vehicle) override { WorldScreen::OnSnowShunt(vehicle); }
    bool OnSlide(TrafficVehicle* vehicle) override { return WorldScreen::OnSlide(vehicle); }
    void OnPropDamaged(Vector3 position, int score, int name, bool dontCount) override
    {
        WorldScreen::OnPropDamaged(position, score, name, dontCount);
    }
    void OnPropDestroyed(const PropType* type, Vector3 position, bool chained, bool dontCount) override
    {
        WorldScreen::OnPropDestroyed(type, position, chained, dontCount);
    }
    void OnMoneyBagCollected(EBonusScoreType type, int size, Vector3 position) override
    {
        WorldScreen::OnMoneyBagCollected(type, size, position);
    }
    void OnVehicleShattering(Vehicle* vehicle) override { WorldScreen::OnVehicleShattering(vehicle); }
    void OnVehicleFallingIntoQuakeHole(Vehicle* vehicle) override
    {
        WorldScreen::OnVehicleFallingIntoQuakeHole(vehicle);
    }
    void OnPlayerVehicleFellOut() override { WorldScreen::OnPlayerVehicleFellOut(); }
    void OnObjectSink(Object* object, const vystl::wstring& name) override
    {
        WorldScreen::OnObjectSink(object, name);
    }
    void OnBarrierImpact(Vector3* position, Vector2* direction, float unused) override
    {
        WorldScreen::OnBarrierImpact(position, direction, unused);
    }
    void OnTrafficEscaped(TrafficVehicle* vehicle) override { WorldScreen::OnTrafficEscaped(vehicle); }
    void OnAmbulanceEscaped(TrafficVehicle* vehicle) override { WorldScreen::OnAmbulanceEscaped(vehicle); }
    void OnTrafficSwerveFinish(float percentage) override { WorldScreen::OnTrafficSwerveFinish(percentage); }
    void OnPlayerSmashbreaker(bool report) override { WorldScreen::OnPlayerSmashbreaker(report); }
    void AddImpactEffect(Vector3 position, float size, bool strong, float layerDepth,
                         Vector2 velocity) override
    {
        WorldScreen::AddImpactEffect(position, size, strong, layerDepth, velocity);
    }
    void AddScorchMark(Vector3 position, float radius, ImageDictionary::EImage image) override
    {
        WorldScreen::AddScorchMark(position, radius, image);
    }
    void TriggerDriveInAgain(bool showMessage) override { WorldScreen::TriggerDriveInAgain(showMessage); }
    void GiveEscapeBack() override { WorldScreen::GiveEscapeBack(); }
    void TriggerWheelOfFortune() override { WorldScreen::TriggerWheelOfFortune(); }
    // The level ends on the flow's world screen, when there is one.
    void FinishedLevel() override
    {
        if (FlowManager::mWorldScreen != nullptr)
            FlowManager::mWorldScreen->FinishedLevel();
    }
    void ShowTryAgainMessage() override { WorldScreen::ShowTryAgainMessage(); }
    bool getIsSnowing() const override { return WorldScreen::getIsSnowing(); }
    int getRainingState() const override { return WorldScreen::getRainingState(); }
    bool getIsGroundWet() const override { return WorldScreen::getIsGroundWet(); }
    bool CanSteerYet() const override { return WorldScreen::CanSteerYet(); }
    bool IsZudavOverDetected() const override { return WorldScreen::IsZudavOverDetected(); }
    bool getDriveInAgainPending() const override { return WorldScreen::getDriveInAgainPending(); }
    bool IsSmashbreakerPossible() const override { return WorldScreen::IsSmashbreakerPossible(); }
    bool IsInGame() const override { return FlowManager::IsInGame(); }
};

WorldScreenPlayEvents gWorldScreenPlayEvents;

} // namespace

IPlayEvents& GameUpCalls::WorldScreenPlayEvents()
{
    return gWorldScreenPlayEvents;
}

IHUDRequests& GameUpCalls::WorldScreenHUDRequests()
{
    return gHUDOverlayRequests;
}

// The camera, the ground and the effects read the world screen's player, traffic, weather and
// features, and have it make and remove the ground's bodies in its physics world.
RenderedWorld::Source GameUpCalls::WorldScreenRenderedWorld()
{
    // The source is filled by position, so the order of these entries must match the struct's
    // fields; several share a signature, and swapping two of those would compile and give wrong
    // answers. None of the lambdas captures anything, as they reach the world through statics.
    return {[](Vector3& position, Vector3& velocity) {
                if (!WorldScreen::mPlayer.getHasAVehicle())
                    return false;
                BasePlayerVehicle* vehicle = WorldScreen::mPlayer.getCurrentPlayerVehicle();
                position = vehicle->getPosition();
                velocity = vehicle->getVelocity();
                return true;
            },
            []() -> Smoke* {
                return WorldScreen::mPlayer.getHasAVehicle()
                           ? WorldScreen::mPlayer.getCurrentPlayerVehicle()->getLandingSmoke()
                           : nullptr;
            },
            [](const ObjectId* id, Vector3& position) {
                Object* vehicle = WorldScreen::mTrafficManager.FindVehicle(id);
                if (vehicle == nullptr)
                    return false;
                position = vehicle->getPosition();
                return true;
            },
            &WorldScreen::getIsGroundWet,
            &WorldScreen::getIsSnowing,
            &FeatureManager::getIsQuaking,
            &FeatureManager::getIsFadingOutQuake,
            [] { return FeatureManager::mManholeManager.getIsActive(); },
            &FeatureManager::DrawOnGround,
            &SuperFeatureManager::ClearMonsterFootprints,
            [](vystl::vector<b2Body*>& bodies) {
                // Bodies are made only with both a stage and a physics world; lacking either, the
                // list stays as it was given.
                if (const StageData* stage = PlayedStages::getCurrentStage();
                    stage != nullptr && WorldScreen::mPhysicsWorld != nullptr)
                    GroundBodies::Make(*stage, *WorldScreen::mPhysicsWorld, bodies);
            },
            [](b2Body* body) { GroundBodies::Remove(WorldScreen::mPhysicsWorld, body); }};
}

} // namespace ZarvoLib
