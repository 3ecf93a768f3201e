#pragma once
// The smoke a spinning wheel throws up. This form keeps where it was last asked to emit and
// draws nothing.

#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class Camera;

class WheelSpinSmoke {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    WheelSpinSmoke() = default;
    // position in metres; layerDepth: the draw order; size: of a puff.
    WheelSpinSmoke(Vector3 position, float layerDepth, float size)
        : mPosition(position), mfLayerDepth(layerDepth), mfSize(size)
    {
    }
    // emit: whether new puffs start at the position this step.
    void Update(Vector3 position, bool emit)
    {
        mPosition = position;
        mbEmitting = emit;
        ++miUpdates;
    }
    void Draw(Camera& /*camera*/) { ++miDraws; }

    Vector3 mPosition;
    float mfLayerDepth = 0.0f;
    float mfSize = 0.0f;
    bool mbEmitting = false;
    int miUpdates = 0;
    int miDraws = 0;
};

} // namespace ZarvoLib
