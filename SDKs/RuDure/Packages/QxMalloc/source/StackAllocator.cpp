/*
 * Manages the blocks behind a stack-like allocator whose open frame lies between mpFrameBegin and
 * mpFrameTop. Each block starts with a header that points to the previous block, so mpBlockList is
 * a chain from newest to oldest. When a frame needs a larger block, AllocateNewBlock links one in
 * and copies the unfinished frame over. Shutdown follows the chain back, freeing blocks through
 * the same callbacks that supplied them, except one given by the caller.
 */
#include "QxMalloc/StackAllocator.h"

#include "QxMalloc/GeneralAllocator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Vy {
namespace Allocator {

namespace {

struct BlockHeader {
    char* mpPrevious;
    char* mpEnd;
};
static_assert(sizeof(BlockHeader) == StackAllocator::K_BLOCK_HEADER, "block header size");

// Copied with memcpy, so the block's address need not be aligned for the header type.
BlockHeader ReadHeader(const char* block)
{
    BlockHeader header;
    std::memcpy(&header, block, sizeof header);
    return header;
}

// Rounds up past the header; the mask works only for a power of two. With an alignment of 16, a
// start of 0x1018 becomes 0x1020.
char* FrameStart(char* block)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(block) + sizeof(BlockHeader);
    const uintptr_t mask = StackAllocator::K_FRAME_ALIGNMENT - 1;
    return reinterpret_cast<char*>((start + mask) & ~mask);
}

void* DefaultBlockAlloc(size_t size, size_t* sizeResult, void*)
{
    if (!gpVyGeneralAllocator)
        return nullptr;
    void* block = gpVyGeneralAllocator->Malloc(size);
    if (block && sizeResult)
        *sizeResult = size;
    return block;
}

void DefaultBlockFree(void* block, void*)
{
    if (gpVyGeneralAllocator)
        gpVyGeneralAllocator->Free(block);
}

} // namespace

StackAllocator::StackAllocator(void* initialBlock, size_t size, BlockAllocFunction allocFunction,
                               BlockFreeFunction freeFunction, void* context)
    : mpAllocFunction(DefaultBlockAlloc), mpFreeFunction(DefaultBlockFree)
{
    if (size != K_DEFER_INIT)
        Init(initialBlock, size, allocFunction, freeFunction, context);
}

StackAllocator::~StackAllocator()
{
    Shutdown();
}

bool StackAllocator::Init(void* initialBlock, size_t size, BlockAllocFunction allocFunction,
                          BlockFreeFunction freeFunction, void* context)
{
    // An allocator that already has a block keeps it, and the new arguments are ignored.
    if (mpBlockList)
        return true;
    if (allocFunction)
        mpAllocFunction = allocFunction;
    if (freeFunction)
        mpFreeFunction = freeFunction;
    mpContext = context;
    if (size == 0)
        size = muDefaultBlockSize;
    size = std::max(size, K_MIN_BLOCK_SIZE);
    if (initialBlock) {
        mpGivenBlock = static_cast<char*>(initialBlock);
        StartBlock(mpGivenBlock, size);
        return true;
    }
    size_t granted = size;
    char* block = static_cast<char*>(mpAllocFunction(size, &granted, mpContext));
    if (!block)
        return false;
    // The callback may report more than was asked for; a smaller figure is disregarded.
    StartBlock(block, std::max(granted, size));
    return true;
}

void StackAllocator::StartBlock(char* block, size_t size)
{
    const BlockHeader header = {mpBlockList, block + size};
    std::memcpy(block, &header, sizeof header);
    mpBlockList = block;
    mpBlockEnd = header.mpEnd;
    mpFrameBegin = mpFrameTop = FrameStart(block);
}

// Leaves a quarter of the frame's size as headroom: a 400-byte frame needing 100 more asks for 600
// plus K_NEW_BLOCK_EXTRA, or the default block size if larger. On failure the current frame is
// unchanged.
bool StackAllocator::AllocateNewBlock(size_t size)
{
    const size_t frameSize = size_t(mpFrameTop - mpFrameBegin);
    const size_t wanted =
        std::max(K_DEFAULT_BLOCK_SIZE, size + frameSize + frameSize / 4 + K_NEW_BLOCK_EXTRA);
    size_t granted = wanted;
    char* block = static_cast<char*>(mpAllocFunction(wanted, &granted, mpContext));
    if (!block)
        return false;
    // Saved first because StartBlock redirects mpFrameBegin to the new block.
    char* oldFrame = mpFrameBegin;
    StartBlock(block, std::max(granted, wanted));
    if (frameSize)
        std::memcpy(mpFrameBegin, oldFrame, frameSize);
    mpFrameTop = mpFrameBegin + frameSize;
    return true;
}

void StackAllocator::Shutdown()
{
    while (mpBlockList) {
        char* block = mpBlockList;
        // The header is copied out before the block is freed, as it holds the link to the next one
        // to visit.
        const BlockHeader header = ReadHeader(block);
        if (block != mpGivenBlock) {
            // Bookmarks pointing into this block are unlinked before its memory goes.
            Bookmark** link = &mpBookmarks;
            while (*link) {
                const char* position = (*link)->mpPosition;
                if (position >= block && position < header.mpEnd)
                    *link = (*link)->mpNext;
                else
                    link = &(*link)->mpNext;
            }
            mpFreeFunction(block, mpContext);
        }
        mpBlockList = header.mpPrevious;
    }
    mpBlockEnd = mpFrameBegin = mpFrameTop = nullptr;
    mpGivenBlock = nullptr;
}

} // namespace Allocator
} // namespace Vy
