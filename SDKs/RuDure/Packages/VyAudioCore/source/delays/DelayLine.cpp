/*
 * Keeps the ring of past samples and feeds it to a filter kernel block by block. ApplyFilter works
 * channel by channel: MarshalDelayData has LoadTaps copy the delayed samples into scratch and
 * IncrementalClean zero those from before the restart, then the kernel runs and its write region
 * is copied back into the ring. All channels share one write position and the same fill counts,
 * which therefore move only after the last channel. Resize must have provided a ring and Restart a
 * delay before real output can come.
 */
#include "delays/DelayLine.h"

#include <algorithm>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

constexpr const char* K_DELAY_LINE_BUFFER_NAME = "Vy::Audio::Core::DelayLine::DelayBuffer";

constexpr int32_t RoundDown32(int32_t value)
{
    return value & ~31;
}

float* AllocateRing(Allocator::ICoreAllocator* allocator, int32_t channels, int32_t stride)
{
    return static_cast<float*>(allocator->Alloc(sizeof(float) * size_t(channels) * size_t(stride),
                                                K_DELAY_LINE_BUFFER_NAME, 0, DelayLine::K_BUFFER_ALIGNMENT,
                                                0));
}

} // namespace

int DelayLine::Resize(int capacity, Allocator::ICoreAllocator* allocator)
{
    if (!mpBuffer) {
        capacity = std::max(capacity, mTapSpan + 255);
        // Rounding down after adding 32 gives a multiple of 32 that is greater than the capacity:
        // 1000 becomes 1024. A tap span of 2 adds another 32, a span of 1 adds nothing.
        const int32_t stride = RoundDown32(capacity + 32) + RoundDown32(mTapSpan + 30);
        float* buffer = AllocateRing(allocator, mChannels, stride);
        if (!buffer)
            return 0;
        mpBuffer = buffer;
        mStride = stride;
        mCapacity = capacity;
        mWritePosition = 0;
        mHistory = stride;
        return 1;
    }
    const int32_t need = RoundDown32(capacity + 32);
    // The rounding may already leave room, in which case only the limit moves and the samples stay
    // where they are.
    if (mStride >= need) {
        mCapacity = capacity;
        return 1;
    }
    float* buffer = AllocateRing(allocator, mChannels, need);
    if (!buffer)
        return 0;
    // The samples written since the restart keep their distance from the write position, which
    // starts again at 0: they end at the end of each new channel.
    const int32_t kept = std::min(mFill, mStride);
    for (int32_t c = 0; c < mChannels; ++c) {
        const float* from = mpBuffer + size_t(c) * size_t(mStride);
        float* to = buffer + size_t(c) * size_t(need) + (need - kept);
        // With stride 1024, write position 100 and 600 samples kept, the oldest is at 524. The
        // first copy takes 500 samples up to the ring's end, the second the 100 at its start. In a
        // new stride of 2048 they fill 1448 to 2047, so the newest is again one sample behind
        // position 0.
        const int32_t oldest = (mWritePosition - kept + mStride) % mStride;
        const int32_t first = std::min(kept, mStride - oldest);
        std::memcpy(to, from + oldest, sizeof(float) * size_t(first));
        std::memcpy(to + first, from, sizeof(float) * size_t(kept - first));
    }
    allocator->Free(mpBuffer, 0);
    // Fill and history are left alone: both now fall short of the longer stride and climb again
    // with each block, which keeps the unwritten part of the new ring from being heard.
    mpBuffer = buffer;
    mStride = need;
    mCapacity = capacity;
    mWritePosition = 0;
    return 1;
}

void DelayLine::Free(Allocator::ICoreAllocator* allocator)
{
    if (mpBuffer)
        allocator->Free(mpBuffer, 0);
    mpBuffer = nullptr;
    mpFilter = nullptr;
    mpScratch = nullptr;
    // With no capacity left, an owner that checks it before starting finds no delay that fits.
    mCapacity = 0;
}

