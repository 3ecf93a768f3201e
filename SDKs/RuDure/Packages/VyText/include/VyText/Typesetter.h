#pragma once
// The typesetter turns one line of UTF-16 text (one character per code unit) and a TextStyle into
// a LineLayout: it collects the characters with their scripts and bidi levels, chooses a font for
// each (from the current font server, or from the layout settings' font set), maps characters to
// glyphs and places them, chooses the line's end (a hard line end, or the wrap position), and
// finishes the line: trailing white space at the paragraph's level, vertical metrics, alignment
// and the visual order of right-to-left runs. A typesetter is used by one thread at a time; its
// arrays keep their memory from line to line, so laying out text allocates nothing per character
// once they have grown.

#include <cstddef>
#include <cstdint>

#include "QxMalloc/ICoreAllocator.h"
#include "VySTL/vector.h"
#include "VyText/LineLayout.h"
#include "VyText/OTF.h"
#include "VyText/TextStyle.h"

namespace Vy {
namespace Text {

class FontServer;

// The script of a character (Script value) by the engine's table; 0 for characters outside it.
int GetCharScript(char16_t c);
// Writes each character's Arabic form mask (the positional features not to apply: 14 isolated,
// 13 final, 11 medial, 7 initial) into bits 16-23 of its glyph info.
void AssignArabicCharProperties(const char16_t* chars, uint32_t count, GlyphInfo* infos);

class Typesetter {
public:
    // A stretch of the caller's text (not copied) with its style.
    struct Item {
        int32_t mType = 0; // 0: text
        uint32_t mnTextPosition = 0; // of its first character in the whole text
        uint32_t mnLength = 0;
        const TextStyle* mpStyle = nullptr;
        const char16_t* mpText = nullptr;
    };
    // A run of the line: one embedding level (and, in its first stretch, one script).
    struct RunInfo {
        int32_t mScript = -1;
        uint32_t mnLevel = 0;
        uint32_t mnFirst = 0; // first character
        uint32_t mnEnd = 0; // one past the last
    };
    // A place in the items: the item, the text position of its first character, the offset in it.
    struct TextPosition {
        uint32_t mnItem = 0;
        uint32_t mnItemPosition = 0;
        uint32_t mnOffset = 0;
    };
    enum LineState {
        K_LINE_STATE_PENDING = 0, // text was added and not laid out yet
        K_LINE_STATE_FINAL = 1,
        K_LINE_STATE_NO_TEXT = 2,
    };
    // At most this many characters (extended to the next cluster boundary) make one line.
    static constexpr uint32_t K_MAX_CHARS = 16384;
    static constexpr char16_t K_PASSWORD_CHAR = 0x25CF; // black circle

    // A null allocator takes gpCoreAllocator. The settings start as a copy of
    // gDefaultLayoutSettings.
    explicit Typesetter(Vy::Allocator::ICoreAllocator* allocator = nullptr);
    virtual ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    // The allocator of the typesetter and of its line layout; existing memory is not moved.
    void SetAllocator(Vy::Allocator::ICoreAllocator* allocator);
    // With clearText the text is dropped; without, layout restarts at the current line's start.
    void Reset(bool clearText);
    // Lays out one line of the text at (x, y) with the style (null: the settings' style), always
    // aligned to the start; returns the number of glyphs. Characters after the line's end (a hard
    // line end) are not laid out. The text must live only during the call.
    unsigned LayoutLine(const char16_t* text, size_t length, float x, float y, const TextStyle* style);
    // Valid until the next Reset or LayoutLine.
    const LineLayout& GetLineLayout() const { return mLineLayout; }
    // The paragraph direction, the font set, dynamic font selection and the other settings.
    LayoutSettings& GetLayoutSettings() { return mLayoutSettings; }
    Vy::Allocator::ICoreAllocator* GetAllocator() const { return mpCoreAllocator; }

protected:
    // The line pipeline.
    void FinalizeLine();
    void UpdateAnalysis();
    void AddChar(char16_t c, const TextStyle* style, bool fromText);
    void UpdateLineState();
    void NextLine(bool);

