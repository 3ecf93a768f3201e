#pragma once
// The kerning table: subtables in file order, a format 0 subtable keeping its pairs as stored
// (sorted by key, which lookups rely on). Only the first subtable is looked up.

#include <cstdint>

#include "Fontara/InputStream.h"
#include "Fontara/MemHandler.h"

namespace Fontara {

struct kernPair {
    uint32_t key; // left glyph × 65536 + right glyph
    int16_t value;
};

struct kernSubTable0Data {
    uint16_t nPairs, searchRange, entrySelector, rangeShift;
    kernPair* pairs;
};

struct kernSubTable {
    uint16_t version; // the subtable's format
    uint32_t length;
    uint16_t coverage;
    kernSubTable0Data* data; // format 0 with a positive length only
};

struct kernClass {
    tsiMemhandler* mem;
    uint32_t version;
    int32_t nTables;
    kernSubTable* tables;
};

// Reads a kern table from the stream over its range; null for a table shorter than 9 bytes. The
// header has the 32-bit form (Apple's) when its first words are 0x0001 0x0000, else the 16-bit one.
// Reading stops at a subtable too short to hold its own header.
kernClass* New_kernClass(tsiMemhandler* mem, InputStream* in);
void Delete_kernClass(kernClass* k);
// A kerning record of one format 0 subtable holding data (pairs sorted by key), which it owns.
kernClass* New_kernClassOfPairs(tsiMemhandler* mem, kernSubTable0Data* data);
// The value of the pair (left, right) in the first subtable when it has format 0; 0 otherwise.
int16_t kernClass_Lookup(const kernClass* k, uint16_t left, uint16_t right);
// Sorts pairs by key (unsigned), values moving with them.
void ff_KernShellSort(kernPair* pairs, int32_t n);

} // namespace Fontara
