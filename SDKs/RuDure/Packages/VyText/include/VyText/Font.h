#pragma once
// The abstract font of the text engine and the value types that every font kind, the font server,
// the glyph cache and the typesetter exchange. Lengths are pixels (floats, y up from the baseline
// unless stated); text is UTF-16, one character per code unit (no surrogate pairs).

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace IO {
class IStream;
} // namespace IO

namespace Text {

class OTF; // a font's OpenType layout tables

// What a font is; 0 while it is not open.
enum FontType : int32_t {
    K_FONT_TYPE_NONE = 0,
    K_FONT_TYPE_BITMAP = 1,
    K_FONT_TYPE_OUTLINE = 2,
    K_FONT_TYPE_POLYGON = 4,
};

// The bits per pixel of the glyph images a font renders.
enum BitmapFormat : uint32_t {
    K_BITMAP_FORMAT_NONE = 0, // the font kind renders no images
    K_BITMAP_FORMAT_MONOCHROME = 1, // most significant bit first
    K_BITMAP_FORMAT_8BIT = 8, // coverage
    K_BITMAP_FORMAT_32BIT = 32, // 0xAARRGGBB words
};

enum Smooth : int32_t {
    K_SMOOTH_OFF = 0,
    K_SMOOTH_ON = 1, // eight-bit coverage images
};

// A writing script. The value is also the script's bit in a font's supported-script set, so only
// 0-63 can be in a set.
enum Script : int32_t {
    K_SCRIPT_NONE = -1, // no particular script
    K_SCRIPT_COMMON = 0,
    K_SCRIPT_INHERITED = 1, // combining marks
    K_SCRIPT_ARABIC = 2,
    K_SCRIPT_CYRILLIC = 12,
    K_SCRIPT_DEVANAGARI = 14,
    K_SCRIPT_GREEK = 18,
    K_SCRIPT_HAN = 21,
    K_SCRIPT_HANGUL = 22,
    K_SCRIPT_HEBREW = 24,
    K_SCRIPT_HIRAGANA = 25,
    K_SCRIPT_KATAKANA = 27,
    K_SCRIPT_LATIN = 30,
    K_SCRIPT_THAI = 50,
};

// Glyph ids at the top of the range are not glyphs of a font.
constexpr uint16_t K_GLYPH_ID_INVISIBLE = 0xFFFE; // takes no room and draws nothing
constexpr uint16_t K_GLYPH_ID_INVALID = 0xFFFF; // a character the font cannot show

// Font option ids (Font::SetOption): 1 to 5 belong to outline fonts, 6 and 7 to bitmap fonts;
// others are ignored.
constexpr int K_FONT_OPTION_BMP_CREATE_TEXTURES = 6;
constexpr int K_FONT_OPTION_BMP_7 = 7;

constexpr unsigned K_FAMILY_NAME_CAPACITY = 32; // 31 units and the terminator

struct FontDescription {
    char16_t mFamily[K_FAMILY_NAME_CAPACITY] = {}; // zero-terminated
    float mfSize = 0.0f; // pixels; 0 means any size (a scalable face)
    int32_t mStyle = 0; // 0 normal, 1 oblique, 2 italic
    float mfWeight = 400.0f; // 400 normal, 700 bold
    float mfStretch = 1.0f; // horizontal stretch
    int32_t mPitch = 0; // 0 variable, 1 fixed
    int32_t mVariant = 0; // 0 normal, 1 small capitals
    Smooth mSmooth = K_SMOOTH_OFF;
    // The glyph effect (0 none) and its parameters, in the order an outline font takes them.
    uint32_t mEffect = 0;
    float mfEffectX = 1.0f;
    float mfEffectY = 1.0f;
    uint32_t mEffectBaseColor = 0xFFFFFFFF; // ARGB
    uint32_t mEffectColor = 0xFF000000;
    uint32_t mHighlightColor = 0xFFFFFFFF;
};

// Line metrics, pixels; the descent is negative below the baseline.
struct FontMetrics {
    float mfSize = 0.0f;
    int32_t mPitch = 0;
    float mfHAdvanceXMax = 0.0f;
    float mfVAdvanceYMax = 0.0f;
    float mfAscent = 0.0f;
    float mfDescent = 0.0f;
    float mfLeading = 0.0f;
    float mfBaseline = 0.0f;
    float mfLineHeight = 0.0f;
    float mfXHeight = 0.0f;
    float mfCapsHeight = 0.0f;
    float mfUnderlinePosition = 0.0f;
    float mfUnderlineThickness = 0.0f;
    float mfLinethroughPosition = 0.0f;
    float mfLinethroughThickness = 0.0f;
    float mfOverlinePosition = 0.0f;
    float mfOverlineThickness = 0.0f;
};

// One glyph's image size and placement, pixels.
struct GlyphMetrics {
    float mfSizeX = 0.0f; // image width
    float mfSizeY = 0.0f; // image height
    float mfHBearingX = 0.0f; // pen position to the image's left edge
    float mfHBearingY = 0.0f; // baseline up to the image's top edge
    float mfHAdvanceX = 0.0f; // pen advance
};

// Added to the pen position between the two glyphs of a pair, pixels.
struct Kerning {
    float mfKernX = 0.0f;
    float mfKernY = 0.0f;
};

struct Point {
    float mX = 0.0f;
    float mY = 0.0f;
};

class Font {
public:
    // The image RenderGlyphBitmap hands out; one per font, valid until DoneGlyphBitmap.
    struct GlyphBitmap {
        uint32_t mnWidth = 0;
        uint32_t mnHeight = 0;
        GlyphMetrics mGlyphMetrics;
        const void* mpData = nullptr; // top-left pixel
        BitmapFormat mBitmapFormat = K_BITMAP_FORMAT_NONE;
        uint32_t mnStride = 0; // bytes from one row to the next
    };

