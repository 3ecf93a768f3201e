#pragma once
// The accumulating buffer of a bus (a sub-mix's input, a compressor's side chain). Contributors
// (sends, routes) take its lock, add 256 frames per channel and count themselves; the owner reads
// the block, then clears the samples and the count. One block holds, in order: the samples
// (channels x 256 floats, planar), the contribution word (bits 0-30: contributions this mix;
// bit 31: a de-click is pending), one de-click float per channel, and at the next 16-byte
// boundary the recursive lock.

#include <cstdint>

namespace Vy::Thread {
class Futex;
}

namespace Vy::Audio::Core {

class System;

struct MixBuffer {
    static constexpr uint32_t K_DECLICK_PENDING = 0x80000000u;

    // Allocates and zeroes the block for mNumChannels channels and builds its lock; 1 on
    // success, 0 when the allocation failed.
    int Init(System* system);
    // Tears the lock down and frees the block.
    void Release(System* system);

    float* Samples() const { return reinterpret_cast<float*>(mpExternal); }
    uint32_t* ContributionWord() const;
    float* DeClickState() const;
    Thread::Futex* GetLock() const;

    uint8_t* mpExternal = nullptr;
    uint8_t mNumChannels = 0;
};

} // namespace Vy::Audio::Core
