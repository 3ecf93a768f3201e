/*
 * Produces an offset for the view, either a fading wave or a random jitter, until its time runs
 * out. The starters only set state; UpdateShaking works out a fresh offset each step.
 */
#include "ZarvoLibRendering/CameraShake.h"

#include <cmath>

#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

void CameraShake::StartWave(float duration, float amplitude, float frequency)
{
    mbShaking = true;
    meShakeType = E_SHAKE_WAVE;
    mfPhase = 0.0f;
    mfDuration = duration;
    mfTimeLeft = duration;
    mfAmplitude = amplitude;
    mfFrequency = frequency;
}

void CameraShake::StartRandom(float duration, float magnitude)
{
    mbShaking = true;
    meShakeType = E_SHAKE_RANDOM;
    mfTimeLeft = duration;
    mfMagnitude = magnitude;
}

void CameraShake::UpdateShaking()
{
    // Cleared first, so an ended or paused shake leaves nothing behind.
    mOffset = Vector3::getZero();
    if (!mbShaking || FrameClock::getIsPaused())
        return;
    const float dt = FrameClock::GetTimestep();
    if (meShakeType == E_SHAKE_WAVE) {
        // r falls from 1 towards 0 and fades the wave by its square: at half time the amplitude is
        // a quarter. mfDuration must not be zero.
        const float r = mfTimeLeft / mfDuration;
        // The phase rate is 1 at the start, 0 at r 0.8 and negative below that, so the wave slows
        // and then runs back.
        mfPhase += dt * (1.0f - 5.0f * (1.0f - r));
        const float v = std::sin(mfPhase * mfFrequency) * mfAmplitude * r * r;
        mOffset = Vector3(v, v, 0.0f);
    } else {
        // Both axes centred on the rest position: a jitter biased to one side would drift the
        // picture that way for the length of the shake.
        const auto x = static_cast<float>(GameRandom::Get().NextDouble());
        const auto y = static_cast<float>(GameRandom::Get().NextDouble());
        mOffset = Vector3(2.0f * x - 1.0f, 2.0f * y - 1.0f, 0.0f) * mfMagnitude;
    }
    mfTimeLeft -= dt;
    if (mfTimeLeft < 0.0f)
        mbShaking = false;
}

} // namespace ZarvoLib
