#pragma once
// A growable frame allocator: a chain of blocks in which one frame (an object under
// construction) grows at the top of the newest block. Callers push and pop inline through the
// frame accessors; when a frame outgrows its block, AllocateNewBlock moves it whole into a larger
// new block. Blocks come from two caller functions; nothing is freed before Shutdown.

#include <cstddef>

namespace Vy {
namespace Allocator {

class StackAllocator {
public:
    // Returns a block of at least size bytes and stores its real size in *sizeResult.
    using BlockAllocFunction = void* (*)(size_t size, size_t* sizeResult, void* context);
    using BlockFreeFunction = void (*)(void* block, void* context);

    // A saved position inside a block; Shutdown drops those pointing into released blocks.
    struct Bookmark {
        Bookmark* mpNext;
        char* mpPosition;
    };

    static constexpr size_t K_DEFAULT_BLOCK_SIZE = 8192;
    static constexpr size_t K_DEFER_INIT = ~size_t(0); // constructor size: set up in Init
    // Each block begins with a link to the previous block and its own end.
    static constexpr size_t K_BLOCK_HEADER = 2 * sizeof(void*);
    static constexpr size_t K_MIN_BLOCK_SIZE = K_BLOCK_HEADER + 8;
    static constexpr size_t K_FRAME_ALIGNMENT = 8;
    // AllocateNewBlock adds a page and a block header to what the frame needs.
    static constexpr size_t K_NEW_BLOCK_EXTRA = 4096 + K_BLOCK_HEADER;

    explicit StackAllocator(void* initialBlock = nullptr, size_t size = K_DEFER_INIT,
                            BlockAllocFunction allocFunction = nullptr,
                            BlockFreeFunction freeFunction = nullptr, void* context = nullptr);
    ~StackAllocator();
    StackAllocator(const StackAllocator&) = delete;
    StackAllocator& operator=(const StackAllocator&) = delete;

    // Does nothing when a block exists. A size of 0 means K_DEFAULT_BLOCK_SIZE; smaller sizes
    // than K_MIN_BLOCK_SIZE are raised to it. Without a block, the first block is taken through
    // the allocation function (null functions keep the current ones). False when that fails.
    bool Init(void* initialBlock, size_t size, BlockAllocFunction allocFunction,
              BlockFreeFunction freeFunction, void* context);
    // Starts a block with room for size more bytes and moves the current frame into it.
    // False, changing nothing, when no block can be had.
    bool AllocateNewBlock(size_t size);
    // Releases every block taken through the allocation function; a caller's initial block stays.
    void Shutdown();

    char* getFrameBegin() const { return mpFrameBegin; }
    void setFrameBegin(char* frameBegin) { mpFrameBegin = frameBegin; }
    char* getFrameTop() const { return mpFrameTop; }
    void setFrameTop(char* frameTop) { mpFrameTop = frameTop; }
    char* getBlockEnd() const { return mpBlockEnd; }
    Bookmark* getBookmarks() const { return mpBookmarks; }
    void setBookmarks(Bookmark* bookmarks) { mpBookmarks = bookmarks; }

private:
    void StartBlock(char* block, size_t size);

    size_t muDefaultBlockSize = K_DEFAULT_BLOCK_SIZE;
    char* mpBlockList = nullptr; // newest block
    char* mpBlockEnd = nullptr;
    char* mpFrameBegin = nullptr;
    char* mpFrameTop = nullptr;
    BlockAllocFunction mpAllocFunction;
    BlockFreeFunction mpFreeFunction;
    void* mpContext = nullptr;
    Bookmark* mpBookmarks = nullptr;
    char* mpGivenBlock = nullptr; // the caller's initial block, never released
};

} // namespace Allocator
} // namespace Vy