void DelayLine::Restart(int delay)
{
    mFill = 0;
    // The whole ring counts as usable at once, because the zero fill count makes IncrementalClean
    // blank whatever the kernel would read from before this point.
    mHistory = mStride;
    mWritePosition = 0;
    mDelay = delay;
    mbCrossFade = false;
}

void DelayLine::Fetch(const ChannelPointers& pointers, int back, int count, float* destination) const
{
    const int32_t now = int32_t(pointers.mpNow - pointers.mpStart);
    // With stride 1024, now at 100 and 300 back, the start is -200 and wraps to 824. A count of
    // 256 is then copied as 200 samples up to the end and 56 from position 0.
    int32_t from = now - back;
    while (from < 0)
        from += mStride;
    while (count > 0) {
        const int run = std::min(count, mStride - from);
        std::memcpy(destination, pointers.mpStart + from, sizeof(float) * size_t(run));
        destination += run;
        count -= run;
        from = 0;
    }
}

// The taps are gathered longest delay first into linear regions of the scratch. A region covers
// the ring from some distance before now up to a later distance (at most now itself); a shorter
// tap that starts inside the current region points into it and extends it, one that starts after
// its end opens a new region. A tap that reaches past now (its delay is shorter than its span)
// ends the last region exactly at now, so its late samples are the write region that follows,
// which the kernel fills in this very call before reading them.
float* DelayLine::LoadTaps(ChannelPointers& pointers, Tap* taps, int count)
{
    int order[2] = {0, 1};
    if (count == 2 && taps[1].mDelay > taps[0].mDelay)
        std::swap(order[0], order[1]);
    float* free = mpScratch;
    float* regionBase = nullptr;
    int regionStart = 0; // distances before now
    int regionEnd = 0;
    for (int k = 0; k < count; ++k) {
        Tap& tap = taps[order[k]];
        // Take delays 1000 (span 256) and 300 (span 128). The first region covers distances 1000
        // to 744; 300 lies beyond its end, so a second region starts at scratch index 256. A delay
        // of 900 would instead point 100 samples into the first region and need no further copy.
        if (!regionBase || tap.mDelay < regionEnd) {
            regionBase = free;
            regionStart = regionEnd = tap.mDelay;
        }
        tap.mpSamples = regionBase + (regionStart - tap.mDelay);
        // Stopping at 0 keeps unwritten ring slots out of the copy. For delay 10 and span 256 only
        // 10 samples are fetched, and the tap's eleventh sample is the first one of the write
        // region.
        const int wantedEnd = std::max(tap.mDelay - tap.mSpan, 0);
        if (wantedEnd < regionEnd) {
            Fetch(pointers, regionEnd, regionEnd - wantedEnd, regionBase + (regionStart - regionEnd));
            regionEnd = wantedEnd;
        }
        free = regionBase + (regionStart - regionEnd);
    }
    return free;
}

int DelayLine::MarshalDelayData(int channel, int frames, int offset, IFilter::LocationParams* params)
{
    ChannelPointers pointers;
    pointers.mpStart = mpBuffer + size_t(channel) * size_t(mStride);
    pointers.mpEnd = pointers.mpWrap = pointers.mpStart + mStride;
    pointers.mpNow = pointers.mpStart + (mWritePosition + offset) % mStride;
    Tap taps[2];
    // The last output sample still needs the full tap span, hence the span minus one on top of the
    // frames. The old tap needs no more than the fade's length.
    taps[0] = {mDelay, frames - 1 + mTapSpan, 1, nullptr};
    const int count = mbCrossFade ? 2 : 1;
    if (mbCrossFade)
        taps[1] = {mOldDelay, std::min(frames - 1, K_FADE_SAMPLES - 1) + mTapSpan, 0, nullptr};
    params->mpWrite = LoadTaps(pointers, taps, count);
    params->mpTap = taps[0].mpSamples;
    params->mpOldTap = mbCrossFade ? taps[1].mpSamples : nullptr;
    IncrementalClean(frames, offset, params);
    return frames;
}

