/*
 * Sweeps a wipe around an ellipse, from 0 to 360 degrees over KF_SWEEP_TIME. Each AnimateCircle
 * call sets one rim vertex for the current angle and the vertex count that goes with it.
 */
#include "ZarvoLibRendering/CircleWipe.h"

#include <algorithm>
#include <cmath>

#include "XnaFramework/MathHelper.h"

namespace ZarvoLib {

namespace {

constexpr int K_LAST_RIM_STEP = 91;

} // namespace

CircleWipe::CircleWipe() : mfAngleStep(2.0f * 3.14159265f / 90.0f)
{
    for (VertexPositionColor& vertex : maCircleVertices)
        vertex = VertexPositionColor(Microsoft::Xna::Framework::Vector3(),
                                     Microsoft::Xna::Framework::Graphics::Color(0, 0, 0, 0));
    mCircleAnimator.CreateTimeline(miCircleTimeline);
    mCircleAnimator.AddKey(miCircleTimeline, 0.0f, 0.0f);
    mCircleAnimator.AddKey(miCircleTimeline, KF_SWEEP_TIME, 360.0f);
}

void CircleWipe::AnimateCircle(float step)
{
    mCircleAnimator.Update(step);
    mCircleAnimator.Play(miCircleTimeline);
    const float a0 =
        Microsoft::Xna::Framework::MathHelper::ToRadians(mCircleAnimator.GetFloat(miCircleTimeline));
    // Steps are 4 degrees wide. At 10 degrees k is 3, the count is 5 and vertex 4 lies at 14
    // degrees, one step ahead of the sweep. At 360 the cap of 91 keeps k + 1 at 92 or less, which
    // the vertex array must hold.
    const int k = std::min(static_cast<int>(a0 / mfAngleStep) + 1, K_LAST_RIM_STEP);
    miCircleVertexCount = k + 2;
    const float a = static_cast<float>(k) * mfAngleStep + std::fmod(a0, mfAngleStep);
    VertexPositionColor& rim = maCircleVertices[static_cast<size_t>(k + 1)];
    rim.Position = Microsoft::Xna::Framework::Vector3(mfCentreX + KF_HALF_WIDTH * std::sin(a),
                                                      mfCentreY - KF_HALF_HEIGHT * std::cos(a), 0.0f);
    rim.Color = Microsoft::Xna::Framework::Graphics::Color::getBlack();
}

} // namespace ZarvoLib
