#pragma once
// A font whose glyphs are drawn in advance into square texture sheets. Its file (".bmpFont") is
// 8-bit text of "Key: value" lines: the font's name and line metrics, the sheets, and lists of
// glyphs (where each lies in which sheet, with its metrics), kerning pairs and character mappings.
// The font answers the Font operations from these tables and registers every glyph's rectangle
// in its glyph cache, so text drawn with it is taken straight from the sheets.
//
// File lines (at most 511 characters are kept of a line ending at "\n", "\r" or "\r\n"):
//   key, ':' then blanks or tabs, then the value to the end of the line. Keys compare whole,
//   ignoring ASCII case; a line without ':' and unknown keys are ignored; a repeated key
//   overwrites single values and adds to the lists (the first entry for a key stays).
//   Family, Size, Style (italic 2, oblique 1, else 0), Weight, Stretch, Smooth ("Yes"), Variant
//   ("SmallCaps"), FixedPitch ("Yes"), HAdvanceXMax, VAdvanceYMax, Ascent, Descent, Leading,
//   Baseline, LineHeight, XHeight, CapsHeight, UnderlinePosition, UnderlineThickness,
//   LinethroughPosition, LinethroughThickness: single values.
//   GlyphMetricsMap ("id sheet x y sizeX sizeY bearingX bearingY advance"; x, y the pen position on
//   the baseline in the sheet, y down), KerningMap ("first second kernX"), CharMapSet ("code glyph"):
//   lists, a count token then entries separated by ','; a line ending with ',' continues on the
//   next line. An entry whose fields do not all read is skipped.
//   Texture...: "number size size name", one sheet (square; the second size is kept), in the order
//   of the file: the position in that order is the sheet index glyph entries use.
// A glyph whose image rectangle does not lie inside its sheet (or whose sheet does not exist) is
// neither registered nor rendered; its metrics still serve layout.

#include <cstdint>

#include "VySTL/hash_map.h"
#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "VyText/Font.h"
#include "VyText/GlyphCache.h"
#include "VyText/TextureInfo.h"
#include "VyThread/Futex.h"

namespace Vy {
namespace IO {
class IStream;
} // namespace IO

namespace Text {

// A glyph of a bitmap font: its metrics and its pen position in a sheet, packed in 32 bits as
// the sheet index (bits 0-7, signed) and the pen's x and y (bits 8-19 and 20-31, signed), pixels.
struct BmpGlyphMetrics {
    GlyphMetrics mGlyphMetrics;
    uint32_t mnLocation = 0;

    // Keeps the low 8 and 12 bits of the values.
    void SetLocation(int sheetIndex, int x, int y);
    int GetSheetIndex() const { return static_cast<int8_t>(mnLocation & 0xFF); }
    int GetX() const { return SignExtend12(mnLocation >> 8); }
    int GetY() const { return SignExtend12(mnLocation >> 20); }

private:
    static int SignExtend12(uint32_t bits)
    {
        const int value = static_cast<int>(bits & 0xFFF);
        return value >= 0x800 ? value - 0x1000 : value;
    }
};

// A sheet of a bitmap font: not for packing, and named by its image file.
class BmpTextureInfo : public TextureInfo {
public:
    BmpTextureInfo();
    ~BmpTextureInfo() override;

    // Copies the name and points mpFilePath at the copy.
    void SetFileName(const char16_t* name);
    const vystl::wstring& GetFileName() const { return mFileName; }

    // The sheet number written in the file; not used by the engine.
    uint32_t mnSheetNumber = 0;

private:
    vystl::wstring mFileName;
};

class BmpFont : public Font {
public:
    explicit BmpFont(Vy::Allocator::ICoreAllocator* allocator = nullptr);
    ~BmpFont() override;