    // A null allocator takes gpCoreAllocator; a font whose allocator is still null is not freed
    // by Release (its owner destroys it).
    explicit Font(Vy::Allocator::ICoreAllocator* allocator = nullptr);
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    virtual void SetAllocator(Vy::Allocator::ICoreAllocator* allocator);
    // Atomic; each returns the new count. The release that reaches 0 destroys the font and frees
    // it through its allocator, when it has one.
    virtual int AddRef();
    virtual int Release();
    virtual void* GetUserData() const { return mpUserData; }
    virtual void SetUserData(void* userData) { mpUserData = userData; }
    virtual Vy::IO::IStream* GetStream() { return mpStream; }
    // Releases what Open acquired.
    virtual bool Close() = 0;
    // (option id, value); the base ignores every option.
    virtual void SetOption(int option, int value);
    virtual BitmapFormat GetBitmapFormat() const = 0;
    virtual FontType GetFontType() = 0;
    // Copies of the description and metrics; false while the font is not ready.
    virtual bool GetFontDescription(FontDescription& description) = 0;
    virtual bool GetFontMetrics(FontMetrics& metrics) = 0;
    // False for a glyph the font does not have.
    virtual bool GetGlyphMetrics(uint16_t glyphId, GlyphMetrics& metrics) = 0;
    // Maps characters to glyph ids by the rule of WriteGlyphIds; returns how many ids it produced.
    // strideBytes is the distance between two ids of the array, which may be null (ids are then
    // only counted). The 8-bit form takes each byte as the character of that value.
    virtual unsigned GetGlyphIds(const char16_t* text, unsigned length, uint16_t* glyphIds,
                                 bool useReplacementGlyph, unsigned strideBytes, bool writeInvalidGlyphs) = 0;
    virtual unsigned GetGlyphIds(const char* text, unsigned length, uint16_t* glyphIds,
                                 bool useReplacementGlyph, unsigned strideBytes, bool writeInvalidGlyphs) = 0;
    // Script K_SCRIPT_NONE means any script.
    virtual bool IsCharSupported(char16_t c, Script script) = 0;
    // With bit 0 of direction set (right to left) the pair is looked up as (second, first).
    // Not found: both components 0 and false. The flag is not read.
    virtual bool GetKerning(uint16_t firstGlyphId, uint16_t secondGlyphId, Kerning& kerning, int direction,
                            bool flag) = 0;
    virtual float GetSize() const = 0;
    // A 2 x 2 transform, or size, angle and skew; false when the font kind cannot transform.
    virtual bool SetTransform(float xx, float xy, float yx, float yy) = 0;
    virtual bool SetTransform(float size, float angle, float skew) = 0;
    // (out, glyph id, flags, x, y) renders one glyph and points *bitmap at the font's record.
    virtual bool RenderGlyphBitmap(const GlyphBitmap** bitmap, uint16_t glyphId, unsigned flags, float x,
                                   float y) = 0;
    // Called exactly once after every successful RenderGlyphBitmap.
    virtual void DoneGlyphBitmap(const GlyphBitmap* bitmap) = 0;
    virtual OTF* GetOTF() = 0;

