// The transforms against their definitions and against FFTW's single-precision transforms.

#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "VyAudioCore/convolution/Fft.h"

namespace {

using namespace Vy::Audio::Core;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// A record for complex size m with its tables filled.
std::unique_ptr<void, FreeDeleter> MakeFft(int m)
{
    const uint32_t bytes = FftInstanceBytes(m);
    void* record = std::aligned_alloc(K_FFT_INSTANCE_ALIGNMENT, (bytes + 31) & ~31u);
    FftWriteHeader(record, m);
    FftFillTables(record);
    return std::unique_ptr<void, FreeDeleter>(record);
}

std::vector<float> Noise(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> values(n);
    for (float& v : values)
        v = uniform(random);
    return values;
}

// sqrt(sum |a - b|^2 / sum |b|^2)
double RelativeRms(const float* a, const float* b, size_t n)
{
    double error = 0.0, energy = 0.0;
    for (size_t i = 0; i < n; ++i) {
        error += double(a[i] - b[i]) * double(a[i] - b[i]);
        energy += double(b[i]) * double(b[i]);
    }
    return std::sqrt(error / energy);
}

// Float rounding grows with the number of stages.
double Tolerance(int n)
{
    return 2e-7 * std::log2(double(n)) + 1e-6;
}

TEST(FftTest, RecordLayoutFollowsTheComplexSize)
{
    EXPECT_EQ(FftInstanceBytes(8), (47u + 4u * (2u * 5u + 8u)) & ~15u);
    EXPECT_EQ(FftInstanceBytes(6), 0u);
    EXPECT_EQ(FftInstanceBytes(4), 0u);
    auto fft = MakeFft(16);
    const auto* record = static_cast<const FftInstance*>(fft.get());
    EXPECT_EQ(record->mLog2Size, 4);
    EXPECT_EQ(record->mTwiddleCount, 9);
    EXPECT_EQ(record->mCosOffset, 24);
    EXPECT_EQ(record->mSinOffset, 24 + 36);
    EXPECT_EQ(record->mBitReverseOffset, 24 + 72);
    // The tables and the two trailing entries lie within the record.
    EXPECT_LE(uint32_t(record->mBitReverseOffset + 4 * 18), FftInstanceBytes(16));
    EXPECT_EQ(record->BitReverse()[1], 8);
    EXPECT_EQ(record->BitReverse()[6], 6);
    EXPECT_EQ(record->BitReverse()[16], 16);
    EXPECT_EQ(record->BitReverse()[17], 17);
    EXPECT_FLOAT_EQ(record->Cos()[8], std::cos(float(8) * 3.14159265358979f / 16.0f));
}

TEST(FftTest, ImpulseGivesFlatSpectrumAndConstantGivesDc)
{
    const int n = 64;
    auto fft = MakeFft(n / 2);
    std::vector<float> impulse(n + 2, 0.0f);
    impulse[0] = 1.0f;
    FFT_ForwardReal(fft.get(), impulse.data());
    for (int k = 0; k <= n / 2; ++k) {
        EXPECT_NEAR(impulse[2 * k], 1.0f, 1e-6f) << "bin " << k;
        EXPECT_NEAR(impulse[2 * k + 1], 0.0f, 1e-6f) << "bin " << k;
    }
    std::vector<float> constant(n + 2, 1.0f);
    FFT_ForwardReal(fft.get(), constant.data());
    EXPECT_NEAR(constant[0], float(n), 1e-4f);
    for (int k = 1; k <= n / 2; ++k) {
        EXPECT_NEAR(constant[2 * k], 0.0f, 1e-4f) << "bin " << k;
        EXPECT_NEAR(constant[2 * k + 1], 0.0f, 1e-4f) << "bin " << k;
    }
}

// A sine at bin N/4 lands in the middle pair k = M/2 of the real split, with the sign of its
// imaginary part showing the conjugation.
TEST(FftTest, QuarterBinSineHasNegativeImaginaryPart)
{
    const int n = 32;
    auto fft = MakeFft(n / 2);
    std::vector<float> data(n + 2, 0.0f);
    for (int i = 0; i < n; ++i)
        data[size_t(i)] = std::sin(2.0f * 3.14159265f * float(i) / 4.0f);
    FFT_ForwardReal(fft.get(), data.data());
    EXPECT_NEAR(data[2 * (n / 4)], 0.0f, 1e-4f);
    EXPECT_NEAR(data[2 * (n / 4) + 1], -float(n) / 2.0f, 1e-4f);
}

TEST(FftTest, InverseOfForwardRealIsTwiceTheSignal)
{
    for (int n : {16, 2048}) {
        auto fft = MakeFft(n / 2);
        const auto signal = Noise(size_t(n), unsigned(n));
        std::vector<float> data(signal);
        data.resize(size_t(n) + 2);
        FFT_ForwardReal(fft.get(), data.data());
        FFT_InverseReal(fft.get(), data.data());
        std::vector<float> twice(signal);
        for (float& v : twice)
            v *= 2.0f;
        EXPECT_LT(RelativeRms(data.data(), twice.data(), size_t(n)), Tolerance(n)) << "N = " << n;
    }
}

TEST(FftTest, ComplexTransformsAgreeWithFftw)
{
    for (int m = 8; m <= 4096; m *= 2) {
        auto fft = MakeFft(m);
        const auto input = Noise(size_t(2 * m), unsigned(m));
        std::vector<float> ours(input);
        FFT_ForwardComplexUnoptimized(fft.get(), ours.data());

        std::vector<float> in(input), out(size_t(2 * m));
        fftwf_plan plan =
            fftwf_plan_dft_1d(m, reinterpret_cast<fftwf_complex*>(in.data()),
                              reinterpret_cast<fftwf_complex*>(out.data()), FFTW_FORWARD, FFTW_ESTIMATE);
        std::copy(input.begin(), input.end(), in.begin());
        fftwf_execute(plan);
        fftwf_destroy_plan(plan);
        EXPECT_LT(RelativeRms(ours.data(), out.data(), out.size()), Tolerance(m)) << "M = " << m;

        // Inverse: FFTW's backward transform is unscaled, ours divides by M.
        FFT_InverseComplexUnoptimized(fft.get(), ours.data());
        EXPECT_LT(RelativeRms(ours.data(), input.data(), input.size()), Tolerance(m)) << "M = " << m;
    }
}

TEST(FftTest, RealTransformsAgreeWithFftw)
{
    for (int n = 8; n <= 4096; n *= 2) {
        // The smallest complex size is 8, so the real transform starts at N = 16.
        if (n < 2 * K_FFT_MIN_SIZE)
            continue;
        auto fft = MakeFft(n / 2);
        const auto signal = Noise(size_t(n), unsigned(n) + 7);
        std::vector<float> ours(signal);
        ours.resize(size_t(n) + 2);
        FFT_ForwardReal(fft.get(), ours.data());

        std::vector<float> in(static_cast<size_t>(n)), spectrum(static_cast<size_t>(n) + 2);
        fftwf_plan forward = fftwf_plan_dft_r2c_1d(
            n, in.data(), reinterpret_cast<fftwf_complex*>(spectrum.data()), FFTW_ESTIMATE);
        std::copy(signal.begin(), signal.end(), in.begin());
        fftwf_execute(forward);
        fftwf_destroy_plan(forward);
        EXPECT_LT(RelativeRms(ours.data(), spectrum.data(), spectrum.size()), Tolerance(n)) << "N = " << n;

        // FFTW's c2r returns N x the signal; ours returns 2 x, so the reference is scaled by 2/N.
        std::vector<float> back(static_cast<size_t>(n));
        std::vector<float> bins(spectrum);
        fftwf_plan inverse = fftwf_plan_dft_c2r_1d(n, reinterpret_cast<fftwf_complex*>(bins.data()),
                                                   back.data(), FFTW_ESTIMATE);
        std::copy(spectrum.begin(), spectrum.end(), bins.begin());
        fftwf_execute(inverse);
        fftwf_destroy_plan(inverse);
        for (float& v : back)
            v *= 2.0f / float(n);
        std::vector<float> oursBack(spectrum);
        FFT_InverseReal(fft.get(), oursBack.data());
        EXPECT_LT(RelativeRms(oursBack.data(), back.data(), size_t(n)), Tolerance(n)) << "N = " << n;
    }
}

// The large sizes the convolution engine may use, against FFTW, and the transforms stay inside
// their N + 2 floats.
TEST(FftTest, LargeRealTransformsAgreeWithFftwAndStayInTheirBuffer)
{
    constexpr float K_GUARD = 12345.0f;
    for (int n : {8192, 16384}) {
        auto fft = MakeFft(n / 2);
        const auto signal = Noise(size_t(n), unsigned(n) + 3);
        std::vector<float> buffer(size_t(n) + 2 + 16, K_GUARD);
        float* ours = buffer.data() + 8;
        std::copy(signal.begin(), signal.end(), ours);
        FFT_ForwardReal(fft.get(), ours);

        std::vector<float> in(signal), spectrum(size_t(n) + 2);
        fftwf_plan forward = fftwf_plan_dft_r2c_1d(
            n, in.data(), reinterpret_cast<fftwf_complex*>(spectrum.data()), FFTW_ESTIMATE);
        std::copy(signal.begin(), signal.end(), in.begin());
        fftwf_execute(forward);
        fftwf_destroy_plan(forward);
        EXPECT_LT(RelativeRms(ours, spectrum.data(), spectrum.size()), Tolerance(n)) << "N = " << n;

        FFT_InverseReal(fft.get(), ours);
        std::vector<float> twice(signal);
        for (float& v : twice)
            v *= 2.0f;
        EXPECT_LT(RelativeRms(ours, twice.data(), size_t(n)), Tolerance(n)) << "N = " << n;
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(buffer[i], K_GUARD) << "before the buffer, N = " << n;
            EXPECT_EQ(buffer[buffer.size() - 1 - i], K_GUARD) << "after the buffer, N = " << n;
        }
    }
}

// The tables every record of one size shares are built once, even when the first records of
// that size are filled and used on several threads at the same time.
TEST(FftTest, RecordsOfOneSizeFilledOnSeveralThreadsAgree)
{
    const int n = 1 << 16; // a size no other test uses
    const auto signal = Noise(size_t(n), 99);
    std::vector<std::vector<float>> results(4, std::vector<float>(signal));
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&result] {
            auto fft = MakeFft(n / 2);
            result.resize(size_t(n) + 2);
            FFT_ForwardReal(fft.get(), result.data());
        });
    for (auto& thread : threads)
        thread.join();
    for (size_t i = 1; i < results.size(); ++i)
        EXPECT_EQ(results[i], results[0]) << "thread " << i;
}

} // namespace
