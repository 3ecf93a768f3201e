#pragma once
// Builds a JSON tree from UTF-16 text by recursive descent. Everything it makes is carved from a
// few blocks of the heap it is given (JsonArena); a failed parse gives back everything it took.
//
// The text is trusted no further than its length: objects and arrays may nest at most
// K_MAX_DEPTH deep and hold at most K_MAX_ENTRIES members or elements each; beyond either limit
// the parse fails like any malformed text, unless the parser is told to keep the first
// K_MAX_ENTRIES (setKeepFirstEntries): then the entries past them are still read, so a malformed
// one fails the parse as before, and are dropped.

#include <cstddef>
#include <cstdint>

#include "HgxUtility/JsonArena.h"
#include "HgxUtility/JsonNode.h"
#include "HgxUtility/JsonTokeniser.h"

namespace HgxMemory {
class HeapMalloc;
}

namespace HgxJson {

class JsonParser {
public:
    // Members of one object or elements of one array.
    static constexpr int32_t K_MAX_ENTRIES = 256;
    // Objects and arrays inside one another, the outermost counted as 1.
    static constexpr int32_t K_MAX_DEPTH = 64;

    void Construct(HgxMemory::HeapMalloc* heap);

    // Parses the first value of the text (length in UTF-16 units; nothing past it is read) and
    // returns its node, or null on an error or an empty text. Whatever follows the first complete
    // value is ignored. The caller releases the tree with JsonNode::Release (node, heap), or
    // wraps an object in a JsonDom.
    JsonNode* Parse(const char16_t* text, size_t length);

    // Whether the last Parse failed.
    bool getError() const { return mbError; }

    // Off after Construct: an object or array past K_MAX_ENTRIES fails the parse.
    void setKeepFirstEntries(bool keep) { mbKeepFirstEntries = keep; }

private:
    // Each builds its node at place when given (the root slot), else in the arena.
    JsonNode* ParseNode(int32_t depth, void* place);
    JsonNode* ParseObject(int32_t depth, void* place);
    JsonNode* ParseArray(int32_t depth, void* place);
    // Parses one more entry past K_MAX_ENTRIES for its errors only: it takes no room in the end.
    bool SkipNode(int32_t depth);
    void RewindUnlessStringAhead(const JsonArena::Mark& mark);
    JsonNode* Fail();

    HgxMemory::HeapMalloc* mpHeap = nullptr;
    JsonArena mArena;
    JsonTokeniser mTokeniser;
    bool mbError = false;
    bool mbKeepFirstEntries = false;
};

} // namespace HgxJson
