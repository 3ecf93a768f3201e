// The Arabic path of the typesetter: joining forms chosen from the Unicode joining types, then the
// font's GSUB features applied in order (positional forms, required and standard ligatures).
// Without layout tables, or without an "arab" script in them, Arabic takes the general path.

#include "VyText/Font.h"
#include "VyText/OTF.h"
#include "VyText/Typesetter.h"

namespace Vy {
namespace Text {

namespace {

// Joining types: 0 non-joining, 1 join-causing, 2 dual-joining, 3 left-joining, 4 right-joining,
// 5 transparent. U+0620..U+06FF.
constexpr uint8_t kJoiningTypes[224] = {
    2, 0, 4, 4, 4, 4, 2, 4, 2, 4, 2, 2, 2, 2, 2, 4, // U+0620
    4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // U+0630
    1, 2, 2, 2, 2, 2, 2, 2, 4, 2, 2, 5, 5, 5, 5, 5, // U+0640
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, // U+0650
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, // U+0660
    5, 4, 4, 4, 0, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2, // U+0670
    2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, // U+0680
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, // U+0690
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // U+06A0
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // U+06B0
    4, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4, 2, 4, // U+06C0
    2, 2, 4, 4, 0, 4, 5, 5, 5, 5, 5, 5, 5, 0, 0, 5, // U+06D0
    5, 5, 5, 5, 5, 0, 0, 5, 5, 0, 5, 5, 5, 5, 4, 4, // U+06E0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 2, // U+06F0
};
// U+0750..U+077F.
constexpr uint8_t kJoiningTypes2[48] = {
    2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 2, 2, 2, 2, // U+0750
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 2, 0, 0, // U+0760
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // U+0770
};

constexpr int kTransparent = 5;
constexpr OTFTag kArabicScript = MakeOTFTag('a', 'r', 'a', 'b');

// Indexes a table by the offset from its first code point: U+0628 is offset 8 in the first table
// and gives 2, U+0627 is offset 7 and gives 4. Outside both tables U+200D alone causes joining; a
// space or a Latin letter gives 0 and so breaks the connection.
int JoiningType(char16_t c)
{
    if (c >= 0x0620 && c <= 0x06FF) {
        return kJoiningTypes[c - 0x0620];
    }
    if (c >= 0x0750 && c <= 0x077F) {
        return kJoiningTypes2[c - 0x0750];
    }
    return c == 0x200D ? 1 : 0;
}

} // namespace

// Each form value is a four-bit mask with one bit cleared: isolated 1110, final 1101, medial 1011,
// initial 0111. For U+0628 U+0627 U+0628 the first letter sees a type 4 after it and becomes
// initial, the second sees a type 2 before it and becomes final, and the third follows a type 4
// and stays isolated. infos must hold one entry per character, in the same order.
void AssignArabicCharProperties(const char16_t* chars, uint32_t count, GlyphInfo* infos)
{
    constexpr uint32_t kIsolated = 14;
    constexpr uint32_t kFinal = 13;
    constexpr uint32_t kMedial = 11;
    constexpr uint32_t kInitial = 7;
    for (uint32_t i = 0; i < count; ++i) {
        int before = 0;
        // Transparent marks are skipped, so a vowel sign between two letters does not part them.
        // At the start of chars the loop ends at once and before stays 0, as if a non-joining
        // character stood there.
        for (uint32_t k = i; k-- > 0;) {
            if (JoiningType(chars[k]) != kTransparent) {
                before = JoiningType(chars[k]);
                break;
            }
        }
        int after = 0;
        for (uint32_t k = i + 1; k < count; ++k) {
            if (JoiningType(chars[k]) != kTransparent) {
                after = JoiningType(chars[k]);
                break;
            }
        }
        // A neighbour counts only if it joins on the side facing this character. A type 4 letter
        // connects to what precedes it, so it helps as the next character but not as the previous
        // one; type 3 is the reverse.
        const bool prevJoins = before == 1 || before == 2 || before == 3;
        const bool nextJoins = after == 1 || after == 2 || after == 4;
        uint32_t form = kIsolated;
        switch (JoiningType(chars[i])) {
        case 2:
            form = prevJoins ? (nextJoins ? kMedial : kFinal) : (nextJoins ? kInitial : kIsolated);
            break;
        case 3:
            form = nextJoins ? kInitial : kIsolated;
            break;
        case 4:
            form = prevJoins ? kFinal : kIsolated;
            break;
        default:
            break;
        }
        // Only the eight form bits are replaced, since the same word already carries the glyph
        // class put there by AppendArabicGlyphCluster.
        infos[i].mnBits = (infos[i].mnBits & ~(0xFFu << GlyphInfo::K_FORM_MASK_SHIFT)) |
                          (form << GlyphInfo::K_FORM_MASK_SHIFT);
    }
}

// Appends one glyph per character, then lets the font's lookups rewrite them in place. The range
// must not be empty, because the font and its layout tables are taken from the character at first.
void Typesetter::ShapeArabic(uint32_t first, uint32_t end)
{
    LineLayout& line = mLineLayout;
    Font* font = line.mAnalysisArray[first].mpFont;
    const OTF* otf = font != nullptr ? font->GetOTF() : nullptr;
    if (otf == nullptr || !otf->IsLoaded() ||
        otf->GetGsub().mScriptList.GetLangSys(kArabicScript, 0, true) == nullptr) {
        ShapeGeneral(first, end);
        return;
    }
    // Glyphs below g0 belong to text shaped earlier, so every substitution pass starts here.
    const uint32_t g0 = static_cast<uint32_t>(line.mGlyphIdArray.size());
    for (uint32_t i = first; i < end; ++i) {
        char16_t chars[1];
        uint32_t count = 0;
        GetGeneralCharCluster(i, chars, count);
        uint16_t glyphId = 0;
        Font* charFont = line.mAnalysisArray[i].mpFont;
        // A missing font or glyph still yields glyph 0, which keeps one glyph per character for
        // the assignment of forms below.
        if (charFont == nullptr || charFont->GetGlyphIds(chars, 1, &glyphId, true, 2, false) == 0) {
            glyphId = 0;
        }
        AppendArabicGlyphCluster(i, 1, chars, &glyphId, 1, line.mAnalysisArray[i].GetLevel(), otf);
    }
    SetupArabicGsubLookup(mFeatureLookupList, otf);
    // This has to run before any lookup: glyph g0 + i still stands for character first + i here,
    // and a ligature would break that match.
    AssignArabicCharProperties(line.mCharArray.data() + first, end - first, line.mGlyphInfoArray.data() + g0);
    for (const FeatureLookup& feature : mFeatureLookupList) {
        for (const OTFLookup* lookup : feature.mLookupArray) {
            // Each lookup crosses the whole run before the next begins, so later lookups see the
            // results of earlier ones. The array size is read again at each step because a
            // substitution may change the number of glyphs.
            for (uint32_t u = g0; u < line.mGlyphIdArray.size();) {
                u = DoGlyphSubstitution(line, u, feature, *lookup, otf);
            }
        }
    }
    CompleteLineLayoutArrays(first, end, g0);
    PlaceGeneralGlyphCluster(first, end - first);
}

// Pushes to the id and info arrays together so that they stay parallel. An odd level marks the
// glyphs as right-to-left. otf is used without a check, which ShapeArabic allows for by leaving
// early when it is null.
void Typesetter::AppendArabicGlyphCluster(uint32_t, uint32_t charCount, const char16_t*,
                                          const uint16_t* glyphIds, uint32_t glyphCount, unsigned level,
                                          const OTF* otf)
{
    LineLayout& line = mLineLayout;
    for (uint32_t k = 0; k < glyphCount; ++k) {
        GlyphInfo info = GlyphInfo::Make(k, glyphCount, charCount, (level & 1u) != 0);
        info.mnBits |= (otf->GetGlyphClass(glyphIds[k]) & 0xFFu) << GlyphInfo::K_GLYPH_CLASS_SHIFT;
        line.mGlyphIdArray.push_back(glyphIds[k]);
        line.mGlyphInfoArray.push_back(info);
    }
}

} // namespace Text
} // namespace Vy
