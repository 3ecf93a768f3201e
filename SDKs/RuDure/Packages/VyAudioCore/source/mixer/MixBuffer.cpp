/*
 * Places a mix buffer's samples, contribution word, de-click state and lock in one allocation, at
 * offsets computed from the channel count. That count must be set before Init and stay the same
 * until Release.
 */
#include "VyAudioCore/core/MixBuffer.h"

#include <cstring>
#include <new>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyThread/Futex.h"

namespace Vy::Audio::Core {
namespace {

constexpr size_t MixBufferAlign16(size_t bytes)
{
    return (bytes + 15) & ~size_t(15);
}

size_t LockOffset(unsigned channels)
{
    // With 256 frames and 2 channels this is 2048 + 4 + 8 = 2060 bytes, rounded up to 2064 for the
    // lock.
    return MixBufferAlign16(sizeof(float) * K_MIX_FRAMES * channels + sizeof(uint32_t) +
                            sizeof(float) * channels);
}

} // namespace

uint32_t* MixBuffer::ContributionWord() const
{
    return reinterpret_cast<uint32_t*>(mpExternal + sizeof(float) * K_MIX_FRAMES * mNumChannels);
}

float* MixBuffer::DeClickState() const
{
    return reinterpret_cast<float*>(ContributionWord() + 1);
}

Thread::Futex* MixBuffer::GetLock() const
{
    return reinterpret_cast<Thread::Futex*>(mpExternal + LockOffset(mNumChannels));
}

int MixBuffer::Init(System* system)
{
    const size_t size = LockOffset(mNumChannels) + MixBufferAlign16(sizeof(Thread::Futex));
    void* block = system->mpAllocator->Alloc(size, "Vy::Audio::Core::MixBuffer::mpExternal", 0, 32);
    if (!block)
        return 0;
    std::memset(block, 0, size);
    mpExternal = static_cast<uint8_t*>(block);
    // The lock is constructed after the clearing, which would otherwise wipe its state.
    new (GetLock()) Thread::Futex();
    return 1;
}

void MixBuffer::Release(System* system)
{
    // Makes a second Release, or one after a failed Init, do nothing.
    if (!mpExternal)
        return;
    GetLock()->~Futex();
    system->mpAllocator->Free(mpExternal, 0);
    mpExternal = nullptr;
}

} // namespace Vy::Audio::Core
