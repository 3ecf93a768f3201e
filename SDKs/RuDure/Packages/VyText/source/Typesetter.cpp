// The typesetter's line pipeline: collecting characters, choosing the line's end and moving on.

#include "VyText/Typesetter.h"

#include <algorithm>

#include "TypesetterTables.h"
#include "VyIO/Allocator.h"
#include "VyText/Bidi.h"
#include "VyText/BreakIterator.h"
#include "VyText/TextEngine.h"

namespace Vy {
namespace Text {

namespace {

// Only LayoutLine uses this limit. It is finite, so when the style's mWrap is not 0,
// UpdateLineState still wraps text that measures wider than this.
constexpr float K_LAYOUT_LINE_WIDTH = 100000.0f;

// U+200C (zero width non-joiner) and U+200D (zero width joiner). AddChar flags the neighbours of
// these characters.
bool IsJoiner(char16_t c)
{
    return c == 0x200C || c == 0x200D;
}

// Space, no-break space and ideographic space. Tabs and line-end characters do not count, so one
// of them at the end of a line stops the trimming in FinalizeLine.
bool IsTrailingSpace(char16_t c)
{
    return c == 0x0020 || c == 0x00A0 || c == 0x3000;
}

} // namespace

// Empties the arrays but leaves mnTextPosition and mpCoreAllocator alone. NextLine relies on this,
// as it sets mnTextPosition before it calls Clear.
void LineLayout::Clear()
{
    mCharArray.clear();
    mAnalysisArray.clear();
    mGlyphIdArray.clear();
    mGlyphInfoArray.clear();
    mGlyphLayoutInfoArray.clear();
    mCharIndexToGlyphIndexArray.clear();
    mGlyphIndexToCharIndexArray.clear();
    mnLineCharCount = 0;
    mnVisibleCharCount = 0;
    mfLineWidth = 0.0f;
    mfVisibleWidth = 0.0f;
    mfAscent = 0.0f;
    mfDescent = 0.0f;
    mnLineCount = 0;
    mFlags = 0;
}

Typesetter::Typesetter(Vy::Allocator::ICoreAllocator* allocator)
    : mpCoreAllocator(allocator != nullptr ? allocator : gpCoreAllocator),
      mLayoutSettings(gDefaultLayoutSettings), mpItemAllocator(Vy::IO::GetAllocator())
{
    mStyleStack.reserve(8);
    // The bottom entry points at the style inside mLayoutSettings, so changing that style takes
    // effect without touching the stack. Reset cuts the stack back to this one entry, so it must
    // stay in place.
    mStyleStack.push_back(&mLayoutSettings.mTextStyle);
    mpCurrentStyle = &mLayoutSettings.mTextStyle;
    mLineLayout.mpCoreAllocator = gpCoreAllocator;
    mRunArray.reserve(4);
    mVisualRunArray.reserve(4);
    mRunOrderArray.reserve(16);
    mRunLevelArray.reserve(16);
}

Typesetter::~Typesetter() = default;

// A null allocator is stored as given; the fallback to gpCoreAllocator exists only in the
// constructor.
void Typesetter::SetAllocator(Vy::Allocator::ICoreAllocator* allocator)
{
    // Array storage comes from the one allocation hook; the allocators are recorded for the
    // objects the typesetter hands them to.
    mpCoreAllocator = allocator;
    mpItemAllocator = allocator;
    mLineLayout.mpCoreAllocator = allocator;
}

// With clearText false the items stay and the current line is set up again from its own start;
// with true the typesetter goes back to having no text.
void Typesetter::Reset(bool clearText)
{
    if (clearText) {
        mItemArray.clear();
        mnItemCount = 0;
        mnCharsAdded = 0;
        mLineStart = TextPosition();
        mnConsumedChars = 0;
    }
    // Both positions must be set before NextLine runs, because it takes the line's start from
    // mNextLineStart and its state from mAnalysisPosition.
    mNextLineStart = mLineStart;
    mAnalysisPosition = mLineStart;
    mStyleStack.resize(1);
    mpCurrentStyle = &mLayoutSettings.mTextStyle;
    mbComplexScript = false;
    mLineState = K_LINE_STATE_NO_TEXT;
    NextLine(false);
    mLineLayout.mnTextPosition = 0;
}

// Lays out one piece of text as a single line, dropping any items held before, and returns the
// number of glyphs on it. The text is not copied: the item keeps the pointer, so the characters
// must stay valid while that item can still be read. A hard line end, or more than K_MAX_CHARS
// characters, can leave part of the text beyond the line.
unsigned Typesetter::LayoutLine(const char16_t* text, size_t length, float x, float y, const TextStyle* style)
{
    mItemArray.clear();
    mnItemCount = 0;
    mnCharsAdded = 0;
    mLineStart = TextPosition();
    mNextLineStart = TextPosition();
    mAnalysisPosition = TextPosition();
    mnConsumedChars = 0;

    mStyleStack.resize(1);
    mStyleStack[0] = &mLayoutSettings.mTextStyle;
    mpCurrentStyle = &mLayoutSettings.mTextStyle;
    mbComplexScript = false;
    mLineState = K_LINE_STATE_NO_TEXT;
    NextLine(false);
    mLineLayout.mnTextPosition = 0;

    mfMaxWidth = K_LAYOUT_LINE_WIDTH;
    mfX = x;
    mfY = y;
    // The style is copied into the settings, where mpCurrentStyle already points, so the item
    // below picks it up. It stays in force after this call.
    if (style != nullptr) {
        mLayoutSettings.mTextStyle = *style;
    }
    // A single line is always laid out from the start, whatever the style says.
    mLayoutSettings.mTextStyle.mHAlignment = 0;

    Item item;
    item.mnTextPosition = mnCharsAdded;
    item.mnLength = static_cast<uint32_t>(length);
    item.mpStyle = mpCurrentStyle;
    item.mpText = text;
    mItemArray.push_back(item);
    ++mnItemCount;
    mnCharsAdded += item.mnLength;

    // NextLine ran while there were no items and so left the state at NO_TEXT. Without this line
    // FinalizeLine would skip collecting and shaping.
    mLineState = K_LINE_STATE_PENDING;
    FinalizeLine();
    return static_cast<unsigned>(mLineLayout.mGlyphIdArray.size());
}

// An index at or past the end of the map gives the glyph count, so the end of the text works as a
// one-past-the-end position.
uint32_t Typesetter::GlyphIndexAt(uint32_t charIndex) const
{
    const vystl::vector<uint32_t>& map = mLineLayout.mCharIndexToGlyphIndexArray;
    return charIndex < map.size() ? map[charIndex] : static_cast<uint32_t>(mLineLayout.mGlyphIdArray.size());
}

// Width of the first k characters: the pen position plus the advance of the last glyph before
// character k. With the map {0, 1, 1, 2} and three glyphs, k = 3 gives g = 2 and so the end of
// glyph 1, while k = 4 lies past the map and gives the end of glyph 2. Trailing spaces are
// included.
float Typesetter::WidthAt(uint32_t k) const
{
    if (k == 0 || mLineLayout.mGlyphLayoutInfoArray.empty()) {
        return 0.0f;
    }
    const uint32_t g = GlyphIndexAt(k);
    const GlyphLayoutInfo& glyph = mLineLayout.mGlyphLayoutInfoArray[g > 0 ? g - 1 : 0];
    return glyph.mfPenX + glyph.mfAdvance;
}

// Runs the whole pipeline for one line. UpdateAnalysis collects more characters than the line may
// need, ShapeText runs on them, and UpdateLineState picks the end; the surplus is then cut off and
// the next line's start recorded. The adjusting and ordering steps come last so that they work on
// the cut line. If the state is not PENDING or no items remain, collecting is skipped and the rest
// works on what the line already holds.
void Typesetter::FinalizeLine()
{
    LineLayout& line = mLineLayout;
    if (mLineState == K_LINE_STATE_PENDING && mAnalysisPosition.mnItem < mnItemCount) {
        mfPenX = 0.0f;
        mfLineExtent = 0.0f;
        mRunArray.clear();
        UpdateAnalysis();
        ShapeText();
        UpdateLineState();
    }

    // The visible characters end before the trailing spaces.
    uint32_t visible = line.mnLineCharCount;
    while (visible > 0 && visible <= line.mCharArray.size() &&
           IsTrailingSpace(line.mCharArray[visible - 1])) {
        --visible;
    }
    line.mnVisibleCharCount = visible;
    const uint32_t visibleGlyphs = GlyphIndexAt(visible);
    if (visibleGlyphs == 0) {
        line.mfVisibleWidth = 0.0f;
    } else {
        const GlyphLayoutInfo& last = line.mGlyphLayoutInfoArray[visibleGlyphs - 1];
        // A last glyph with no positive advance ends at its pen position, so a negative advance
        // cannot shorten the visible width.
        const float end = last.mfAdvance > 0.0f ? last.mfPenX + last.mfAdvance : last.mfPenX;
        line.mfVisibleWidth = end - line.mGlyphLayoutInfoArray[0].mfPenX;
    }

    // Cut the collected material to the line.
    const uint32_t lineChars = line.mnLineCharCount;
    if (lineChars < line.mCharArray.size()) {
        // Looked up before anything is resized, because GlyphIndexAt reads the map and the glyph
        // array that are cut below.
        const uint32_t glyphs = GlyphIndexAt(lineChars);
        line.mGlyphIdArray.resize(glyphs);
        line.mGlyphInfoArray.resize(glyphs);
        line.mGlyphLayoutInfoArray.resize(glyphs);
        line.mGlyphIndexToCharIndexArray.resize(glyphs);
        line.mCharArray.resize(lineChars);
        line.mAnalysisArray.resize(lineChars);
        if (line.mCharIndexToGlyphIndexArray.size() > lineChars) {
            line.mCharIndexToGlyphIndexArray.resize(lineChars);
        }
        // The first run that reaches the cut becomes the last one. With runs ending at 5, 9 and 14
        // and a line of 7 characters, the second run is shortened to end at 7 and the third is
        // dropped.
        for (size_t i = 0; i < mRunArray.size(); ++i) {
            if (mRunArray[i].mnEnd >= lineChars) {
                mRunArray[i].mnEnd = lineChars;
                mRunArray.resize(i + 1);
                break;
            }
        }
    }
    line.mnLineCount = 1;

    // The next line starts after this one's characters.
    const uint32_t lineEnd = mLineStart.mnItemPosition + mLineStart.mnOffset + lineChars;
    // This position past all items holds unless the loop finds an item that reaches beyond the
    // line. With items of 5 and 10 characters and a line ending at 8, the second item ends at 15,
    // which gives item 1, item position 5 and offset 3. A line ending exactly at 5 gives item 1
    // with offset 0.
    mNextLineStart = TextPosition{mnItemCount, mnCharsAdded, 0};
    uint32_t itemStart = 0;
    for (uint32_t i = 0; i < mnItemCount; ++i) {
        const uint32_t itemEnd = itemStart + mItemArray[i].mnLength;
        if (itemEnd > lineEnd) {
            mNextLineStart = TextPosition{i, itemStart, lineEnd - itemStart};
            break;
        }
        itemStart = itemEnd;
    }
    // Analysis goes back to the end of the line, so characters collected but cut off are collected
    // again for the next line.
    mAnalysisPosition = mNextLineStart;
    mnConsumedChars += lineChars;

    // UpdateLineState does not wrap while mbEllipsis is set, so the line can be wider than the
    // maximum here.
    if (mbEllipsis && mfMaxWidth < line.mfLineWidth) {
        SubstituteEllipsis();
    }
    AdjustWhitespaceEmbedding();
    AdjustPositioning();
    OrderGlyphs();
    mLineState = K_LINE_STATE_FINAL;
}

// Appends characters from the items until the line holds K_MAX_CHARS or the items run out.
// mnItemPosition stays the sum of the lengths of the items before mnItem, which FinalizeLine and
// NextLine use to work out text positions.
void Typesetter::UpdateAnalysis()
{
    LineLayout& line = mLineLayout;
    bool added = false;
    while (line.mAnalysisArray.size() < K_MAX_CHARS && mAnalysisPosition.mnItem < mnItemCount) {
        const Item& item = mItemArray[mAnalysisPosition.mnItem];
        const char16_t* candidates = item.mpText + mAnalysisPosition.mnOffset;
        const uint32_t count = item.mnLength - mAnalysisPosition.mnOffset;
        const uint32_t room = K_MAX_CHARS - static_cast<uint32_t>(line.mAnalysisArray.size());
        uint32_t take = count;
        if (count > room) {
            // Up to the first cluster boundary at or beyond the room left.
            const CharRun run{candidates, count};
            CharacterBreakIterator clusters(&run, &run + 1);
            take = 0;
            // The limit may be passed to keep a cluster whole: with room for 3 and clusters ending
            // at 2 and 5, take becomes 5. The outer loop then ends, so the subtraction that gives
            // room never goes below zero.
            while (take < room && clusters.GetPosition() < clusters.GetEndPosition()) {
                take = clusters.GetNextCharBreak();
            }
        }
        for (uint32_t i = 0; i < take; ++i) {
            AddChar(candidates[i], item.mpStyle, true);
        }
        added = added || take > 0;
        mAnalysisPosition.mnOffset += take;
        if (mAnalysisPosition.mnOffset < item.mnLength) {
            break;
        }
        mAnalysisPosition.mnItemPosition += item.mnLength;
        mAnalysisPosition.mnOffset = 0;
        ++mAnalysisPosition.mnItem;
    }
    if (added) {
        // Run once over all the collected characters rather than per item, since the direction of
        // a character can depend on text in neighbouring items.
        Bidi(mLayoutSettings.mDirection, line.mCharArray.data(), line.mAnalysisArray.data(),
             static_cast<uint32_t>(line.mCharArray.size()));
    }
}

// Keeps mCharArray and mAnalysisArray in step, one entry each per character. mbComplexScript is
// only ever set here and lasts across lines until Reset or LayoutLine clears it.
void Typesetter::AddChar(char16_t c, const TextStyle* style, bool fromText)
{
    LineLayout& line = mLineLayout;
    if (c == 0xFFFC && fromText) {
        c = 0xFFFD; // an object replacement from text has no object behind it
    }
    line.mCharArray.push_back(c);
    AnalysisInfo info;
    info.mpStyle = style;
    const int script = GetCharScript(c);
    info.SetScript(script);
    if (IsComplexScript(script)) {
        mbComplexScript = true;
    }
    if (!line.mAnalysisArray.empty()) {
        AnalysisInfo& previous = line.mAnalysisArray.back();
        // The new character is already in mCharArray, so the one before it is at size - 2. In "a",
        // U+200D, "b", the "a" gets K_JOINER_AFTER and the "b" gets K_JOINER_BEFORE.
        if (IsJoiner(line.mCharArray[line.mCharArray.size() - 2])) {
            info.mnFlags |= AnalysisInfo::K_JOINER_BEFORE;
        }
        if (IsJoiner(c)) {
            previous.mnFlags |= AnalysisInfo::K_JOINER_AFTER;
        }
    }
    // Pushed last because growing the array could invalidate the reference to the previous entry.
    line.mAnalysisArray.push_back(info);
}

// Chooses how many collected characters the line takes. Say the maximum is 100 and breaks come at
// 6 (width 60) and 12 (width 115), with ten characters measuring exactly 100. Wrap 1 or 4 ends the
// line at 6, wrap 2 at 10 inside the word, and wrap 3 at 12, overflowing. Wrap 0 ignores the width
// and runs to a hard line end or the end of the text.
void Typesetter::UpdateLineState()
{
    LineLayout& line = mLineLayout;
    const uint32_t n = static_cast<uint32_t>(line.mCharArray.size());
    const float maxWidth = mfMaxWidth;
    int wrap = mbEllipsis ? 0 : mLayoutSettings.mTextStyle.mWrap;
    if (wrap == 1) {
        wrap = 4;
    }
    const CharRun run{line.mCharArray.data(), n};
    LineBreakIterator breaks(&run, &run + 1);
    breaks.SetKoreanAsAlphabetic(mLayoutSettings.mTextStyle.mHAlignment != 3);
    constexpr int kMask = K_LINE_BREAK_OPPORTUNITY | K_LINE_BREAK_MANDATORY | K_LINE_BREAK_UNUSED;

    uint32_t end = n;
    float width = 0.0f;
    if (wrap == 0) {
        // Only a hard line end ends the line.
        for (;;) {
            const uint32_t b = breaks.GetNextLineBreak(kMask);
            if (b >= n || breaks.GetBreakType() == K_LINE_BREAK_MANDATORY) {
                end = std::min(b, n);
                break;
            }
        }
        width = WidthAt(end);
    } else {
        uint32_t fits = 0; // the last break that fits
        float fitsWidth = 0.0f;
        for (;;) {
            const uint32_t b = breaks.GetNextLineBreak(kMask);
            const bool mandatory = breaks.GetBreakType() == K_LINE_BREAK_MANDATORY;
            const float h = WidthAt(b);
            // An exact fit counts as fitting. The width includes any spaces before the break,
            // although FinalizeLine later leaves them out of the visible width.
            if (h <= maxWidth) {
                if (mandatory && b < n) {
                    end = b;
                    width = h;
                    break;
                }
                fits = b;
                fitsWidth = h;
                if (b >= n) {
                    end = fits;
                    width = fitsWidth;
                    break;
                }
                continue;
            }
            if (wrap == 3) {
                end = b; // overflowing
                width = h;
            } else if (wrap == 2 || (wrap == 4 && fits == 0)) {
                // Break inside the word at the last cluster that fits.
                CharacterBreakIterator clusters(&run, &run + 1);
                clusters.SetPosition(fits);
                bool anyFits = false;
                uint32_t last = 0;
                while (clusters.GetPosition() < clusters.GetEndPosition()) {
                    const uint32_t t = clusters.GetNextCharBreak();
                    if (WidthAt(t) > maxWidth) {
                        break;
                    }
                    last = t;
                    anyFits = true;
                }
                // If the very first cluster of a line is already too wide, the line runs to b and
                // overflows instead of staying empty.
                end = anyFits ? last : b;
                width = WidthAt(end);
            } else {
                end = fits; // 0: the line is empty
                width = fits > 0 ? fitsWidth : 0.0f;
            }
            break;
        }
    }
    line.mnLineCharCount = end;
    line.mfLineWidth = width;
}

// Drops the current line's layout and makes the recorded next start the current one. The state is
// read from mAnalysisPosition, which FinalizeLine has already set to that same start. mbEllipsis
// is cleared as well, so it has to be set again for each line that needs it.
void Typesetter::NextLine(bool)
{
    mLineLayout.mnTextPosition = mNextLineStart.mnItemPosition + mNextLineStart.mnOffset;
    mLineState = mAnalysisPosition.mnItem >= mnItemCount ? K_LINE_STATE_NO_TEXT : K_LINE_STATE_PENDING;
    mLineStart = mNextLineStart;
    mAnalysisPosition = mNextLineStart;
    mbEllipsis = false;
    mRunArray.clear();
    mfPenX = 0.0f;
    mfLineExtent = 0.0f;
    mLineLayout.Clear();
}

// Moves the pen position and the box together so that they stay aligned; the advance is unchanged.
// The index must be below the number of glyphs, as it is not checked.
void Typesetter::ShiftGlyph(uint32_t glyph, float dx, float dy)
{
    GlyphLayoutInfo& info = mLineLayout.mGlyphLayoutInfoArray[glyph];
    info.mfPenX += dx;
    info.mfX1 += dx;
    info.mfX2 += dx;
    info.mfPenY += dy;
    info.mfY1 += dy;
    info.mfY2 += dy;
}

} // namespace Text
} // namespace Vy
