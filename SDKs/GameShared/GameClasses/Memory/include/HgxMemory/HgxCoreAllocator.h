#pragma once
// The game classes' shared default core allocator: a locking general allocator that grows in
// core blocks of 1 MB. One instance is created on first use and lives to process end.

#include "QxMalloc/GeneralAllocator.h"
#include "QxMalloc/ICoreAllocator.h"

namespace HgxMemory {

class HgxCoreAllocator : public Vy::Allocator::ICoreAllocator {
public:
    static constexpr int K_CORE_INCREMENT = 0x100000;

    // The shared instance; the first call creates it.
    static HgxCoreAllocator* GetDefaultAllocator();

    HgxCoreAllocator();
    // Releases every core block of the embedded allocator.
    ~HgxCoreAllocator() override = default;

    // Name and flags are not used; blocks are 16-byte aligned.
    void* Alloc(size_t size, const char* name, unsigned flags) override;
    // The alignment offset is not used: the block itself is aligned.
    void* Alloc(size_t size, const char* name, unsigned flags, unsigned alignment,
                unsigned alignmentOffset = 0) override;
    void Free(void* block, size_t size = 0) override;

    Vy::Allocator::GeneralAllocator& getAllocator() { return mAllocator; }

private:
    Vy::Allocator::GeneralAllocator mAllocator;
};

} // namespace HgxMemory
