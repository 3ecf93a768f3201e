#pragma once
// The three scratch images of glyph effects, one set for the whole process: the 8-bit coverage
// layer the effect draws into, the 32-bit ARGB image it composites onto, and the summed-area table
// of the blur. One glyph with an effect is processed at a time: a font takes the images with
// BeginUse (a recursive lock it keeps) and gives them back with EndUse. The images only grow;
// they are freed when the last effects processor of the process goes (Reset), or when a font
// with another allocator takes them.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "QxMalloc/ICoreAllocator.h"
#include "VyThread/Futex.h"

namespace Vy {
namespace Text {

struct EffectsImage {
    void* mpPixels = nullptr;
    int32_t mnWidth = 0;
    int32_t mnHeight = 0;
    int32_t mnStride = 0; // bytes from one row to the next
    uint32_t mnCapacity = 0; // elements (pixels) the block holds
    Vy::Allocator::ICoreAllocator* mpCoreAllocator = nullptr;

    // Sizes the image to width x height elements of elementSize bytes (stride width x
    // elementSize), growing the block when it is too small; false (image unchanged) without an
    // allocator or when the allocation fails. The pixels are not cleared.
    bool Resize(int32_t width, int32_t height, uint32_t elementSize);
    void Release(uint32_t elementSize);
    void ZeroRows();
};

class EffectsBitmaps {
public:
    static constexpr uint32_t K_LAYER_ELEMENT = 1; // 8-bit coverage
    static constexpr uint32_t K_IMAGE_ELEMENT = 4; // 0xAARRGGBB words
    static constexpr uint32_t K_TABLE_ELEMENT = 4; // 32-bit sums

    EffectsBitmaps();
    ~EffectsBitmaps();
    EffectsBitmaps(const EffectsBitmaps&) = delete;
    EffectsBitmaps& operator=(const EffectsBitmaps&) = delete;

    // Takes the lock (kept until EndUse) for user; an allocator other than the images' frees the
    // three through the old one and is adopted for all three.
    void BeginUse(void* user, Vy::Allocator::ICoreAllocator* allocator);
    void EndUse();
    bool IsInUse(void* user);
    // Frees the three images and forgets their allocator.
    void Reset();

    // Live effects processors of the process; the last one to go resets the images.
    void AddProcessor() { mnProcessorCount.fetch_add(1, std::memory_order_relaxed); }
    void RemoveProcessor();
    int GetProcessorCount() const { return mnProcessorCount.load(std::memory_order_relaxed); }

    EffectsImage mLayer;
    EffectsImage mImage;
    EffectsImage mTable;

private:
    void* mpUser = nullptr;
    std::atomic<int32_t> mnProcessorCount{0};
    Vy::Thread::Futex mLock;
};

struct EffectsState {
    static EffectsBitmaps mEffectsBitmaps;
};

} // namespace Text
} // namespace Vy
