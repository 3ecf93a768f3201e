#include "HgxUtility/JsonParser.h"

#include <cstring>
#include <new>

#include "HgxMemory/HeapMalloc.h"

namespace HgxJson {

namespace {

// The first block is sized for the tree a reply of that length usually makes (about four bytes a
// unit), so that most parses take one block.
constexpr size_t K_FIRST_BLOCK_BYTES_PER_UNIT = 4;
constexpr size_t K_FIRST_BLOCK_EXTRA = 256;

// A node of type Node made at place, or in the arena; null when the heap is full.
template <class Node, class... Args>
Node* NewNode(JsonArena& arena, void* place, Args... args)
{
    static_assert(sizeof(Node) <= JsonArena::K_ROOT_SLOT && alignof(Node) <= 16,
                  "the root slot holds any node");
    void* const memory = place != nullptr ? place : arena.Allocate(sizeof(Node), alignof(Node));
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
    const size_t firstBlock = length < (SIZE_MAX - K_FIRST_BLOCK_EXTRA) / K_FIRST_BLOCK_BYTES_PER_UNIT
                                  ? length * K_FIRST_BLOCK_BYTES_PER_UNIT + K_FIRST_BLOCK_EXTRA
                                  : SIZE_MAX;
    if (!mArena.Begin(mpHeap, firstBlock)) {
        return Fail();
    }
    mTokeniser.Construct(&mArena, text, length);
    mTokeniser.AdvanceToken();
    JsonNode* const root = ParseNode(0, mArena.getRootSlot());
    mTokeniser.Destruct();
    if (root == nullptr) {
        mArena.ReleaseAll();
        return nullptr;
    }
    root->mbOwnsBlocks = true;
    mArena.Detach();
    return root;
}

JsonNode* JsonParser::Fail()
{
    mbError = true;
    return nullptr;
}

JsonNode* JsonParser::ParseNode(int32_t depth, void* place)
{
    JsonNode* node = nullptr;
    switch (mTokeniser.getTokenType()) {
    case JsonTokeniser::K_TOKEN_STRING:
        node = NewNode<JsonStringNode>(mArena, place, mTokeniser.TakeString());
        break;
    case JsonTokeniser::K_TOKEN_INT:
        node = NewNode<JsonIntNode>(mArena, place, mTokeniser.getIntValue());
        break;
    case JsonTokeniser::K_TOKEN_DOUBLE:
        node = NewNode<JsonDoubleNode>(mArena, place, mTokeniser.getDoubleValue());
        break;
    case JsonTokeniser::K_TOKEN_BOOL:
        node = NewNode<JsonBoolNode>(mArena, place, mTokeniser.getBoolValue());
        break;
    case JsonTokeniser::K_TOKEN_NULL:
        node = NewNode<JsonNullNode>(mArena, place);
        break;
    case JsonTokeniser::K_TOKEN_ARRAY_BEGIN:
        return depth < K_MAX_DEPTH ? ParseArray(depth + 1, place) : Fail();
    case JsonTokeniser::K_TOKEN_OBJECT_BEGIN:
        return depth < K_MAX_DEPTH ? ParseObject(depth + 1, place) : Fail();
    default:
        return Fail();
    }
    if (node == nullptr) {
        return Fail();
    }
    mTokeniser.AdvanceToken();
    return node;
}

void JsonParser::RewindUnlessStringAhead(const JsonArena::Mark& mark)
{
    // The token read after the entry may be a string decoded into the arena past the mark.
    if (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_STRING) {
        mArena.Rewind(mark);
    }
}

bool JsonParser::SkipNode(int32_t depth)
{
    const JsonArena::Mark mark = mArena.getMark();
    const bool parsed = ParseNode(depth, nullptr) != nullptr;
    RewindUnlessStringAhead(mark);
    return parsed;
}

JsonNode* JsonParser::ParseArray(int32_t depth, void* place)
{
    JsonNode* elements[K_MAX_ENTRIES];
    int32_t count = 0;
    mTokeniser.AdvanceToken();
    while (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_ARRAY_END) {
        if (count == K_MAX_ENTRIES) {
            if (!mbKeepFirstEntries) {
                return Fail();
            }
            if (!SkipNode(depth)) {
                return nullptr;
            }
        } else {
            JsonNode* const element = ParseNode(depth, nullptr);
            if (element == nullptr) {
                return nullptr;
            }
            elements[count++] = element;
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
            mArena.Allocate(static_cast<size_t>(count) * sizeof(JsonNode*), alignof(JsonNode*)));
        if (block == nullptr) {
            return Fail();
        }
        std::memcpy(block, elements, static_cast<size_t>(count) * sizeof(JsonNode*));
    }
    JsonNode* const node = NewNode<JsonArrayNode>(mArena, place, block, count);
    if (node == nullptr) {
        return Fail();
    }
    mTokeniser.AdvanceToken();
    return node;
}

JsonNode* JsonParser::ParseObject(int32_t depth, void* place)
{
    JsonObjectNode::Member members[K_MAX_ENTRIES];
    int32_t count = 0;
    mTokeniser.AdvanceToken();
    while (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_OBJECT_END) {
        if (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_STRING ||
            (count == K_MAX_ENTRIES && !mbKeepFirstEntries)) {
            return Fail();
        }
        // A member past the limit is read for its errors and takes no room in the end.
        const JsonArena::Mark mark = mArena.getMark();
        char16_t* const name = mTokeniser.TakeString();
        mTokeniser.AdvanceToken();
        if (mTokeniser.getTokenType() != JsonTokeniser::K_TOKEN_COLON) {
            return Fail();
        }
        mTokeniser.AdvanceToken();
        JsonNode* const value = ParseNode(depth, nullptr);
        if (value == nullptr) {
            return nullptr;
        }
        if (count < K_MAX_ENTRIES) {
            members[count++] = {name, value};
        } else {
            RewindUnlessStringAhead(mark);
        }
        // A "}" ends the object at the top of the loop, a string begins the next member (a
        // missing comma is accepted, a trailing one too); anything else fails there.
        if (mTokeniser.getTokenType() == JsonTokeniser::K_TOKEN_COMMA) {
            mTokeniser.AdvanceToken();
        }
    }

    JsonObjectNode::Member* block = nullptr;
    if (count > 0) {
        block = static_cast<JsonObjectNode::Member*>(mArena.Allocate(
            static_cast<size_t>(count) * sizeof(JsonObjectNode::Member), alignof(JsonObjectNode::Member)));
        if (block == nullptr) {
            return Fail();
        }
        std::memcpy(block, members, static_cast<size_t>(count) * sizeof(JsonObjectNode::Member));
    }
    JsonNode* const node = NewNode<JsonObjectNode>(mArena, place, block, count);
    if (node == nullptr) {
        return Fail();
    }
    mTokeniser.AdvanceToken();
    return node;
}

} // namespace HgxJson