void DelayLine::IncrementalClean(int frames, int offset, IFilter::LocationParams* params)
{
    // Once the fill count reaches the stride, every slot has been rewritten since the restart.
    if (mFill >= mStride)
        return;
    const int span = frames - 1 + mTapSpan;
    // Counts the samples at the tap's front that are older than the restart. With delay 1000 and
    // span 256, a fill of 256 blanks the whole tap, a fill of 768 only the first 232. The result
    // cannot exceed the delay, so the write region behind a short tap is left alone.
    const int current = std::min(mDelay - mFill - offset, span);
    if (current > 0)
        std::memset(params->mpTap, 0, sizeof(float) * size_t(current));
    if (params->mpOldTap) {
        const int old = std::min({mOldDelay - mFill - offset, mTapSpan + K_FADE_SAMPLES - 1, span});
        if (old > 0)
            std::memset(params->mpOldTap, 0, sizeof(float) * size_t(old));
    }
}

void DelayLine::ApplyFilter(int frames, SampleBuffer* in, SampleBuffer* out, IFilter::FilterOutputMode mode)
{
    if (!mpBuffer) {
        if (mode == IFilter::FILTEROUTPUT_WRITE)
            for (int32_t c = 0; c < mChannels; ++c)
                std::memset(out->Channel(unsigned(c)), 0, sizeof(float) * size_t(frames));
        return;
    }
    // Falls in steps of 1/128 from 127/128 to exactly 0 at index 127, so the old tap can be
    // dropped right after the fade.
    float ramp[K_FADE_SAMPLES];
    if (mbCrossFade)
        for (int i = 0; i < K_FADE_SAMPLES; ++i)
            ramp[i] = 0.9921875f - 0.0078125f * float(i);
    for (int32_t c = 0; c < mChannels; ++c) {
        IFilter::LocationParams params;
        params.mpInput = in->Channel(unsigned(c));
        params.mpOutput = out->Channel(unsigned(c));
        params.mpRamp = mbCrossFade ? ramp : nullptr;
        MarshalDelayData(c, frames, 0, &params);
        // Saved now because the fade moves the write pointer on, while the copy into the ring
        // needs the block's beginning.
        float* const written = params.mpWrite;
        if (mbCrossFade) {
            const int faded = std::min(K_FADE_SAMPLES, frames);
            mpFilter->mpApply(mpFilter, faded, mode, c, &params);
            for (float** pointer : {&params.mpInput, &params.mpTap, &params.mpOldTap, &params.mpRamp,
                                    &params.mpWrite, &params.mpOutput})
                *pointer += faded;
            // The rest of the block runs on the new delay alone; every pointer has been moved past
            // the faded samples, so the kernel carries on where it stopped.
            params.mpOldTap = nullptr;
            params.mpRamp = nullptr;
            mpFilter->mpApply(mpFilter, frames - faded, mode, c, &params);
        } else {
            mpFilter->mpApply(mpFilter, frames, mode, c, &params);
        }
        float* ring = mpBuffer + size_t(c) * size_t(mStride);
        // The copy must happen before the next channel, which gathers into the same scratch. With
        // stride 1024 and position 900, a block of 256 puts 124 samples at the end and 132 at the
        // start.
        const int first = std::min(frames, mStride - mWritePosition);
        std::memcpy(ring + mWritePosition, written, sizeof(float) * size_t(first));
        std::memcpy(ring, written + first, sizeof(float) * size_t(frames - first));
    }
    mWritePosition = (mWritePosition + frames) % mStride;
    mFill = std::min(mFill + frames, mStride);
    mHistory = std::min(mHistory + frames, mStride);
    // A fade lasts for one call only, so the next block gathers a single tap unless the owner
    // changes the delay again.
    mbCrossFade = false;
}

} // namespace Vy::Audio::Core
