#pragma once
// A free list of equal-sized nodes carved from one block of a memory group. When the block is
// used up, further nodes come from the group's allocator one by one; a node is pushed back to
// the list only when it lies inside the block, and otherwise returned to the allocator.

#include <cstdint>

#include "CorvaSDK/Allocator.h"

namespace Corva {

class MemNodeList {
public:
    explicit MemNodeList(MemoryGroupId group = MEM_GROUP_FRAMEWORK) : miGroup(group) { }
    MemNodeList(const MemNodeList&) = delete;
    MemNodeList& operator=(const MemNodeList&) = delete;
    ~MemNodeList();

    // Carves count nodes of size bytes (at least a pointer) from one new block. Nothing happens
    // when a block exists or count * size is 0; when memory runs out the list stays empty.
    void reserve(uint32_t count, uint32_t size, const char* name = nullptr);
    // The next free node, or size new bytes from the group when the list is empty.
    void* alloc(uint32_t size, const char* name = nullptr);
    void free(void* node);

private:
    struct Node {
        Node* mpNext;
    };
    MemoryGroupId miGroup;
    Node* mpHead = nullptr;
    uint8_t* mpBlock = nullptr;
    uint8_t* mpLastNode = nullptr;
};

} // namespace Corva
