#pragma once
// A delay line with its kernel, its own scratch and one planar input and output block per
// channel, run a block at a time without an engine; shared by the line's tests and benchmark.
// The ring starts full of a stale value that a test can look for.

#include <algorithm>
#include <vector>

#include "TestSupport/CountingAllocator.h"
#include "delays/DelayLine.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace AudioTest {

class LineDriver {
public:
    static constexpr float K_STALE = 12345.0f;

    LineDriver(Vy::Audio::Core::IFilter* filter, int channels, int capacity, int delay)
        : mIn(size_t(channels) * K_MIX_FRAMES_), mOut(size_t(channels) * K_MIX_FRAMES_),
          mScratch(1024, K_STALE)
    {
        mLine.mChannels = channels;
        mLine.mTapSpan = filter->mTapSpan;
        mLine.mpFilter = filter;
        mLine.mpScratch = mScratch.data();
        mbAllocated = mLine.Resize(capacity, &mMemory) == 1;
        if (mbAllocated)
            std::fill(mLine.mpBuffer, mLine.mpBuffer + size_t(channels) * size_t(mLine.mStride), K_STALE);
        mLine.Restart(delay);
        mInBuffer.mpSamples = mIn.data();
        mOutBuffer.mpSamples = mOut.data();
    }
    ~LineDriver() { mLine.Free(&mMemory); }
    LineDriver(const LineDriver&) = delete;
    LineDriver& operator=(const LineDriver&) = delete;

    // One block of what the input blocks hold.
    void Run(Vy::Audio::Core::IFilter::FilterOutputMode mode = Vy::Audio::Core::IFilter::FILTEROUTPUT_WRITE)
    {
        mLine.ApplyFilter(K_MIX_FRAMES_, &mInBuffer, &mOutBuffer, mode);
    }
    // One block; `inputs` per channel.
    void Run(const std::vector<std::vector<float>>& inputs,
             Vy::Audio::Core::IFilter::FilterOutputMode mode = Vy::Audio::Core::IFilter::FILTEROUTPUT_WRITE)
    {
        for (size_t c = 0; c < inputs.size(); ++c)
            std::copy(inputs[c].begin(), inputs[c].end(), mIn.begin() + ptrdiff_t(c * K_MIX_FRAMES_));
        Run(mode);
    }
    const float* Out(int channel) const { return mOut.data() + size_t(channel) * K_MIX_FRAMES_; }

    TestSupport::CountingAllocator mMemory;
    Vy::Audio::Core::DelayLine mLine;
    std::vector<float> mIn;
    std::vector<float> mOut;
    std::vector<float> mScratch;
    Vy::Audio::Core::SampleBuffer mInBuffer;
    Vy::Audio::Core::SampleBuffer mOutBuffer;
    bool mbAllocated = false;

private:
    static constexpr size_t K_MIX_FRAMES_ = Vy::Audio::Core::K_MIX_FRAMES;
};

} // namespace AudioTest