    // Fonts, runs and glyphs.
    void ShapeText();
    void UpdateFontSelection(uint32_t first, uint32_t end);
    void ShapeText(int script, uint32_t first, uint32_t end);
    void GetGeneralCharCluster(uint32_t index, char16_t* chars, uint32_t& count);
    void AppendGeneralCharCluster(uint32_t index, uint32_t charCount, const char16_t* chars, uint32_t count);
    void AppendGeneralGlyphCluster(uint32_t charIndex, uint32_t charCount, const char16_t* chars,
                                   const uint16_t* glyphIds, uint32_t glyphCount, unsigned level);
    void PlaceGeneralGlyphCluster(uint32_t firstChar, uint32_t charCount);
    // Each character by itself through the general steps.
    void ShapeGeneral(uint32_t first, uint32_t end);
    // Complex scripts: Arabic joining and substitution, Hebrew point clusters, Thai clusters,
    // Hangul.
    void ShapeArabic(uint32_t first, uint32_t end);
    void AppendArabicGlyphCluster(uint32_t charIndex, uint32_t charCount, const char16_t* chars,
                                  const uint16_t* glyphIds, uint32_t glyphCount, unsigned level,
                                  const OTF* otf);
    // Cluster after cluster: get fills at most 32 characters and returns how many it took.
    using GetClusterFunction = uint32_t (Typesetter::*)(uint32_t, uint32_t, char16_t*, uint32_t&);
    using AppendClusterFunction = void (Typesetter::*)(uint32_t, uint32_t, const char16_t*, uint32_t);
    void ShapeClusters(uint32_t first, uint32_t end, GetClusterFunction get, AppendClusterFunction append);
    void ShapeHebrew(uint32_t first, uint32_t end);
    // The cluster from first (at most 32 characters) into chars; returns its character count.
    uint32_t GetHebrewCharCluster(uint32_t first, uint32_t end, char16_t* chars, uint32_t& count);
    uint32_t GetHebrewGlyphsForChars(const char16_t* chars, uint32_t count, const AnalysisInfo& info,
                                     uint16_t* glyphIds, uint32_t& glyphCount);
    void AppendHebrewCharCluster(uint32_t index, uint32_t charCount, const char16_t* chars, uint32_t count);
    void ShapeThai(uint32_t first, uint32_t end);
    uint32_t GetThaiCharCluster(uint32_t first, uint32_t end, char16_t* chars, uint32_t& count);
    // The glyphs of a Thai cluster (at most count + 1); returns their number.
    uint32_t GetThaiGlyphs(uint32_t index, const char16_t* chars, uint32_t count, uint16_t* glyphIds);
    void AppendThaiCharCluster(uint32_t index, uint32_t charCount, const char16_t* chars, uint32_t count);
    // Hangul: each character by itself (conjoining jamo are not composed). Only mode 3 is asked
    // for; every mode draws as it does.
    void ShapeHangul(uint32_t first, uint32_t end);
    void AppendHangulCharCluster(uint32_t index, uint32_t charCount, const char16_t* chars, uint32_t count,
                                 int mode);
    void CompleteLineLayoutArrays(uint32_t firstChar, uint32_t endChar, uint32_t firstGlyph);

    // Finishing the line.
    void SubstituteEllipsis();
    void AdjustWhitespaceEmbedding();
    void AdjustPositioning();
    void Justify();
    void OrderGlyphs();
    // Fills mVisualRunArray with the runs in visual order.
    void ReorderBidiRunInfoArray();

    // The first glyph of the character's cluster; the glyph count past the map.
    uint32_t GlyphIndexAt(uint32_t charIndex) const;
    // The pen position after the glyphs of the first k characters.
    float WidthAt(uint32_t k) const;
    void ShiftGlyph(uint32_t glyph, float dx, float dy);
    Font* FontFromServer(const TextStyle* style, char16_t c, int script);

    Vy::Allocator::ICoreAllocator* mpCoreAllocator;
    LayoutSettings mLayoutSettings;
    FontServer* mpFontServer = nullptr; // fetched when first needed; not owned
    vystl::vector<const TextStyle*> mStyleStack; // at least one entry, the settings' style
    const TextStyle* mpCurrentStyle = nullptr;
    float mfMaxWidth = 0.0f; // the line box
    float mfX = 0.0f;
    float mfY = 0.0f;
    bool mbEllipsis = false; // cleared by every new line
    char16_t mPasswordChar = K_PASSWORD_CHAR;
    Vy::Allocator::ICoreAllocator* mpItemAllocator = nullptr;
    vystl::vector<Item> mItemArray;
    TextPosition mLineStart;
    TextPosition mNextLineStart;
    TextPosition mAnalysisPosition; // how far characters have been collected
    uint32_t mnItemCount = 0;
    uint32_t mnCharsAdded = 0;
    LineState mLineState = K_LINE_STATE_NO_TEXT;
    LineLayout mLineLayout;
    uint32_t mnConsumedChars = 0; // by finished lines
    vystl::vector<RunInfo> mRunArray;
    bool mbComplexScript = false; // a character of script 2, 4, 6, 14, 22, 24, 29 or 50 was collected
    float mfPenX = 0.0f;
    float mfLineExtent = 0.0f; // the largest x reached
    // Scratch of the finishing steps, kept for their capacity.
    vystl::vector<RunInfo> mVisualRunArray;
    vystl::vector<unsigned> mRunLevelArray;
    vystl::vector<uint32_t> mRunOrderArray;
    FeatureLookupList mFeatureLookupList; // the Arabic features, kept for its capacity
};

} // namespace Text
} // namespace Vy
