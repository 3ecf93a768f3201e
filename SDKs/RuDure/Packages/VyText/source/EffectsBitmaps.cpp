/*
 * Manages the memory and the lock of the scratch images that glyph effects share. BeginUse takes
 * the lock and EndUse drops it, so the calls must be paired. Blocks grow through Resize and go
 * back through Release, which needs the element size they were allocated with to compute the freed
 * byte count.
 */
#include "EffectsBitmaps.h"

#include <cstring>

#include "VyText/TextEngine.h"

namespace Vy {
namespace Text {

EffectsBitmaps EffectsState::mEffectsBitmaps;

bool EffectsImage::Resize(int32_t width, int32_t height, uint32_t elementSize)
{
    if (width < 0 || height < 0) {
        return false;
    }
    const uint64_t count = uint64_t(width) * uint64_t(height);
    // Dividing the limit avoids a multiplication; with 4-byte elements at most 536870911 fit.
    if (count > 0x7FFFFFFFu / elementSize) {
        return false;
    }
    if (count > mnCapacity) {
        if (mpCoreAllocator == nullptr) {
            return false;
        }
        void* block = mpCoreAllocator->Alloc(size_t(count) * elementSize, "VyText/Bitmap8", 0);
        if (block == nullptr) {
            return false;
        }
        // The old block goes only after the new one exists, so a failed allocation leaves the
        // image intact.
        Release(elementSize);
        mpPixels = block;
        mnCapacity = uint32_t(count);
    }
    mnWidth = width;
    mnHeight = height;
    mnStride = width * int32_t(elementSize);
    return true;
}

void EffectsImage::Release(uint32_t elementSize)
{
    if (mpPixels != nullptr && mpCoreAllocator != nullptr) {
        mpCoreAllocator->Free(mpPixels, size_t(mnCapacity) * elementSize);
    }
    mpPixels = nullptr;
    mnCapacity = 0;
    mnWidth = mnHeight = mnStride = 0;
}

void EffectsImage::ZeroRows()
{
    if (mpPixels != nullptr) {
        std::memset(mpPixels, 0, size_t(mnStride) * size_t(mnHeight));
    }
}

EffectsBitmaps::EffectsBitmaps()
{
    Vy::Allocator::ICoreAllocator* allocator = Vy::Text::gpCoreAllocator;
    mLayer.mpCoreAllocator = mImage.mpCoreAllocator = mTable.mpCoreAllocator = allocator;
}

EffectsBitmaps::~EffectsBitmaps()
{
    Reset();
}

void EffectsBitmaps::BeginUse(void* user, Vy::Allocator::ICoreAllocator* allocator)
{
    mLock.Lock();
    mpUser = user;
    if (allocator != mLayer.mpCoreAllocator) {
        // The blocks must be freed before the pointers change, since Release uses the stored
        // allocator.
        mLayer.Release(K_LAYER_ELEMENT);
        mImage.Release(K_IMAGE_ELEMENT);
        mTable.Release(K_TABLE_ELEMENT);
        mLayer.mpCoreAllocator = mImage.mpCoreAllocator = mTable.mpCoreAllocator = allocator;
    }
}

void EffectsBitmaps::EndUse()
{
    mpUser = nullptr;
    mLock.Unlock();
}

bool EffectsBitmaps::IsInUse(void* user)
{
    Vy::Thread::FutexLock lock(mLock);
    // mpUser is set only under the lock, so another thread waits here and then sees null.
    return user != nullptr && mpUser == user;
}

void EffectsBitmaps::Reset()
{
    Vy::Thread::FutexLock lock(mLock);
    mLayer.Release(K_LAYER_ELEMENT);
    mImage.Release(K_IMAGE_ELEMENT);
    mTable.Release(K_TABLE_ELEMENT);
    // A fresh image has no allocator, so Resize cannot grow it until BeginUse supplies one.
    mLayer = EffectsImage();
    mImage = EffectsImage();
    mTable = EffectsImage();
}

void EffectsBitmaps::RemoveProcessor()
{
    if (mnProcessorCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Reset();
    }
}

} // namespace Text
} // namespace Vy
