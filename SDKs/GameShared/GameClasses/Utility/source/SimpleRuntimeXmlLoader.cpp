/*
 * Reads an XML file whole into a heap block and parses it into a node tree held in an arena that
 * is reused from load to load. Construct comes first, then Prepare to take the arena from the
 * heap, then LoadXml for a file. A load empties the arena, so nodes of the load before must no
 * longer be used. Failures return false with a message in mError, yet a parse that stopped early
 * still leaves its partial tree in mpRoot.
 */
#include "HgxUtility/SimpleRuntimeXmlLoader.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "HgxMemory/HeapMalloc.h"
#include "Platform/MissingFiles.h"
#include "XmlParser.h"

namespace HgxXml {

void SimpleRuntimeXmlLoader::Construct()
{
    mpHeap = nullptr;
    mNodeArena.Construct();
    mpRoot = nullptr;
    miElementCount = 0;
    mbComplete = false;
    mbTextOutsideRoot = false;
    mError[0] = '\0';
}

bool SimpleRuntimeXmlLoader::Prepare(HgxMemory::HeapMalloc* heap, int32_t arenaSize)
{
    mpHeap = heap;
    // Back to the state without a block, which LoadXml tests for, so a failure below leaves
    // loading refused.
    mNodeArena.Construct();
    mError[0] = '\0';
    if (heap == nullptr || arenaSize <= 0) {
        std::snprintf(mError, sizeof mError, "no heap for the node arena");
        return false;
    }
    void* block = heap->Malloc(size_t(arenaSize), K_NODE_ALIGNMENT);
    if (block == nullptr) {
        std::snprintf(mError, sizeof mError, "the heap cannot give a node arena of %d bytes", arenaSize);
        return false;
    }
    mNodeArena.Create(block, size_t(arenaSize));
    mNodeArena.SetAlignment(K_NODE_ALIGNMENT);
    return true;
}

bool SimpleRuntimeXmlLoader::LoadXml(const char* path)
{
    mpRoot = nullptr;
    miElementCount = 0;
    mbComplete = false;
    mbTextOutsideRoot = false;
    mError[0] = '\0';
    if (!mNodeArena.isCreated()) {
        std::snprintf(mError, sizeof mError, "not read: the loader has no node arena");
        return false;
    }
    mNodeArena.FreeAll();
    char* text = LoadBuffer(path);
    if (text == nullptr) {
        return false;
    }
    XmlParser parser;
    const EXmlParseStop stop = parser.Parse(&mNodeArena, text);
    mpRoot = parser.getRoot();
    miElementCount = parser.getElementCount();
    // Kept apart from the result: text that ends inside the root returns true but is not complete,
    // and text without elements returns true with a null root.
    mbComplete = mpRoot != nullptr && parser.isRootClosed();
    mbTextOutsideRoot = parser.hasTextOutsideRoot();
    // The parser copied names and values into the arena, so the tree does not need the text.
    mpHeap->Free(text);
    if (stop != E_XML_PARSE_STOP_NONE) {
        std::snprintf(mError, sizeof mError,
                      "reading stopped at byte %zu, %s; the %d elements before it are kept",
                      parser.getStopOffset(), XmlParser::DescribeStop(stop), miElementCount);
        return false;
    }
    return true;
}

// The whole file in one block of the heap with a NUL after it, or null. The file is closed, and
// a block taken for a failed read given back, on every path.
char* SimpleRuntimeXmlLoader::LoadBuffer(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        Platform::ReportIfMissing(path, errno);
    if (file == nullptr) {
        std::snprintf(mError, sizeof mError, "cannot be opened: %s", std::strerror(errno));
        return nullptr;
    }
    // Stays -1 if the seek fails, and ftell gives -1 on failure too, so one test covers both.
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        length = std::ftell(file);
    }
    char* text = nullptr;
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::snprintf(mError, sizeof mError, "its length cannot be found: %s", std::strerror(errno));
    } else if (length == 0) {
        std::snprintf(mError, sizeof mError, "is empty");
    } else if (length >= INT32_MAX) {
        // With INT32_MAX itself refused, the length plus its NUL still fits an int32_t.
        std::snprintf(mError, sizeof mError, "%ld bytes is too long", length);
    } else if ((text = static_cast<char*>(mpHeap->Malloc(size_t(length) + 1, 4))) == nullptr) {
        std::snprintf(mError, sizeof mError, "%ld bytes do not fit its heap", length);
    } else if (std::fread(text, 1, size_t(length), file) != size_t(length)) {
        std::snprintf(mError, sizeof mError, "cannot be read whole");
        mpHeap->Free(text);
        text = nullptr;
    } else {
        text[length] = '\0';
    }
    std::fclose(file);
    return text;
}

} // namespace HgxXml
