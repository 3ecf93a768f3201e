#pragma once
// Memory taken from the heap once, when the pool is made, and served from then on in blocks of
// fixed sizes (16, 32, 48, 64, 96, 128, ... 256 KiB: two sizes to each power of two). The
// libraries that can be given their memory (SQLite, libcurl) take it from such a pool, so the
// work they do in a frame of play makes no heap call.
//
// A block is carved from the pool's memory the first time one of its size is asked for, and kept
// on a list of its size once released, for the next ask of that size: work that repeats itself
// stops carving after its first round. The pool is bounded by the memory it took: an ask larger
// than the largest block, or one that finds the memory all carved and no released block of its
// size, is served from the heap instead (a heap call, counted in the figures) and that block goes
// back to the heap when released. Every block carries a 16-byte header before it (its size, and
// whether it is the pool's), so blocks are 16-byte aligned and any block can be released, resized
// or measured through the pool that served it. Thread-safe.

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace fnd {

class MemoryPool {
public:
    struct Figures {
        size_t mlCapacity = 0; // the memory taken at the start
        size_t mlCarved = 0; // of which carved into blocks so far
        size_t mlInUse = 0; // bytes of the pool's blocks held now (their full sizes)
        size_t mlPeakInUse = 0; // the most held at once
        long mlHeapBlocks = 0; // asks served from the heap because the pool could not
    };

    // Takes capacity bytes from the heap (none if capacity is 0: every ask then goes to the heap).
    explicit MemoryPool(size_t capacity);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // A block of at least size bytes (a zero size is served as one byte); nullptr only when the
    // heap itself has none left.
    void* allocate(size_t size);
    // A block of count * size bytes set to zero; nullptr when the product overflows or no memory.
    void* allocateZeroed(size_t count, size_t size);
    // The block moved to one of at least size bytes, its first bytes kept (in place when its own
    // size holds them); nullptr block allocates. nullptr when no memory: the block then stays.
    void* resize(void* block, size_t size);
    // nullptr is allowed.
    void release(void* block);
    // The usable size of a block this pool served: at least what was asked for.
    size_t usableSize(const void* block) const;
    // The usable size a block asked for with size bytes would have.
    static size_t roundedSize(size_t size);
    // The largest block the pool serves from its own memory.
    static size_t largestBlock();
    Figures figures() const;

private:
    struct FreeBlock {
        FreeBlock* mpNext;
    };
    static constexpr int K_CLASSES = 28;

    bool owns(const void* header) const;

    mutable std::mutex mMutex;
    unsigned char* mpStart = nullptr;
    size_t mlCapacity = 0;
    size_t mlCarved = 0;
    size_t mlInUse = 0;
    size_t mlPeakInUse = 0;
    long mlHeapBlocks = 0;
    FreeBlock* mapFree[K_CLASSES] = {};
};

} // namespace fnd
