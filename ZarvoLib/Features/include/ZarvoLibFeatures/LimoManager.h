#pragma once
// The limousine feature (key "limo"): shows its message, then calls a limousine into the junction.
// Its music and a cheering crowd start 0.2 s of game time after the call (the message's hold of
// the simulation does not delay them); on the road it sets off camera shutters every 1 to 3 s, the
// crowd swells to 60 % over 2 s, holds and dies away by 6 s, and it throws up to four money bags
// while it is inside the play area: the first as soon as it is in (at least 1.5 s after the
// previous), then one each time 1.5 s of simulated time have passed. A crash stops the bags and
// the crowd; a limousine no longer on the road stops the music too. The call record is the class's
// static; one object lives for the process, made by the feature manager. Main thread only.

#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

class MixerInstance;

class LimoManager : public Feature {
public:
    static constexpr float KF_SPAWN_DELAY = 1.5f;
    static constexpr float KF_SPEED_MPH = 50.0f;
    // Game seconds from the call to the music and the crowd.
    static constexpr float KF_AUDIO_START_DELAY = 0.2f;
    // The bags: at most this many, at least this long apart (simulated seconds); the timer stands
    // at the first value after the call; the limousine must be this far inside the play area (m).
    static constexpr int KI_MAX_MONEY_BAGS = 4;
    static constexpr float KF_MONEY_BAG_INTERVAL = 1.5f;
    static constexpr float KF_MONEY_BAG_TIMER_AT_CALL = 1.0f;
    static constexpr float KF_PLAY_AREA_MARGIN = 20.0f;
    // The first shutter comes this long after the spawn (simulated seconds).
    static constexpr float KF_FIRST_SHUTTER_TIME = 1.0f;

    LimoManager();
    ~LimoManager() override;

    void LoadLevel() override;
    void LoadStage() override;
    void UnloadStage() override;
    void Reset() override;
    // The trigger's time, or the limousine on the road (or on its way).
    bool getIsActive() const override;
    void Update(StepTime step) override;
    // The message first, then the call; a call that finds no lane throws no bags and plays nothing.
    void Trigger() override;
    void StopAndDestroyFeatureAudio() override;

    // A fresh call record that plays the call cues, its old sounds handed back.
    static void CreateSpecialVehicleInfo();

    int getMoneyBagsThrown() const { return miMoneyBagsThrown; }
    float getMoneyBagTimer() const { return mfMoneyBagTimer; }
    const MixerInstance* getCrowd() const { return mCrowdInstance; }
    const MixerInstance* getShutter() const { return mShutterInstance; }

    static inline SpecialVehicleInfo mLimoInfo;

private:
    void UpdateMoneyBags(StepTime step);
    void UpdateAudio(StepTime step);

    // Simulated seconds since the last bag; -1 when no bags are to be thrown.
    float mfMoneyBagTimer = -1.0f;
    MixerInstance* mCrowdInstance = nullptr;
    MixerInstance* mShutterInstance = nullptr;
    System::Random mRandom;
    // Simulated seconds since the last shutter, and until the next one.
    float mfShutterTime = 0.0f;
    float mfNextShutterTime = KF_FIRST_SHUTTER_TIME;
    // Holds the crowd's volume over time from the spawn.
    Animator mAnimator;
    // Game seconds left before the music and the crowd start; -1 when none is pending.
    float mfAudioStartDelay = -1.0f;
    int miMoneyBagsThrown = 0;
    int miCrowdVolumeTimeline = -1;
};

} // namespace ZarvoLib
