#pragma once
// The stage intro: in 4 s of game time the eye flies in a straight line, at an even speed along
// the sampled path, from a fixed point high over the junction's far side to where the camera
// stood when the intro was played, while its backward vector turns from a fixed direction to the
// camera's own.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibRendering/CameraAnimation.h"
#include "ZarvoLibRendering/SplineHelper.h"

namespace ZarvoLib {

class CameraIntroAnimation : public CameraAnimation {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_DURATION = 4.0f;
    static constexpr Vector3 K_START_POSITION{80.0f, 279.0f, 17.0f};
    static constexpr Vector3 K_START_DIRECTION{0.0f, -0.996f, -0.0855f};
    static constexpr float KF_POINTS_PER_SEGMENT = 20.0f;

    // Reset, then playing.
    void Play(const Matrix& camera) override;
    // Both paths from their fixed starts to the camera's eye and backward vector; time 0.
    void Reset(const Matrix& camera) override;
    // The eye at the fraction time / duration of its path's length, looking along the
    // direction at the same fraction of its path (normalised), with Z up.
    void GetCurrentMatrix(Matrix& matrix) override;
    float GetDuration() override { return KF_DURATION; }

    SplineHelper mPositionSpline;
    SplineHelper mDirectionSpline;
};

} // namespace ZarvoLib
