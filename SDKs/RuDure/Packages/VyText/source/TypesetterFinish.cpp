// Finishing a line: the ellipsis, trailing white space at the paragraph level, vertical metrics and
// alignment, justification, and the visual order of right-to-left runs.

#include <algorithm>
#include <cmath>

#include "RunOrder.h"
#include "VyText/Font.h"
#include "VyText/Typesetter.h"

namespace Vy {
namespace Text {

namespace {

// Smaller moves are skipped when aligning, justifying and ordering runs, which saves walking the
// glyphs for a shift nobody would see.
constexpr float K_SHIFT_EPSILON = 0.1f;

bool IsLineWhitespace(char16_t c)
{
    return c == 0x0020 || c == 0x000D || c == 0x000A || c == 0x0009;
}

bool EndsParagraph(char16_t c)
{
    return c == 0x000A || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

} // namespace

// Puts the ellipsis in place of one glyph and drops everything after it. With a maximum width of
// 100 and an ellipsis advance of 12, the chosen glyph is the last cluster start whose pen is at 88
// or less. If none qualifies, glyph 0 is replaced with the pen at 0, so the ellipsis remains even
// when it does not fit.
void Typesetter::SubstituteEllipsis()
{
    LineLayout& line = mLineLayout;
    if (line.mGlyphIdArray.empty() || line.mAnalysisArray.empty() ||
        line.mAnalysisArray[0].mpFont == nullptr) {
        return;
    }
    Font* font = line.mAnalysisArray[0].mpFont;
    const char16_t ellipsis = 0x2026;
    uint16_t glyphId = 0;
    // The replacement glyph is refused so that a font without an ellipsis is noticed; the
    // underscore then stands in, this time with the replacement allowed.
    if (font->GetGlyphIds(&ellipsis, 1, &glyphId, false, 2, false) == 0) {
        const char16_t underscore = u'_';
        font->GetGlyphIds(&underscore, 1, &glyphId, true, 2, false);
    }
    GlyphMetrics metrics;
    if (!font->GetGlyphMetrics(glyphId, metrics)) {
        metrics = GlyphMetrics();
    }

    // The last cluster start whose pen leaves room for the ellipsis.
    uint32_t u = 0;
    float pen = 0.0f;
    for (uint32_t g = static_cast<uint32_t>(line.mGlyphIdArray.size()); g-- > 0;) {
        const GlyphLayoutInfo& layout = line.mGlyphLayoutInfoArray[g];
        // Only a cluster start may be replaced; cutting elsewhere would leave a letter without its
        // marks.
        if (line.mGlyphInfoArray[g].IsClusterStart() && mfMaxWidth - metrics.mfHAdvanceX >= layout.mfPenX) {
            u = g;
            pen = layout.mfPenX;
            break;
        }
    }

    const float yDirection = mLayoutSettings.mfYDirection;
    line.mGlyphIdArray[u] = glyphId;
    // The direction is read from the old entry before the assignment overwrites it, so the
    // ellipsis keeps the direction of the glyph it replaces.
    line.mGlyphInfoArray[u] = GlyphInfo::Make(0, 1, 1, line.mGlyphInfoArray[u].IsRightToLeft());
    GlyphLayoutInfo& layout = line.mGlyphLayoutInfoArray[u];
    layout.mpFont = font;
    layout.mfPenX = pen;
    layout.mfPenY = 0.0f;
    layout.mfAdvance = metrics.mfHAdvanceX;
    layout.mfX1 = pen + metrics.mfHBearingX;
    // With mfYDirection 1, a vertical bearing of 10 and a height of 12 give a top of -10 and a
    // bottom of 2. A direction of -1 flips both signs.
    layout.mfY1 = -metrics.mfHBearingY * yDirection;
    layout.mfX2 = pen + metrics.mfSizeX + metrics.mfHBearingX;
    layout.mfY2 = -(metrics.mfHBearingY - metrics.mfSizeY) * yDirection;

    line.mGlyphIdArray.resize(u + 1);
    line.mGlyphInfoArray.resize(u + 1);
    line.mGlyphLayoutInfoArray.resize(u + 1);
    // The minimum lets this resize cut the array but not extend it when it is shorter than the
    // glyph arrays.
    line.mGlyphIndexToCharIndexArray.resize(std::min<size_t>(line.mGlyphIndexToCharIndexArray.size(), u + 1));
    vystl::vector<uint32_t>& map = line.mCharIndexToGlyphIndexArray;
    // Characters whose glyphs were dropped now point at the ellipsis: with u = 2, the map 0 1 2 3
    // 4 becomes 0 1 2 2 2. Stopping at the first entry not above u relies on the map not
    // decreasing.
    for (size_t i = map.size(); i-- > 0 && map[i] > u;) {
        map[i] = u;
    }
}

// Gives trailing white space a run of its own at the paragraph level, so that it lands at the
// paragraph's end side and not inside the last run. In left-to-right text of 10 characters with
// two final spaces, a last run of level 1 over 4 to 10 is cut to 4 to 8 and a level 0 run covers 8
// to 10. It must precede OrderGlyphs, which reads these runs.
void Typesetter::AdjustWhitespaceEmbedding()
{
    if (mRunArray.empty()) {
        return;
    }
    const uint32_t direction = mLayoutSettings.mDirection != 0 ? 1u : 0u;
    if ((mRunArray.back().mnLevel & 1u) == direction) {
        return;
    }
    const LineLayout& line = mLineLayout;
    const uint32_t n = static_cast<uint32_t>(line.mCharArray.size());
    uint32_t trailing = n;
    while (trailing > 0 && IsLineWhitespace(line.mCharArray[trailing - 1])) {
        --trailing;
    }
    if (trailing == n) {
        return;
    }
    if (trailing == 0) {
        mRunArray.pop_back();
    } else {
        mRunArray.back().mnEnd = trailing;
    }
    mRunArray.push_back(RunInfo{-1, direction, trailing, n});
}

void Typesetter::AdjustPositioning()
{
    LineLayout& line = mLineLayout;
    line.mfAscent = 0.0f;
    line.mfDescent = 0.0f;
    Font* metricsFont = nullptr;
    FontMetrics metrics;
    for (const GlyphLayoutInfo& layout : line.mGlyphLayoutInfoArray) {
        // Font metrics are fetched again only when the font changes from one glyph to the next. A
        // null font leaves default metrics.
        if (layout.mpFont != metricsFont) {
            metricsFont = layout.mpFont;
            metrics = FontMetrics();
            if (metricsFont != nullptr) {
                metricsFont->GetFontMetrics(metrics);
            }
        }
        // Both the font's own metrics and the glyph boxes count, so a glyph taller than its font's
        // baseline value raises the line. Starting from 0 keeps the ascent from going negative and
        // the descent from going positive.
        line.mfAscent = std::max({line.mfAscent, metrics.mfBaseline, -layout.mfY1});
        line.mfDescent = std::min({line.mfDescent, metrics.mfDescent, -layout.mfY2});
    }

    TextStyle& style = mLayoutSettings.mTextStyle;
    const bool rightToLeft = mLayoutSettings.mDirection == 1;
    const float room = mfMaxWidth - line.mfLineWidth;
    if (style.mHAlignment == 3 && !line.mCharArray.empty() && EndsParagraph(line.mCharArray.back())) {
        style.mHAlignment = 0; // the last line of a paragraph is not justified, nor are later lines
    }
    float dx = mfX;
    switch (style.mHAlignment) {
    // Alignments 0 and 2 follow the paragraph direction. With a room of 30, alignment 0 shifts by
    // 0 in left-to-right text and by 30 in right-to-left text; alignment 2 does the opposite.
    case 0:
    case 4:
        dx += rightToLeft ? room : 0.0f;
        break;
    case 1:
        // Rounding down keeps the centring offset whole: a room of 31 gives 15.
        dx += std::floor(room * 0.5f);
        break;
    case 2:
        dx += rightToLeft ? 0.0f : room;
        break;
    case 3:
        // Justify moves glyphs relative to each other and leaves dx at mfX, so the common shift
        // below still applies.
        Justify();
        break;
    default:
        break;
    }
    float dy = mfY;
    if (mLayoutSettings.mbBaselineSnap) {
        // The baseline offset is rounded to a whole number: an ascent of 12.3 gives 12 with
        // direction 1 and -13 with direction -1.
        dy += std::floor((line.mfAscent + 0.5f) * mLayoutSettings.mfYDirection);
    }
    if (std::fabs(dx) > K_SHIFT_EPSILON || std::fabs(dy) > K_SHIFT_EPSILON) {
        for (uint32_t g = 0; g < line.mGlyphLayoutInfoArray.size(); ++g) {
            ShiftGlyph(g, dx, dy);
        }
    }
}

// Shares the unused width equally among the stretchable characters of the visible part. With a
// maximum of 100, a visible width of 88 and three spaces the step is 4, so glyphs after the first,
// second and third space move by 4, 8 and 12. If the text is wider than the maximum, the step is
// negative and the gaps shrink.
void Typesetter::Justify()
{
    const LineLayout& line = mLineLayout;
    const uint32_t visible =
        std::min<uint32_t>(line.mnVisibleCharCount, static_cast<uint32_t>(line.mCharArray.size()));
    auto stretchable = [&line](uint32_t i) {
        const char16_t c = line.mCharArray[i];
        if (c == 0x0020 || c == 0x00A0 || c == 0x3000) {
            return true;
        }
        // A zero-width space between Thai words.
        return c == 0x200B && i > 0 && line.mCharArray[i - 1] >= 0x0E00 && line.mCharArray[i - 1] <= 0x0E7F;
    };
    uint32_t spaces = 0;
    for (uint32_t i = 0; i < visible; ++i) {
        spaces += stretchable(i) ? 1 : 0;
    }
    // Leaving here also protects the division below from a zero count.
    if (spaces == 0) {
        return;
    }
    const float step = (mfMaxWidth - line.mfVisibleWidth) / static_cast<float>(spaces);
    if (std::fabs(step) <= K_SHIFT_EPSILON) {
        return;
    }
    const uint32_t glyphCount = static_cast<uint32_t>(line.mGlyphLayoutInfoArray.size());
    for (uint32_t i = 0; i < visible; ++i) {
        if (stretchable(i)) {
            // Starting at the glyph of the next character leaves the space where it is and widens
            // the gap after it. The shifts add up because each space moves everything that
            // follows.
            for (uint32_t g = GlyphIndexAt(i + 1); g < glyphCount; ++g) {
                ShiftGlyph(g, step, 0.0f);
            }
        }
    }
}

// Copies the runs into mVisualRunArray in display order and leaves mRunArray in text order. Each
// entry of mRunOrderArray is an index into mRunArray, and both work arrays are sized before their
// data is passed on.
void Typesetter::ReorderBidiRunInfoArray()
{
    const uint32_t count = static_cast<uint32_t>(mRunArray.size());
    mRunLevelArray.resize(count);
    mRunOrderArray.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        mRunLevelArray[i] = mRunArray[i].mnLevel;
    }
    ReorderRunLevels(mRunLevelArray.data(), count, mRunOrderArray.data());
    mVisualRunArray.clear();
    for (const uint32_t index : mRunOrderArray) {
        mVisualRunArray.push_back(mRunArray[index]);
    }
}

void Typesetter::OrderGlyphs()
{
    const bool anyOdd = std::any_of(mRunArray.begin(), mRunArray.end(),
                                    [](const RunInfo& run) { return (run.mnLevel & 1u) != 0; });
    LineLayout& line = mLineLayout;
    // Without a run of odd level the text order is already the visual order, so the pens can stay
    // as they are.
    if (!mbComplexScript || !anyOdd || line.mGlyphLayoutInfoArray.empty()) {
        return;
    }
    ReorderBidiRunInfoArray();
    // c is the left edge for the next visual run. It starts at the first glyph's pen, so the line
    // keeps its origin.
    float c = line.mGlyphLayoutInfoArray[0].mfPenX;
    for (const RunInfo& run : mVisualRunArray) {
        const uint32_t g = GlyphIndexAt(run.mnFirst);
        const uint32_t h = GlyphIndexAt(run.mnEnd);
        // A run that has no glyphs of its own takes no room and must not reach the h - 1 lookup
        // below.
        if (g >= h) {
            continue;
        }
        const GlyphLayoutInfo& first = line.mGlyphLayoutInfoArray[g];
        const GlyphLayoutInfo& last = line.mGlyphLayoutInfoArray[h - 1];
        // A negative advance extends to the left of the pen, so it belongs to the start edge and a
        // positive one to the end edge.
        const float start = first.mfPenX + (first.mfAdvance <= 0.0f ? first.mfAdvance : 0.0f);
        const float end = last.mfPenX + (last.mfAdvance > 0.0f ? last.mfAdvance : 0.0f);
        const float width = end - start;
        const float shift = c - first.mfPenX;
        if (std::fabs(shift) > K_SHIFT_EPSILON) {
            for (uint32_t k = g; k < h; ++k) {
                ShiftGlyph(k, shift, 0.0f);
            }
        }
        if ((run.mnLevel & 1u) != 0) {
            // Mirror the run inside [c, c + width]: a right-to-left glyph has its pen at its right
            // edge and a negative advance.
            for (uint32_t k = g; k < h; ++k) {
                GlyphLayoutInfo& layout = line.mGlyphLayoutInfoArray[k];
                const float p = layout.mfPenX;
                const float a = layout.mfAdvance;
                // With c = 0 and width 30, glyphs at pens 0 and 10 with advances 10 and 20 get
                // pens 30 and 20 and advances -10 and -20, so they cover 20 to 30 and 0 to 20.
                const float mirrored = (2.0f * c + width) - p;
                // The box moves from the old left edge p to the new one, mirrored - a, without
                // being flipped. In the same example the first box moves by 20, from 1..9 to
                // 21..29.
                layout.mfX1 += mirrored - p - a;
                layout.mfX2 += mirrored - p - a;
                layout.mfPenX = mirrored;
                layout.mfAdvance = -a;
            }
        }
        // The next visual run starts where this one ends, which closes the gaps left by the
        // changed order.
        c += width;
    }
}

} // namespace Text
} // namespace Vy
