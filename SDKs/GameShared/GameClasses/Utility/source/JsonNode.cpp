/*
 * Releases parsed trees and finds object members by a linear search in text order, so the first of
 * several equal names wins.
 */
#include "HgxUtility/JsonNode.h"

#include "HgxMemory/HeapMalloc.h"
#include "HgxUtility/JsonArena.h"

namespace HgxJson {

namespace {

bool NamesEqual(const char16_t* name, const char16_t* other, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (name[i] != other[i] || name[i] == 0) {
            return false;
        }
    }
    // Refuses a longer name: for "ab" with length 2, the member "abc" matches both units but has
    // "c" here.
    return name[length] == 0;
}

} // namespace

void JsonNode::Destruct(HgxMemory::HeapMalloc& heap)
{
    if (mbOwnsBlocks) {
        JsonArena::FreeFollowing(this, heap);
    }
}

void JsonNode::Release(JsonNode* node, HgxMemory::HeapMalloc& heap)
{
    if (node != nullptr) {
        const HgxMemory::HeapMalloc::Hold hold(heap);
        // Destruct must come before Free, because the link to the other blocks is stored in the
        // block that Free gives back.
        node->Destruct(heap);
        heap.Free(node);
    }
}

const JsonObjectNode::Member* JsonObjectNode::GetMemberByName(const char16_t* name) const
{
    size_t length = 0;
    while (name[length] != 0) {
        ++length;
    }
    return GetMemberByName(name, length);
}

const JsonObjectNode::Member* JsonObjectNode::GetMemberByName(const char16_t* name, size_t length) const
{
    for (int32_t i = 0; i < miMemberCount; ++i) {
        if (NamesEqual(mpMembers[i].mpName, name, length)) {
            return &mpMembers[i];
        }
    }
    return nullptr;
}

} // namespace HgxJson
