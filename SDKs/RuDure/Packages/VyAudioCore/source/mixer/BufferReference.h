#pragma once
// Swap-safe references to relocatable data (a decoder's data chunk, an impulse response). The
// owner of the data publishes a pending pointer and asks for a swap; users pin the reference
// while they read through it. The swap happens only while no pin is held, so a reader never sees
// the data move under it, and a handle pinned afterwards sees the new address. State changes are
// lock-free; only a blocked reference makes pinners wait on the owner's mutex and condition.

#include <atomic>
#include <cstdint>

#include "VyThread/Condition.h"
#include "VyThread/Mutex.h"

namespace Vy::Audio::Core {

struct BufferReference;

// The owner side of one or more references: pinners of a blocked reference wait here while the
// owner swaps it (mpSwapping names it).
struct BufferReferenceOwner {
    Thread::Mutex mMutex;
    Thread::Condition mCondition;
    BufferReference* mpSwapping = nullptr;
};

struct BufferHandle {
    // Pins the reference on the first nested use and returns the data's address; a handle
    // without a reference returns its base as it is.
    void* PinData();
    // Ends one nested use; the last one removes the pin and lets a waiting swap happen.
    void UnpinData();

    void* mpBase = nullptr; // cached address of the data
    BufferReference* mpReference = nullptr; // null: the data is not swap-safe
    uint16_t mGeneration = 0; // the reference's generation when mpBase was cached
    int16_t mNesting = 0;
};

struct BufferReference {
    static constexpr uint32_t K_PIN_MASK = 0xFFFFu;
    static constexpr uint32_t K_GENERATION_SHIFT = 16;
    static constexpr uint32_t K_GENERATION_MASK = 0x3FFu; // wraps at 1024
    static constexpr uint32_t K_SWAP_REQUESTED = 1u << 26;
    static constexpr uint32_t K_MARKED = 1u << 28;
    static constexpr uint32_t K_MARK_REQUESTED = 1u << 29;
    static constexpr uint32_t K_BLOCKED = 1u << 30;
    static constexpr uint32_t K_SWAP_IN_PROGRESS = 1u << 31;

    // Counts a pin and refreshes the handle's cached address and generation.
    void Pin(BufferHandle* handle);
    // Removes one pin, other bits kept.
    void Unpin();
    // Makes the pending data current: 0 when it did, -1 while pins, a mark or another swap
    // stand in the way (or no swap was requested).
    int DoSwap();

    uint32_t GetGeneration() const { return (mState.load() >> K_GENERATION_SHIFT) & K_GENERATION_MASK; }

    BufferReferenceOwner* mpOwner = nullptr;
    std::atomic<void*> mpCurrent{nullptr};
    std::atomic<void*> mpPending{nullptr};
    std::atomic<uint32_t> mState{0};
    std::atomic<int32_t> mUseCount{0};
};

} // namespace Vy::Audio::Core
