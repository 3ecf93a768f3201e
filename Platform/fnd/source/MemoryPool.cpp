/*
 * Hands out 16-byte-aligned blocks from one arena reserved at construction, and turns to malloc
 * when a request exceeds the biggest size class or the arena cannot serve it. A new block is
 * carved off the unused end of the arena and keeps its class for good; release() pushes it on that
 * class's free list, where allocate() looks first. The header ahead of a block tells release() and
 * resize() what they were given. One mutex guards the lists and the counters, while malloc and
 * free run outside it.
 */
#include "fnd/MemoryPool.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace fnd {
namespace {

// Before every block: its size class (or the heap's mark) and, for a heap block, the size asked.
struct Header {
    // A pool block records its full class size, not the size asked, so usableSize() can return
    // this field for both kinds of block.
    uint64_t mlSize;
    uint32_t miClass;
    uint32_t miUnused;
};
static_assert(sizeof(Header) == 16, "blocks stay 16-byte aligned");
constexpr uint32_t K_HEAP_CLASS = std::numeric_limits<uint32_t>::max();
constexpr size_t K_ALIGNMENT = 16;

// 16, then two sizes to each power of two: 32, 48, 64, 96, ... 256 KiB.
constexpr std::array<size_t, 28> MakeClassSizes()
{
    std::array<size_t, 28> sizes{};
    sizes[0] = 16;
    // Odd places are powers of two and even places lie halfway to the next: i = 3 gives 1 << 6 =
    // 64, i = 4 gives 3 << 5 = 96.
    for (size_t i = 1; i < sizes.size(); ++i)
        sizes[i] = (i % 2 == 1) ? size_t(1) << (5 + (i - 1) / 2) : size_t(3) << (4 + (i - 2) / 2);
    return sizes;
}
constexpr std::array<size_t, 28> K_CLASS_SIZES = MakeClassSizes();
static_assert(K_CLASS_SIZES[2] == 48 && K_CLASS_SIZES[27] == 256 * 1024, "the classes' sizes");

Header* HeaderOf(const void* block)
{
    return reinterpret_cast<Header*>(const_cast<unsigned char*>(static_cast<const unsigned char*>(block)) -
                                     sizeof(Header));
}

void* BlockOf(Header* header)
{
    return reinterpret_cast<unsigned char*>(header) + sizeof(Header);
}

// The smallest class that holds size bytes; K_CLASS_SIZES.size() when none does.
size_t ClassOf(size_t size)
{
    // lower_bound rounds up to a class and keeps an exact fit: 33 and 48 both give index 2, the
    // 48-byte class.
    return size_t(std::lower_bound(K_CLASS_SIZES.begin(), K_CLASS_SIZES.end(), size) - K_CLASS_SIZES.begin());
}

} // namespace

MemoryPool::MemoryPool(size_t capacity)
{
    static_assert(K_CLASSES == K_CLASS_SIZES.size(), "one free list a class");
    if (capacity == 0)
        return;
    mpStart = static_cast<unsigned char*>(
        std::aligned_alloc(K_ALIGNMENT, (capacity + K_ALIGNMENT - 1) & ~(K_ALIGNMENT - 1)));
    // The reservation is rounded up, as aligned_alloc wants a multiple of the alignment, but the
    // usable capacity is rounded down: 100 reserves 112 bytes and uses 96.
    if (mpStart)
        mlCapacity = capacity & ~(K_ALIGNMENT - 1);
}

MemoryPool::~MemoryPool()
{
    std::free(mpStart);
}

// Needs no lock, because the arena's start and capacity do not change after construction.
bool MemoryPool::owns(const void* header) const
{
    const auto* byte = static_cast<const unsigned char*>(header);
    return mpStart && byte >= mpStart && byte < mpStart + mlCapacity;
}

void* MemoryPool::allocate(size_t size)
{
    // Zero is served as one byte, so a null result means failure and nothing else.
    if (size == 0)
        size = 1;
    const size_t sizeClass = ClassOf(size);
    if (sizeClass < K_CLASS_SIZES.size()) {
        std::lock_guard<std::mutex> lock(mMutex);
        Header* header = nullptr;
        // A free block keeps its list link in its own first bytes. The header in front is left
        // untouched, so a reused block still has the right class and size.
        if (FreeBlock* reused = mapFree[sizeClass]) {
            mapFree[sizeClass] = reused->mpNext;
            header = HeaderOf(reused);
        } else if (const size_t whole = sizeof(Header) + K_CLASS_SIZES[sizeClass];
                   mlCapacity - mlCarved >= whole) {
            header = reinterpret_cast<Header*>(mpStart + mlCarved);
            header->miClass = uint32_t(sizeClass);
            header->mlSize = K_CLASS_SIZES[sizeClass];
            mlCarved += whole;
        }
        if (header) {
            mlInUse += K_CLASS_SIZES[sizeClass];
            mlPeakInUse = std::max(mlPeakInUse, mlInUse);
            return BlockOf(header);
        }
    }
    // Too large for the pool, or the pool spent: the heap's.
    if (size > std::numeric_limits<size_t>::max() - sizeof(Header))
        return nullptr;
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!header)
        return nullptr;
    header->miClass = K_HEAP_CLASS;
    header->mlSize = size;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mlHeapBlocks;
    }
    return BlockOf(header);
}

void* MemoryPool::allocateZeroed(size_t count, size_t size)
{
    if (size != 0 && count > std::numeric_limits<size_t>::max() / size)
        return nullptr;
    // A reused block still holds its former user's bytes and the free-list link, so the clearing
    // cannot be skipped.
    void* block = allocate(count * size);
    if (block)
        std::memset(block, 0, count * size);
    return block;
}

void* MemoryPool::resize(void* block, size_t size)
{
    if (!block)
        return allocate(size);
    const size_t held = usableSize(block);
    if (size <= held)
        return block;
    // Only growth past the held size gets here. If it fails, the old block stays valid and still
    // belongs to the caller.
    void* moved = allocate(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::min(held, size));
    release(block);
    return moved;
}

void MemoryPool::release(void* block)
{
    if (!block)
        return;
    Header* header = HeaderOf(block);
    // For a heap block the header is the address malloc returned, so that is what free() must get.
    if (!owns(header)) {
        std::free(header);
        return;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->mpNext = mapFree[header->miClass];
    mapFree[header->miClass] = freed;
    mlInUse -= K_CLASS_SIZES[header->miClass];
}

size_t MemoryPool::usableSize(const void* block) const
{
    return block ? size_t(HeaderOf(block)->mlSize) : 0;
}

// Tells what a request will really occupy: 100 gives 128, and a size above 256 KiB comes back
// unchanged.
size_t MemoryPool::roundedSize(size_t size)
{
    const size_t sizeClass = ClassOf(size == 0 ? 1 : size);
    return sizeClass < K_CLASS_SIZES.size() ? K_CLASS_SIZES[sizeClass] : size;
}

size_t MemoryPool::largestBlock()
{
    return K_CLASS_SIZES.back();
}

MemoryPool::Figures MemoryPool::figures() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return {mlCapacity, mlCarved, mlInUse, mlPeakInUse, mlHeapBlocks};
}

} // namespace fnd
