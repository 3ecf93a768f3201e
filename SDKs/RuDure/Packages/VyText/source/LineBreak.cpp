// Line-break classes of code units and the line-break iterator.

#include "RangeTable.h"
#include "VyText/BreakIterator.h"

namespace Vy {
namespace Text {

namespace {

using LB = LineBreakCategory;
using Range = CodeRange<LB>;

// U+0000-U+00FF.
constexpr Range K_RANGES_256[] = {
    {0x0000, 0x0008, K_LB_CM}, {0x0009, 0x0009, K_LB_BA}, {0x000A, 0x000A, K_LB_LF},
    {0x000B, 0x000B, K_LB_CM}, {0x000C, 0x000C, K_LB_BK}, {0x000D, 0x000D, K_LB_CR},
    {0x000E, 0x001F, K_LB_CM}, {0x0020, 0x0020, K_LB_SP}, {0x0021, 0x0021, K_LB_EX},
    {0x0022, 0x0022, K_LB_QU}, {0x0024, 0x0024, K_LB_PR}, {0x0025, 0x0025, K_LB_PO},
    {0x0027, 0x0027, K_LB_QU}, {0x0028, 0x0028, K_LB_OP}, {0x0029, 0x0029, K_LB_CL},
    {0x002B, 0x002B, K_LB_PR}, {0x002C, 0x002C, K_LB_IS}, {0x002D, 0x002D, K_LB_HY},
    {0x002E, 0x002E, K_LB_IS}, {0x002F, 0x002F, K_LB_SY}, {0x0030, 0x0039, K_LB_NU},
    {0x003A, 0x003B, K_LB_IS}, {0x003F, 0x003F, K_LB_EX}, {0x005B, 0x005B, K_LB_OP},
    {0x005C, 0x005C, K_LB_PR}, {0x005D, 0x005D, K_LB_CL}, {0x007B, 0x007B, K_LB_OP},
    {0x007C, 0x007C, K_LB_BA}, {0x007D, 0x007D, K_LB_CL}, {0x007F, 0x0084, K_LB_CM},
    {0x0085, 0x0085, K_LB_NL}, {0x0086, 0x009F, K_LB_CM}, {0x00A0, 0x00A0, K_LB_GL},
    {0x00A1, 0x00A1, K_LB_AI}, {0x00A2, 0x00A2, K_LB_PO}, {0x00A3, 0x00A5, K_LB_PR},
    {0x00A7, 0x00A8, K_LB_AI}, {0x00AA, 0x00AA, K_LB_AI}, {0x00AB, 0x00AB, K_LB_QU},
    {0x00AD, 0x00AD, K_LB_BA}, {0x00B0, 0x00B0, K_LB_PO}, {0x00B1, 0x00B1, K_LB_PR},
    {0x00B2, 0x00B3, K_LB_AI}, {0x00B4, 0x00B4, K_LB_BB}, {0x00B6, 0x00BA, K_LB_AI},
    {0x00BB, 0x00BB, K_LB_QU}, {0x00BC, 0x00BF, K_LB_AI}, {0x00D7, 0x00D7, K_LB_AI},
    {0x00F7, 0x00F7, K_LB_AI},
};
// Code units in no range take the fallback class AL, among them the basic Latin letters. The table
// is indexed by the code unit minus its base, so base and size must match the range test in
// GetLineBreakCategory.
constexpr auto K_TABLE_256 = MakeRangeTable<256>(0x0000, K_LB_AL, K_RANGES_256);

// U+3000-U+30FF.
constexpr Range K_RANGES_HK[] = {
    {0x3001, 0x3002, K_LB_CL}, {0x3005, 0x3005, K_LB_NS}, {0x3008, 0x3008, K_LB_OP},
    {0x3009, 0x3009, K_LB_CL}, {0x300A, 0x300A, K_LB_OP}, {0x300B, 0x300B, K_LB_CL},
    {0x300C, 0x300C, K_LB_OP}, {0x300D, 0x300D, K_LB_CL}, {0x300E, 0x300E, K_LB_OP},
    {0x300F, 0x300F, K_LB_CL}, {0x3010, 0x3010, K_LB_OP}, {0x3011, 0x3011, K_LB_CL},
    {0x3014, 0x3014, K_LB_OP}, {0x3015, 0x3015, K_LB_CL}, {0x3016, 0x3016, K_LB_OP},
    {0x3017, 0x3017, K_LB_CL}, {0x3018, 0x3018, K_LB_OP}, {0x3019, 0x3019, K_LB_CL},
    {0x301A, 0x301A, K_LB_OP}, {0x301B, 0x301B, K_LB_CL}, {0x301C, 0x301C, K_LB_NS},
    {0x301D, 0x301D, K_LB_OP}, {0x301E, 0x301F, K_LB_CL}, {0x302A, 0x302F, K_LB_CM},
    {0x303B, 0x303C, K_LB_NS}, {0x3040, 0x3040, K_LB_AL}, {0x3041, 0x3041, K_LB_NS},
    {0x3043, 0x3043, K_LB_NS}, {0x3045, 0x3045, K_LB_NS}, {0x3047, 0x3047, K_LB_NS},
    {0x3049, 0x3049, K_LB_NS}, {0x3063, 0x3063, K_LB_NS}, {0x3083, 0x3083, K_LB_NS},
    {0x3085, 0x3085, K_LB_NS}, {0x3087, 0x3087, K_LB_NS}, {0x308E, 0x308E, K_LB_NS},
    {0x3095, 0x3096, K_LB_NS}, {0x3097, 0x3098, K_LB_AL}, {0x3099, 0x309A, K_LB_CM},
    {0x309B, 0x309E, K_LB_NS}, {0x30A0, 0x30A1, K_LB_NS}, {0x30A3, 0x30A3, K_LB_NS},
    {0x30A5, 0x30A5, K_LB_NS}, {0x30A7, 0x30A7, K_LB_NS}, {0x30A9, 0x30A9, K_LB_NS},
    {0x30C3, 0x30C3, K_LB_NS}, {0x30E3, 0x30E3, K_LB_NS}, {0x30E5, 0x30E5, K_LB_NS},
    {0x30E7, 0x30E7, K_LB_NS}, {0x30EE, 0x30EE, K_LB_NS}, {0x30F5, 0x30F6, K_LB_NS},
    {0x30FB, 0x30FE, K_LB_NS},
};
// The fallback here is ID. U+3042 is in no range and becomes ID, while the small U+3041 is NS:
// after an ID character the pair table allows a direct break before the first but needs a space
// before the second.
constexpr auto K_TABLE_HK = MakeRangeTable<256>(0x3000, K_LB_ID, K_RANGES_HK);

// U+FF00-U+FFFF.
constexpr Range K_RANGES_HF[] = {
    {0xFF01, 0xFF01, K_LB_EX}, {0xFF04, 0xFF04, K_LB_PR}, {0xFF05, 0xFF05, K_LB_PO},
    {0xFF08, 0xFF08, K_LB_OP}, {0xFF09, 0xFF09, K_LB_CL}, {0xFF0C, 0xFF0C, K_LB_CL},
    {0xFF0E, 0xFF0E, K_LB_CL}, {0xFF1A, 0xFF1B, K_LB_NS}, {0xFF1F, 0xFF1F, K_LB_EX},
    {0xFF3B, 0xFF3B, K_LB_OP}, {0xFF3D, 0xFF3D, K_LB_CL}, {0xFF5B, 0xFF5B, K_LB_OP},
    {0xFF5D, 0xFF5D, K_LB_CL}, {0xFF5F, 0xFF5F, K_LB_OP}, {0xFF60, 0xFF61, K_LB_CL},
    {0xFF62, 0xFF62, K_LB_OP}, {0xFF63, 0xFF64, K_LB_CL}, {0xFF65, 0xFF65, K_LB_NS},
    {0xFF66, 0xFF66, K_LB_AL}, {0xFF67, 0xFF70, K_LB_NS}, {0xFF71, 0xFF9D, K_LB_AL},
    {0xFF9E, 0xFF9F, K_LB_NS}, {0xFFA0, 0xFFBE, K_LB_AL}, {0xFFC2, 0xFFC7, K_LB_AL},
    {0xFFCA, 0xFFCF, K_LB_AL}, {0xFFD2, 0xFFD7, K_LB_AL}, {0xFFDA, 0xFFDC, K_LB_AL},
    {0xFFE0, 0xFFE0, K_LB_PO}, {0xFFE1, 0xFFE1, K_LB_PR}, {0xFFE5, 0xFFE6, K_LB_PR},
    {0xFFE8, 0xFFEE, K_LB_AL}, {0xFFF9, 0xFFFB, K_LB_CM}, {0xFFFC, 0xFFFC, K_LB_CB},
    {0xFFFD, 0xFFFD, K_LB_AI}, {0xFFFE, 0xFFFF, K_LB_ZW},
};
// Fullwidth letters such as U+FF21 are in no range and become ID, whereas the halfwidth kana from
// U+FF71 to U+FF9D are listed as AL.
constexpr auto K_TABLE_HF = MakeRangeTable<256>(0xFF00, K_LB_ID, K_RANGES_HF);

// U+2000-U+2061 (general punctuation).
constexpr Range K_RANGES_GP[] = {
    {0x2000, 0x2006, K_LB_BA}, {0x2007, 0x2007, K_LB_GL}, {0x2008, 0x200A, K_LB_BA},
    {0x200B, 0x200B, K_LB_ZW}, {0x200C, 0x200F, K_LB_CM}, {0x2010, 0x2010, K_LB_BA},
    {0x2011, 0x2011, K_LB_GL}, {0x2012, 0x2013, K_LB_BA}, {0x2014, 0x2014, K_LB_B2},
    {0x2015, 0x2016, K_LB_AI}, {0x2018, 0x2019, K_LB_QU}, {0x201A, 0x201A, K_LB_OP},
    {0x201B, 0x201D, K_LB_QU}, {0x201E, 0x201E, K_LB_OP}, {0x201F, 0x201F, K_LB_QU},
    {0x2020, 0x2021, K_LB_AI}, {0x2024, 0x2026, K_LB_IN}, {0x2027, 0x2027, K_LB_BA},
    {0x2028, 0x2029, K_LB_BK}, {0x202A, 0x202E, K_LB_CM}, {0x202F, 0x202F, K_LB_GL},
    {0x2030, 0x2037, K_LB_PO}, {0x2039, 0x203A, K_LB_QU}, {0x203B, 0x203B, K_LB_AI},
    {0x203C, 0x203C, K_LB_NS}, {0x2044, 0x2044, K_LB_IS}, {0x2045, 0x2045, K_LB_OP},
    {0x2046, 0x2046, K_LB_CL}, {0x2056, 0x2056, K_LB_BA}, {0x2058, 0x205B, K_LB_BA},
    {0x205D, 0x205F, K_LB_BA}, {0x2060, 0x2060, K_LB_WJ},
};
// 0x62 entries make U+2061 the last valid index; widening the range test without enlarging the
// table would read past its end.
constexpr auto K_TABLE_GP = MakeRangeTable<0x62>(0x2000, K_LB_AL, K_RANGES_GP);

// U+0E00-U+0E5B.
constexpr Range K_RANGES_THAI[] = {
    {0x0E00, 0x0E30, K_LB_SA}, {0x0E31, 0x0E31, K_LB_CM}, {0x0E32, 0x0E33, K_LB_SA},
    {0x0E34, 0x0E3A, K_LB_CM}, {0x0E3B, 0x0E3E, K_LB_SA}, {0x0E3F, 0x0E3F, K_LB_PR},
    {0x0E40, 0x0E46, K_LB_SA}, {0x0E47, 0x0E4E, K_LB_CM}, {0x0E4F, 0x0E4F, K_LB_AL},
    {0x0E50, 0x0E59, K_LB_NU}, {0x0E5A, 0x0E5B, K_LB_BA},
};
// 0x5C entries, up to U+0E5B. Letters are SA, which the iterator handles before it consults the
// pair table.
constexpr auto K_TABLE_THAI = MakeRangeTable<0x5C>(0x0E00, K_LB_AL, K_RANGES_THAI);

// U+0900-U+097D.
constexpr Range K_RANGES_DEVANAGARI[] = {
    {0x0900, 0x0903, K_LB_CM}, {0x093C, 0x093C, K_LB_CM}, {0x093E, 0x094D, K_LB_CM},
    {0x0951, 0x0954, K_LB_CM}, {0x0962, 0x0963, K_LB_CM}, {0x0964, 0x0965, K_LB_BA},
    {0x0966, 0x096F, K_LB_NU},
};
// 0x7E entries, up to U+097D.
constexpr auto K_TABLE_DEVANAGARI = MakeRangeTable<0x7E>(0x0900, K_LB_AL, K_RANGES_DEVANAGARI);

// The pair table: the class before a boundary (row, OP to JT) against the class after it (column,
// OP to SA). 0 direct break, 1 indirect break (only with spaces between), 2 combining indirect,
// 3 combining prohibited, 4 prohibited.
constexpr uint8_t kBreakTable[26][27] = {
    // OP CL QU GL NS EX SY IS PR PO NU AL ID IN HY BA BB B2 ZW CM WJ H2 H3 JL JV JT SA
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4}, // OP
    {0, 4, 1, 1, 4, 4, 4, 4, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // CL
    {4, 4, 1, 1, 1, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 2, 4, 1, 1, 1, 1, 1, 1}, // QU
    {1, 4, 1, 1, 1, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 2, 4, 1, 1, 1, 1, 1, 1}, // GL
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // NS
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // EX
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // SY
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 1}, // IS
    {1, 4, 1, 1, 1, 4, 4, 4, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0, 4, 2, 4, 1, 1, 1, 1, 1, 1}, // PR
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // PO
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 1}, // NU
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 1}, // AL
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // ID
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // IN
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // HY
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // BA
    {1, 4, 1, 1, 1, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 2, 4, 1, 1, 1, 1, 1, 1}, // BB
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 4, 4, 2, 4, 0, 0, 0, 0, 0, 0}, // B2
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0}, // ZW
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 1}, // CM
    {1, 4, 1, 1, 1, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 2, 4, 1, 1, 1, 1, 1, 1}, // WJ
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 1, 1, 0}, // H2
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 1, 0}, // H3
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 4, 2, 4, 1, 1, 1, 1, 0, 0}, // JL
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 1, 1, 0}, // JV
    {0, 4, 1, 1, 1, 4, 4, 4, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 4, 2, 4, 0, 0, 0, 0, 1, 0}, // JT
};