    bool Close() override;
    // Option 6 makes ReadBmpTexture create each sheet's texture through the glyph cache; option 7
    // is kept and not read.
    void SetOption(int option, int value) override;
    // The first sheet's format, 32 when there is none.
    BitmapFormat GetBitmapFormat() const override;
    FontType GetFontType() override { return K_FONT_TYPE_BITMAP; }
    // False while the family name is empty.
    bool GetFontDescription(FontDescription& description) override;
    bool GetFontMetrics(FontMetrics& metrics) override;
    bool GetGlyphMetrics(uint16_t glyphId, GlyphMetrics& metrics) override;
    unsigned GetGlyphIds(const char16_t* text, unsigned length, uint16_t* glyphIds, bool useReplacementGlyph,
                         unsigned strideBytes, bool writeInvalidGlyphs) override;
    unsigned GetGlyphIds(const char* text, unsigned length, uint16_t* glyphIds, bool useReplacementGlyph,
                         unsigned strideBytes, bool writeInvalidGlyphs) override;
    // Characters below 0x80 always; for any script (K_SCRIPT_NONE) 0xFFFF or a mapped character;
    // for the common, Han and Latin scripts a mapped character; otherwise the script's bit in the
    // supported-script set.
    bool IsCharSupported(char16_t c, Script script) override;
    bool GetKerning(uint16_t firstGlyphId, uint16_t secondGlyphId, Kerning& kerning, int direction,
                    bool flag) override;
    float GetSize() const override { return mFontDescription.mfSize; }
    // Bitmap fonts cannot be transformed.
    bool SetTransform(float, float, float, float) override { return false; }
    bool SetTransform(float, float, float) override { return false; }
    // Points the bitmap at the glyph's pixels in its sheet's image memory (32-bit pixels, a row of
    // the sheet apart). False for an unknown glyph, one that does not lie in its sheet, or a sheet
    // whose pixels are not held in memory (the platform keeps them in the graphics texture).
    // The bitmap is valid until the next RenderGlyphBitmap of this font.
    bool RenderGlyphBitmap(const GlyphBitmap** bitmap, uint16_t glyphId, unsigned flags, float x,
                           float y) override;
    // Waits while another thread holds the font; changes nothing.
    void DoneGlyphBitmap(const GlyphBitmap* bitmap) override;
    OTF* GetOTF() override { return nullptr; }

    // Reads the font file from streams[0] and each further stream as sheet i - 1 (ReadBmpTexture),
    // adds the invisible glyph, fills the supported scripts and registers the glyphs with the
    // glyph cache when one is set. The stream's position is put back afterwards. True when open
    // (a second Open does nothing); false, closed, without a font stream or when a sheet cannot
    // be created.
    virtual bool Open(Vy::IO::IStream** streams, unsigned count);
    virtual GlyphCache* GetGlyphCache() const { return mpGlyphCache; }
    // Stores the cache; registers nothing.
    virtual void SetGlyphCache(GlyphCache* glyphCache) { mpGlyphCache = glyphCache; }
    virtual unsigned GetTextureCount() const { return static_cast<unsigned>(mTextureList.size()); }
    // Null when the index is not below the count.
    virtual BmpTextureInfo* GetBmpTextureInfo(unsigned index);
    // Stores the sheet at the index (growing the list with empty entries), holding a reference on
    // it and releasing the one it replaces, and registers it with the glyph cache.
    virtual bool SetBmpTextureInfo(unsigned index, BmpTextureInfo* sheet);
    // Sets a sheet's platform texture and format and registers it with the glyph cache; an index
    // without a sheet is ignored.
    virtual bool SetBmpTexture(unsigned index, void* texture, unsigned format);
    // Marks the sheet 32-bit with no texture; with option 6 and a glyph cache, creates its texture
    // through the cache (which may load mpFilePath, reading stream meanwhile) and adds it there.
    // False for an index without a sheet or a texture that cannot be created.
    virtual bool ReadBmpTexture(Vy::IO::IStream* stream, unsigned index);
    // The glyph's rectangle in its sheet, bearings truncated toward zero; false for an unknown
    // glyph or one that does not lie in its sheet.
    virtual bool GetGlyphTextureInfo(uint16_t glyphId, GlyphTextureInfo& info) const;

private:
    // The file reader: applies every line until the stream ends, then puts the position back.
    void ReadFontFile(Vy::IO::IStream* stream);
    void ApplyLine(Vy::IO::IStream* stream, char* line, bool& streamEnded);
    void ReadList(Vy::IO::IStream* stream, char* line, const char* value, int listKind, bool& streamEnded);
    void ReadEntry(const char* entry, int listKind);
    void ReadTextureLine(const char* value);
    void RegisterGlyphs();
    // The glyph's sheet when the glyph's image lies wholly inside it, else null.
    BmpTextureInfo* DrawableSheet(const BmpGlyphMetrics& glyph) const;
    bool IsMapped(char16_t c, uint16_t& glyphId) const;

    vystl::hash_map<uint16_t, BmpGlyphMetrics> mGlyphMetricsMap;
    // (first glyph << 16 | second glyph): ordered by first glyph, then second.
    vystl::map<uint32_t, Kerning> mKerningMap;
    vystl::vector<BmpTextureInfo*> mTextureList;
    vystl::map<char16_t, uint16_t> mCharMap;
    GlyphCache* mpGlyphCache = nullptr;
    bool mbCreateTextures = false;
    bool mbOption7 = true;
    mutable Vy::Thread::Futex mLock;
    GlyphBitmap mGlyphBitmap;
};

} // namespace Text
} // namespace Vy
