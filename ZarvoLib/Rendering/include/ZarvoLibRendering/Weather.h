#pragma once
// The weather drawn over the junction: a screen-space rain overlay of two scrolling layers of a
// tiled rain image, snow and ticker-tape particles, and the looping rain sound of a finale's rain.
// It keeps no state machine of its own: every frame it follows the conditions the world screen
// reports (Update's argument), fading the rain out over 0.8 s of game time after it stops.
//
// The world screen owns one: loads it with each level, resets it at each level start, updates it
// every frame (paused or not) and draws it over the world. Offsets and speeds are screen pixels;
// fade times are seconds of game time. Main thread only.

#include "XnaFramework/Vector2.h"
#include "ZarvoLibRendering/Particles.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class Texture2D;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class Camera;
class CGtTexture;
class MixerInstance;

class Weather {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // What the world screen reports this frame.
    struct Conditions {
        // 0 none, 1 light, 2 heavy.
        int meRainingState = 0;
        bool mbSnowing = false;
        bool mbTickerTape = false;
    };

    // Seconds over which rain and snow fade after they stop.
    static constexpr float KF_FADE_TIME = 0.8f;

    Weather() = default;
    Weather(const Weather&) = delete;
    Weather& operator=(const Weather&) = delete;
    ~Weather();

    void LoadLevel();
    void UnloadLevel();
    void Reset();
    void Update(Camera& camera, const Conditions& conditions);
    // The rain overlay, inside the world screen's sprite batch, while it rains or fades.
    void Draw2d();
    // The particles, inside a pass of the effect the world screen has set up.
    void DrawSnow();
    void DrawTickerTape();
    Microsoft::Xna::Framework::Graphics::Texture2D* getSnowTexture() const;
    // 1 while it snows, falling to 0 over 0.8 s after.
    float getSnowAlpha() const;
    float getTickerTapeAlpha() const { return 1.0f; }
    // The rain overlay's alpha now: fading over 0.8 s after the rain stops, halved for light rain.
    float GetRainAlpha() const;
    float getTimeSinceRaining() const { return mfTimeSinceRaining; }
    Vector2 getNearRainOffset() const { return mNearRainOffset; }
    Vector2 getFarRainOffset() const { return mFarRainOffset; }
    // The finale's rain loop while it plays, else null.
    const MixerInstance* getRainAudio() const { return mpRainAudio; }

private:
    friend struct WeatherTestAccess;

    void UpdateRain();
    void DrawRainLayer(Vector2 offset, float alpha) const;
    // Keeps the offset in (-tile, 0] on both axes.
    void WrapOffset(Vector2& offset) const;
    void StopRainAudio();

    CGtTexture* mpRainTexture = nullptr;
    Vector2 mRainDirection;
    Vector2 mFarRainOffset;
    Vector2 mNearRainOffset;
    // Pixels per update along the direction (not scaled by time).
    float mfRainSpeed = 0.0f;
    float mfTimeSinceRaining = 0.0f;
    float mfTimeSinceSnowing = 0.0f;
    Particles mSnow;
    Particles mTickerTape;
    MixerInstance* mpRainAudio = nullptr;
    Conditions mConditions;
};

} // namespace ZarvoLib
