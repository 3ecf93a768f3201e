/*
 * Looks up values in a parsed JSON tree by a dotted path and releases the tree at the end.
 * TryReadValue does the walk: one pass finds the last dot outside parentheses, a second descends
 * through the objects named before it, and the rest names the member. The typed reads go through
 * it and then check the node's type, so they fail in the same cases and leave out alone.
 */
#include "HgxUtility/JsonDom.h"

#include <cstddef>

#include "HgxMemory/HeapMalloc.h"

namespace HgxJson {

namespace {

bool IsRefusedLast(char16_t c)
{
    return c == u'(' || c == u')' || c == u'{' || c == u'}' || c == u'[' || c == u']';
}

// The member of object named by the segment [begin, end); a segment written as "(name)" names
// the member "name".
const JsonNode* FindSegment(const JsonObjectNode* object, const char16_t* begin, const char16_t* end)
{
    // The parentheses are dropped before the lookup, so "(a.b)" searches for the member "a.b".
    if (end - begin >= 2 && *begin == u'(' && end[-1] == u')') {
        ++begin;
        --end;
    }
    const JsonObjectNode::Member* member = object->GetMemberByName(begin, static_cast<size_t>(end - begin));
    return member != nullptr ? member->mpValue : nullptr;
}

// The value of the member at path when it is a Node of the given type; out is untouched otherwise.
template <class Node, class Value>
bool TryReadTyped(const JsonDom& dom, const char16_t* path, int32_t type, Value& out)
{
    const JsonNode* node = nullptr;
    // The type is checked before the cast below, and nothing is converted: an integer read of 1.0
    // fails because that node is a double.
    if (!dom.TryReadValue(path, node) || node->getType() != type) {
        return false;
    }
    out = static_cast<const Node*>(node)->getValue();
    return true;
}

} // namespace

void JsonDom::Construct(JsonObjectNode* root, HgxMemory::HeapMalloc* heap)
{
    mpRoot = root;
    mpHeap = heap;
}

void JsonDom::Destruct()
{
    if (mpRoot != nullptr) {
        JsonNode::Release(mpRoot, *mpHeap);
        // With the root forgotten, a second Destruct does nothing and later reads return false.
        mpRoot = nullptr;
    }
}

bool JsonDom::TryReadValue(const char16_t* path, const JsonNode*& out) const
{
    if (mpRoot == nullptr) {
        return false;
    }
    const char16_t* end = path;
    const char16_t* lastDot = nullptr;
    int parentheses = 0;
    // In "a.(b.c).d" the dot inside the parentheses is passed over, so lastDot is the one before
    // "d". A ")" without an opening one is not counted, which keeps the depth from going negative.
    for (; *end != 0; ++end) {
        if (*end == u'(') {
            ++parentheses;
        } else if (*end == u')' && parentheses > 0) {
            --parentheses;
        } else if (*end == u'.' && parentheses == 0) {
            lastDot = end;
        }
    }
    // An empty path passes this test and then looks for a member whose name is empty.
    if (end != path && IsRefusedLast(end[-1])) {
        return false;
    }

    const JsonObjectNode* object = mpRoot;
    const char16_t* name = path;
    if (lastDot != nullptr) {
        // Walk the namespace one segment at a time, descending into member objects.
        const char16_t* segment = path;
        parentheses = 0;
        // The loop includes lastDot itself, since that dot closes the final namespace segment.
        // Parentheses are counted as in the first pass, so both split at the same dots.
        for (const char16_t* p = path; p <= lastDot; ++p) {
            if (*p == u'(') {
                ++parentheses;
            } else if (*p == u')' && parentheses > 0) {
                --parentheses;
            } else if (*p == u'.' && parentheses == 0) {
                const JsonNode* child = FindSegment(object, segment, p);
                if (child == nullptr || child->getType() != JsonNode::K_TYPE_OBJECT) {
                    return false;
                }
                object = static_cast<const JsonObjectNode*>(child);
                segment = p + 1;
            }
        }
        name = lastDot + 1;
    }
    const JsonNode* value = FindSegment(object, name, end);
    if (value == nullptr) {
        return false;
    }
    out = value;
    return true;
}

bool JsonDom::TryReadIntValue(const char16_t* path, int64_t& out) const
{
    return TryReadTyped<JsonIntNode>(*this, path, JsonNode::K_TYPE_INT, out);
}

bool JsonDom::TryReadBoolValue(const char16_t* path, bool& out) const
{
    return TryReadTyped<JsonBoolNode>(*this, path, JsonNode::K_TYPE_BOOL, out);
}

bool JsonDom::TryReadStringValue(const char16_t* path, const char16_t*& out) const
{
    const JsonNode* node = nullptr;
    if (!TryReadValue(path, node) || node->getType() != JsonNode::K_TYPE_STRING) {
        return false;
    }
    out = static_cast<const JsonStringNode*>(node)->getText();
    return true;
}

} // namespace HgxJson