// The values 0 to 4 are the numbers written in kBreakTable, so the two must change together.
// K_PROHIBITED has no case of its own in GetNextLineBreak and takes the default branch.
enum PairAction : uint8_t {
    K_DIRECT = 0,
    K_INDIRECT = 1,
    K_COMBINING_INDIRECT = 2,
    K_COMBINING_PROHIBITED = 3,
    K_PROHIBITED = 4,
    K_MANDATORY = 5,
    K_DIRECT_TOO = 6,
};

// Relies on H2, H3, JL, JV and JT being consecutive enumerators, in the order of the pair table's
// columns.
bool IsKorean(LB c)
{
    return c >= K_LB_H2 && c <= K_LB_JT;
}

} // namespace

// Classifies a single UTF-16 code unit. The ranges do not overlap, so the order of the tests does
// not affect the result. Surrogates match none of them and become AL; as AL followed by AL breaks
// only after a space, a surrogate pair is not offered as a break.
LineBreakCategory GetLineBreakCategory(char16_t c)
{
    if (c <= 0x00FF) {
        return K_TABLE_256[c];
    }
    if (c >= 0x3000 && c <= 0x30FF) {
        return K_TABLE_HK[c - 0x3000];
    }
    if (c >= 0xFF00) {
        return K_TABLE_HF[c - 0xFF00];
    }
    if (c >= 0x4E00 && c <= 0xA6FF) {
        return K_LB_ID;
    }
    if (c >= 0x0300 && c <= 0x0373) {
        return K_LB_CM;
    }
    if (c >= 0x2000 && c <= 0x2061) {
        return K_TABLE_GP[c - 0x2000];
    }
    if (c >= 0xAC00 && c <= 0xD7A3) {
        // Hangul syllables come in blocks of 28, the first of each having no final consonant:
        // U+AC00 and U+AC1C are H2, U+AC01 is H3.
        return (c - 0xAC00) % 28 == 0 ? K_LB_H2 : K_LB_H3;
    }
    if (c >= 0x1100 && c <= 0x11FF) {
        // Leading consonants end at U+115F and vowels at U+11A7; the rest are trailing consonants.
        return c < 0x1160 ? K_LB_JL : (c < 0x11A8 ? K_LB_JV : K_LB_JT);
    }
    if (c >= 0x3131 && c <= 0x318E) {
        return K_LB_ID;
    }
    if (c >= 0x0374 && c <= 0x0482) {
        return c == 0x037E ? K_LB_IS : K_LB_AL;
    }
    if (c >= 0x0483 && c <= 0x0489) {
        return K_LB_CM;
    }
    if (c >= 0x048A && c <= 0x058F) {
        return K_LB_AL;
    }
    if ((c >= 0x0591 && c <= 0x05CF) || (c >= 0x064B && c <= 0x065F) || (c >= 0x06D5 && c <= 0x06F9)) {
        return K_LB_CM;
    }
    if (c >= 0x0660 && c <= 0x066C) {
        return K_LB_NU;
    }
    if (c == 0x06D4) {
        return K_LB_EX;
    }
    if (c >= 0x0E00 && c <= 0x0E5B) {
        return K_TABLE_THAI[c - 0x0E00];
    }
    if (c >= 0x0900 && c <= 0x097D) {
        return K_TABLE_DEVANAGARI[c - 0x0900];
    }
    return K_LB_AL;
}

