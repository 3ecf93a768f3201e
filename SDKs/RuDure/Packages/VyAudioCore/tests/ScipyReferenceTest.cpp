// The Butterworth and FIR designs against SciPy's (butter, firwin), made once with
// reference/scipy_filter_designs.py. Tolerances were frozen at the first comparison: feedback
// coefficients within 1.4e-7 of SciPy's (relative), feed-forward ones within 1e-6 except the
// order-4 low-pass at 2 kHz (3.5e-5: its gain correction divides sums that nearly cancel in single
// precision); FIR taps within 1e-7.

#include <gtest/gtest.h>

#include <cmath>

#include "ScipyFilterDesigns.h"
#include "dsp/BiquadDesigns.h"
#include "VyAudioCore/dsp/FilterKernels.h"
#include "dsp/FirDesigns.h"

namespace {

using namespace Vy::Audio::Core;
namespace Scipy = AudioTest::Scipy;

TEST(ScipyReference, ButterworthOrdersOneToFourAgreeWithButter)
{
    for (const Scipy::ButterworthDesign& design : Scipy::kButterworth) {
        Butterworth record{};
        record.CalculateFilterCoefficients(
            float(Scipy::K_BUTTERWORTH_CUTOFF), design.miOrder, float(Scipy::K_RATE),
            design.mbHighPass ? Butterworth::FILTERTYPE_HIGHPASS : Butterworth::FILTERTYPE_LOWPASS);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(record.b[i], design.maB[i], 5e-5 * std::fabs(design.maB[i]))
                << (design.mbHighPass ? "high" : "low") << "-pass order " << design.miOrder << " b" << i;
            EXPECT_NEAR(record.a[i], design.maA[i], 5e-7 * std::fabs(design.maA[i]))
                << (design.mbHighPass ? "high" : "low") << "-pass order " << design.miOrder << " a" << i;
        }
    }
}

TEST(ScipyReference, HammingFirDesignsAgreeWithFirwin)
{
    const auto omega = [](double hertz) { return AngularFrequency(float(hertz), float(Scipy::K_RATE)); };
    float lowPass[K_FIR64_COEFFICIENTS], highPass[K_FIR64_COEFFICIENTS], bandPass[K_FIR64_COEFFICIENTS];
    DesignLowPassFir64(omega(Scipy::K_FIR_CUTOFF), lowPass);
    DesignHighPassFir64(omega(Scipy::K_FIR_CUTOFF), highPass);
    DesignBandPassFir64(omega(Scipy::K_BAND_LOW), omega(Scipy::K_BAND_HIGH), bandPass);
    const struct {
        const char* mpName;
        const float* mpEngine;
        const double* mpScipy;
    } rows[] = {{"low-pass", lowPass, Scipy::kFirLowPass},
                {"high-pass", highPass, Scipy::kFirHighPass},
                {"band-pass", bandPass, Scipy::kFirBandPass}};
    for (const auto& row : rows)
        for (unsigned k = 0; k < K_FIR64_COEFFICIENTS; ++k)
            EXPECT_NEAR(row.mpEngine[k], row.mpScipy[k], 1e-7) << row.mpName << " tap " << k;
}

} // namespace
