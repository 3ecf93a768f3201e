// Nanoseconds per real forward transform for N = 256 to 4096, and CPU per block of partitioned
// convolution with a 2 s response at 48 kHz (B = 1024, mono in, stereo out), each as a ratio to
// FFTW's single-precision transforms in the same run (bench/common/Ratio.h). The convolution
// reference is the same uniformly partitioned overlap-add built on FFTW's r2c and c2r transforms
// with full-precision float spectra; ours reads 16-bit coefficients and spreads a block over
// four mixer calls, so one iteration is one block (four calls) on our side.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "ConvolutionSignals.h"
#include "DataBuilder/ImpulseResponseWriter.h"
#include "Ratio.h"
#include "TestSupport/CountingAllocator.h"
#include "VyAudioCore/convolution/FastFirEngine.h"
#include "VyAudioCore/convolution/Fft.h"

namespace {

using namespace Vy::Audio::Core;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

void BM_RealForwardFft(benchmark::State& state)
{
    const int n = int(state.range(0));
    // The tables are sized for a complex transform of n / 2 points, which is what a real transform
    // of n samples needs. The header and the size calculation must get the same length.
    const uint32_t bytes = FftInstanceBytes(n / 2);
    // std::aligned_alloc expects a size that is a multiple of the alignment, so the byte count is
    // rounded up to a multiple of 32: 100 becomes 128.
    std::unique_ptr<void, FreeDeleter> fft(std::aligned_alloc(K_FFT_INSTANCE_ALIGNMENT, (bytes + 31) & ~31u));
    FftWriteHeader(fft.get(), n / 2);
    FftFillTables(fft.get());
    const auto signal = AudioTest::ConvolutionNoise(size_t(n), 1);
    // Two floats more than the input, leaving room for n / 2 + 1 complex bins in place: for n =
    // 256, 129 bins or 258 floats.
    std::vector<float> ours(size_t(n) + 2);

    float* in = fftwf_alloc_real(size_t(n));
    fftwf_complex* out = fftwf_alloc_complex(size_t(n / 2 + 1));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    RunRatio(
        state,
        [&] {
            // The transform overwrites its input, so each iteration needs a fresh copy, or it
            // would transform the previous result.
            std::memcpy(ours.data(), signal.data(), sizeof(float) * size_t(n));
            FFT_ForwardReal(fft.get(), ours.data());
            benchmark::DoNotOptimize(ours.data());
        },
        [&] {
            // An out-of-place r2c plan leaves its input intact, so this copy only puts the same
            // cost on both sides.
            std::memcpy(in, signal.data(), sizeof(float) * size_t(n));
            fftwf_execute(plan);
            benchmark::DoNotOptimize(out);
        });
    fftwf_destroy_plan(plan);
    fftwf_free(in);
    fftwf_free(out);
}
BENCHMARK(BM_RealForwardFft)->Arg(256)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096);

// Uniformly partitioned overlap-add on FFTW, one block of B frames per Run.
class FftwConvolver {
public:
    // Cuts the response into pieces of b samples, pads each with zeros to 2 * b and stores its b +
    // 1 bins in mResponse, one partition after another.
    FftwConvolver(const std::vector<float>& response, int b, int outputs) : mB(b), mOutputs(outputs)
    {
        const size_t bins = size_t(b) + 1;
        mTime = fftwf_alloc_real(2 * size_t(b));
        mSpectrum = fftwf_alloc_complex(bins);
        // Both plans are bound to mTime and mSpectrum, so all data passes through these two
        // buffers. Planning with FFTW_MEASURE overwrites them, so they are filled only afterwards.
        mForward = fftwf_plan_dft_r2c_1d(2 * b, mTime, mSpectrum, FFTW_MEASURE);
        mInverse = fftwf_plan_dft_c2r_1d(2 * b, mSpectrum, mTime, FFTW_MEASURE);
        // Rounds up so that a short last piece gets its own partition: 96000 samples at b = 1024
        // give 94, the last holding 768 samples.
        mPartitions = (response.size() + size_t(b) - 1) / size_t(b);
        mResponse.resize(mPartitions * bins);
        for (size_t p = 0; p < mPartitions; ++p) {
            // Clears the zero half and whatever planning or the previous partition left, which a
            // short last piece would not overwrite.
            std::fill(mTime, mTime + 2 * b, 0.0f);
            for (size_t i = 0; i < size_t(b) && p * size_t(b) + i < response.size(); ++i)
                mTime[i] = response[p * size_t(b) + i];
            fftwf_execute(mForward);
            std::copy(Spectrum(), Spectrum() + bins, &mResponse[p * bins]);
        }
        // The line starts as silence, so the first blocks are multiplied with zeros where no input
        // has arrived yet.
        mLine.assign(mPartitions * bins, {});
        mAccumulator.resize(bins);
        mTails.assign(size_t(outputs) * size_t(b), 0.0f);
        mOut.resize(size_t(outputs) * size_t(b));
    }
    ~FftwConvolver()
    {
        fftwf_destroy_plan(mForward);
        fftwf_destroy_plan(mInverse);
        fftwf_free(mTime);
        fftwf_free(mSpectrum);
    }

