#pragma once
// A named, timed camera flight that gives a world matrix at each moment. It advances on the game
// timestep (View::GetGameTimestep) and stops at its duration. Play and Reset take the camera's
// world matrix at that moment: a flight may start or end where the camera stands.

#include "XnaFramework/Matrix.h"

namespace ZarvoLib {

class CameraAnimation {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;

    virtual ~CameraAnimation() = default;

    virtual void Play(const Matrix& camera) = 0;
    virtual void Stop() { mbPlaying = false; }
    virtual void Reset(const Matrix& camera) = 0;
    // Adds the game timestep while playing; at the duration the time stays there and playing
    // stops.
    virtual void Update();
    virtual void GetCurrentMatrix(Matrix& matrix) = 0;
    // Seconds.
    virtual float GetDuration() = 0;

    bool getIsPlaying() const { return mbPlaying; }

    // Seconds played.
    float mfTime = 0.0f;
    bool mbPlaying = false;

protected:
    CameraAnimation() = default;
    CameraAnimation(const CameraAnimation&) = default;
    CameraAnimation& operator=(const CameraAnimation&) = default;
};

} // namespace ZarvoLib