    // Fills the supported-script set from IsCharSupported (c, K_SCRIPT_NONE) of two probe
    // characters per script; the common script is always in. Font kinds call it once opened.
    void SetupSupportedScriptSet();
    bool IsScriptSupported(int script) const;
    // IsCharSupported for font kinds with a plain character map (mapped: c has an entry):
    // characters below 0x80 always; for any script 0xFFFF or a mapped character; for the common,
    // Han and Latin scripts a mapped character; otherwise the script's bit in the supported set.
    bool IsCharSupportedByMap(char16_t c, Script script, bool mapped) const;

    Vy::Allocator::ICoreAllocator* GetAllocator() const { return mpCoreAllocator; }
    int GetRefCount() const { return mnRefCount.load(std::memory_order_relaxed); }
    uint16_t GetReplacementGlyphId() const { return mReplacementGlyphId; }
    void SetReplacementGlyphId(uint16_t glyphId) { mReplacementGlyphId = glyphId; }

    // Whether a character the font does not map is still drawn as the invisible glyph
    // (soft hyphen, joiners, direction marks, zero-width space and the like).
    static bool IsInvisibleCharacter(char16_t c);

protected:
    // The GetGlyphIds rule every font kind follows, with the font's own mapping as lookup
    // (character -> glyph id, false when unmapped): a mapped character gives its glyph, an
    // invisible one K_GLYPH_ID_INVISIBLE, else the replacement glyph (with useReplacementGlyph),
    // K_GLYPH_ID_INVALID (with writeInvalidGlyphs) or nothing, not counted.
    template <class Unit, class Lookup>
    unsigned WriteGlyphIds(const Unit* text, unsigned length, uint16_t* glyphIds, bool useReplacementGlyph,
                           unsigned strideBytes, bool writeInvalidGlyphs, Lookup lookup) const;

    Vy::Allocator::ICoreAllocator* mpCoreAllocator;
    void* mpUserData = nullptr;
    Vy::IO::IStream* mpStream = nullptr;
    uint16_t mReplacementGlyphId = 0;
    uint32_t mSupportedScriptSet[2] = {}; // word 0: scripts 0-31, word 1: 32-63
    std::atomic<int32_t> mnRefCount{0};
    FontDescription mFontDescription;
    FontMetrics mFontMetrics;
};

template <class Unit, class Lookup>
unsigned Font::WriteGlyphIds(const Unit* text, unsigned length, uint16_t* glyphIds, bool useReplacementGlyph,
                             unsigned strideBytes, bool writeInvalidGlyphs, Lookup lookup) const
{
    unsigned count = 0;
    char* out = reinterpret_cast<char*>(glyphIds);
    for (unsigned i = 0; i < length; ++i) {
        // 8-bit text: each byte is the character of that value.
        const char16_t c = static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(text[i]));
        uint16_t glyphId = 0;
        if (!lookup(c, glyphId)) {
            if (IsInvisibleCharacter(c)) {
                glyphId = K_GLYPH_ID_INVISIBLE;
            } else if (useReplacementGlyph) {
                glyphId = mReplacementGlyphId;
            } else if (writeInvalidGlyphs) {
                glyphId = K_GLYPH_ID_INVALID;
            } else {
                continue;
            }
        }
        if (out != nullptr) {
            // The stride is in bytes, so an id need not be aligned.
            std::memcpy(out, &glyphId, sizeof(glyphId));
            out += strideBytes;
        }
        ++count;
    }
    return count;
}

} // namespace Text
} // namespace Vy
