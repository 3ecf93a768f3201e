#pragma once
// A short screen shake of the world camera, applied in view space: a decaying wave, or a random
// jitter. The offset it computes each step moves the picture right or left by x and up or down
// by y. It runs on simulation time and stands still while the simulation is paused.

#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

struct CameraShake {
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    enum EShakeType : int {
        E_SHAKE_RANDOM = 0,
        E_SHAKE_WAVE = 1,
    };

    // A wave of the given seconds, amplitude (metres) and frequency (radians per unit of phase),
    // from phase 0.
    void StartWave(float duration, float amplitude, float frequency);
    // A random jitter of the given seconds and magnitude (metres); the wave's values stay.
    void StartRandom(float duration, float magnitude);
    void Stop() { mbShaking = false; }
    // One step of simulation time (View::GetTimestep): clears the offset, then, while shaking
    // and not paused, sets it and counts the time down; shaking ends once the time left drops
    // below 0. A wave's offset is (v, v, 0) with v = sin(phase x frequency) x amplitude x r^2,
    // r the fraction of time left; the phase advances by dt x (1 - 5 (1 - r)). A jitter's offset
    // is ((2 a - 1) m, (2 b - 1) m, 0) for two draws a, b of the view's random generator.
    void UpdateShaking();

    bool mbShaking = false;
    // Seconds.
    float mfTimeLeft = -1.0f;
    float mfMagnitude = 1.0f;
    int meShakeType = E_SHAKE_RANDOM;
    // The wave's seconds, amplitude, frequency and running phase.
    float mfDuration = 0.0f;
    float mfAmplitude = 0.0f;
    float mfFrequency = 0.0f;
    float mfPhase = 0.0f;
    // Added to the view's translation.
    Vector3 mOffset;
};

} // namespace ZarvoLib
