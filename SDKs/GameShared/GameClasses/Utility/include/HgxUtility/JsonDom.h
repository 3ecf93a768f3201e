#pragma once
// Wraps a parsed JSON object for typed queries by path, and frees it.
//
// A path without "." names a member of the root object. A path with "." is split at its last "."
// (outside parentheses) into a namespace and the member's name; the namespace is walked from the
// root one "."-separated segment at a time, each segment naming a member object to descend into.
// A segment written in parentheses, "(a.b)", names the member "a.b". A path or name ending in
// one of ( ) { } [ ] is refused.

#include <cstdint>

#include "HgxUtility/JsonNode.h"

namespace HgxMemory {
class HeapMalloc;
}

namespace HgxJson {

class JsonDom {
public:
    // Takes root, an object made by JsonParser on heap.
    void Construct(JsonObjectNode* root, HgxMemory::HeapMalloc* heap);
    // Releases the root and its whole tree, and forgets it.
    void Destruct();

    const JsonObjectNode* getRoot() const { return mpRoot; }

    // True and the node when path names a member; otherwise false and out untouched.
    bool TryReadValue(const char16_t* path, const JsonNode*& out) const;
    // True only when the member exists and has the matching type (a number with a fraction or
    // an exponent is a double, not an integer). The text stays owned by the tree.
    bool TryReadIntValue(const char16_t* path, int64_t& out) const;
    bool TryReadBoolValue(const char16_t* path, bool& out) const;
    bool TryReadStringValue(const char16_t* path, const char16_t*& out) const;

private:
    HgxMemory::HeapMalloc* mpHeap = nullptr;
    JsonObjectNode* mpRoot = nullptr;
};

} // namespace HgxJson
