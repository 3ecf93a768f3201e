#include "HgxUtility/SimpleRuntimeXmlLoader.h"

#include <cstdint>
#include <cstdio>

#include "HgxMemory/HeapMalloc.h"
#include "XmlParser.h"

namespace HgxXml {

void SimpleRuntimeXmlLoader::Construct()
{
    mpHeap = nullptr;
    mNodeArena.Construct();
    mpRoot = nullptr;
    miElementCount = 0;
}

bool SimpleRuntimeXmlLoader::Prepare(HgxMemory::HeapMalloc* heap, int32_t arenaSize)
{
    mpHeap = heap;
    mNodeArena.Construct();
    if (heap == nullptr || arenaSize <= 0) {
        return false;
    }
    void* block = heap->Malloc(size_t(arenaSize), K_NODE_ALIGNMENT);
    if (block == nullptr) {
        std::fprintf(stderr, "XML loader: the heap cannot give a node arena of %d bytes\n", arenaSize);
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
    if (!mNodeArena.isCreated()) {
        std::fprintf(stderr, "XML loader: '%s' not read, the loader has no node arena\n", path);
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
    mpHeap->Free(text);
    if (stop != E_XML_PARSE_STOP_NONE) {
        std::fprintf(stderr,
                     "XML file '%s': reading stopped at byte %zu, %s; the %d elements before it "
                     "are kept\n",
                     path, parser.getStopOffset(), XmlParser::DescribeStop(stop), miElementCount);
        return false;
    }
    return true;
}

// The whole file in one block of the heap with a NUL after it, or null. The file is closed, and
// a block taken for a failed read given back, on every path.
char* SimpleRuntimeXmlLoader::LoadBuffer(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "Can't open file '%s' for reading\n", path);
        return nullptr;
    }
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        length = std::ftell(file);
    }
    char* text = nullptr;
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fprintf(stderr, "Can't find the length of file '%s'\n", path);
    } else if (length == 0) {
        std::fprintf(stderr, "XML file '%s' is empty\n", path);
    } else if (length >= INT32_MAX) {
        std::fprintf(stderr, "Can't read file '%s': %ld bytes is too long\n", path, length);
    } else if ((text = static_cast<char*>(mpHeap->Malloc(size_t(length) + 1, 4))) == nullptr) {
        std::fprintf(stderr, "XML file '%s' (%ld bytes) does not fit its heap\n", path, length);
    } else if (std::fread(text, 1, size_t(length), file) != size_t(length)) {
        std::fprintf(stderr, "Can't read file '%s' whole\n", path);
        mpHeap->Free(text);
        text = nullptr;
    } else {
        text[length] = '\0';
    }
    std::fclose(file);
    return text;
}

} // namespace HgxXml
