// The typesetter's shaping: a font for every character, runs of one embedding level, and the
// general path that maps each character to its glyph and places it.

#include <algorithm>

#include "TypesetterTables.h"
#include "VyText/BreakIterator.h"
#include "VyText/Font.h"
#include "VyText/FontServer.h"
#include "VyText/Typesetter.h"

namespace Vy {
namespace Text {

namespace {

// Covers the LF, CR, NEL, line separator and paragraph separator characters, each tested as a
// single unit, so CR LF counts as two line ends.
bool IsLineEnd(char16_t c)
{
    return c == 0x000A || c == 0x000D || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

} // namespace

// Shapes the whole line: it empties the previous result, gives each character a font, then cuts
// the text into stretches and hands each to the shaping path of its script. Fonts must come first,
// because the shaping paths read them from the analysis records. Empty text returns before
// anything is cleared.
void Typesetter::ShapeText()
{
    LineLayout& line = mLineLayout;
    const uint32_t n = static_cast<uint32_t>(line.mCharArray.size());
    if (n == 0) {
        return;
    }
    line.mGlyphIdArray.clear();
    line.mGlyphInfoArray.clear();
    line.mGlyphLayoutInfoArray.clear();
    line.mCharIndexToGlyphIndexArray.clear();
    line.mGlyphIndexToCharIndexArray.clear();
    line.mnLineCharCount = 0;
    line.mnVisibleCharCount = 0;
    line.mfLineWidth = 0.0f;
    line.mfVisibleWidth = 0.0f;
    line.mfAscent = 0.0f;
    line.mfDescent = 0.0f;
    line.mFlags = 0;

    // Fonts, stretch by stretch of one style.
    for (uint32_t first = 0; first < n;) {
        // Styles are compared by pointer, so two equal style objects at different addresses still
        // split the text here.
        uint32_t end = first + 1;
        while (end < n && line.mAnalysisArray[end].mpStyle == line.mAnalysisArray[first].mpStyle) {
            ++end;
        }
        UpdateFontSelection(first, end);
        first = end;
    }

    // Without complex characters the analysis is not consulted: the whole text is one run at level
    // 0, and the Latin script leads to the general path.
    if (!mbComplexScript) {
        mRunArray.push_back(RunInfo{K_SCRIPT_LATIN, 0, 0, n});
        ShapeText(K_SCRIPT_LATIN, 0, n);
        return;
    }
    // Stretches end at a change of script (combining marks never end one) or of level; runs end
    // only at a change of level.
    mRunArray.push_back(RunInfo{-1, 0, 0, 0});
    int script = line.mAnalysisArray[0].GetScript();
    unsigned level = line.mAnalysisArray[0].GetLevel();
    uint32_t start = 0;
    // The loop goes one step past the last character so that the final stretch is closed by the
    // same code. Latin, Latin, Hebrew, Hebrew, Latin at levels 0, 0, 1, 1, 0 gives the stretches
    // 0-2, 2-4 and 4-5 and three runs.
    for (uint32_t i = 1; i <= n; ++i) {
        const int nextScript = i < n ? line.mAnalysisArray[i].GetScript() : script;
        const unsigned nextLevel = i < n ? line.mAnalysisArray[i].GetLevel() : level;
        const bool scriptChange = nextScript != script && nextScript != K_SCRIPT_INHERITED;
        if (i < n && !scriptChange && nextLevel == level) {
            continue;
        }
        // The open run is updated at the end of each stretch, so a run holding Latin and then Thai
        // at one level is shaped in two calls but recorded once, with the script of its last
        // stretch and an end that has grown to cover both.
        RunInfo& run = mRunArray.back();
        run.mScript = script;
        run.mnLevel = level;
        run.mnEnd = i;
        ShapeText(script, start, i);
        if (i == n) {
            break;
        }
        if (nextLevel != level) {
            // The new run starts empty at i; its end is filled in when its first stretch closes. A
            // change of script alone keeps the current run open.
            mRunArray.push_back(RunInfo{nextScript, nextLevel, i, i});
        }
        script = nextScript;
        level = nextLevel;
        start = i;
    }
}

// Asks the font server for a font that serves this character in this style and script. The result
// is borrowed, so callers must not release it, and it is null when the server returns none.
Font* Typesetter::FontFromServer(const TextStyle* style, char16_t c, int script)
{
    Font* font = mpFontServer->GetFont(style, nullptr, 0, c, static_cast<Script>(script), true);
    if (font != nullptr) {
        // The server keeps the font alive; the layout holds a plain pointer.
        font->Release();
    }
    return font;
}

// Gives the characters from first up to end their fonts, either from the font server or from the
// fixed font set of the layout settings. If the server cannot be had, or the set is empty, the
// records keep whatever font they already had.
void Typesetter::UpdateFontSelection(uint32_t first, uint32_t end)
{
    LineLayout& line = mLineLayout;
    if (mLayoutSettings.mbDynamicFontSelection) {
        if (mpFontServer == nullptr) {
            mpFontServer = GetOrCreateFontServer();
            if (mpFontServer == nullptr) {
                return;
            }
        }
        // Password text is drawn with one repeated character, so one font, chosen by the bottom
        // style of the stack, serves the whole stretch.
        if (mLayoutSettings.mTextStyle.mPasswordMode == 1) {
            Font* font = FontFromServer(mStyleStack[0], mPasswordChar, K_SCRIPT_NONE);
            uint16_t glyphId = 0;
            if (font != nullptr && font->GetGlyphIds(&mPasswordChar, 1, &glyphId, false, 2, false) == 0) {
                mPasswordChar = u'*'; // for the rest of the typesetter's life
            }
            for (uint32_t i = first; i < end; ++i) {
                line.mAnalysisArray[i].mpFont = font;
            }
            return;
        }
        Font* font = nullptr;
        for (uint32_t i = first; i < end; ++i) {
            AnalysisInfo& info = line.mAnalysisArray[i];
            const char16_t c = line.mCharArray[i];
            const int script = info.GetScript();
            // A font is kept for as long as it supports the next character, which saves a server
            // request per character and avoids needless font changes. If font A lacks the second
            // of three characters, the server is asked again and may give B; the third then stays
            // with B if B has it, even though A would do too. The test on first also keeps the
            // look at i - 1 inside the range.
            if (i == first || info.mpStyle != line.mAnalysisArray[i - 1].mpStyle || font == nullptr ||
                !font->IsCharSupported(c, static_cast<Script>(script))) {
                font = FontFromServer(info.mpStyle, c, script);
            }
            info.mpFont = font;
        }
        return;
    }
    const FontSet& set = mLayoutSettings.mFontSet;
    if (set.empty()) {
        return;
    }
    for (uint32_t i = first; i < end; ++i) {
        AnalysisInfo& info = line.mAnalysisArray[i];
        const char16_t c = line.mCharArray[i];
        // The first font of the set is the default: characters below 0x80 take it without a check,
        // and so does a character that no font in the set supports. Others take the first font, in
        // set order, that supports them.
        Font* font = set[0];
        if (c >= 0x80 && set.size() > 1) {
            for (unsigned k = 0; k < set.size(); ++k) {
                if (set[k]->IsCharSupported(c, static_cast<Script>(info.GetScript()))) {
                    font = set[k];
                    break;
                }
            }
        }
        info.mpFont = font;
    }
}

// Chooses the shaping path for one stretch of a single script. A script without a case of its own
// takes the general path.
void Typesetter::ShapeText(int script, uint32_t first, uint32_t end)
{
    // A password shows only its password character, whatever the script: the script paths would
    // draw the characters themselves.
    if (mLayoutSettings.mTextStyle.mPasswordMode == 1) {
        ShapeGeneral(first, end);
        return;
    }
    switch (script) {
    case K_SCRIPT_ARABIC:
        ShapeArabic(first, end);
        return;
    case K_SCRIPT_HEBREW:
        ShapeHebrew(first, end);
        return;
    case K_SCRIPT_THAI:
        ShapeThai(first, end);
        return;
    case K_SCRIPT_HANGUL:
        ShapeHangul(first, end);
        return;
    default:
        ShapeGeneral(first, end);
        return;
    }
}

// Makes one cluster of each character. The characters must be appended in ascending order, because
// the character map grows at its end and each cluster is placed where the pen stopped.
void Typesetter::ShapeGeneral(uint32_t first, uint32_t end)
{
    for (uint32_t i = first; i < end; ++i) {
        char16_t chars[1];
        uint32_t count = 0;
        GetGeneralCharCluster(i, chars, count);
        AppendGeneralCharCluster(i, 1, chars, count);
    }
}

// Picks the character that is looked up in the font in place of the stored one. The first matching
// rule wins, so the order matters: a password hides even line ends, and a line end is caught
// before the control rule, which would otherwise turn a line feed into 0xFEFF. Mirroring applies
// only to characters that no earlier rule replaced, and only at odd levels, which run right to
// left.
void Typesetter::GetGeneralCharCluster(uint32_t index, char16_t* chars, uint32_t& count)
{
    const LineLayout& line = mLineLayout;
    char16_t c = line.mCharArray[index];
    if (mLayoutSettings.mTextStyle.mPasswordMode == 1) {
        c = mPasswordChar;
    } else if (c == 0x00A0) {
        c = 0x0020;
    } else if (mLayoutSettings.mbShowFormatChars && Font::IsInvisibleCharacter(c)) {
        c = u'_';
    } else if (IsLineEnd(c)) {
        c = 0x200B; // a line end takes no room
    } else if (mLayoutSettings.mbHideControls && GetCharCategory(c) == K_CHAR_CATEGORY_CC) {
        c = 0xFEFF;
    } else if ((line.mAnalysisArray[index].GetLevel() & 1u) != 0) {
        c = MirrorChar(c);
    }
    chars[0] = c;
    count = 1;
}

// Turns a cluster's characters into glyphs, then appends and places them. At most eight characters
// are passed on, matching the size of the glyph buffer. With no glyphs the append step still runs,
// so the character keeps an entry in the character map.
void Typesetter::AppendGeneralCharCluster(uint32_t index, uint32_t charCount, const char16_t* chars,
                                          uint32_t count)
{
    const AnalysisInfo& info = mLineLayout.mAnalysisArray[index];
    uint16_t glyphIds[8];
    uint32_t glyphCount = 0;
    // A character without a font (the server has none) gets no glyph.
    if (info.mpFont != nullptr) {
        glyphCount = info.mpFont->GetGlyphIds(chars, std::min<uint32_t>(count, 8), glyphIds, true, 2, false);
    }
    AppendGeneralGlyphCluster(index, charCount, chars, glyphIds, glyphCount, info.GetLevel());
    PlaceGeneralGlyphCluster(index, charCount);
}

// Appends the glyphs to the four parallel glyph arrays, which must grow together because one index
// addresses them all. New character entries point at the cluster's first glyph: with three glyphs
// present, character 3 maps to glyph 3, and so would a second character of the same cluster.
// Entries that already exist are left alone.
void Typesetter::AppendGeneralGlyphCluster(uint32_t charIndex, uint32_t charCount, const char16_t*,
                                           const uint16_t* glyphIds, uint32_t glyphCount, unsigned level)
{
    LineLayout& line = mLineLayout;
    const uint32_t firstGlyph = static_cast<uint32_t>(line.mGlyphIdArray.size());
    if (line.mCharIndexToGlyphIndexArray.size() < charIndex + charCount) {
        line.mCharIndexToGlyphIndexArray.resize(charIndex + charCount, firstGlyph);
    }
    Font* font = line.mAnalysisArray[charIndex].mpFont;
    for (uint32_t k = 0; k < glyphCount; ++k) {
        line.mGlyphIdArray.push_back(glyphIds[k]);
        line.mGlyphInfoArray.push_back(GlyphInfo::Make(k, glyphCount, charCount, (level & 1u) != 0));
        GlyphLayoutInfo layout;
        layout.mpFont = font;
        line.mGlyphLayoutInfoArray.push_back(layout);
        line.mGlyphIndexToCharIndexArray.push_back(charIndex);
    }
}

// Sets the pen position, advance and box of each glyph in a cluster and moves the pen on. The
// cluster must already be in the glyph arrays.
void Typesetter::PlaceGeneralGlyphCluster(uint32_t firstChar, uint32_t charCount)
{
    LineLayout& line = mLineLayout;
    const uint32_t firstGlyph = GlyphIndexAt(firstChar);
    const uint32_t endGlyph = GlyphIndexAt(firstChar + charCount);
    const TextStyle* style = line.mAnalysisArray[firstChar].mpStyle;
    const float spacing = style != nullptr ? style->mfLetterSpacing : 0.0f;
    const float yDirection = mLayoutSettings.mfYDirection;
    for (uint32_t j = firstGlyph; j < endGlyph; ++j) {
        GlyphLayoutInfo& layout = line.mGlyphLayoutInfoArray[j];
        const uint16_t glyphId = line.mGlyphIdArray[j];
        Font* font = layout.mpFont;
        // Kerning is applied between glyphs inside the cluster only; the first glyph is not kerned
        // against the cluster before it.
        if (j > firstGlyph && font != nullptr) {
            Kerning kerning;
            const int direction = line.mGlyphInfoArray[j].IsRightToLeft() ? 1 : 0;
            if (font->GetKerning(line.mGlyphIdArray[j - 1], glyphId, kerning, direction, true)) {
                mfPenX += kerning.mfKernX;
            }
        }
        GlyphMetrics metrics;
        // A glyph without a font or without metrics is placed with default metrics rather than
        // skipped, so the arrays stay in step.
        if (font == nullptr || !font->GetGlyphMetrics(glyphId, metrics)) {
            metrics = GlyphMetrics();
        }
        const float pen = mfPenX;
        layout.mfPenX = pen;
        layout.mfPenY = 0.0f;
        layout.mfAdvance = metrics.mfHAdvanceX;
        layout.mfX1 = pen + metrics.mfHBearingX;
        // The direction factor decides which way y grows. With a factor of 1, a bearing of 11 and
        // a height of 12, the top is -11 and the bottom is 1, one unit past the baseline; a factor
        // of -1 flips both signs.
        layout.mfY1 = -yDirection * metrics.mfHBearingY;
        layout.mfX2 = pen + metrics.mfSizeX + metrics.mfHBearingX;
        layout.mfY2 = -(metrics.mfHBearingY - metrics.mfSizeY) * yDirection;
        // Letter spacing is added once per cluster, at its first glyph, and moves only the pen;
        // the stored advance stays the font's own.
        const float advance =
            metrics.mfHAdvanceX + (line.mGlyphInfoArray[j].IsClusterStart() ? spacing : 0.0f);
        // The pen never ends left of the furthest point reached.
        mfLineExtent = std::max(mfLineExtent, pen + advance);
        // With pen and extent at 20, an advance of -3 leaves both at 20, while kerning of -1.5
        // followed by an advance of 9 takes them to 27.5.
        mfPenX = mfLineExtent;
    }
}

// Rebuilds both index maps and the glyph fonts from the cluster counts in the glyph records, for
// shaping that fills only the glyph id and info arrays. The given first character and first glyph
// must belong to the same cluster, since both are stepped forward together from there.
void Typesetter::CompleteLineLayoutArrays(uint32_t firstChar, uint32_t endChar, uint32_t firstGlyph)
{
    LineLayout& line = mLineLayout;
    const uint32_t glyphCount = static_cast<uint32_t>(line.mGlyphIdArray.size());
    line.mCharIndexToGlyphIndexArray.resize(endChar);
    line.mGlyphIndexToCharIndexArray.resize(glyphCount);
    line.mGlyphLayoutInfoArray.resize(glyphCount);
    uint32_t c = firstChar;
    for (uint32_t g = firstGlyph; g < glyphCount;) {
        const GlyphInfo info = line.mGlyphInfoArray[g];
        // A cluster has at least one glyph and one character, whatever its bits say.
        const uint32_t clusterGlyphs = std::max(info.GetGlyphCount(), 1u);
        const uint32_t clusterChars = std::max(info.GetCharCount(), 1u);
        // A cluster of one glyph and two characters at character 4 and glyph 6 maps characters 4
        // and 5 to glyph 6, and glyph 6 back to 4; the next cluster starts at character 6 and
        // glyph 7. The bounds stop counts that reach past the text or the glyphs.
        for (uint32_t k = 0; k < clusterChars && c + k < endChar; ++k) {
            line.mCharIndexToGlyphIndexArray[c + k] = g;
        }
        // Every glyph of the cluster is drawn with the font of its first character.
        for (uint32_t k = 0; k < clusterGlyphs && g + k < glyphCount; ++k) {
            line.mGlyphIndexToCharIndexArray[g + k] = c;
            // The character index can run past the analysis records when the counts claim more
            // characters than there are; the glyph then keeps the font it has.
            if (c < line.mAnalysisArray.size()) {
                line.mGlyphLayoutInfoArray[g + k].mpFont = line.mAnalysisArray[c].mpFont;
            }
        }
        g += clusterGlyphs;
        c += clusterChars;
    }
}

} // namespace Text
} // namespace Vy
