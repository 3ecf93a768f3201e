#pragma once
// A read-only archive of named files (SPRITEFONT.BIG, BMPFONT.BIG, MODELS.BIG). The header block
// (header, entry table and names) is read once into a block of the caller's heap; the archive's
// file stays open for its lifetime and serves every entry. Names are matched without regard to
// ASCII case and the first match in table order wins.
//
// Loading checks every header field, name and data range against the header block and the file
// size, and refuses an archive that does not hold together, with a message on stderr
// ("BigFile: '<path>' refused: ...").

#include <cstdio>

#include "HgxMemory/HeapMalloc.h"
#include "ZarvoIO/BigFileMemoryStream.h"

namespace ZarvoIO {

class BigFile {
public:
    // Opens the archive at an already built path and loads its header block from the heap.
    // False (nothing kept) when the file cannot be opened or read, or the archive is malformed.
    bool Load(const char* path, HgxMemory::HeapMalloc* heap);

    // The archive's file positioned at the start of the named entry's data (read it with stdio),
    // or null when the name is absent or no archive is loaded.
    FILE* GetEntry(const char* name);
    // Copies the named entry into the stream (BigFileMemoryStream::Create). False when the name is
    // absent, no archive is loaded, or the copy failed.
    bool GetEntry(const char* name, BigFileMemoryStream* stream);

    // Closes the file and gives the header block back to the heap.
    void Close(HgxMemory::HeapMalloc* heap);

    bool IsLoaded() const { return mpHeader != nullptr; }

private:
    // Index of the first entry with the name, or -1.
    int FindEntry(const char* name) const;

    uint8_t* mpHeader = nullptr; // the fixed-up header block (see BigFileHeader)
    FILE* mpFile = nullptr;
};

} // namespace ZarvoIO
