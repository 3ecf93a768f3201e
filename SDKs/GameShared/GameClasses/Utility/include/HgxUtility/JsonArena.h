#pragma once
// The blocks one parsed JSON tree is carved from: a chain of heap blocks, each as large as the
// last two together (the first sized by the caller), so that a parse takes a handful of heap
// blocks instead of one per node and string. The first block begins with a slot for the root
// node: giving that block back (heap.Free (root)) after FreeFollowing gives back the whole tree.
// Past the slot each block holds the link to the next one.

#include <cstddef>

namespace HgxMemory {
class HeapMalloc;
}

namespace HgxJson {

class JsonArena {
public:
    // Bytes at the start of the first block for the root node; room for any node type.
    static constexpr size_t K_ROOT_SLOT = 48;

    // A place in the arena to come back to (Rewind).
    struct Mark {
        void* mpBlock;
        unsigned char* mpCursor;
    };

    // Takes the first block (firstSize bytes when the heap has them, else just enough for the
    // slot and a little more); false when the heap cannot give even that.
    bool Begin(HgxMemory::HeapMalloc* heap, size_t firstSize);
    // size bytes at alignment (at most 16) from the current block or a new one; null when the
    // heap is full.
    void* Allocate(size_t size, size_t alignment);
    // The root slot of the first block.
    void* getRootSlot() const { return mpFirst; }

    Mark getMark() const { return {mpCurrent, mpCursor}; }
    // Gives the space taken since the mark back to the arena when it is still in the same block
    // (blocks taken since stay in the chain until the end).
    void Rewind(const Mark& mark);

    // Gives back every block.
    void ReleaseAll();
    // Forgets the blocks: the root placed in the slot now owns them.
    void Detach();

    // Gives back the blocks chained after the first block, whose start is first.
    static void FreeFollowing(void* first, HgxMemory::HeapMalloc& heap);

private:
    void* Grow(size_t size, size_t alignment);

    HgxMemory::HeapMalloc* mpHeap = nullptr;
    void* mpFirst = nullptr;
    void* mpCurrent = nullptr;
    unsigned char* mpCursor = nullptr;
    unsigned char* mpLimit = nullptr;
    size_t muLastSize = 0;
    size_t muBeforeLastSize = 0;
};

} // namespace HgxJson
