#include "dsp/FirDesigns.h"

#include <cmath>

#include "dsp/BiquadDesigns.h"

namespace Vy::Audio::Core {
namespace {

// 2 pi / 64: the window spans the 65 taps, w[0] = 0.08 at the ends and w[32] = 1 at the centre.
constexpr float K_WINDOW_STEP = 0.09817477f;

void ApplyHammingWindow(float* h)
{
    for (unsigned k = 0; k < K_FIR64_COEFFICIENTS; ++k) {
        const float angle = float(k) * K_WINDOW_STEP;
        const float w = float(double(0.54f) - double(0.46f) * std::cos(double(angle)));
        h[k] *= w;
    }
}

} // namespace

void DesignLowPassFir64(float w, float* h)
{
    for (int q = -32; q < 0; ++q) {
        // The products in single, the sine and the division in double precision.
        const float fq = float(q);
        h[q + 32] = float(std::sin(double(w * fq)) / double(K_PI * fq));
    }
    h[32] = w / K_PI;
    ApplyHammingWindow(h);
}

void DesignHighPassFir64(float w, float* h)
{
    for (int q = -32; q < 0; ++q) {
        const float fq = float(q);
        const float piQ = K_PI * fq;
        // sin(pi q) of the rounded product is a tiny non-zero value; it stays in the tap.
        h[q + 32] = float((std::sin(double(piQ)) - std::sin(double(w * fq))) / double(piQ));
    }
    h[32] = 1.0f - w / K_PI;
    ApplyHammingWindow(h);
}

void DesignBandPassFir64(float wLow, float wHigh, float* h)
{
    for (int q = -32; q < 0; ++q) {
        const float fq = float(q);
        h[q + 32] = (std::sin(wHigh * fq) - std::sin(wLow * fq)) / (K_PI * fq);
    }
    h[32] = (wHigh - wLow) / K_PI;
    ApplyHammingWindow(h);
}

} // namespace Vy::Audio::Core
