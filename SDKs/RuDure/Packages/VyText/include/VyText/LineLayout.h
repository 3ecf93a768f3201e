#pragma once
// One laid-out line: its characters with their analysis records, the glyphs chosen for them with
// their boxes in line coordinates (pixels, y in the layout settings' y direction), the maps between
// characters and glyphs, and the line's width, ascent and descent.

#include <cmath>
#include <cstdint>

#include "QxMalloc/ICoreAllocator.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "VyText/AnalysisInfo.h"

namespace Vy {
namespace Text {

class Font;

// One glyph's place in its cluster, in 32 bits.
struct GlyphInfo {
    static constexpr uint32_t K_OBJECT = 1u << 4; // never set on glyphs made from text
    static constexpr unsigned K_INDEX_SHIFT = 5; // bits 5-7: the glyph's index in its cluster
    static constexpr unsigned K_GLYPH_COUNT_SHIFT = 8; // bits 8-10: glyphs in the cluster
    static constexpr uint32_t K_LIGATURE = 1u << 11; // formed by a ligature substitution
    static constexpr unsigned K_CHAR_COUNT_SHIFT = 12; // bits 12-13: characters in the cluster
    static constexpr uint32_t K_RIGHT_TO_LEFT = 1u << 14; // the cluster's level is odd
    static constexpr unsigned K_FORM_MASK_SHIFT = 16; // bits 16-23: Arabic forms not to apply
    static constexpr unsigned K_GLYPH_CLASS_SHIFT = 24; // bits 24-31: the font's glyph class

    static GlyphInfo Make(unsigned index, unsigned glyphCount, unsigned charCount, bool rightToLeft)
    {
        return GlyphInfo{((index & 7u) << K_INDEX_SHIFT) | ((glyphCount & 7u) << K_GLYPH_COUNT_SHIFT) |
                         ((charCount & 3u) << K_CHAR_COUNT_SHIFT) | (rightToLeft ? K_RIGHT_TO_LEFT : 0u)};
    }

    // The cluster's first glyph: the low byte is below 32 (index 0, no object flag).
    bool IsClusterStart() const { return (mnBits & 0xFFu) < 32u; }
    unsigned GetIndex() const { return (mnBits >> K_INDEX_SHIFT) & 7u; }
    unsigned GetGlyphCount() const { return (mnBits >> K_GLYPH_COUNT_SHIFT) & 7u; }
    unsigned GetCharCount() const { return (mnBits >> K_CHAR_COUNT_SHIFT) & 3u; }
    bool IsRightToLeft() const { return (mnBits & K_RIGHT_TO_LEFT) != 0; }

    uint32_t mnBits = 0;
};

struct GlyphLayoutInfo {
    Font* mpFont = nullptr; // renders the glyph; not owned
    float mfPenX = 0.0f;
    float mfPenY = 0.0f;
    float mfAdvance = 0.0f; // negative for a right-to-left glyph once the line is ordered
    // The glyph's box in line coordinates.
    float mfX1 = 0.0f; // left
    float mfY1 = 0.0f; // top
    float mfX2 = 0.0f; // right
    float mfY2 = 0.0f; // bottom
};

struct LineLayout {
    // ceil(ascent) - floor(descent).
    float GetLineHeight() const { return std::ceil(mfAscent) - std::floor(mfDescent); }
    // Empties the arrays (keeping their memory) and zeroes the counts, widths and metrics.
    void Clear();

    Vy::Allocator::ICoreAllocator* mpCoreAllocator = nullptr;
    vystl::wstring mCharArray; // the line's characters
    vystl::vector<AnalysisInfo> mAnalysisArray; // one per character
    vystl::vector<uint16_t> mGlyphIdArray;
    vystl::vector<GlyphInfo> mGlyphInfoArray;
    vystl::vector<GlyphLayoutInfo> mGlyphLayoutInfoArray;
    // Per character: the index of the first glyph of its cluster.
    vystl::vector<uint32_t> mCharIndexToGlyphIndexArray;
    // Per glyph: the index of the first character of its cluster.
    vystl::vector<uint32_t> mGlyphIndexToCharIndexArray;
    uint32_t mnLineCharCount = 0; // characters that belong to the line
    uint32_t mnVisibleCharCount = 0; // without trailing U+0020, U+00A0 and U+3000
    float mfLineWidth = 0.0f;
    float mfVisibleWidth = 0.0f;
    float mfAscent = 0.0f; // positive above the baseline
    float mfDescent = 0.0f; // negative below it
    int32_t mnLineCount = 0; // 1 once the line is finished
    uint32_t mnTextPosition = 0; // index of the line's first character in the whole text
    uint8_t mFlags = 0;
};

} // namespace Text
} // namespace Vy
