/*
 * Hands out memory for one JSON tree from a chain of heap blocks by moving a cursor forward. Begin
 * takes the first block, Allocate cuts pieces from the current one, and Grow links another block
 * when a piece does not fit. Single pieces are not freed: the chain goes back through ReleaseAll
 * or, once detached, through FreeFollowing and a free of the first block.
 */
#include "HgxUtility/JsonArena.h"

#include <cstdint>

#include "HgxMemory/HeapMalloc.h"

namespace HgxJson {

namespace {

// Every block starts with the root slot (used in the first block only) and the link.
struct BlockHeader {
    // The root node stands at the block's start, so its address also leads to mpNext, which lies
    // past the slot and is not overwritten by the node.
    alignas(16) unsigned char macRootSlot[JsonArena::K_ROOT_SLOT];
    void* mpNext;
};
constexpr size_t K_HEADER = (sizeof(BlockHeader) + 15) & ~size_t(15);
// The smallest block taken beyond the header.
constexpr size_t K_MIN_PAYLOAD = 256;
// No block is asked for larger than this unless one allocation needs it.
constexpr size_t K_MAX_BLOCK = size_t(1) << 20;

BlockHeader* Header(void* block)
{
    return static_cast<BlockHeader*>(block);
}

unsigned char* AlignUp(unsigned char* p, size_t alignment)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<unsigned char*>((value + alignment - 1) & ~uintptr_t(alignment - 1));
}

} // namespace

bool JsonArena::Begin(HgxMemory::HeapMalloc* heap, size_t firstSize)
{
    mpHeap = heap;
    // Blocks of an earlier tree are forgotten here, not freed, so they must already be released or
    // handed over.
    Detach();
    muLastSize = 0;
    muBeforeLastSize = 0;
    size_t size = firstSize < K_HEADER + K_MIN_PAYLOAD ? K_HEADER + K_MIN_PAYLOAD : firstSize;
    size = size > K_MAX_BLOCK ? K_MAX_BLOCK : size;
    void* block = heap->Malloc(size, 16);
    if (block == nullptr) {
        size = K_HEADER + 64;
        block = heap->Malloc(size, 16);
        if (block == nullptr) {
            return false;
        }
    }
    Header(block)->mpNext = nullptr;
    mpFirst = block;
    mpCurrent = block;
    mpCursor = static_cast<unsigned char*>(block) + K_HEADER;
    mpLimit = static_cast<unsigned char*>(block) + size;
    muLastSize = size;
    return true;
}

void* JsonArena::Allocate(size_t size, size_t alignment)
{
    unsigned char* const start = AlignUp(mpCursor, alignment);
    // Aligning can move start past mpLimit; without the first test the difference would become a
    // huge size_t.
    if (start <= mpLimit && size <= static_cast<size_t>(mpLimit - start)) {
        mpCursor = start + size;
        return start;
    }
    return Grow(size, alignment);
}

void* JsonArena::Grow(size_t size, size_t alignment)
{
    if (mpCurrent == nullptr) {
        return nullptr;
    }
    // Aligning skips at most alignment - 1 bytes, so the piece fits the new block without another
    // check.
    const size_t needed = K_HEADER + size + alignment;
    // Each block is as large as the last two together, for example 1024, 1024, 2048, 3072.
    size_t wanted = muLastSize + muBeforeLastSize;
    wanted = wanted > K_MAX_BLOCK ? K_MAX_BLOCK : wanted;
    wanted = wanted < needed ? needed : wanted;
    void* block = mpHeap->Malloc(wanted, 16);
    if (block == nullptr && wanted > needed) {
        wanted = needed;
        block = mpHeap->Malloc(wanted, 16);
    }
    if (block == nullptr) {
        return nullptr;
    }
    Header(block)->mpNext = nullptr;
    Header(mpCurrent)->mpNext = block;
    mpCurrent = block;
    mpCursor = static_cast<unsigned char*>(block) + K_HEADER;
    mpLimit = static_cast<unsigned char*>(block) + wanted;
    muBeforeLastSize = muLastSize;
    muLastSize = wanted;
    unsigned char* const start = AlignUp(mpCursor, alignment);
    mpCursor = start + size;
    return start;
}

void JsonArena::Rewind(const Mark& mark)
{
    // After a Grow the marked cursor lies in an older block, so nothing is rewound and the room
    // stays used until release.
    if (mark.mpBlock == mpCurrent) {
        mpCursor = mark.mpCursor;
    }
}

void JsonArena::ReleaseAll()
{
    if (mpFirst != nullptr) {
        FreeFollowing(mpFirst, *mpHeap);
        mpHeap->Free(mpFirst);
    }
    Detach();
}

void JsonArena::Detach()
{
    mpFirst = mpCurrent = nullptr;
    mpCursor = mpLimit = nullptr;
}

void JsonArena::FreeFollowing(void* first, HgxMemory::HeapMalloc& heap)
{
    void* block = Header(first)->mpNext;
    Header(first)->mpNext = nullptr;
    while (block != nullptr) {
        void* const next = Header(block)->mpNext;
        heap.Free(block);
        block = next;
    }
}

} // namespace HgxJson
