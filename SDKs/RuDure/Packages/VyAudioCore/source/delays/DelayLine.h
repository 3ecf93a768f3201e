#pragma once
// A multi-channel ring buffer with one tap, or two while a cross-fade from an old delay to a new
// one runs, driven block by block through a pluggable kernel (IFilter.h). For every block and
// channel the line gathers the delayed samples into the owner's scratch memory, runs the kernel
// on them and copies what the kernel wrote back into the ring.
//
// The owner fills the record: it sets the channel count and the kernel's tap span, makes the
// first allocation through Resize, (re)starts the line (Restart), points filter and scratch at
// the kernel and at fresh mixer scratch before every block, grows the line through Resize from
// its timer (never while processing) and frees the buffer on release (Free). Nothing clears the
// ring: after a restart, reads of positions written before it give zeros (the incremental clean
// of the gathered copy), so stale content is never heard.
//
// Delays, capacities and positions count samples per channel. A delay must be at least 1 (2 for
// a tap span of 2) and at most the capacity. The scratch must hold the gathered taps and one
// block: frames + tap span - 1 samples for the current tap, 128 + tap span - 1 for the old tap
// while fading, and frames for the write region.

#include <cstdint>

#include "delays/IFilter.h"

namespace Vy::Allocator {
class ICoreAllocator;
}

namespace Vy::Audio::Core {

struct SampleBuffer;

class DelayLine {
public:
    static constexpr int K_FADE_SAMPLES = 128;
    static constexpr unsigned K_BUFFER_ALIGNMENT = 128;

    struct Tap {
        int32_t mDelay;
        int32_t mSpan; // samples to deliver
        int32_t mOrder; // index of the tap to gather next
        float* mpSamples; // set by the gather
    };

    struct ChannelPointers {
        float* mpStart;
        float* mpEnd;
        float* mpWrap;
        float* mpNow; // the ring slot of the block's first sample
    };

    // Sizes the line for delays up to `capacity`: the first call allocates channels x stride
    // floats; a later call that needs a longer ring allocates a new one, moves the samples
    // written since the last restart to its end (so they keep their delays) and frees the old
    // one. 1 on success; 0 when the allocation fails, leaving the line as it was.
    int Resize(int capacity, Allocator::ICoreAllocator* allocator);
    // Frees the ring and clears buffer, filter, scratch and capacity.
    void Free(Allocator::ICoreAllocator* allocator);
    // Starts the line afresh with `delay`: nothing written before counts, no cross-fade.
    void Restart(int delay);

    // Processes `frames` samples of every channel: reads channel c of `in`, writes (or, as the
    // kernel decides, adds to) channel c of `out`, and advances the line. A line without a
    // buffer writes silence in mode 0 and leaves `out` alone in mode 1.
    void ApplyFilter(int frames, SampleBuffer* in, SampleBuffer* out, IFilter::FilterOutputMode mode);
    // Gathers the taps of `channel` for a run starting `offset` samples into the block and sets
    // the tap, old tap and write pointers of `params`; returns `frames`.
    int MarshalDelayData(int channel, int frames, int offset, IFilter::LocationParams* params);
    // Gathers `count` (1 or 2) taps into the scratch as one linear picture of the ring, sets each
    // tap's samples pointer and returns the write region, which follows the last gathered sample.
    float* LoadTaps(ChannelPointers& pointers, Tap* taps, int count);
    // Zeroes the parts of the gathered taps that lie before the samples written since the
    // restart.
    void IncrementalClean(int frames, int offset, IFilter::LocationParams* params);

    float* mpBuffer = nullptr;
    IFilter* mpFilter = nullptr;
    float* mpScratch = nullptr;
    int32_t mCapacity = 0;
    int32_t mTapSpan = 1;
    int32_t mStride = 0; // ring length of each channel
    // Ring positions holding samples written since the line last grew, at most the stride.
    int32_t mHistory = 0;
    // Samples written since the last restart, at most the stride.
    int32_t mFill = 0;
    int32_t mDelay = 0;
    int32_t mOldDelay = 0;
    int32_t mChannels = 1;
    int32_t mWritePosition = 0;
    bool mbCrossFade = false;

private:
    // Copies `count` ring samples starting `back` samples before `now` to `destination`.
    void Fetch(const ChannelPointers& pointers, int back, int count, float* destination) const;
};

} // namespace Vy::Audio::Core
