#pragma once
// Embedded bitmap glyphs of sfnt fonts: the strike index (EBLC, or bloc in the same format), the
// glyph images (EBDT, or bdat) and the size-substitution table (EBSC). The sfnt reader builds a
// blocClass (and an ebscClass when the font has one) when it reads the font; the scaler asks it
// for the strike's font-wide line metrics and, for each glyph, looks the glyph up at the
// requested size, extracts its bitmap and takes it over.
//
// Read: index subtable formats 1 to 5; image formats 1, 2, 5, 6, 7 and the composites 8 and 9;
// bit depths 1, 2, 4 and 8. Other formats never yield a glyph or a bitmap. The whole index is
// decoded when the font is opened, so a lookup reads nothing; only the image is read per glyph.
// A strike at the requested size is used as it is; otherwise a size-substitution record may name
// another strike, and a bitmap-only font (the nearest-strike flag) takes the nearest strike,
// preferring larger ones. A strike of another size is scaled by nearest-neighbour sampling.
//
// Everything is allocated from the reader's handler; reads go through the font's stream, so a
// damaged table raises 10025 (and an index that cannot fit its table is refused before anything
// is allocated for it). A scaled bitmap larger than kSbitLargestBitmap bytes raises 10008. All of
// it runs below the scaler's entry points; one thread at a time.

#include <cstdint>

#include "Fontara/InputStream.h"
#include "Fontara/MemHandler.h"
#include "Fontara/SfntClass.h"

namespace Fontara {

constexpr int32_t kSbitLargestBitmap = 1 << 22; // 2048 x 2048 grey pixels
// Composite bitmaps nest at most this deep; deeper components are left out.
constexpr int kSbitMaxNesting = 16;

struct SbitLineMetrics {
    int8_t ascender, descender;
    uint8_t widthMax;
    int8_t caretSlopeNumerator, caretSlopeDenominator;
    uint8_t unused[7];
};

// Pixels. Small metrics set the vertical fields equal to the horizontal ones.
struct SbitGlyphMetrics {
    uint16_t height, width;
    int16_t horiBearingX, horiBearingY;
    uint16_t horiAdvance;
    int16_t vertBearingX, vertBearingY;
    uint16_t vertAdvance;
};

struct SbitIndexSubTable {
    uint16_t firstGlyphIndex, lastGlyphIndex;
    uint16_t indexFormat, imageFormat;
    uint32_t imageDataOffset; // from the start of EBDT
    uint32_t imageSize; // formats 2 and 5
    SbitGlyphMetrics metrics; // formats 2 and 5
    uint32_t numGlyphs; // formats 4 and 5
    // Index into the decoded words: formats 1 and 3, last - first + 2 absolute EBDT offsets;
    // format 4, numGlyphs + 1 pairs (glyph code, offset); format 5, numGlyphs glyph codes.
    uint32_t firstWord;
};

struct SbitStrike {
    uint32_t indexSubTableArrayOffset, indexTablesSize, numberOfIndexSubTables, colorRef;
    SbitLineMetrics hori, vert;
    uint16_t startGlyphIndex, endGlyphIndex;
    uint8_t ppemX, ppemY, bitDepth;
    int8_t flags; // bit 0: horizontal metrics, bit 1: vertical metrics
    SbitIndexSubTable* subTables;
};

struct SbitGlyphRecord {
    uint32_t offset; // the image within EBDT; 0: not found
    uint32_t glyphIndex;
    uint16_t ppemX, ppemY; // requested
    uint16_t substitutePpemX, substitutePpemY; // of the strike the image is stored at
    uint8_t bitDepth; // the strike's
    uint8_t bitmapDepth; // the strike's at lookup, then 1 (monochrome) or 8 (grey) once built
    int8_t flags; // the strike's
    uint16_t imageFormat;
    SbitGlyphMetrics metrics;
    int32_t smallMetricsUsed; // the image carried small metrics: the strike flags tell their direction
    int32_t rowBytes;
    uint8_t* baseAddr; // owned by the record until the scaler takes it (and clears it)
    int32_t size; // rowBytes × height
};

struct blocClass {
    tsiMemhandler* mem;
    uint32_t tableOffset; // of EBLC in the font stream
    int32_t nearestSizeOk; // bitmap-only font: the nearest strike serves other sizes
    uint32_t version;
    uint32_t nTables; // strikes
    SbitStrike* strikes; // one block: the strikes and their subtable entries
    uint32_t* words; // one block: the decoded subtables
    SbitGlyphRecord gInfo; // the last glyph looked up
};

struct ebscEntry {
    uint8_t ppemX, ppemY, substitutePpemX, substitutePpemY;
};

struct ebscClass {
    tsiMemhandler* mem;
    uint32_t version;
    uint32_t numSizes;
    ebscEntry* table;
};

// The 5-byte small metrics (the vertical fields set equal to the horizontal ones) and the 8-byte
// big metrics at the stream's position.
void ReadSmallMetrics(InputStream* in, SbitGlyphMetrics* m);
void ReadBigMetrics(InputStream* in, SbitGlyphMetrics* m);

// in is positioned at the start of the EBLC table and ends with it.
blocClass* New_blocClass(tsiMemhandler* mem, int32_t nearestSizeOk, InputStream* in);
// in is a stream over the EBSC table.
ebscClass* New_ebscClass(tsiMemhandler* mem, InputStream* in);
void Delete_blocClass(blocClass* t);
void Delete_ebscClass(ebscClass* t);

// The strike for the size (x, y), or null; writes the requested and the strike size into the
// record.
const SbitStrike* FindBitmapSizeTable(const blocClass* t, const ebscClass* ebsc, uint16_t ppemX,
                                      uint16_t ppemY, SbitGlyphRecord* gInfo);
// The strike's line metrics scaled to the size, pixels; both records invalid without a strike.
// The underline fields are left as the caller set them.
void GetFontWideSbitMetrics(const blocClass* t, const ebscClass* ebsc, uint16_t ppemX, uint16_t ppemY,
                            FontWideMetrics* hori, FontWideMetrics* vert);
// 1 when the glyph has an image at the size, else 0. Fills the record's offset, glyph, sizes,
// depths, flags, image format and (index formats 2 and 5) metrics.
int FindGlyph_blocClass(const blocClass* t, const ebscClass* ebsc, uint16_t glyphIndex, uint16_t ppemX,
                        uint16_t ppemY, SbitGlyphRecord* gInfo);
// Reads the glyph's metrics and, unless greyMax is 0, builds its bitmap in the record: 1 bit a
// pixel (greyLevel 0) or one byte a pixel, 0..greyMax (otherwise). Scales both to the requested
// size when the strike's differs or an LCD bit of cmd is set. in is the font stream, ebdtOffset
// where EBDT starts in it; depth is 0 from outside.
void ExtractBitMap_blocClass(const blocClass* t, const ebscClass* ebsc, SbitGlyphRecord* gInfo,
                             InputStream* in, uint32_t ebdtOffset, uint8_t greyLevel, int depth, int greyMax,
                             int cmd);

} // namespace Fontara
