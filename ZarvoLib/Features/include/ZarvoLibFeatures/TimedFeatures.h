#pragma once
// The features that change a rule of play for a while instead of putting something into the
// junction: the time bonus (15 s more on the timed mode's clock), drive-in-again (the player's
// vehicle is destroyed and a new one drives in), the super multiplier (scores times 3 for the
// definition's time, with a countdown and a jingle) and the two traffic speed features. The score
// factor and the traffic speeds are applied by those who ask the feature manager; these classes
// only hold the active state, show their HUD message and play their sounds. The detonator lives
// with the other blast features (SpecialFeatures.h).
//
// The time bonus, super multiplier and traffic speed features do their own work only in the timed
// mode. Outside it they still run the base update, so that a stage naming them (an arcade
// threshold) sees their active time run out and their HUD message's pause of the simulation end.

#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class MixerInstance;

// Whether a feature of this file runs its own work this frame (the timed mode only).
bool IsTimedModeFeatureUpdate();

class AddTimeManager : public Feature {
public:
    // Seconds added to the clock.
    static constexpr float KF_TIME_BONUS = 15.0f;

    void Trigger() override;
};

class DriveInAgain : public Feature {
public:
    // Simulated seconds from the trigger until the new vehicle may drive in.
    static constexpr float KF_DRIVE_IN_DELAY = 1.0f;

    void Reset() override;
    bool getIsActive() const override { return mbDriveInPending; }
    void Update(StepTime step) override;
    void Trigger() override;

    // Simulated seconds left before the player may drive in again; -1 when none.
    float mfDriveInDelay = -1.0f;
    // The feature runs; also its active state.
    bool mbDriveInPending = false;
};

class SuperMultiplierManager : public Feature {
public:
    // The countdown shown (game seconds) and the jingle's delay after the trigger.
    static constexpr float KF_COUNTDOWN_TIME = 9.75f;
    static constexpr float KF_JINGLE_DELAY = 0.2f;

    ~SuperMultiplierManager() override;

    void Reset() override;
    void Update(StepTime step) override;
    void Trigger() override;
    void Cancel() override;

    // The jingle, made at each trigger.
    MixerInstance* mMultiplierAudioInstance = nullptr;
    // Game seconds left before the jingle plays; -1 when none.
    float mfMultiplierAudioDelay = -1.0f;
};

// Speed-up and slow-down: once the feature's HUD message has gone, a one-shot sound of the change
// and a sound that lasts while the traffic drives at the other speed.
class TrafficSpeedManager : public Feature {
public:
    ~TrafficSpeedManager() override;

    void Update(StepTime step) override;
    void Trigger() override;
    void StopAndDestroyFeatureAudio() override;

    MixerInstance* mSpeedChangeAudioInstance = nullptr;
    MixerInstance* mSpeedStateAudioInstance = nullptr;
    // Both sounds were started for this trigger.
    bool mbSpeedAudioStarted = false;

protected:
    struct Settings {
        bool mbGood;
        int miMainLine;
        int miBottomLine;
        AudioDictionary::EAudio meChangeAudio;
        AudioDictionary::EAudio meStateAudio;
        bool mbStateLoops;
    };
    explicit TrafficSpeedManager(const Settings& settings) : mSettings(settings) { }

private:
    Settings mSettings;
};

class SpeedUpManager : public TrafficSpeedManager {
public:
    SpeedUpManager();
};

class SlowDownManager : public TrafficSpeedManager {
public:
    SlowDownManager();
};

} // namespace ZarvoLib
