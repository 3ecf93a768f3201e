#pragma once
// The two counters that turn a stage's crashes into features. All static; main thread only;
// updated at the end of the feature manager's update, in this order.
//
// FeatureThresholdManager counts zudavs toward the current stage's feature thresholds. In the
// arcade mode the stage lists thresholds, each a zudav count and the key of the feature it
// releases: when the current one is reached the simulation pauses while the arcade meter animates
// for two seconds of game time, then the feature starts and the next threshold becomes current.
// In the timed mode it runs the wheel of fortune: the wheel starts once due, and the feature it
// picks starts when it finishes. An arcade stage with no thresholds reaches nothing.
//
// SpecialVehicleThresholdManager counts crashed vehicles toward the stage's special-vehicle
// thresholds and calls a special vehicle when the count passes the next one: in the arcade mode
// the bank van (the ambulance once a vehicle has escaped), in the timed mode the pizza van.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibWorld/Threshold.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class FeatureDefinition;

class FeatureThresholdManager {
public:
    enum EFeatureState : int {
        E_STATE_IDLE = 0,
        E_STATE_REACHED = 1,
        E_STATE_ANIMATING = 2,
        E_STATE_TRIGGER = 3,
    };

    // The arcade meter animates this long (game seconds, while shown) before the feature starts.
    static constexpr float KF_ANIMATING_TIME = 2.0f;

    // The current stage's thresholds, read in place (an empty list without a stage): the meter
    // asks for them at every crash.
    static const vystl::vector<Threshold>& getThresholds();
    // The zudav count of the current threshold; 0 when there is none.
    static int GetThreshold();
    static int GetCountLeftUntilThreshold() { return GetThreshold() - miCount; }
    // The current threshold is reached; never without one.
    static bool HasReachedThreshold();
    static bool HasReachedThreshold(int count) { return miCount >= count; }
    // The current threshold is the stage's last; never without one.
    static bool getIsFinalThreshold();
    // The sum of the zudav counts of all the stage's thresholds.
    static int GetAddedThresholds();
    static int GetCount() { return miCount; }
    static int GetTotalCount() { return miTotalCount; }
    static int GetThresholdIndex() { return miThresholdIndex; }
    static bool getIsFinished() { return mbFinished; }
    // The feature key of the current threshold; empty when there is none.
    static vystl::wstring GetNextFeatureName();
    static FeatureDefinition* GetNextFeature();
    static void setIsReadyToTriggerWheelOfFortune(bool ready) { mbReadyToTriggerWheelOfFortune = ready; }

    // One zudav (in the arcade mode only while the arcade meter takes thresholds; the count stops
    // at the current threshold's).
    static void IncrementCount();
    static void LoadStage();
    static void UnloadStage();
    static void RestartLevel() { LoadStage(); }
    static void OnStageTryAgain() { LoadStage(); }
    static void Update(StepTime step);
    static void StartPlayingThreshold();
    static void StartNextThreshold();

    static inline int miCount = 0;
    static inline int miTotalCount = 0;
    // Arcade: the current threshold's index; timed: the wheel features started in the stage.
    static inline int miThresholdIndex = 0;
    static inline bool mbFinished = false;
    static inline bool mbReadyToTriggerWheelOfFortune = false;
    static inline int meFeatureState = E_STATE_IDLE;
    static inline float mfTimeInAnimatingState = 0.0f;
    static inline vystl::wstring mFeatureToTrigger;
    static constexpr size_t KU_FEATURE_NAME_ROOM = 32;

private:
    // The current threshold; null when the stage has none at the index.
    static const Threshold* CurrentThreshold();
    static void ResetCounts();
};

class SpecialVehicleThresholdManager {
public:
    // One crashed vehicle (in the arcade mode only while the arcade meter takes thresholds).
    static void OnVehicleCrashed();
    static void Update();

    // The next special-vehicle threshold, and the vehicles crashed in the stage.
    static inline int miThresholdIndex = 0;
    static inline int miVehiclesCrashed = 0;
};

} // namespace ZarvoLib
