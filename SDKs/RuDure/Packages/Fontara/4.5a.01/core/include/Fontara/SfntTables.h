#pragma once
// The records the sfnt reader keeps of a font's tables, each owned by a memory handler, and their
// readers. All numbers in font data are big-endian; a table cut short raises 10025.

#include <cstdint>

#include "Fontara/InputStream.h"
#include "Fontara/MemHandler.h"

namespace Fontara {

constexpr uint32_t Tag(const char (&t)[5])
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(t[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(t[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(t[2])) << 8) | static_cast<uint8_t>(t[3]);
}

struct sfnt_DirectoryEntry {
    uint32_t tag;
    uint32_t checkSum;
    uint32_t offset; // from the start of the font data
    uint32_t length;
};

struct sfnt_OffsetTable {
    tsiMemhandler* mem;
    uint32_t version;
    uint16_t numOffsets; // numTables
    uint16_t searchRange;
    uint16_t entrySelector;
    uint16_t rangeShift;
    sfnt_DirectoryEntry* table;
};

struct headClass {
    tsiMemhandler* mem;
    int32_t version, fontRevision, checkSumAdjustment, magicNumber;
    uint16_t flags, unitsPerEm;
    int32_t created[2], modified[2];
    int16_t xMin, yMin, xMax, yMax;
    uint16_t macStyle, lowestRecPPEM;
    int16_t fontDirectionHint, indexToLocFormat, glyphDataFormat;
};

struct hheaClass {
    tsiMemhandler* mem;
    int32_t version;
    int16_t ascender, descender, lineGap;
    uint16_t advanceWidthMax;
    int16_t minLeftSideBearing, minRightSideBearing, xMaxExtent;
    int16_t caretSlopeRise, caretSlopeRun, caretOffset;
    int16_t reserved[4];
    int16_t metricDataFormat;
    uint16_t numberOfHMetrics;
};

struct maxpClass {
    tsiMemhandler* mem;
    int32_t version;
    uint16_t numGlyphs;
    uint16_t maxPoints, maxContours, maxCompositePoints, maxCompositeContours, maxElements, maxTwilightPoints,
        maxStorage, maxFunctionDefs, maxInstructionDefs, maxStackElements, maxSizeOfInstructions,
        maxComponentElements, maxComponentDepth;
};

struct locaClass {
    tsiMemhandler* mem;
    int32_t n;
    int16_t indexToLocFormat;
    uint32_t* offsets;
};

struct hmtxClass {
    tsiMemhandler* mem;
    int32_t numGlyphs;
    int32_t numberOfHMetrics;
    int16_t* lsb;
    uint16_t* aw;
};

struct slocRange {
    uint16_t firstGlyph;
    int16_t span;
    uint32_t baseOffset;
};

struct slocClass {
    tsiMemhandler* mem;
    uint32_t header;
    uint16_t count;
    slocRange* ranges;
    uint32_t trailer;
    uint32_t correctionsPosition; // just after the table, one correction byte per glyph
};

// Reads the directory at the stream's position.
sfnt_OffsetTable* New_sfnt_OffsetTable(tsiMemhandler* mem, InputStream* in);
void Delete_sfnt_OffsetTable(sfnt_OffsetTable* t);
// The first entry with this tag, or null.
const sfnt_DirectoryEntry* FindTable(const sfnt_OffsetTable* t, uint32_t tag);

headClass* New_headClass(tsiMemhandler* mem, InputStream* in);
hheaClass* New_hheaClass(tsiMemhandler* mem, InputStream* in);
maxpClass* New_maxpClass(tsiMemhandler* mem, InputStream* in);
// Offsets of format 0 (words × 2) or 1 (32-bit); another format raises 10025. No stream: no offsets.
locaClass* New_locaClass(tsiMemhandler* mem, InputStream* in, int16_t indexToLocFormat, uint32_t length);
hmtxClass* New_hmtxClass(tsiMemhandler* mem, InputStream* in, int32_t numGlyphs, int32_t numberOfHMetrics);
hmtxClass* New_hmtxEmptyClass(tsiMemhandler* mem, int32_t numGlyphs, int32_t numberOfHMetrics);
slocClass* FF_New_slocClass(tsiMemhandler* mem, InputStream* in);
// The byte offset of a glyph's stroke data; 0 for a glyph that lies in no range.
uint32_t FF_SLOC_MapIndexToOffset(const slocClass* sloc, InputStream* in, uint16_t glyphIndex);

// Frees a record made above; null is ignored.
void Delete_TableRecord(tsiMemhandler* mem, void* record);
void Delete_locaClass(locaClass* t);
void Delete_hmtxClass(hmtxClass* t);
void Delete_slocClass(slocClass* t);

} // namespace Fontara
