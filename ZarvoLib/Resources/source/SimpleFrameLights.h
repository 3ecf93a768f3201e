#pragma once
// The light values the simple model programs share over a frame: the world's light direction,
// a light from behind it dipping a quarter down, their colours and an ambient light that takes a
// share of the side lights and doubles when the main light comes from nearly straight above.
// Colours are the lighting definition's, through its HSV conversion, with alpha 1.

#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibLighting/LightingDefinition.h"

namespace ZarvoLib {

struct SimpleFrameLights {
    Microsoft::Xna::Framework::Vector3 mLightDirection;
    Microsoft::Xna::Framework::Vector4 mLightColour;
    Microsoft::Xna::Framework::Vector3 mLight1Direction;
    Microsoft::Xna::Framework::Vector4 mLight1Colour;
    Microsoft::Xna::Framework::Vector4 mAmbientColour;
};

// light: the world's light direction (ModelDrawState::getLightDirection).
SimpleFrameLights MakeSimpleFrameLights(Microsoft::Xna::Framework::Vector3 light,
                                        const LightingDefinition& lighting);

} // namespace ZarvoLib
