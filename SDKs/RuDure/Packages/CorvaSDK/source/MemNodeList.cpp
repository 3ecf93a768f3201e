#include "MemNodeList.h"

namespace Corva {

MemNodeList::~MemNodeList()
{
    Allocator::free(miGroup, mpBlock);
}

void MemNodeList::reserve(uint32_t count, uint32_t size, const char* name)
{
    const uint64_t bytes = static_cast<uint64_t>(count) * size;
    if (mpBlock != nullptr || bytes == 0 || size < sizeof(Node) || bytes > UINT32_MAX)
        return;
    auto* block = static_cast<uint8_t*>(Allocator::getAllocator(miGroup)->Alloc(
        static_cast<size_t>(bytes), name, Allocator::allocationFlags(miGroup)));
    if (block == nullptr)
        return;
    mpBlock = block;
    mpLastNode = block + static_cast<size_t>(count - 1) * size;
    for (uint32_t i = 0; i < count; ++i) {
        auto* node = reinterpret_cast<Node*>(block + static_cast<size_t>(i) * size);
        node->mpNext =
            i + 1 < count ? reinterpret_cast<Node*>(block + static_cast<size_t>(i + 1) * size) : nullptr;
    }
    mpHead = reinterpret_cast<Node*>(block);
}

void* MemNodeList::alloc(uint32_t size, const char* name)
{
    if (mpHead != nullptr) {
        Node* node = mpHead;
        mpHead = node->mpNext;
        return node;
    }
    return Allocator::getAllocator(miGroup)->Alloc(size, name, Allocator::allocationFlags(miGroup));
}

void MemNodeList::free(void* node)
{
    if (node == nullptr)
        return;
    auto* byte = static_cast<uint8_t*>(node);
    if (mpBlock != nullptr && byte >= mpBlock && byte <= mpLastNode) {
        auto* freed = static_cast<Node*>(node);
        freed->mpNext = mpHead;
        mpHead = freed;
        return;
    }
    Allocator::free(miGroup, node);
}

} // namespace Corva
