// Swap-safe data references: a swap waits for the last pin, bumps the generation, and later pins
// see the new address; the mix buffer block of a bus.
#include <gtest/gtest.h>

#include <thread>

#include "AudioHarness.h"
#include "mixer/BufferReference.h"
#include "VyAudioCore/core/MixBuffer.h"
#include "VyThread/Futex.h"

using namespace AudioTest;

namespace {

TEST(BufferReferenceTest, ASwapWaitsForTheLastPinAndLaterPinsSeeTheNewData)
{
    int oldData = 1;
    int newData = 2;
    BufferReferenceOwner owner;
    BufferReference reference;
    reference.mpOwner = &owner;
    reference.mpCurrent = &oldData;
    reference.mpPending = &newData;
    BufferHandle handle;
    handle.mpReference = &reference;

    EXPECT_EQ(handle.PinData(), &oldData);
    EXPECT_EQ(handle.PinData(), &oldData); // nested: one pin
    EXPECT_EQ(reference.mState.load() & BufferReference::K_PIN_MASK, 1u);
    // The request alone moves nothing while a pin is held: DoSwap returns -1 and leaves both
    // pointers as they were.
    reference.mState |= BufferReference::K_SWAP_REQUESTED;
    EXPECT_EQ(reference.DoSwap(), -1);
    // Undoes the nested PinData, so the handle still holds its pin and the old data stays current.
    handle.UnpinData();
    EXPECT_EQ(reference.mpCurrent.load(), &oldData);
    handle.UnpinData(); // the last use: unpins and lets the swap happen
    EXPECT_EQ(reference.mpCurrent.load(), &newData);
    // The swap exchanges the two pointers, so the old data ends up in mpPending.
    EXPECT_EQ(reference.mpPending.load(), &oldData);
    EXPECT_EQ(reference.GetGeneration(), 1u);
    EXPECT_EQ(reference.mState.load() & BufferReference::K_SWAP_REQUESTED, 0u);
    EXPECT_EQ(reference.DoSwap(), -1); // no swap requested now
    EXPECT_EQ(handle.PinData(), &newData);
    // The handle takes the reference's generation when it pins, which lets a user notice that the
    // data has changed since an earlier pin.
    EXPECT_EQ(handle.mGeneration, 1u);
    handle.UnpinData();
}

TEST(BufferReferenceTest, AMarkBlocksTheSwapAndTheGenerationWrapsAt1024)
{
    int a = 0;
    int b = 0;
    BufferReference reference;
    reference.mpCurrent = &a;
    reference.mpPending = &b;
    // 1023 is the last generation before the wrap, so the one swap below must bring it to 0.
    reference.mState = BufferReference::K_MARK_REQUESTED | (1023u << BufferReference::K_GENERATION_SHIFT);
    BufferHandle handle;
    handle.mpReference = &reference;
    // Pinning turns the pending mark request into K_MARKED, which outlives the pin.
    handle.PinData();
    EXPECT_NE(reference.mState.load() & BufferReference::K_MARKED, 0u);
    reference.mState &= ~BufferReference::K_MARK_REQUESTED;
    reference.mState |= BufferReference::K_SWAP_REQUESTED;
    handle.UnpinData();
    EXPECT_EQ(reference.mpCurrent.load(), &a) << "marked: no swap";
    // Clearing the mark does not swap by itself; DoSwap has to be called again, and returns 0 when
    // it swaps.
    reference.mState &= ~BufferReference::K_MARKED;
    EXPECT_EQ(reference.DoSwap(), 0);
    EXPECT_EQ(reference.GetGeneration(), 0u);
}

TEST(BufferReferenceTest, APinOfABlockedReferenceWaitsForTheOwner)
{
    int a = 0;
    int b = 0;
    BufferReferenceOwner owner;
    BufferReference reference;
    reference.mpOwner = &owner;
    reference.mpCurrent = &a;
    reference.mpPending = &b;
    // The mutex is taken and the reference blocked before the thread starts, so the pinner cannot
    // get hold of the old data.
    owner.mMutex.Lock();
    owner.mpSwapping = &reference;
    reference.mState = BufferReference::K_BLOCKED;
    std::atomic<bool> pinned{false};
    std::thread pinner([&] {
        BufferHandle handle;
        handle.mpReference = &reference;
        EXPECT_EQ(handle.PinData(), &b);
        pinned = true;
        handle.UnpinData();
    });
    // The owner swaps while pinners wait, then lets them go.
    reference.mpCurrent = &b;
    reference.mpPending = &a;
    // Cleared after both pointers are set, so a pinner that finds the state clear finds &b. The
    // test passes whether the thread arrives before or after this point.
    reference.mState = 0;
    owner.mpSwapping = nullptr;
    owner.mCondition.Signal(true);
    owner.mMutex.Unlock();
    pinner.join();
    EXPECT_TRUE(pinned.load());
}

TEST(MixBufferTest, TheBlockHoldsSamplesContributionsDeClickStateAndALock)
{
    TestSupport::CountingAllocator memory;
    System* system = System::CreateInstance(&memory, 64);
    ASSERT_NE(system, nullptr);
    MixBuffer buffer;
    // Set before Init, because the layout of the block depends on the channel count.
    buffer.mNumChannels = 6;
    ASSERT_EQ(buffer.Init(system), 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.mpExternal) % 32, 0u);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(buffer.ContributionWord()), buffer.mpExternal + 6 * 1024);
    EXPECT_EQ(*buffer.ContributionWord(), 0u);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(buffer.DeClickState()), buffer.mpExternal + 6 * 1024 + 4);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.GetLock()) % 16, 0u);
    // Six channels of 256 floats take 6144 bytes, the contribution word 4 and the de-click state
    // 24, which ends at 6172; the first 16-byte boundary after that is 6176.
    EXPECT_GE(reinterpret_cast<uint8_t*>(buffer.GetLock()), buffer.mpExternal + 6 * 1024 + 4 + 6 * 4);
    for (int i = 0; i < 6 * 256; ++i)
        ASSERT_EQ(buffer.Samples()[i], 0.0f);
    buffer.GetLock()->Lock();
    // The same thread locks twice, so a lock that is not recursive would hang here.
    buffer.GetLock()->Lock();
    buffer.GetLock()->Unlock();
    buffer.GetLock()->Unlock();
    buffer.Release(system);
    EXPECT_EQ(buffer.mpExternal, nullptr);

    memory.mbFail = true;
    EXPECT_EQ(buffer.Init(system), 0);
    memory.mbFail = false;
    system->Release();
    // Zero live allocations also shows that the failed Init left nothing behind.
    EXPECT_EQ(memory.miLive.load(), 0);
}

} // namespace