    // Takes mB samples, stores their spectrum in the line, then for each output sums the products
    // of the line with the response, transforms back and adds the tail of the previous block.
    void Run(const float* in)
    {
        const size_t bins = size_t(mB) + 1;
        std::memcpy(mTime, in, sizeof(float) * size_t(mB));
        // The zero half keeps the convolution from wrapping round: two pieces of 1024 samples give
        // 2047, which fit into 2048.
        std::fill(mTime + mB, mTime + 2 * mB, 0.0f);
        fftwf_execute(mForward);
        // The line is a ring of mPartitions spectra, and the new block replaces the oldest.
        mNewest = (mNewest + 1) % mPartitions;
        std::copy(Spectrum(), Spectrum() + bins, &mLine[mNewest * bins]);
        for (int c = 0; c < mOutputs; ++c) {
            std::fill(mAccumulator.begin(), mAccumulator.end(), std::complex<float>());
            for (size_t p = 0; p < mPartitions; ++p) {
                // The spectrum of the block p runs ago, matched with partition p. Adding
                // mPartitions first keeps the unsigned difference from wrapping: with mNewest = 1,
                // p = 3 and 94 partitions, the slot is 92.
                const std::complex<float>* x = &mLine[((mNewest + mPartitions - p) % mPartitions) * bins];
                const std::complex<float>* h = &mResponse[p * bins];
                // Written out: std::complex's operator* checks for infinities on every product.
                for (size_t k = 0; k < bins; ++k)
                    mAccumulator[k] +=
                        std::complex<float>(x[k].real() * h[k].real() - x[k].imag() * h[k].imag(),
                                            x[k].real() * h[k].imag() + x[k].imag() * h[k].real());
            }
            // The inverse plan reads mSpectrum and destroys it, which is why the input's spectrum
            // was copied to the line beforehand.
            std::copy(mAccumulator.begin(), mAccumulator.end(), Spectrum());
            fftwf_execute(mInverse);
            float* tail = &mTails[size_t(c) * size_t(mB)];
            for (int i = 0; i < mB; ++i) {
                // The old tail must be added before the next line replaces it with the second half
                // of this block's result.
                mOut[size_t(c) * size_t(mB) + size_t(i)] = mTime[i] + tail[i];
                tail[i] = mTime[mB + i];
            }
        }
    }
    // The outputs lie one after another, mB samples each, and the next Run overwrites them.
    const float* Out() const { return mOut.data(); }

private:
    // FFTW's complex type has the layout of std::complex<float>.
    std::complex<float>* Spectrum() { return reinterpret_cast<std::complex<float>*>(mSpectrum); }

    int mB, mOutputs;
    float* mTime;
    fftwf_complex* mSpectrum;
    fftwf_plan mForward, mInverse;
    size_t mPartitions = 0, mNewest = 0;
    std::vector<std::complex<float>> mResponse, mLine, mAccumulator;
    std::vector<float> mTails, mOut;
};

void BM_ConvolutionBlockTwoSecondResponse(benchmark::State& state)
{
    const int b = 1024;
    const auto response = AudioTest::DecayingResponse(96000, 2);
    DataBuilder::ImpulseResponseLayout layout;
    layout.mPartitionLength = b;
    layout.mKeptBins = b;
    // Real and imaginary parts of b + 1 bins: 2050 values for b = 1024.
    layout.mSpectrumValues = 2 * b + 2;
    const auto file = DataBuilder::WriteImpulseResponseFile({response}, layout);
    const auto* records =
        reinterpret_cast<const int16_t*>(file.data() + DataBuilder::K_IMPULSE_RESPONSE_HEADER_BYTES);

    // Declared before the engine, so it outlives the engine that points to it.
    TestSupport::CountingAllocator memory;
    FastFirEngine engine;
    engine.mpAllocator = &memory;
    engine.mInputChannels = 1;
    engine.mOutputChannels = 2;
    engine.AllocateMemory(256, b, 2 * b + 2, int(response.size()), 0);
    engine.Configure(256, b, b, 2 * b + 2, 1, int(response.size()), 0, true);
    engine.LoadDistributionCalc(nullptr);
    AudioTest::EngineDriver driver(engine);
    // One block that four calls of 256 frames step through at offsets 0, 256, 512 and 768. The 400
    // calls below make 100 blocks, more than the response's 94 partitions.
    const std::vector<std::vector<float>> input = {AudioTest::ConvolutionNoise(size_t(b), 3)};
    // Past the ramp, so every partition is multiplied.
    for (size_t call = 0; call < 4 * 100; ++call)
        driver.Call(input, (call % 4) * 256, records, nullptr, 1.0f, 0.0f);

    // This side needs no run-up: it multiplies all partitions from its first block on, zeros
    // included.
    FftwConvolver reference(response, b, 2);
    RunRatio(
        state,
        [&] {
            for (size_t call = 0; call < 4; ++call)
                driver.Call(input, call * 256, records, nullptr, 1.0f, 0.0f);
            benchmark::DoNotOptimize(driver.Output(0));
        },
        [&] {
            reference.Run(input[0].data());
            benchmark::DoNotOptimize(reference.Out());
        });
    engine.Reset();
}
BENCHMARK(BM_ConvolutionBlockTwoSecondResponse)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