// Folds classes without a row or column in the pair table into ones the walk can handle. With
// mbKoreanAsAlphabetic set, two H2 syllables count as AL and AL, so the direct break between them
// becomes one that needs a space.
LineBreakCategory LineBreakIterator::NextClass() const
{
    const LB c = GetLineBreakCategory(Current());
    switch (c) {
    case K_LB_CB:
    case K_LB_SG:
    case K_LB_AI:
    case K_LB_XX:
        return K_LB_AL;
    case K_LB_NL:
    case K_LB_PS:
        return K_LB_BK;
    default:
        return mbKoreanAsAlphabetic && IsKorean(c) ? K_LB_AL : c;
    }
}

// Walks forward from the current position and returns the first boundary that typeMask asks for,
// leaving the iterator there and the kind in miBreakType. Mandatory breaks are returned whatever
// the mask. In "ab cd" from position 0, with opportunities wanted, a and b do not part without a
// space, the space is stepped over, and position 3 is returned, so trailing spaces stay with the
// line before.
uint32_t LineBreakIterator::GetNextLineBreak(int typeMask)
{
    // At the end the position is returned again and miBreakType keeps its earlier value.
    if (mnPosition == mnEndPosition) {
        return mnPosition;
    }

    // The code unit after the last break starts the walk.
    const LB first = GetLineBreakCategory(Current());
    // From here on mnPosition is the boundary under test: the classes before it are in governing
    // and previous, the one after it in next.
    StepForward();
    LB governing; // the class of the last code unit that was not a space
    LB previous; // the class just before the boundary under test, spaces kept as SP
    switch (first) {
    // A line feed is a complete line by itself, so the break directly follows it.
    case K_LB_LF:
        miBreakType = K_LINE_BREAK_MANDATORY;
        return mnPosition;
    case K_LB_PS:
    case K_LB_NL:
        // BK makes the loop return a mandatory break on its first test.
        governing = previous = K_LB_BK;
        break;
    case K_LB_CB:
    case K_LB_SG:
    case K_LB_AI:
    case K_LB_XX:
        governing = previous = K_LB_AL;
        break;
    // SP has no row in the pair table, so a leading space is judged as AL. Keeping previous as SP
    // still lets a break follow it: " a" breaks at position 1.
    case K_LB_SP:
        governing = K_LB_AL;
        previous = K_LB_SP;
        break;
    default:
        governing = previous = mbKoreanAsAlphabetic && IsKorean(first) ? K_LB_AL : first;
        break;
    }
    // Also runs when the step above reached the end, so Current must be readable there; the loop
    // tests for the end before it uses the result.
    LB next = NextClass();

    // previous must take the old class before next is read again. The governing class is left
    // alone, so each caller updates it first where the rule requires that.
    auto advance = [&] {
        StepForward();
        previous = next;
        next = NextClass();
    };
    auto found = [&](int type) {
        miBreakType = type;
        return mnPosition;
    };

    for (;;) {
        // The end of the text is reported as a mandatory break even without a line terminator.
        if (mnPosition == mnEndPosition || governing == K_LB_BK) {
            return found(K_LINE_BREAK_MANDATORY);
        }
        // A CR breaks unless LF follows. In "a\r\nb" the LF turns the governing class into BK, and
        // the single break falls at position 3, after both.
        if (governing == K_LB_CR && next != K_LB_LF) {
            return found(K_LINE_BREAK_MANDATORY);
        }
        // Spaces leave the governing class alone, so the characters on either side of a run of
        // spaces are looked up as a pair, with previous recording that a space lay between.
        if (next == K_LB_SP) {
            advance();
            continue;
        }
        if (next == K_LB_BK || next == K_LB_LF) {
            // The break belongs after the terminator, so it is stepped over first and the next
            // round returns.
            governing = K_LB_BK;
            advance();
            continue;
        }
        if (next == K_LB_CR) {
            governing = K_LB_CR;
            advance();
            continue;
        }
        // The pair table has no SA row, so a governing SA must be dealt with here; letting it
        // through would index past the last row.
        if (governing == K_LB_SA || next == K_LB_SA) {
            // South-East-Asian text: every boundary after such a character is an opportunity.
            if (typeMask & K_LINE_BREAK_OPPORTUNITY) {
                if (governing == K_LB_SA) {
                    return found(K_LINE_BREAK_OPPORTUNITY);
                }
                // Only the next class is SA: its column of the table decides.
            } else {
                if (typeMask & K_LINE_BREAK_NONE) {
                    return found(K_LINE_BREAK_NONE);
                }
                // Neither kind was asked for, so the walk goes on towards a mandatory break.
                advance();
                continue;
            }
        }

        bool toStep7 = false;
        // The enumerators serve directly as indices, so OP to SA must keep the table's order.
        // Spaces and line terminators were dealt with above, and NextClass has folded the other
        // classes that lack a column.
        switch (kBreakTable[governing][next]) {
        case K_DIRECT:
        case K_DIRECT_TOO:
            if (typeMask & K_LINE_BREAK_OPPORTUNITY) {
                return found(K_LINE_BREAK_OPPORTUNITY);
            }
            // Opportunities are not wanted, so the boundary is treated like any other that does
            // not break.
            toStep7 = true;
            break;
        case K_INDIRECT:
            // AL followed by AL is such a pair: "ab" stays together, while "a b" may break before
            // b.
            if ((typeMask & K_LINE_BREAK_OPPORTUNITY) && previous == K_LB_SP) {
                return found(K_LINE_BREAK_OPPORTUNITY);
            }
            toStep7 = true;
            break;
        case K_COMBINING_INDIRECT:
            if (previous != K_LB_SP) {
                // The mark joins its base: the governing class stays.
                advance();
                // Later pairs are thus judged by the base. For QU, CM, ID the pair QU and ID needs
                // a space, whereas CM and ID would break directly. This boundary is not reported
                // even to a caller asking for K_LINE_BREAK_NONE.
                continue;
            }
            // After a space the mark has no base to join, so a break may come before it, and
            // otherwise it becomes the governing class itself.
            if (typeMask & K_LINE_BREAK_OPPORTUNITY) {
                return found(K_LINE_BREAK_OPPORTUNITY);
            }
            toStep7 = true;
            break;
        // The table holds this value only for OP followed by CM. A space between them does not
        // open a break; it only makes the mark the governing class.
        case K_COMBINING_PROHIBITED:
            if (previous != K_LB_SP) {
                advance();
                continue;
            }
            governing = next;
            if (typeMask & K_LINE_BREAK_NONE) {
                return found(K_LINE_BREAK_NONE);
            }
            advance();
            continue;
        case K_MANDATORY:
            return found(K_LINE_BREAK_MANDATORY);
        // Prohibited pairs do not break even across spaces: in "( a" the letter stays with the
        // bracket.
        default:
            toStep7 = true;
            break;
        }
        // The character after the boundary becomes the governing class for the next pair. With
        // K_LINE_BREAK_NONE in the mask the walk stops here, so such a caller sees boundaries that
        // do not break as well.
        if (toStep7) {
            governing = next;
            if (typeMask & K_LINE_BREAK_NONE) {
                return found(K_LINE_BREAK_NONE);
            }
            advance();
        }
    }
}

// The walk needs the classes to the left of a boundary, so there are no separate backward rules:
// RescanForPrevious is given the forward step with the same mask. A change to GetNextLineBreak
// therefore affects this direction too.
uint32_t LineBreakIterator::GetPrevLineBreak(int typeMask)
{
    return RescanForPrevious([&] { return GetNextLineBreak(typeMask); });
}

} // namespace Text
} // namespace Vy
