#pragma once
// A font whose glyphs are ready-made triangle meshes: each glyph carries a vertex array and an
// index array that a renderer draws as they are. Its file (".polygonFont") is a sequence of
// "Key: value" records read by FontFileLineReader: the font's description and line metrics, a
// glyph-metrics list, a character map, and one binary block per glyph with its mesh. Nothing is
// computed: every metric is what the file gives. The font has no kerning and no transforms, and
// "rendering" a glyph hands out its mesh instead of pixels.
//
// Records (keys compare whole, ignoring ASCII case; records without ':' and unknown keys are
// ignored):
//   Family (31 units kept), Size, Style ("italic" 2, else "oblique" 1, else 0, any case), Weight,
//   Stretch, Smooth ("Yes"), Variant ("SmallCaps"), FixedPitch ("Enabled", description and
//   metrics), HAdvanceXMax, VAdvanceYMax, Ascent, Descent, Leading, Baseline, LineHeight,
//   XHeight, CapsHeight, UnderlinePosition, UnderlineThickness, StrikethroughPosition,
//   StrikethroughThickness: single values.
//   GlyphMetricsMap ("id sizeX sizeY bearingX bearingY advance") and CharMapSet ("code glyph"):
//   a count token, then entries separated by ','; a record ending in ',' continues in the next
//   one. The first entry for an id or a character stays.
//   Glyph<id>: a block holding "V I a b," in ASCII and then V vertices of six big-endian 32-bit
//   words and I big-endian 16-bit indices. A record shorter than its counts announce is refused
//   (the glyph keeps what an earlier record gave it); V = 0 gives an empty mesh whatever I says.
//
// Ownership: the font makes and frees the meshes it reads. SetUserGlyphInfo puts a caller's
// pointer in a glyph's slot; the font never frees such a pointer, and with option
// K_FONT_OPTION_POLYGON_USER_GLYPHS set it frees no mesh at all (the caller took them over).
// Open, Close, RenderGlyphBitmap and SetUserGlyphInfo run under the font's recursive lock; the
// lookups read tables that do not change once Open has returned.

#include <cstdint>

#include "VySTL/hash_map.h"
#include "VySTL/map.h"
#include "VySTL/vector.h"
#include "VyText/Font.h"
#include "VyText/FontFileLineReader.h"
#include "VyThread/Futex.h"

namespace Vy {
namespace Text {

// While set (value != 0), Open reads no glyph mesh and Close frees none.
constexpr int K_FONT_OPTION_POLYGON_USER_GLYPHS = 301;

// Six 32-bit values per vertex, bit patterns as the file gives them; their meaning belongs to the
// renderer that draws the mesh.
struct Vertex3D {
    uint32_t mValues[6] = {};
};

struct PolygonGlyph {
    uint16_t mnReserved0 = 0; // set to 0 on load, not read by the engine
    uint16_t mnReserved1 = 0;
    vystl::vector<Vertex3D> mVertices;
    vystl::vector<uint16_t> mIndices;
};

// What a glyph's slot holds: a PolygonGlyph the font read, or whatever SetUserGlyphInfo put there.
using PolygonGlyphPtr = void*;

class PolygonFont : public Font {
public:
    explicit PolygonFont(Vy::Allocator::ICoreAllocator* allocator = nullptr);
    ~PolygonFont() override;

    // Frees the meshes the font read (none while the user-glyph option is set); always true.
    bool Close() override;
    void SetOption(int option, int value) override;
    BitmapFormat GetBitmapFormat() const override { return K_BITMAP_FORMAT_NONE; }
    FontType GetFontType() override { return K_FONT_TYPE_POLYGON; }
    bool GetFontDescription(FontDescription& description) override;
    bool GetFontMetrics(FontMetrics& metrics) override;
    bool GetGlyphMetrics(uint16_t glyphId, GlyphMetrics& metrics) override;
    unsigned GetGlyphIds(const char16_t* text, unsigned length, uint16_t* glyphIds, bool useReplacementGlyph,
                         unsigned strideBytes, bool writeInvalidGlyphs) override;
    unsigned GetGlyphIds(const char* text, unsigned length, uint16_t* glyphIds, bool useReplacementGlyph,
                         unsigned strideBytes, bool writeInvalidGlyphs) override;
    // Characters below 0x80 always; for any script 0xFFFF or a mapped character; for the common,
    // Han and Latin scripts a mapped character; otherwise the script's bit in the supported set.
    bool IsCharSupported(char16_t c, Script script) override;
    // No kerning: both values 0, false.
    bool GetKerning(uint16_t firstGlyphId, uint16_t secondGlyphId, Kerning& kerning, int direction,
                    bool flag) override;
    float GetSize() const override { return mFontDescription.mfSize; }
    bool SetTransform(float, float, float, float) override { return false; }
    bool SetTransform(float, float, float) override { return false; }
    // Fills the font's one record for a glyph that has a slot: its metrics, the size truncated to
    // whole pixels (negative 0), format none, stride 0, and mpData the address of the glyph's
    // slot (a PolygonGlyphPtr). Valid until the next render on this font. False without a slot.
    bool RenderGlyphBitmap(const GlyphBitmap** bitmap, uint16_t glyphId, unsigned flags, float x,
                           float y) override;
    void DoneGlyphBitmap(const GlyphBitmap*) override { }
    OTF* GetOTF() override { return nullptr; }

    // Reads the font file from the stream's position to its end, then puts the position back.
    // True when the file gave at least one character mapping and one glyph metric; a font whose
    // Open failed is not used further.
    virtual bool Open(Vy::IO::IStream* stream);
    // The same over a block of memory, read in place.
    virtual bool Open(const void* data, unsigned size);
    // Replaces the pointer in the glyph's slot; a glyph without a slot is left alone.
    virtual void SetUserGlyphInfo(uint16_t glyphId, PolygonGlyphPtr info);

private:
    struct GlyphSlot {
        PolygonGlyphPtr mpGlyph = nullptr; // what RenderGlyphBitmap hands out
        PolygonGlyph* mpOwned = nullptr; // the mesh the font read and must free
    };

    // The file reader (PolygonFontFile.cpp): applies every record until the stream ends.
    void ReadRecords(Vy::IO::IStream* stream);
    void ApplyRecord(Vy::IO::IStream* stream, FontFileLineReader& reader, bool& streamEnded);
    void ReadList(Vy::IO::IStream* stream, FontFileLineReader& reader, size_t valueStart, int listKind,
                  bool& streamEnded);
    void ReadEntry(const char* entry, int listKind);
    void ReadGlyphRecord(const char* record, size_t length, size_t valueStart, uint16_t glyphId);
    bool IsMapped(char16_t c, uint16_t& glyphId) const;
    void FreeOwnedGlyph(GlyphSlot& slot);

    bool mbUserGlyphs = false;
    GlyphBitmap mGlyphBitmap;
    vystl::hash_map<uint16_t, GlyphMetrics> mGlyphMetricsMap;
    vystl::hash_map<uint16_t, GlyphSlot> mGlyphMap;
    vystl::map<char16_t, uint16_t> mCharMap;
    Vy::Thread::Futex mLock;
};

} // namespace Text
} // namespace Vy
