/*
 * Turns crashes into features: one class counts towards the current stage's list of thresholds,
 * the other counts crashed vehicles towards a second list for special vehicles. In arcade mode a
 * reached threshold passes through the states reached, animating and trigger, one Update at a time
 * or several in one, and then the next threshold begins. In endless mode the feature chosen by the
 * wheel enters directly at the trigger state. The simulation is paused from the reached state
 * until the next threshold starts or the counts are reset. Both classes read the current stage
 * afresh at each use, so a missing stage means no thresholds.
 */
#include "ZarvoLibFeatures/FeatureThresholdManager.h"

#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

namespace {

// The timed mode calls the pizza van only with more than this much time left, seconds.
constexpr float KF_PIZZA_VAN_TIME_NEEDED = 30.0f;

bool IsMode(GameModes::EGameMode mode)
{
    return GameModes::getCurrentGameMode() == mode;
}

// Only arcade mode can refuse a count, while the HUD does not allow threshold updates; in other
// modes the HUD is not asked.
bool ArcadeMeterRefuses()
{
    return IsMode(GameModes::E_GAME_MODE_ARCADE) && !HUDRequests::Get().getCanUpdateThresholds();
}

// The special vehicles' feature keys, made as the program starts: a key made from a literal at
// each call would be a text on the heap in play.
const vystl::wstring gThresholdPizzaVanKey = u"pizza_van";
const vystl::wstring gThresholdBankVanKey = u"bank_van";
const vystl::wstring gThresholdAmbulanceKey = u"ambulance";

// A key for which no feature is found is passed over silently.
void TriggerSpecialVehicle(const vystl::wstring& key)
{
    if (Feature* feature = FeatureManager::GetFeature(key))
        feature->Trigger();
}

} // namespace

// The pointer leads into the stage's own vector, so use it at once and don't keep it across a
// stage change. The index is tested for being negative before the cast, which would otherwise turn
// it into a huge size.
const Threshold* FeatureThresholdManager::CurrentThreshold()
{
    const StageData* stage = PlayedStages::getCurrentStage();
    if (stage == nullptr || miThresholdIndex < 0 ||
        static_cast<size_t>(miThresholdIndex) >= stage->maThresholds.size())
        return nullptr;
    return &stage->maThresholds[static_cast<size_t>(miThresholdIndex)];
}

const vystl::vector<Threshold>& FeatureThresholdManager::getThresholds()
{
    // The function returns a reference, so the empty list must outlive the call.
    static const vystl::vector<Threshold> K_NO_THRESHOLDS;
    const StageData* stage = PlayedStages::getCurrentStage();
    return stage != nullptr ? stage->maThresholds : K_NO_THRESHOLDS;
}

int FeatureThresholdManager::GetThreshold()
{
    const Threshold* threshold = CurrentThreshold();
    return threshold != nullptr ? threshold->miCount : 0;
}

// Without a current threshold this is false. Comparing with GetThreshold instead would give 0 >= 0
// and report a threshold that does not exist.
bool FeatureThresholdManager::HasReachedThreshold()
{
    const Threshold* threshold = CurrentThreshold();
    return threshold != nullptr && miCount >= threshold->miCount;
}

bool FeatureThresholdManager::getIsFinalThreshold()
{
    const StageData* stage = PlayedStages::getCurrentStage();
    // The null test comes first because a current threshold also proves that the stage exists.
    // With three thresholds, index 2 is final, as 3 == 2 + 1.
    return CurrentThreshold() != nullptr &&
           stage->maThresholds.size() == static_cast<size_t>(miThresholdIndex) + 1;
}

int FeatureThresholdManager::GetAddedThresholds()
{
    int sum = 0;
    for (const Threshold& threshold : getThresholds())
        sum += threshold.miCount;
    return sum;
}

vystl::wstring FeatureThresholdManager::GetNextFeatureName()
{
    const Threshold* threshold = CurrentThreshold();
    return threshold != nullptr ? threshold->mName : vystl::wstring();
}

