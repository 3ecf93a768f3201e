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

void ReleaseMembers(const JsonObjectNode::Member* members, int32_t count,
                    HgxMemory::HeapMalloc& heap)
{
    for (int32_t i = 0; i < count; ++i) {
        heap.Free(members[i].mpName);
        JsonNode::Release(members[i].mpValue, heap);
    }
}

} // namespace

void JsonParser::Construct(HgxMemory::HeapMalloc* heap)
{
    mpHeap = heap;
    mbError = false;
}

JsonNode* JsonParser::Parse(const char16_t* text, size_t length)
{
    mbError = false;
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

void* JsonParser::Allocate(size_t size, size_t alignment)
{
    return mpHeap->Malloc(size, alignment);
}

JsonNode* JsonParser::ParseNode(int32_t depth)
{
    void* memory = nullptr;
    JsonNode* node = nullptr;
    switch (mTokeniser.getTokenType()) {
    case JsonTokeniser::K_TOKEN_STRING: {
        char16_t* const text = mTokeniser.TakeString();
        memory = Allocate(sizeof(JsonStringNode), alignof(JsonStringNode));
        if (memory == nullptr) {
            mpHeap->Free(text);
            return Fail();
        }
        node = new (memory) JsonStringNode(text);
        break;
    }
    case JsonTokeniser::K_TOKEN_INT:
        memory = Allocate(sizeof(JsonIntNode), alignof(JsonIntNode));
        if (memory == nullptr) {
            return Fail();
        }
        node = new (memory) JsonIntNode(mTokeniser.getIntValue());
        break;
    case JsonTokeniser::K_TOKEN_DOUBLE:
        memory = Allocate(sizeof(JsonDoubleNode), alignof(JsonDoubleNode));
        if (memory == nullptr) {
            return Fail();
        }
        node = new (memory) JsonDoubleNode(mTokeniser.getDoubleValue());
        break;
    case JsonTokeniser::K_TOKEN_BOOL:
        memory = Allocate(sizeof(JsonBoolNode), alignof(JsonBoolNode));
        if (memory == nullptr) {
            return Fail();
        }
        node = new (memory) JsonBoolNode(mTokeniser.getBoolValue());
        break;
    case JsonTokeniser::K_TOKEN_NULL:
        memory = Allocate(sizeof(JsonNullNode), alignof(JsonNullNode));
        if (memory == nullptr) {
            return Fail();
        }
        node = new (memory) JsonNullNode();
        break;
    case JsonTokeniser::K_TOKEN_ARRAY_BEGIN:
        return depth < K_MAX_DEPTH ? ParseArray(depth + 1) : Fail();
    case JsonTokeniser::K_TOKEN_OBJECT_BEGIN:
        return depth < K_MAX_DEPTH ? ParseObject(depth + 1) : Fail();
    default:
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
        if (count == K_MAX_ENTRIES) {
            ReleaseElements(elements, count, *mpHeap);
            return Fail();
        }
        JsonNode* const element = ParseNode(depth);
        if (element == nullptr) {
            ReleaseElements(elements, count, *mpHeap);
            return nullptr;
        }
        elements[count++] = element;
        // A "]" ends the array at the top of the loop; any other token begins the next element
        // (a missing comma is accepted, a trailing one too).
        if (mTokeniser.getTokenType() == JsonTokeniser::K_TOKEN_COMMA) {
            mTokeniser.AdvanceToken();
        }
    }

    JsonNode** block = nullptr;
    if (count > 0) {
        block = static_cast<JsonNode**>(Allocate(static_cast<size_t>(count) * sizeof(JsonNode*), alignof(JsonNode*)));
    }
    void* const memory = (count == 0 || block != nullptr)
                             ? Allocate(sizeof(JsonArrayNode), alignof(JsonArrayNode))
                             : nullptr;
    if (memory == nullptr) {
        mpHeap->Free(block);
        ReleaseElements(elements, count, *mpHeap);
        return Fail();
    }
    if (count > 0) {
        std::memcpy(block, elements, static_cast<size_t>(count) * sizeof(JsonNode*));
    }
    JsonNode* const node = new (memory) JsonArrayNode(block, count, mpHeap);
    mTokeniser.AdvanceToken();
    return node;
}

JsonNode* JsonParser::ParseObject(int32_t depth)
{
    JsonObjectNode::Member members[K_MAX_ENTRIES];
    int32_t count = 0;
    mTokeniser.AdvanceToken();
    while (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_OBJECT_END) {
        if (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_STRING || count == K_MAX_ENTRIES) {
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
        members[count++] = {name, value};
        // A "}" ends the object at the top of the loop, a string begins the next member (a
        // missing comma is accepted, a trailing one too); anything else fails there.
        if (mTokeniser.getTokenType() == JsonTokeniser::K_TOKEN_COMMA) {
            mTokeniser.AdvanceToken();
        }
    }

    JsonObjectNode::Member* block = nullptr;
    if (count > 0) {
        block = static_cast<JsonObjectNode::Member*>(
            Allocate(static_cast<size_t>(count) * sizeof(JsonObjectNode::Member), alignof(JsonObjectNode::Member)));
    }
    void* const memory = (count == 0 || block != nullptr)
                             ? Allocate(sizeof(JsonObjectNode), alignof(JsonObjectNode))
                             : nullptr;
    if (memory == nullptr) {
        mpHeap->Free(block);
        ReleaseMembers(members, count, *mpHeap);
        return Fail();
    }
    if (count > 0) {
        std::memcpy(block, members, static_cast<size_t>(count) * sizeof(JsonObjectNode::Member));
    }
    JsonNode* const node = new (memory) JsonObjectNode(block, count, mpHeap);
    mTokeniser.AdvanceToken();
    return node;
}

} // namespace HgxJson
