#pragma once
// Signals, reference convolutions and an engine driver shared by the fast-convolution tests, the
// convolution reverb's tests and the FFT benchmark.

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "VyAudioCore/convolution/FastFirEngine.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace AudioTest {

inline std::vector<float> ConvolutionNoise(size_t n, unsigned seed, float scale = 1.0f)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-scale, scale);
    std::vector<float> values(n);
    for (float& v : values)
        v = uniform(random);
    return values;
}

// A decaying noise response, like a room's.
inline std::vector<float> DecayingResponse(size_t n, unsigned seed)
{
    auto response = ConvolutionNoise(n, seed, 0.5f);
    for (size_t i = 0; i < n; ++i)
        response[i] *= std::exp(-3.0f * float(i) / float(n));
    return response;
}

// The first `frames` samples of x convolved with h, in double precision.
inline std::vector<double> DirectConvolution(const std::vector<float>& x, const std::vector<float>& h,
                                             size_t frames)
{
    std::vector<double> y(frames, 0.0);
    for (size_t n = 0; n < frames; ++n)
        for (size_t k = 0; k < h.size() && k <= n; ++k)
            if (n - k < x.size())
                y[n] += double(h[k]) * double(x[n - k]);
    return y;
}

// sqrt(sum (a - scale b)^2 / sum (scale b)^2) over [from, to)
inline double RelativeError(const std::vector<float>& a, const std::vector<double>& b, double scale,
                            size_t from, size_t to)
{
    double error = 0.0, energy = 0.0;
    for (size_t i = from; i < to; ++i) {
        const double want = scale * b[i];
        error += (double(a[i]) - want) * (double(a[i]) - want);
        energy += want * want;
    }
    return std::sqrt(error / energy);
}

// Feeds per-channel input through an engine 256 frames a call and gathers its output.
class EngineDriver {
public:
    explicit EngineDriver(Vy::Audio::Core::FastFirEngine& engine)
        : mEngine(engine), mIn(size_t(engine.mInputChannels) * 256),
          mOut(size_t(engine.mOutputChannels) * 256)
    {
        mInBuffer.mpSamples = mIn.data();
        mOutBuffer.mpSamples = mOut.data();
    }

    // One call; `inputs` holds one signal per input channel (read at `at`, zero past the end).
    void Call(const std::vector<std::vector<float>>& inputs, size_t at, const int16_t* ir0,
              const int16_t* ir1, float gain0, float gain1, const bool* envelopes = nullptr)
    {
        for (size_t c = 0; c < size_t(mEngine.mInputChannels); ++c)
            for (size_t i = 0; i < 256; ++i)
                mIn[c * 256 + i] = at + i < inputs[c].size() ? inputs[c][at + i] : 0.0f;
        const bool none[2] = {false, false};
        mEngine.Filter(nullptr, &mInBuffer, &mOutBuffer, nullptr, ir0, ir1, nullptr, nullptr, gain0, gain1,
                       envelopes ? envelopes : none);
    }

    // Runs `frames` frames (a multiple of 256) and returns each output channel.
    std::vector<std::vector<float>> Run(const std::vector<std::vector<float>>& inputs, size_t frames,
                                        const int16_t* ir0, const int16_t* ir1, float gain0, float gain1)
    {
        std::vector<std::vector<float>> outputs(size_t(mEngine.mOutputChannels));
        for (size_t at = 0; at < frames; at += 256) {
            Call(inputs, at, ir0, ir1, gain0, gain1);
            for (size_t c = 0; c < outputs.size(); ++c)
                outputs[c].insert(outputs[c].end(), mOut.begin() + long(c * 256),
                                  mOut.begin() + long(c * 256 + 256));
        }
        return outputs;
    }

    const float* Output(int channel) const { return mOut.data() + size_t(channel) * 256; }

private:
    Vy::Audio::Core::FastFirEngine& mEngine;
    std::vector<float> mIn, mOut;
    Vy::Audio::Core::SampleBuffer mInBuffer, mOutBuffer;
};

} // namespace AudioTest
