#pragma once
// Reads a small XML file of elements and attributes (the effect descriptions) into a tree of
// XmlNode records. Character data between tags is skipped and must not contain "/", which closes
// the open element. The loader never uses the general allocator: the file is read into a block
// of the given heap, and the tree is carved from one node arena taken from that heap at
// Prepare, reset as a whole at each load.
//
// Element and attribute names may hold at most 99 characters, attribute values at most 255 once
// entities are replaced. A longer name or value, a tree too big for the arena, or a character
// inside a tag that begins no attribute stops the load; the elements read before it are kept.
// The loader prints nothing: why a load failed is kept for the caller's message (getError).
//
// Life cycle: Construct, Prepare, then LoadXml any number of times. The arena block belongs to
// the heap and goes with it.

#include <cstdint>

#include "HgxMemory/LinearMalloc.h"
#include "HgxUtility/XmlNode.h"

namespace HgxMemory {
class HeapMalloc;
}

namespace HgxXml {

class SimpleRuntimeXmlLoader {
public:
    static constexpr uint32_t K_NODE_ALIGNMENT = 16;

    void Construct();

    // Takes a node arena of arenaSize bytes (16-byte aligned) from heap. Returns false when the
    // heap cannot give it; loads then fail.
    bool Prepare(HgxMemory::HeapMalloc* heap, int32_t arenaSize);

    // Drops the previous tree, reads the file at path into a block of the heap, parses it into
    // the arena and gives the file's block back. Returns false when the file cannot be opened,
    // is empty or does not fit the heap (the tree is then empty), or when the parse stopped
    // early (the tree holds what was read before); getError then says why. Other malformed
    // markup is read past without complaint.
    bool LoadXml(const char* path);

    // Why the last load failed, without the file's name ("is empty", "cannot be opened: ..."),
    // or empty.
    const char* getError() const { return mError; }
    // Whether the last load read the root element's end tag: false when the file ended inside
    // the root, as a file cut short does.
    bool isComplete() const { return mbComplete; }
    // Whether the last load met text other than white space, declarations and comments before
    // the root element or after it, as a file with damaged bytes there has. It is passed over.
    bool hasTextOutsideRoot() const { return mbTextOutsideRoot; }

    // The first element of the last load, or null.
    const XmlNode* getRoot() const { return mpRoot; }
    // Elements in the tree of the last load.
    int32_t getElementCount() const { return miElementCount; }

private:
    char* LoadBuffer(const char* path);

    HgxMemory::HeapMalloc* mpHeap = nullptr;
    HgxMemory::LinearMalloc mNodeArena;
    XmlNode* mpRoot = nullptr;
    int32_t miElementCount = 0;
    bool mbComplete = false;
    bool mbTextOutsideRoot = false;
    char mError[160] = {};
};

} // namespace HgxXml
