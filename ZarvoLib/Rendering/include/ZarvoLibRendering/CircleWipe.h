#pragma once
// A circular wipe that sweeps open over 4 s of game time: a triangle fan whose rim is an ellipse
// of half-width 640 and half-height 360 (half the 1280 x 720 layout screen) around its centre,
// one rim vertex written per update, so the fan grows by one triangle per 4 degrees of sweep.

#include <array>

#include "XnaGraphics/VertexTypes.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class CircleWipe {
public:
    using VertexPositionColor = Microsoft::Xna::Framework::Graphics::VertexPositionColor;

    static constexpr int KI_CIRCLE_VERTICES = 93;
    static constexpr float KF_SWEEP_TIME = 4.0f;
    static constexpr float KF_HALF_WIDTH = 640.0f;
    static constexpr float KF_HALF_HEIGHT = 360.0f;

    CircleWipe();

    // Advances the sweep by the game step (s) and writes the rim vertex it has reached.
    void AnimateCircle(float step);
    int getCircleVertexCount() const { return miCircleVertexCount; }
    const VertexPositionColor& getCircleVertex(int index) const
    {
        return maCircleVertices[static_cast<size_t>(index)];
    }

protected:
    std::array<VertexPositionColor, KI_CIRCLE_VERTICES> maCircleVertices;
    int miCircleVertexCount = KI_CIRCLE_VERTICES;
    // 4 degrees, in radians.
    float mfAngleStep;
    float mfCentreX = 0.0f;
    float mfCentreY = 0.0f;
    Animator mCircleAnimator;
    int miCircleTimeline = -1;
};

} // namespace ZarvoLib
