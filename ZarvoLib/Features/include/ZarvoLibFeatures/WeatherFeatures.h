#pragma once
// The features that change the junction for their time: the sinkhole quake (the ground breaks up
// and the camera shakes; objects over the hole sink while it quakes), the rain storm and the
// blizzard. The world reads their state through the feature manager's getters (quaking, the quake
// fading out, raining and snowing once the weather has run 4 s of game time).

#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class MixerInstance;

class QuakeManager : public Feature {
public:
    // Simulated seconds from the trigger to the chunks countdown's end; the chunks and the quake
    // sound start once less than KF_CHUNKS_START of it is left.
    static constexpr float KF_QUAKE_PENDING_TIME = 1.0f;
    static constexpr float KF_CHUNKS_START = 0.3f;
    // The ground is told the quake ends this long (simulated seconds) before the feature does.
    static constexpr float KF_GROUND_EFFECT_END = 0.5f;

    QuakeManager();
    ~QuakeManager() override;

    void Reset() override;
    void Update(StepTime step) override;
    void Trigger() override;

    // Quaking: the feature runs and its chunks have started.
    bool getIsQuaking() const { return getIsActive() && mbChunksStarted; }

    bool mbGroundEffectEnded = false;
    bool mbCameraShakeStarted = false;
    bool mbChunksStarted = false;
    MixerInstance* mpQuakeAudio = nullptr;
    // Countdown from the trigger to the chunks; -1 when idle. Runs whether or not the feature is
    // still active; only Reset stops it.
    static inline float mfQuakePendingTimeout = -1.0f;
};

// The rain storm and the blizzard: the storm's or the freeze's sound starts one frame after the
// feature's looping sound.
class WeatherFeature : public Feature {
public:
    ~WeatherFeature() override;

    void Update(StepTime step) override;
    void Trigger() override;

    MixerInstance* mpWeatherAudio = nullptr;

protected:
    WeatherFeature(AudioDictionary::EAudio weatherAudio, int icon, int mainLine, int bottomLine)
        : meWeatherAudio(weatherAudio), miIcon(icon), miMainLine(mainLine), miBottomLine(bottomLine)
    {
    }
    // The frame in which the feature ran out.
    virtual void OnEnded() { }

private:
    AudioDictionary::EAudio meWeatherAudio;
    int miIcon;
    int miMainLine;
    int miBottomLine;
};

class RainManager : public WeatherFeature {
public:
    RainManager();
};

class SnowManager : public WeatherFeature {
public:
    SnowManager();

protected:
    // The skids fade at once and the vehicles stop their snow skids.
    void OnEnded() override;
};

} // namespace ZarvoLib
