// The Hebrew, Thai and Hangul paths of the typesetter: characters grouped into clusters (a letter
// with its points; a Thai consonant with its vowels and marks; a Hangul character alone), each
// cluster's glyphs chosen together and placed as one. Thai marks take the font's presentation
// forms so they do not collide with tall consonants, descenders or each other.

#include "ClusterGather.h"
#include "VyText/Font.h"
#include "VyText/Typesetter.h"

namespace Vy {
namespace Text {

namespace {

constexpr uint32_t kMaxClusterChars = K_MAX_CLUSTER_CHARS;
constexpr char16_t kDottedCircle = 0x25CC;

bool IsHebrew(char16_t c)
{
    return c >= 0x0590 && c <= 0x05FF;
}

// 0 other, 1 letters and spacing signs, 2 points and accents, 3 dagesh.
unsigned HebrewClass(char16_t c)
{
    if (c == 0x05BC) {
        return 3;
    }
    if (c == 0x05BE || c == 0x05C0 || c == 0x05C3 || (c >= 0x05D0 && c <= 0x05EA) ||
        (c >= 0x05F0 && c <= 0x05F4)) {
        return 1;
    }
    // U+05A2 and U+05BA fall between these ranges and get class 0, which joins nothing in the
    // cluster table.
    if ((c >= 0x0591 && c <= 0x05A1) || (c >= 0x05A3 && c <= 0x05B9) || c == 0x05BB || c == 0x05BD ||
        c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4) {
        return 2;
    }
    return 0;
}

// Non-zero: a character of the column's class joins a cluster begun by the row's class.
constexpr int kHebrewClusterTable[4][4] = {{0, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 1, 0}};

// Thai composition classes.
unsigned ThaiClass(char16_t c)
{
    // The runs are in order and cover each offset from 0x00 to 0x7F. For example, U+0E49 has
    // offset 0x49, falls in the run 0x48 to 0x4B and gets class 11.
    static constexpr uint8_t kRuns[][3] = {
        // first, last (offsets from U+0E00), class
        {0x00, 0x00, 1},  {0x01, 0x23, 2},  {0x24, 0x24, 6},  {0x25, 0x25, 2},  {0x26, 0x26, 6},
        {0x27, 0x2E, 2},  {0x2F, 0x2F, 1},  {0x30, 0x30, 4},  {0x31, 0x31, 17}, {0x32, 0x32, 4},
        {0x33, 0x33, 7},  {0x34, 0x34, 16}, {0x35, 0x35, 18}, {0x36, 0x36, 17}, {0x37, 0x37, 18},
        {0x38, 0x38, 8},  {0x39, 0x39, 9},  {0x3A, 0x3A, 10}, {0x3B, 0x3F, 1},  {0x40, 0x44, 3},
        {0x45, 0x45, 5},  {0x46, 0x46, 1},  {0x47, 0x47, 13}, {0x48, 0x4B, 11}, {0x4C, 0x4C, 12},
        {0x4D, 0x4D, 15}, {0x4E, 0x4E, 14}, {0x4F, 0x5E, 1},  {0x5F, 0x7F, 0},
    };
    // Class 1 composes with nothing, before or after, so a character from outside the block ends a
    // cluster.
    if (c < 0x0E00 || c > 0x0E7F) {
        return 1;
    }
    const unsigned offset = c - 0x0E00u;
    for (const auto& run : kRuns) {
        if (offset >= run[0] && offset <= run[1]) {
            return run[2];
        }
    }
    return 1;
}

// The pairs (previous class, next class) that compose into one cluster.
bool ThaiComposes(unsigned previous, unsigned next)
{
    // Only neighbouring pairs are tested, and longer clusters grow as a chain. U+0E01 U+0E34
    // U+0E48 has classes 2, 16 and 11; both 2 to 16 and 16 to 11 compose, so the three form one
    // cluster. After a tone mark of class 11 only class 7, U+0E33, can follow.
    switch (previous) {
    case 2:
        return next >= 7 && next <= 19;
    case 8:
        return next == 11 || next == 12 || next == 15;
    case 9:
    case 15:
    case 17:
        return next == 11;
    case 11:
        return next == 7;
    case 16:
        return next == 11 || next == 12 || next == 15;
    case 18:
        return next == 11 || next == 13;
    case 19:
        return next == 7 || next == 8 || next == 9 || next == 11 || (next >= 15 && next <= 18);
    default:
        return false;
    }
}

// The first four flags sort base letters by shape and the rest sort the signs attached to them.
// ThaiFlagsOf returns at most one flag, so kConsonant means a letter with neither an ascender nor
// a special descender, not just any consonant.
enum ThaiFlags : unsigned {
    kConsonant = 0x001,
    kAscender = 0x002,
    kJoinedDescender = 0x004,
    kDroppedDescender = 0x008,
    kAboveVowel = 0x010,
    kBelowVowel = 0x020,
    kToneMark = 0x040,
    kAboveSign = 0x080,
    kPhinthu = 0x100,
    kSaraAm = 0x200,
};

// The switch picks out the special letters before the range test at the end, so U+0E1B returns
// kAscender and does not reach kConsonant. Characters that take no part in mark placement, such as
// digits, give 0.
unsigned ThaiFlagsOf(char16_t c)
{
    switch (c) {
    case 0x0E1B:
    case 0x0E1D:
    case 0x0E1F:
    case 0x0E2C:
        return kAscender;
    case 0x0E0E:
    case 0x0E0F:
        return kJoinedDescender;
    case 0x0E0D:
    case 0x0E10:
        return kDroppedDescender;
    case 0x0E31:
        return kAboveVowel;
    case 0x0E38:
    case 0x0E39:
        return kBelowVowel;
    case 0x0E47:
        return kAboveSign;
    case 0x0E3A:
        return kPhinthu;
    case 0x0E33:
        return kSaraAm;
    default:
        break;
    }
    if (c >= 0x0E34 && c <= 0x0E37) {
        return kAboveVowel;
    }
    if (c >= 0x0E48 && c <= 0x0E4B) {
        return kToneMark;
    }
    if (c >= 0x0E4C && c <= 0x0E4E) {
        return kAboveSign;
    }
    // The remaining consonants U+0E01..U+0E2E, without U+0E24, U+0E26 and the letters above.
    if (c >= 0x0E01 && c <= 0x0E2E && c != 0x0E24 && c != 0x0E26 && c != 0x0E2C) {
        return kConsonant;
    }
    return 0;
}

// The presentation character of a Thai slot.
char16_t ThaiPresentation(char16_t c)
{
    static constexpr char16_t kPunctuation[7] = {0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014};
    if (c == 0x0E00) {
        return 0x00A0;
    }
    // These slots map to character 0, which GlyphOf then looks up like any other character.
    if ((c >= 0x0E3B && c <= 0x0E3E) || c == 0x0E5F) {
        return 0;
    }
    if (c >= 0x0E5C && c <= 0x0E5E) {
        return char16_t(0xF718 + (c - 0x0E5C));
    }
    // The ranges map by offset, so U+0E62 becomes 0xF702. Thai letters and marks match none of the
    // tests and come back unchanged.
    if (c >= 0x0E60 && c <= 0x0E64) {
        return char16_t(0xF700 + (c - 0x0E60));
    }
    if (c == 0x0E65) {
        return 0x2026;
    }
    if (c >= 0x0E66 && c <= 0x0E70) {
        return char16_t(0xF705 + (c - 0x0E66));
    }
    if (c >= 0x0E71 && c <= 0x0E77) {
        return kPunctuation[c - 0x0E71];
    }
    if (c >= 0x0E78 && c <= 0x0E7F) {
        return char16_t(0xF710 + (c - 0x0E78));
    }
    return c;
}

// The alternate forms.
char16_t NoDescender(char16_t c)
{
    // Two letters can lose their lower part to make room for a sign below: U+0E0D becomes 0xF70F
    // and U+0E10 becomes 0xF700. Other characters pass through.
    return c == 0x0E0D ? char16_t(0xF70F) : c == 0x0E10 ? char16_t(0xF700) : c;
}
// For letters whose descender cannot be removed, the sign below moves down instead: U+0E39 becomes
// 0xF719. U+0E3A is covered too.
char16_t LoweredBelowVowel(char16_t c)
{
    return c >= 0x0E38 && c <= 0x0E3A ? char16_t(0xF718 + (c - 0x0E38)) : c;
}
// Moves an upper vowel left, away from a tall stem: U+0E31 becomes 0xF710 and U+0E36 becomes
// 0xF703.
char16_t LeftAboveVowel(char16_t c)
{
    return c == 0x0E31 ? char16_t(0xF710) : c >= 0x0E34 && c <= 0x0E37 ? char16_t(0xF701 + (c - 0x0E34)) : c;
}
// toneBase affects only U+0E48 to U+0E4C: U+0E49 gives 0xF714 with base 0xF713 and 0xF706 with
// base 0xF705. U+0E47 and U+0E4D have a single shifted form whatever the base, and U+0E4E is
// returned as it is.
char16_t MarkForm(char16_t c, char16_t toneBase)
{
    if (c == 0x0E47) {
        return 0xF712;
    }
    if (c >= 0x0E48 && c <= 0x0E4C) {
        return char16_t(toneBase + (c - 0x0E48));
    }
    return c == 0x0E4D ? char16_t(0xF711) : c;
}
char16_t UpperLeftMark(char16_t c)
{
    return MarkForm(c, 0xF713);
}
char16_t LoweredLeftMark(char16_t c)
{
    return MarkForm(c, 0xF705);
}
// Keeps the mark over the letter but brings it down when no vowel lies between them: U+0E49
// becomes 0xF70B. U+0E47, U+0E4D and U+0E4E are left alone.
char16_t LoweredMark(char16_t c)
{
    return c >= 0x0E48 && c <= 0x0E4C ? char16_t(0xF70A + (c - 0x0E48)) : c;
}

// The replacement glyph is accepted here, so a character the font lacks may still give a glyph. A
// null font, or a lookup that yields nothing, gives 0.
uint16_t GlyphOf(Font* font, char16_t c)
{
    uint16_t glyph = 0;
    if (font == nullptr || font->GetGlyphIds(&c, 1, &glyph, true, 2, false) == 0) {
        return 0;
    }
    return glyph;
}

// The glyph the font has for c; failing that, the first of a white circle, a space, a low line
// (each with the replacement glyph allowed) or an o that yields one.
uint16_t StrictGlyphOrFallback(Font* font, char16_t c)
{
    if (font == nullptr) {
        return 0;
    }
    uint16_t glyph = 0;
    // The replacement glyph is refused in this first lookup; otherwise a missing character would
    // seem to be found and the fallbacks would not be tried.
    if (font->GetGlyphIds(&c, 1, &glyph, false, 2, false) != 0) {
        return glyph;
    }
    static constexpr struct {
        char16_t mChar;
        bool mbReplacement;
    } kFallbacks[] = {{0x25CB, true}, {0x0020, true}, {0x005F, true}, {0x006F, false}};
    for (const auto& fallback : kFallbacks) {
        if (font->GetGlyphIds(&fallback.mChar, 1, &glyph, fallback.mbReplacement, 2, false) != 0) {
            return glyph;
        }
    }
    return 0;
}

} // namespace

// The return value is how many characters of the line are consumed, while count is how many were
// written to chars. ShapeClusters uses the first to advance and passes both on.
uint32_t Typesetter::GetHebrewCharCluster(uint32_t first, uint32_t end, char16_t* chars, uint32_t& count)
{
    const LineLayout& line = mLineLayout;
    const char16_t c = line.mCharArray[first];
    if (!IsHebrew(c)) {
        GetGeneralCharCluster(first, chars, count);
        return 1;
    }
    const unsigned row = HebrewClass(c);
    // A point or a dagesh that begins a cluster stays alone.
    const uint32_t limit = (row == 2 || row == 3) ? first + 1 : end;
    const char16_t* text = line.mCharArray.data();
    // Each character is tested against the class of the one that began the cluster, not against
    // its predecessor. For U+05D1 U+05BC U+05B7 the row is 1, columns 3 and 2 are both set, and
    // all three join; the next letter is column 1 and ends the cluster.
    count = GatherCluster(text, first, limit, chars, [text, row](uint32_t i, char16_t) {
        return IsHebrew(text[i]) && kHebrewClusterTable[row][HebrewClass(text[i])] != 0;
    });
    return count;
}

// The result can be one glyph longer than the input: a lone U+05B7 gives its own glyph and then
// the dotted circle. glyphIds must have room for that.
uint32_t Typesetter::GetHebrewGlyphsForChars(const char16_t* chars, uint32_t count, const AnalysisInfo& info,
                                             uint16_t* glyphIds, uint32_t& glyphCount)
{
    glyphCount = 0;
    for (uint32_t k = 0; k < count; ++k) {
        glyphIds[glyphCount++] = StrictGlyphOrFallback(info.mpFont, chars[k]);
        // A point with nothing to sit on is shown on a dotted circle.
        if (k == 0 && HebrewClass(chars[0]) == 2) {
            glyphIds[glyphCount++] = StrictGlyphOrFallback(info.mpFont, kDottedCircle);
        }
    }
    return glyphCount;
}

void Typesetter::AppendHebrewCharCluster(uint32_t index, uint32_t charCount, const char16_t* chars,
                                         uint32_t count)
{
    const AnalysisInfo& info = mLineLayout.mAnalysisArray[index];
    // The extra slot holds the dotted circle that GetHebrewGlyphsForChars may add.
    uint16_t glyphIds[kMaxClusterChars + 1];
    uint32_t glyphCount = 0;
    if (IsHebrew(chars[0])) {
        GetHebrewGlyphsForChars(chars, count, info, glyphIds, glyphCount);
    } else {
        // Without a font the cluster has no glyphs here, and the value just stored is not counted.
        glyphIds[0] = GlyphOf(info.mpFont, chars[0]);
        glyphCount = info.mpFont != nullptr ? 1 : 0;
    }
    // The glyphs have to be in the line before they can be placed, so the append comes first.
    AppendGeneralGlyphCluster(index, charCount, chars, glyphIds, glyphCount, info.GetLevel());
    PlaceGeneralGlyphCluster(index, charCount);
}

uint32_t Typesetter::GetThaiCharCluster(uint32_t first, uint32_t end, char16_t* chars, uint32_t& count)
{
    const LineLayout& line = mLineLayout;
    const int script = line.mAnalysisArray[first].GetScript();
    const char16_t* text = line.mCharArray.data();
    // Unlike the Hebrew path, this compares each character with the one just before it. The script
    // test keeps a cluster from running across a change of script.
    count = GatherCluster(text, first, end, chars, [&line, text, script](uint32_t i, char16_t previous) {
        return line.mAnalysisArray[i].GetScript() == script &&
               ThaiComposes(ThaiClass(previous), ThaiClass(text[i]));
    });
    return count;
}

// Chooses glyphs by the shape of the base letter and the kinds of the next two characters. It
// writes at most count + 1 glyphs, the extra one being a dotted circle or the second half of a
// split U+0E33.
uint32_t Typesetter::GetThaiGlyphs(uint32_t index, const char16_t* chars, uint32_t count, uint16_t* glyphIds)
{
    Font* font = mLineLayout.mAnalysisArray[index].mpFont;
    // p translates a Thai slot through ThaiPresentation before the lookup; g takes a character
    // whose form has already been chosen.
    auto p = [font](char16_t c) { return GlyphOf(font, ThaiPresentation(c)); };
    auto g = [font](char16_t c) { return GlyphOf(font, c); };
    const char16_t b = chars[0];
    const unsigned fb = ThaiFlagsOf(b);
    const bool ordinary = (fb & (kConsonant | kJoinedDescender | kDroppedDescender)) != 0;
    const bool ascender = (fb & kAscender) != 0;
    uint32_t n = 0;
    if (count == 1) {
        // The mask 0x3F0 covers the flags from kAboveVowel to kSaraAm. A sign with no letter under
        // it, such as U+0E48 alone, is therefore drawn after a dotted circle.
        if ((fb & 0x3F0u) != 0) {
            glyphIds[n++] = StrictGlyphOrFallback(font, kDottedCircle);
        }
        glyphIds[n++] = p(b);
        return n;
    }
    const char16_t m1 = chars[1];
    const unsigned f1 = ThaiFlagsOf(m1);
    const bool m1Above = (f1 & kAboveVowel) != 0;
    const bool m1Mark = (f1 & (kToneMark | kAboveSign)) != 0;
    const bool m1Below = (f1 & (kBelowVowel | kPhinthu)) != 0;
    if (count == 2) {
        // U+0E33 is split into the ring U+0E4D over the letter and the vowel U+0E32 after it, so
        // the ring can be shifted on its own. Two characters give three glyphs.
        if (ordinary && m1 == 0x0E33) {
            glyphIds[n++] = p(b);
            glyphIds[n++] = p(0x0E4D);
            glyphIds[n++] = p(0x0E32);
        } else if (ascender && m1 == 0x0E33) {
            glyphIds[n++] = p(b);
            // The ring has to move left of the ascender, so its shifted form 0xF711 replaces
            // U+0E4D.
            glyphIds[n++] = g(0xF711);
            glyphIds[n++] = p(0x0E32);
        } else if (ordinary && m1Above) {
            glyphIds[n++] = p(b);
            glyphIds[n++] = p(m1);
        } else if (ordinary && m1Mark) {
            glyphIds[n++] = p(b);
            // With no vowel in between, the mark would float too high at its normal place: U+0E01
            // U+0E48 uses 0xF70A for the mark.
            glyphIds[n++] = g(LoweredMark(m1));
        } else if (ascender && m1Above) {
            glyphIds[n++] = p(b);
            glyphIds[n++] = g(LeftAboveVowel(m1));
        } else if (ascender && m1Mark) {
            glyphIds[n++] = p(b);
            // A tall letter needs the mark both lower and further left: U+0E1B U+0E48 uses 0xF705.
            glyphIds[n++] = g(LoweredLeftMark(m1));
        } else if ((fb & (kConsonant | kAscender)) != 0 && m1Below) {
            glyphIds[n++] = p(b);
            glyphIds[n++] = p(m1);
        } else if ((fb & kJoinedDescender) != 0 && m1Below) {
            glyphIds[n++] = p(b);
            // The letter keeps its shape and the sign gives way: U+0E0E U+0E38 uses 0xF718 for the
            // vowel.
            glyphIds[n++] = g(LoweredBelowVowel(m1));
        } else if ((fb & kDroppedDescender) != 0 && m1Below) {
            // Here the letter gives way: U+0E0D U+0E38 uses 0xF70F for the letter and the normal
            // vowel.
            glyphIds[n++] = g(NoDescender(b));
            glyphIds[n++] = p(m1);
        } else {
            // Reached when the cluster begins with a sign, as in U+0E34 U+0E48, where the pair
            // composes but has no letter to rest on.
            glyphIds[n++] = StrictGlyphOrFallback(font, kDottedCircle);
            glyphIds[n++] = p(b);
            glyphIds[n++] = p(m1);
        }
        return n;
    }
    const char16_t m2 = chars[2];
    const unsigned f2 = ThaiFlagsOf(m2);
    const bool m1Tone = (f1 & kToneMark) != 0;
    const bool m1BelowVowel = (f1 & kBelowVowel) != 0;
    const bool m2Mark = (f2 & (kToneMark | kAboveSign)) != 0;
    // The ring goes before the tone mark although U+0E33 follows it in the text, because the tone
    // sits above the ring. U+0E19 U+0E49 U+0E33 becomes U+0E19, U+0E4D, U+0E49, U+0E32, with the
    // tone at its normal height.
    if (ordinary && m1Tone && m2 == 0x0E33) {
        glyphIds[n++] = p(b);
        glyphIds[n++] = p(0x0E4D);
        glyphIds[n++] = p(m1);
        glyphIds[n++] = p(0x0E32);
    } else if (ascender && m1Tone && m2 == 0x0E33) {
        glyphIds[n++] = p(b);
        glyphIds[n++] = g(0xF711);
        glyphIds[n++] = g(UpperLeftMark(m1));
        glyphIds[n++] = p(0x0E32);
    } else if (ascender && m1Above && m2Mark) {
        glyphIds[n++] = p(b);
        glyphIds[n++] = g(LeftAboveVowel(m1));
        glyphIds[n++] = g(UpperLeftMark(m2));
    } else if (ascender && m1BelowVowel && m2Mark) {
        glyphIds[n++] = p(b);
        glyphIds[n++] = p(m1);
        // The vowel is below, leaving the space above the letter empty, so the mark takes the
        // lowered form as in the two-character case.
        glyphIds[n++] = g(LoweredLeftMark(m2));
    } else if ((fb & kConsonant) != 0 && m1BelowVowel && m2Mark) {
        glyphIds[n++] = p(b);
        glyphIds[n++] = p(m1);
        glyphIds[n++] = g(LoweredMark(m2));
    } else if ((fb & kDroppedDescender) != 0 && m1BelowVowel && m2Mark) {
        glyphIds[n++] = g(NoDescender(b));
        glyphIds[n++] = p(m1);
        glyphIds[n++] = g(LoweredMark(m2));
    } else if ((fb & kJoinedDescender) != 0 && m1BelowVowel && m2Mark) {
        glyphIds[n++] = p(b);
        glyphIds[n++] = g(LoweredBelowVowel(m1));
        glyphIds[n++] = g(LoweredMark(m2));
    } else {
        // Normal forms suit what is left, such as U+0E01 U+0E34 U+0E48, where the mark's usual
        // height already clears the vowel.
        glyphIds[n++] = p(b);
        glyphIds[n++] = p(m1);
        glyphIds[n++] = p(m2);
    }
    // A cluster can run past three, as U+0E01 U+0E31 U+0E48 U+0E33 does; the characters from the
    // fourth on take their normal forms.
    for (uint32_t k = 3; k < count; ++k) {
        glyphIds[n++] = p(chars[k]);
    }
    return n;
}

void Typesetter::AppendThaiCharCluster(uint32_t index, uint32_t charCount, const char16_t* chars,
                                       uint32_t count)
{
    const LineLayout& line = mLineLayout;
    // GetThaiGlyphs can return one glyph more than there are characters, so the buffer must be
    // larger than the longest cluster.
    uint16_t glyphIds[kMaxClusterChars + 2];
    uint32_t glyphCount = 0;
    if (chars[0] >= 0x0E00 && chars[0] <= 0x0EFF) {
        glyphCount = GetThaiGlyphs(index, chars, count, glyphIds);
    } else {
        for (uint32_t k = 0; k < count; ++k) {
            // Outside the tested range each character uses the font of its own analysis entry, and
            // one without a font adds no glyph.
            Font* font = line.mAnalysisArray[index + k].mpFont;
            if (font != nullptr) {
                glyphIds[glyphCount++] = GlyphOf(font, chars[k]);
            }
        }
    }
    AppendGeneralGlyphCluster(index, charCount, chars, glyphIds, glyphCount,
                              line.mAnalysisArray[index].GetLevel());
    PlaceGeneralGlyphCluster(index, charCount);
}

// Only the first character is turned into a glyph. Without a font or without characters the
// cluster is still appended, with no glyphs, and glyphIds stays unset.
void Typesetter::AppendHangulCharCluster(uint32_t index, uint32_t charCount, const char16_t* chars,
                                         uint32_t count, int)
{
    const AnalysisInfo& info = mLineLayout.mAnalysisArray[index];
    uint16_t glyphIds[1];
    const uint32_t glyphCount = (info.mpFont != nullptr && count != 0) ? 1 : 0;
    if (glyphCount != 0) {
        glyphIds[0] = GlyphOf(info.mpFont, chars[0]);
    }
    AppendGeneralGlyphCluster(index, charCount, chars, glyphIds, glyphCount, info.GetLevel());
    PlaceGeneralGlyphCluster(index, charCount);
}

void Typesetter::ShapeHangul(uint32_t first, uint32_t end)
{
    for (uint32_t i = first; i < end; ++i) {
        const char16_t c = mLineLayout.mCharArray[i];
        AppendHangulCharCluster(i, 1, &c, 1, 3);
    }
}

// Walks the range by pairing a gatherer with an appender. get must return at least 1, or the loop
// would not advance; it may consume a different number of characters than it writes to chars,
// which is why n and count are kept apart.
void Typesetter::ShapeClusters(uint32_t first, uint32_t end, GetClusterFunction get,
                               AppendClusterFunction append)
{
    for (uint32_t i = first; i < end;) {
        char16_t chars[kMaxClusterChars];
        uint32_t count = 0;
        const uint32_t n = (this->*get)(i, end, chars, count);
        (this->*append)(i, n, chars, count);
        i += n;
    }
}

void Typesetter::ShapeHebrew(uint32_t first, uint32_t end)
{
    ShapeClusters(first, end, &Typesetter::GetHebrewCharCluster, &Typesetter::AppendHebrewCharCluster);
}

void Typesetter::ShapeThai(uint32_t first, uint32_t end)
{
    ShapeClusters(first, end, &Typesetter::GetThaiCharCluster, &Typesetter::AppendThaiCharCluster);
}

} // namespace Text
} // namespace Vy
