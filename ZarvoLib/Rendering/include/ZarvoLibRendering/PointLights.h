#pragma once
// A point light of the world, and the two that effects (lightning, the UFO's lights) switch on
// and the world render pass hands to the model shaders every frame. Positions are in metres in
// the world; the range is metres and the attenuation is over the distance as a fraction of it.

#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {

class PointLightBase {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    void setPosition(Vector3 position) { mPosition = position; }
    void setRange(float range) { mfRange = range; }
    void setAttenuation(Vector3 attenuation) { mAttenuation = attenuation; }
    void setShow(bool show) { mbShow = show; }
    void setColor(Color colour) { mColour = colour; }

    Vector3 getPosition() const { return mPosition; }
    float getRange() const { return mfRange; }
    Vector3 getAttenuation() const { return mAttenuation; }
    bool getShow() const { return mbShow; }
    Color getColor() const { return mColour; }

private:
    Vector3 mPosition;
    float mfRange = 0.0f;
    Vector3 mAttenuation;
    bool mbShow = false;
    Color mColour = Color::getWhite();
};

class PointLights {
public:
    static inline PointLightBase mLight1;
    static inline PointLightBase mLight2;
};

} // namespace ZarvoLib
