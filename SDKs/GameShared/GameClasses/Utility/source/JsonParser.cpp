#include "HgxUtility/JsonParser.h"

#include <cstring>
#include <new>

#include "HgxMemory/HeapMalloc.h"

namespace HgxJson {

namespace {

void ReleaseElements(JsonNode* const* elements, int32_t count, HgxMemory::HeapMalloc& heap)
{
    for (int32_t i = 0; i < count; ++i) {
        JsonNode::Release(elements[i], heap);
    }
}

void ReleaseMembers(const JsonObjectNode::Member* members, int32_t count, HgxMemory::HeapMalloc& heap)
{
    for (int32_t i = 0; i < count; ++i) {
        heap.Free(members[i].mpName);
        JsonNode::Release(members[i].mpValue, heap);
    }
}

// A node of type Node made on the heap, or null when the heap is full.
template <class Node, class... Args>
Node* NewNode(HgxMemory::HeapMalloc& heap, Args... args)
{
    void* const memory = heap.Malloc(sizeof(Node), alignof(Node));
    return memory != nullptr ? new (memory) Node(args...) : nullptr;
}

} // namespace

void JsonParser::Construct(HgxMemory::HeapMalloc* heap)
{
    mpHeap = heap;
    mbError = false;
    mbKeepFirstEntries = false;
}

JsonNode* JsonParser::Parse(const char16_t* text, size_t length)
{
    mbError = false;
    const HgxMemory::HeapMalloc::Hold hold(*mpHeap);
    mTokeniser.Construct(mpHeap, text, length);
    mTokeniser.AdvanceToken();
    JsonNode* const root = ParseNode(0);
    // The token after the value may hold a string nobody takes.
    mTokeniser.Destruct();
    return root;
}

JsonNode* JsonParser::Fail()
{
    mbError = true;
    return nullptr;
}

JsonNode* JsonParser::ParseNode(int32_t depth)
{
    JsonNode* node = nullptr;
    switch (mTokeniser.getTokenType()) {
    case JsonTokeniser::K_TOKEN_STRING: {
        char16_t* const text = mTokeniser.TakeString();
        node = NewNode<JsonStringNode>(*mpHeap, text);
        if (node == nullptr) {
            mpHeap->Free(text);
        }
        break;
    }
    case JsonTokeniser::K_TOKEN_INT:
        node = NewNode<JsonIntNode>(*mpHeap, mTokeniser.getIntValue());
        break;
    case JsonTokeniser::K_TOKEN_DOUBLE:
        node = NewNode<JsonDoubleNode>(*mpHeap, mTokeniser.getDoubleValue());
        break;
    case JsonTokeniser::K_TOKEN_BOOL:
        node = NewNode<JsonBoolNode>(*mpHeap, mTokeniser.getBoolValue());
        break;
    case JsonTokeniser::K_TOKEN_NULL:
        node = NewNode<JsonNullNode>(*mpHeap);
        break;
    case JsonTokeniser::K_TOKEN_ARRAY_BEGIN:
        return depth < K_MAX_DEPTH ? ParseArray(depth + 1) : Fail();
    case JsonTokeniser::K_TOKEN_OBJECT_BEGIN:
        return depth < K_MAX_DEPTH ? ParseObject(depth + 1) : Fail();
    default:
        return Fail();
    }
    if (node == nullptr) {
        return Fail();
    }
    mTokeniser.AdvanceToken();
    return node;
}

JsonNode* JsonParser::ParseArray(int32_t depth)
{
    JsonNode* elements[K_MAX_ENTRIES];
    int32_t count = 0;
    mTokeniser.AdvanceToken();
    while (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_ARRAY_END) {
        if (count == K_MAX_ENTRIES && !mbKeepFirstEntries) {
            ReleaseElements(elements, count, *mpHeap);
            return Fail();
        }
        JsonNode* const element = ParseNode(depth);
        if (element == nullptr) {
            ReleaseElements(elements, count, *mpHeap);
            return nullptr;
        }
        if (count < K_MAX_ENTRIES) {
            elements[count++] = element;
        } else {
            JsonNode::Release(element, *mpHeap);
        }
        // A "]" ends the array at the top of the loop; any other token begins the next element
        // (a missing comma is accepted, a trailing one too).
        if (mTokeniser.getTokenType() == JsonTokeniser::K_TOKEN_COMMA) {
            mTokeniser.AdvanceToken();
        }
    }

    JsonNode** block = nullptr;
    if (count > 0) {
        block = static_cast<JsonNode**>(
            mpHeap->Malloc(static_cast<size_t>(count) * sizeof(JsonNode*), alignof(JsonNode*)));
    }
    JsonNode* const node =
        (count == 0 || block != nullptr) ? NewNode<JsonArrayNode>(*mpHeap, block, count, mpHeap) : nullptr;
    if (node == nullptr) {
        mpHeap->Free(block);
        ReleaseElements(elements, count, *mpHeap);
        return Fail();
    }
    if (count > 0) {
        std::memcpy(block, elements, static_cast<size_t>(count) * sizeof(JsonNode*));
    }
    mTokeniser.AdvanceToken();
    return node;
}

JsonNode* JsonParser::ParseObject(int32_t depth)
{
    JsonObjectNode::Member members[K_MAX_ENTRIES];
    int32_t count = 0;
    mTokeniser.AdvanceToken();
    while (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_OBJECT_END) {
        if (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_STRING ||
            (count == K_MAX_ENTRIES && !mbKeepFirstEntries)) {
            ReleaseMembers(members, count, *mpHeap);
            return Fail();
        }
        char16_t* const name = mTokeniser.TakeString();
        mTokeniser.AdvanceToken();
        if (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_COLON) {
            mpHeap->Free(name);
            ReleaseMembers(members, count, *mpHeap);
            return Fail();
        }
        mTokeniser.AdvanceToken();
        JsonNode* const value = ParseNode(depth);
        if (value == nullptr) {
            mpHeap->Free(name);
            ReleaseMembers(members, count, *mpHeap);
            return nullptr;
        }
        if (count < K_MAX_ENTRIES) {
            members[count++] = {name, value};
        } else {
            mpHeap->Free(name);
            JsonNode::Release(value, *mpHeap);
        }
        // A "}" ends the object at the top of the loop, a string begins the next member (a
        // missing comma is accepted, a trailing one too); anything else fails there.
        if (mTokeniser.getTokenType() == JsonTokeniser::K_TOKEN_COMMA) {
            mTokeniser.AdvanceToken();
        }
    }

    JsonObjectNode::Member* block = nullptr;
    if (count > 0) {
        block = static_cast<JsonObjectNode::Member*>(mpHeap->Malloc(
            static_cast<size_t>(count) * sizeof(JsonObjectNode::Member), alignof(JsonObjectNode::Member)));
    }
    JsonNode* const node =
        (count == 0 || block != nullptr) ? NewNode<JsonObjectNode>(*mpHeap, block, count, mpHeap) : nullptr;
    if (node == nullptr) {
        mpHeap->Free(block);
        ReleaseMembers(members, count, *mpHeap);
        return Fail();
    }
    if (count > 0) {
        std::memcpy(block, members, static_cast<size_t>(count) * sizeof(JsonObjectNode::Member));
    }
    mTokeniser.AdvanceToken();
    return node;
}

} // namespace HgxJson