FeatureDefinition* FeatureThresholdManager::GetNextFeature()
{
    return FeatureManager::GetFeatureDefinition(GetNextFeatureName());
}

void FeatureThresholdManager::IncrementCount()
{
    if (ArcadeMeterRefuses())
        return;
    miCount += 1;
    miTotalCount += 1;
    // In arcade mode the count stops at the threshold: at 5 of 5, one more crash gives 6, which is
    // set back to 5. The total count is not limited and keeps rising.
    if (IsMode(GameModes::E_GAME_MODE_ARCADE) && CurrentThreshold() != nullptr && miCount > GetThreshold())
        miCount = GetThreshold();
}

void FeatureThresholdManager::ResetCounts()
{
    miCount = miTotalCount = miThresholdIndex = 0;
    mbReadyToTriggerWheelOfFortune = false;
    mbFinished = false;
    meFeatureState = E_STATE_IDLE;
    // A reset may come in the middle of the animation, and without this the pause would outlast
    // the stage.
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD);
}

void FeatureThresholdManager::LoadStage()
{
    // The reset must come first, since the name read below depends on the index being back at 0.
    ResetCounts();
    // Room for any feature's name: the wheel's choice is written into it in play.
    mFeatureToTrigger.reserve(KU_FEATURE_NAME_ROOM);
    if (IsMode(GameModes::E_GAME_MODE_ARCADE))
        mFeatureToTrigger = GetNextFeatureName();
}

void FeatureThresholdManager::UnloadStage()
{
    ResetCounts();
}

void FeatureThresholdManager::Update(StepTime step)
{
    if (IsMode(GameModes::E_GAME_MODE_ARCADE)) {
        if (HasReachedThreshold())
            StartPlayingThreshold();
    } else if (IsMode(GameModes::E_GAME_MODE_ENDLESS)) {
        if (mbReadyToTriggerWheelOfFortune && !PlayEvents::Get().IsZudavOverDetected()) {
            WorldEvents::Tell(&IWorldEventsListener::OnWheelOfFortuneTriggered);
            PlayEvents::Get().TriggerWheelOfFortune();
            mbReadyToTriggerWheelOfFortune = false;
        }
        if (HUDRequests::Get().HasWheelOfFortuneJustFinished()) {
            meFeatureState = E_STATE_TRIGGER;
            mFeatureToTrigger = HUDRequests::Get().WheelOfFortuneChosenFeatureName();
            HUDRequests::Get().WheelOfFortuneFinish();
        }
    }

    // The states are tested in sequence, so a threshold reached above starts animating within this
    // same call.
    if (meFeatureState == E_STATE_REACHED) {
        HUDRequests::Get().ReachedThreshold();
        PlayEvents::Get().GiveEscapeBack();
        SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD);
        meFeatureState = E_STATE_ANIMATING;
    }
    if (meFeatureState == E_STATE_ANIMATING) {
        // Time counts only while the meter is shown, so the feature waits until the animation has
        // had its full time on screen.
        if (HUDRequests::Get().getArcadeMeterIsShown())
            mfTimeInAnimatingState += step.mfGameTimestep;
        if (mfTimeInAnimatingState <= KF_ANIMATING_TIME)
            return;
        meFeatureState = E_STATE_TRIGGER;
    } else {
        mfTimeInAnimatingState = 0.0f;
        if (meFeatureState != E_STATE_TRIGGER)
            return;
    }
    // The kept name itself is handed on: a conditional between it and an empty text would copy it.
    const bool featureMode = IsMode(GameModes::E_GAME_MODE_ARCADE) || IsMode(GameModes::E_GAME_MODE_ENDLESS);
    if (featureMode)
        FeatureManager::TriggerFeature(mFeatureToTrigger);
    else
        FeatureManager::TriggerFeature(vystl::wstring());
    StartNextThreshold();
}

