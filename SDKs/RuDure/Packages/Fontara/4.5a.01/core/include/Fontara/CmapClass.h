#pragma once
// The character map: a copy of the whole cmap table in memory and the subtable chosen for
// lookups (formats 0, 2, 4, 6 and the private 9999). Every read of the copy is bounded by its
// length: a subtable whose offsets point outside the table maps the code to glyph 0.

#include <cstdint>

#include "Fontara/InputStream.h"
#include "Fontara/MemHandler.h"

namespace Fontara {

struct cmapEncodingRecord {
    uint16_t platformID;
    uint16_t encodingID;
    uint32_t offset;
};

struct cmapClass {
    tsiMemhandler* mem;
    uint16_t version;
    uint16_t numTables;
    uint32_t numGlyphs; // glyph indices at or above it map to 0 (format 4)
    cmapEncodingRecord* records;
    uint8_t* cmapData;
    uint32_t length;
    int16_t preferedEncodingTable; // index of the chosen record
    uint16_t preferedFormat;
    uint16_t preferedPlatformID;
    uint16_t preferedPlatformSpecificID;
    int16_t figIndex[10]; // glyphs of "0" to "9", -1 where none
    uint16_t latinGlyphs[256]; // the glyphs of the codes below 256, looked up once at load
};

// Reads the table over the stream's whole range and chooses a subtable: a supported one matching
// the preferred platform and encoding (-1: any; both -1: no match), else the first of format 0,
// then 2, then 4, then 6 or 9999, else record 0. A chosen format the reader does not support
// raises 10021.
cmapClass* New_cmapClass(tsiMemhandler* mem, InputStream* in, int16_t platform, int16_t encoding,
                         uint32_t numGlyphs);
void Delete_cmapClass(cmapClass* t);
// The glyph of a code through the chosen subtable (0 where none); codes below 256 are answered
// from the table made at load.
uint16_t Compute_cmapClass_GlyphIndex(const cmapClass* t, uint32_t charCode);

} // namespace Fontara
