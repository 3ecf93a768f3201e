#pragma once
// The pulsing orange rings on the ground around the player's vehicle while its smashbreaker is
// ready, two running the same cycle a second apart, and the flash amount of the vehicle's model.
// Main thread only.

#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibWorld/KeyTimeline.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class PlayerGlow {
public:
    PlayerGlow();
    // Advances the ring by the step's game time and, once it runs, adds it to the glow batch at
    // the position, sized by the radius (metres).
    void Update(Microsoft::Xna::Framework::Vector3 position, float radius, StepTime step);

    float mfSize = 0.0f;
    // Seconds before the ring starts; -1 while it runs (or before it was ever started).
    float mfDelay = -1.0f;
    KeyTimeline mTimeline;
};

class PlayerGlowManager {
public:
    void Construct() { mbActive = false; }
    // Starts both rings unless they already run.
    void Trigger();
    void Stop() { mbActive = false; }
    void Update(Microsoft::Xna::Framework::Vector3 position, float radius, StepTime step);
    // 0 while stopped or while the super feature's end sequence plays; otherwise a pulse.
    float GetFlashAmount() const;
    bool getIsActive() const { return mbActive; }

    PlayerGlow maGlows[2];
    bool mbActive = false;
};

// A point light that features set and the renderer reads.
class PointLightBase {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    void setPosition(Vector3 position) { mPosition = position; }
    void setRange(float range) { mfRange = range; }
    void setAttenuation(Vector3 attenuation) { mAttenuation = attenuation; }
    void setShow(bool show) { mbShow = show; }
    void setColor(Microsoft::Xna::Framework::Graphics::Color colour) { mColour = colour; }

    Vector3 mPosition;
    float mfRange = 0.0f;
    Vector3 mAttenuation;
    bool mbShow = false;
    Microsoft::Xna::Framework::Graphics::Color mColour =
        Microsoft::Xna::Framework::Graphics::Color::getWhite();
};

class PointLights {
public:
    static inline PointLightBase mLight1;
    static inline PointLightBase mLight2;
};

} // namespace ZarvoLib