void FeatureThresholdManager::StartPlayingThreshold()
{
    // The final threshold is only reported to the HUD: no state changes, no pause and no feature
    // follow. The count stays reached, so the report repeats at each arcade Update.
    if (getIsFinalThreshold()) {
        HUDRequests::Get().ReachedFinalThreshold();
        return;
    }
    // The count stays at the threshold during the animation, so Update calls this again each time.
    // Without this test the timer would restart and the event would be told repeatedly.
    if (meFeatureState == E_STATE_REACHED || meFeatureState == E_STATE_ANIMATING)
        return;
    meFeatureState = E_STATE_REACHED;
    mfTimeInAnimatingState = 0.0f;
    const FeatureDefinition* definition = FeatureManager::GetFeatureDefinition(mFeatureToTrigger);
    // A threshold key without a definition is no good feature.
    if (definition != nullptr && definition->meType != FeatureDefinition::E_BAD)
        WorldEvents::Tell(&IWorldEventsListener::OnGoodFeatureTriggeredByWheel);
}

void FeatureThresholdManager::StartNextThreshold()
{
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD);
    meFeatureState = E_STATE_IDLE;
    if (IsMode(GameModes::E_GAME_MODE_ENDLESS)) {
        miThresholdIndex += 1;
        mbReadyToTriggerWheelOfFortune = false;
    } else if (IsMode(GameModes::E_GAME_MODE_ARCADE)) {
        if (getIsFinalThreshold())
            mbFinished = true;
        miCount = 0;
        const StageData* stage = PlayedStages::getCurrentStage();
        // The size is signed so that an empty list gives -1 below and the index stays put; an
        // unsigned 0 - 1 would wrap round.
        const int size = stage != nullptr ? static_cast<int>(stage->maThresholds.size()) : 0;
        if (miThresholdIndex < size - 1) {
            // The index moves before the event and the name: leaving index 0 of three thresholds
            // tells listeners 1 and keeps the second threshold's feature name for the next
            // trigger.
            miThresholdIndex += 1;
            WorldEvents::Tell(&IWorldEventsListener::OnArcadeMeterFilled, miThresholdIndex);
            mFeatureToTrigger = GetNextFeatureName();
        }
    }
}

void SpecialVehicleThresholdManager::OnVehicleCrashed()
{
    if (ArcadeMeterRefuses())
        return;
    miVehiclesCrashed += 1;
}

void SpecialVehicleThresholdManager::Update()
{
    const StageData* stage = PlayedStages::getCurrentStage();
    if (stage == nullptr)
        return;
    // The count must exceed the threshold: with a threshold of 10, the eleventh crash triggers.
    // Nothing advances during the last hurrah, but the crashes counted remain.
    const vystl::vector<int>& thresholds = stage->maSpecialVehicleThresholds;
    if (miThresholdIndex < 0 || static_cast<size_t>(miThresholdIndex) >= thresholds.size() ||
        thresholds[static_cast<size_t>(miThresholdIndex)] >= miVehiclesCrashed ||
        LastHurrah::getInLastHurrah())
        return;
    // The step is used up before the mode's conditions are tested, so a pizza van refused below is
    // not tried again for this threshold. One call advances at most one step.
    miThresholdIndex += 1;
    if (IsMode(GameModes::E_GAME_MODE_ENDLESS)) {
        const PizzaVanManager* pizzaVan = FeatureManager::mPizzaVanManager;
        if ((pizzaVan != nullptr && pizzaVan->getCallInfo().getIsValid()) ||
            FeatureManager::AreFeaturesActive() ||
            !HUDRequests::Get().IsTimeRemaining(KF_PIZZA_VAN_TIME_NEEDED))
            return;
        TriggerSpecialVehicle(gThresholdPizzaVanKey);
    } else if (IsMode(GameModes::E_GAME_MODE_ARCADE)) {
        // The bank van comes while nothing has escaped, the ambulance from the first escape on.
        TriggerSpecialVehicle(WorldScreenObjects::getNumEscaped() < 1 ? gThresholdBankVanKey
                                                                      : gThresholdAmbulanceKey);
    }
}

} // namespace ZarvoLib
