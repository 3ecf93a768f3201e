/*
 * Keeps a buffer's address still for its readers while the owner replaces it, using one 32-bit
 * atomic word for the pin count, the generation and the flag bits. A handle's first PinData takes
 * a pin; its last UnpinData drops it and then tries the swap. DoSwap raises the in-progress bit,
 * exchanges the two pointers, then clears the bit and stores the next generation in one step,
 * while new pins spin.
 */
#include "mixer/BufferReference.h"

namespace Vy::Audio::Core {

void BufferReference::Pin(BufferHandle* handle)
{
    uint32_t state = mState.load(std::memory_order_acquire);
    uint32_t pinned = 0;
    for (;;) {
        if (state & K_SWAP_IN_PROGRESS) {
            state = mState.load(std::memory_order_acquire); // a swap is short: spin
            continue;
        }
        // A blocked reference sleeps instead of spinning. mpSwapping is tested again after each
        // wake, and the state is reloaded before the pin is tried once more.
        if (state & K_BLOCKED) {
            mpOwner->mMutex.Lock();
            while (mpOwner->mpSwapping == this)
                mpOwner->mCondition.Wait(&mpOwner->mMutex);
            mpOwner->mMutex.Unlock();
            state = mState.load(std::memory_order_acquire);
            continue;
        }
        // One more pin; a pin while marking is asked marks the reference.
        pinned = ((state + 1) & ~K_MARKED) | ((state & K_MARK_REQUESTED) >> 1);
        if (mState.compare_exchange_weak(state, pinned, std::memory_order_acq_rel, std::memory_order_acquire))
            break;
    }
    // The pin just counted keeps DoSwap from starting, so this address and the generation taken
    // from `pinned` belong together.
    void* current = mpCurrent.load(std::memory_order_acquire);
    const uint16_t generation = uint16_t((pinned >> K_GENERATION_SHIFT) & K_GENERATION_MASK);
    if (handle->mpBase != current || handle->mGeneration != generation) {
        handle->mpBase = current;
        handle->mGeneration = generation;
    }
}

void BufferReference::Unpin()
{
    uint32_t state = mState.load(std::memory_order_acquire);
    // With no pins nothing is subtracted, because the borrow would run into the generation bits
    // above the count.
    while (state & K_PIN_MASK) {
        if (mState.compare_exchange_weak(state, state - 1, std::memory_order_acq_rel,
                                         std::memory_order_acquire))
            return;
    }
}

int BufferReference::DoSwap()
{
    uint32_t state = mState.load(std::memory_order_acquire);
    if ((state & K_PIN_MASK) != 0 || !(state & K_SWAP_REQUESTED) || (state & (K_MARKED | K_SWAP_IN_PROGRESS)))
        return -1;
    // A pin that arrives after the test above changes the word, so this exchange fails and the
    // swap is left to a later call.
    if (!mState.compare_exchange_strong(state, state | K_SWAP_IN_PROGRESS, std::memory_order_acq_rel))
        return -1;
    void* pending = mpPending.load(std::memory_order_acquire);
    void* current = mpCurrent.exchange(pending, std::memory_order_acq_rel);
    mpPending.store(current, std::memory_order_release);
    // The owner may change its own bits meanwhile; pins wait for the in-progress bit.
    state = mState.load(std::memory_order_acquire);
    for (;;) {
        // Generation 1023 is followed by 0.
        const uint32_t generation =
            (((state >> K_GENERATION_SHIFT) & K_GENERATION_MASK) + 1) & K_GENERATION_MASK;
        const uint32_t next =
            (state & ~(K_GENERATION_MASK << K_GENERATION_SHIFT) & ~(K_SWAP_REQUESTED | K_SWAP_IN_PROGRESS)) |
            (generation << K_GENERATION_SHIFT);
        if (mState.compare_exchange_weak(state, next, std::memory_order_acq_rel, std::memory_order_acquire))
            return 0;
    }
}

void* BufferHandle::PinData()
{
    if (!mpReference)
        return mpBase;
    if (mNesting++ == 0)
        mpReference->Pin(this);
    return mpBase;
}

void BufferHandle::UnpinData()
{
    if (!mpReference || mNesting <= 0)
        return;
    if (--mNesting == 0) {
        mpReference->Unpin();
        // If other handles still hold pins this returns -1, and the last of them to unpin tries
        // again.
        mpReference->DoSwap();
    }
}

} // namespace Vy::Audio::Core
