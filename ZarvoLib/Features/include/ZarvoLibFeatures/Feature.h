#pragma once
// The base of every gameplay feature: a scripted event a stage sets off during play (special
// vehicles, weather, quake, fog, magnet, meteors, manholes, time bonus, traffic speed, super
// multiplier, detonator, ...). One object of each feature class lives for the whole process; the
// feature manager creates it, files it under its key with its definition row and fans every
// lifecycle call, frame update and draw pass out to it.
//
// The base holds what every feature shares: the active-time clock (simulated time, so it stands
// still while the simulation is paused), the HUD message handshake with its pause of the
// simulation (reason 6, for the message's 3 s of game time), the looping sound and music duck,
// the two voice-over lines, the spoken 3-2-1 end countdown with its end sound, and the feature
// score hooks. A feature with no class of its own is a bare Feature: a trigger makes it active for
// its definition's time and nothing else happens. Main thread only.

#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class Camera;
class FeatureDefinition;
class HUDMessageData;
class MixerInstance;

class Feature {
public:
    Feature() = default;
    virtual ~Feature();
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    // The message length of a feature's HUD message (the HUD message's own display time), game
    // seconds.
    static const float KF_HUD_MESSAGE_LENGTH;

    virtual void LoadGlobal() { }
    virtual void UnloadGlobal() { }
    virtual void LoadLevel() { }
    virtual void UnloadLevel() { }
    // Stops the looping sound, then resets.
    virtual void LoadStage();
    // Releases the looping sound, then resets.
    virtual void UnloadStage();
    // Both unload and load the stage again.
    virtual void OnStageTryAgain();
    virtual void RestartLevel();
    // Back to idle: flags cleared, every clock at -1, the feature's score record zeroed.
    virtual void Reset();
    // Active while the time remaining is 0 or more.
    virtual bool getIsActive() const { return mfTimeRemaining >= 0.0f; }
    virtual bool getIsDuckingNeeded() const { return getIsActive(); }
    virtual bool getShowFeatureScore() const { return getIsActive(); }
    // The feature's HUD message is showing.
    virtual bool getShowingFeatureMessage() const { return mfHUDMessageTimeRemaining > 0.0f; }
    // Trigger starts the camera's base feature zoom.
    virtual bool getShouldBaseFeatureHandleZoom() const { return true; }
    // Once a frame of a feature-mode level: the clocks, the looping sound, the voice-over lines,
    // then UpdateHUDMessage.
    virtual void Update(StepTime step);
    virtual void RemovePhysics() { }
    // Counts the HUD message down in game time; at its end the mode's HUD comes back and the
    // message's pause of the simulation ends. Stands still once the zudav-over is detected.
    virtual void UpdateHUDMessage(StepTime step);
    // Starts the feature: active for the definition's duration from now.
    virtual void Trigger();
    // Shows the request (taken over) as the feature's HUD message and pauses the simulation for
    // it; during the last-vehicle zoom the request is freed and nothing happens.
    virtual void TriggerHUDMessage(HUDMessageData* request);
    virtual void StopAndDestroyFeatureAudio();
    // Ends an active feature at once (and takes its panel off the feature score stack).
    virtual void Cancel();
    virtual void DrawOnGround(Camera& /*camera*/) { }
    virtual void DrawObjectsInWorld(Camera& /*camera*/) { }
    virtual void DrawOverObjectsInWorld(Camera& /*camera*/) { }

    // The end countdown's sounds, one step a frame after Update: "three", "two", "one" in the last
    // three seconds and the end sound when the time is out (only with the definition's end
    // countdown). The sounds go into the manager's two shared handles.
    void UpdateFeatureEndAudio(MixerInstance*& warning, MixerInstance*& gong);

    const FeatureDefinition* getDefinition() const { return mpDefinition; }

    // The looping sound; null when none.
    MixerInstance* mFeatureAudioInstance = nullptr;
    // Simulated seconds of active time left; -1 when idle.
    float mfTimeRemaining = -1.0f;
    // Game and simulated seconds since the last trigger; -1 when reset.
    float mfGameTimeActive = -1.0f;
    float mfSimTimeActive = -1.0f;
    // Game seconds left of the HUD message; it shows while above 0.
    float mfHUDMessageTimeRemaining = -1.0f;
    // Game seconds since the HUD message was requested; -1 when none since the trigger.
    float mfTimeSinceHUDMessage = -1.0f;
    // The definition row (not owned); set once by the manager.
    FeatureDefinition* mpDefinition = nullptr;
    bool mbFeatureAudioStarted = false;
    bool mbTitleVoiceOverQueued = false;
    bool mbSecondVoiceOverQueued = false;
    bool mbFeatureAudioStartedThisFrame = false;
    // The end countdown's step, 0 (idle) to 4.
    int meEndAudioState = 0;

private:
    // The definition's values, or a feature's neutral ones while it has no definition.
    float Duration() const;
};

} // namespace ZarvoLib
