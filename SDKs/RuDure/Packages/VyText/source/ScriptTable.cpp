// The script of a character and the mirror pairs of right-to-left text.

#include <algorithm>

#include "TypesetterTables.h"
#include "VyText/Font.h"
#include "VyText/Typesetter.h"

namespace Vy {
namespace Text {

namespace {

// Covers mnCount consecutive characters from mnFirst on: {0x0041, 26} is 0x0041 to 0x005A. Ranges
// must not overlap, because GetCharScript looks at a single record.
struct ScriptTableEntry {
    uint16_t mnFirst;
    uint16_t mnCount;
    uint8_t mScript;
};

// Sorted by first character; characters outside every range have script 0.
constexpr ScriptTableEntry gScriptTableEntryArray[] = {
    {0x0041, 26, K_SCRIPT_LATIN},     {0x0061, 26, K_SCRIPT_LATIN},      {0x00AA, 1, K_SCRIPT_LATIN},
    {0x00B5, 1, K_SCRIPT_GREEK},      {0x00BA, 1, K_SCRIPT_LATIN},       {0x00C0, 23, K_SCRIPT_LATIN},
    {0x00D8, 31, K_SCRIPT_LATIN},     {0x00F8, 319, K_SCRIPT_LATIN},     {0x0250, 105, K_SCRIPT_LATIN},
    {0x02E0, 5, K_SCRIPT_LATIN},      {0x0300, 80, K_SCRIPT_INHERITED},  {0x0360, 16, K_SCRIPT_INHERITED},
    {0x037A, 1, K_SCRIPT_GREEK},      {0x0386, 1, K_SCRIPT_GREEK},       {0x0388, 3, K_SCRIPT_GREEK},
    {0x038C, 1, K_SCRIPT_GREEK},      {0x038E, 20, K_SCRIPT_GREEK},      {0x03A3, 44, K_SCRIPT_GREEK},
    {0x03D0, 38, K_SCRIPT_GREEK},     {0x03F7, 5, K_SCRIPT_GREEK},       {0x0400, 130, K_SCRIPT_CYRILLIC},
    {0x0483, 4, K_SCRIPT_CYRILLIC},   {0x0488, 2, K_SCRIPT_INHERITED},   {0x048A, 69, K_SCRIPT_CYRILLIC},
    {0x04D0, 38, K_SCRIPT_CYRILLIC},  {0x04F8, 2, K_SCRIPT_CYRILLIC},    {0x0500, 16, K_SCRIPT_CYRILLIC},
    {0x0591, 17, K_SCRIPT_INHERITED}, {0x05A3, 23, K_SCRIPT_INHERITED},  {0x05BB, 3, K_SCRIPT_INHERITED},
    {0x05BF, 1, K_SCRIPT_INHERITED},  {0x05C1, 2, K_SCRIPT_INHERITED},   {0x05C4, 1, K_SCRIPT_INHERITED},
    {0x05D0, 27, K_SCRIPT_HEBREW},    {0x05F0, 3, K_SCRIPT_HEBREW},      {0x0621, 26, K_SCRIPT_ARABIC},
    {0x0641, 10, K_SCRIPT_ARABIC},    {0x064B, 11, K_SCRIPT_INHERITED},  {0x066E, 2, K_SCRIPT_ARABIC},
    {0x0670, 1, K_SCRIPT_INHERITED},  {0x0671, 99, K_SCRIPT_ARABIC},     {0x06D5, 1, K_SCRIPT_ARABIC},
    {0x06D6, 15, K_SCRIPT_INHERITED}, {0x06E5, 2, K_SCRIPT_ARABIC},      {0x06E7, 2, K_SCRIPT_INHERITED},
    {0x06EA, 4, K_SCRIPT_INHERITED},  {0x06EE, 2, K_SCRIPT_ARABIC},      {0x06FA, 3, K_SCRIPT_ARABIC},
    {0x06FF, 1, K_SCRIPT_ARABIC},     {0x0901, 57, K_SCRIPT_DEVANAGARI}, {0x093C, 18, K_SCRIPT_DEVANAGARI},
    {0x0950, 5, K_SCRIPT_DEVANAGARI}, {0x0958, 12, K_SCRIPT_DEVANAGARI}, {0x0966, 10, K_SCRIPT_DEVANAGARI},
    {0x0E01, 58, K_SCRIPT_THAI},      {0x0E40, 15, K_SCRIPT_THAI},       {0x0E50, 10, K_SCRIPT_THAI},
    {0x1100, 90, K_SCRIPT_HANGUL},    {0x115F, 68, K_SCRIPT_HANGUL},     {0x11A8, 82, K_SCRIPT_HANGUL},
    {0x2E80, 26, K_SCRIPT_HAN},       {0x2E9B, 89, K_SCRIPT_HAN},        {0x2F00, 214, K_SCRIPT_HAN},
    {0x3005, 1, K_SCRIPT_HAN},        {0x3007, 1, K_SCRIPT_HAN},         {0x3021, 9, K_SCRIPT_HAN},
    {0x3038, 4, K_SCRIPT_HAN},        {0x3041, 86, K_SCRIPT_HIRAGANA},   {0x309D, 3, K_SCRIPT_HIRAGANA},
    {0x30A1, 90, K_SCRIPT_KATAKANA},  {0x30FD, 3, K_SCRIPT_KATAKANA},    {0x3131, 94, K_SCRIPT_HANGUL},
    {0x31F0, 16, K_SCRIPT_KATAKANA},  {0x3400, 6582, K_SCRIPT_HAN},      {0x4E00, 20902, K_SCRIPT_HAN},
    {0xAC00, 11172, K_SCRIPT_HANGUL}, {0xF900, 302, K_SCRIPT_HAN},       {0xFA30, 59, K_SCRIPT_HAN},
    {0xFB00, 7, K_SCRIPT_LATIN},      {0xFB1D, 1, K_SCRIPT_HEBREW},      {0xFB1F, 10, K_SCRIPT_HEBREW},
    {0xFB2A, 13, K_SCRIPT_HEBREW},    {0xFB38, 5, K_SCRIPT_HEBREW},      {0xFB3E, 1, K_SCRIPT_HEBREW},
    {0xFB40, 2, K_SCRIPT_HEBREW},     {0xFB43, 2, K_SCRIPT_HEBREW},      {0xFB46, 10, K_SCRIPT_HEBREW},
    {0xFF21, 26, K_SCRIPT_LATIN},     {0xFF41, 26, K_SCRIPT_LATIN},      {0xFF66, 10, K_SCRIPT_KATAKANA},
    {0xFF71, 45, K_SCRIPT_KATAKANA},  {0xFFA0, 31, K_SCRIPT_HANGUL},     {0xFFC2, 6, K_SCRIPT_HANGUL},
    {0xFFCA, 6, K_SCRIPT_HANGUL},     {0xFFD2, 6, K_SCRIPT_HANGUL},      {0xFFDA, 3, K_SCRIPT_HANGUL},
};
constexpr unsigned kScriptTableCount = sizeof(gScriptTableEntryArray) / sizeof(gScriptTableEntryArray[0]);
// The records that start below U+02B9: all a character below U+00FF can fall in.
constexpr unsigned kLatinOneScriptCount = 9;
// Adding or removing a record fails here until the count is updated, a prompt to check
// kLatinOneScriptCount as well.
static_assert(kScriptTableCount == 96);
// Ties the short search range to the table: a record inserted near the front would otherwise push
// the last low record out of reach of low characters.
static_assert(gScriptTableEntryArray[kLatinOneScriptCount - 1].mnFirst < 0x02B9 &&
              gScriptTableEntryArray[kLatinOneScriptCount].mnFirst >= 0x02B9);

// Brackets and other paired characters shown mirrored in right-to-left text: {character, mirror},
// sorted by the first member.
constexpr char16_t gpMirrorPairArray[][2] = {
    {0x0028, 0x0029}, {0x0029, 0x0028}, {0x003C, 0x003E}, {0x003E, 0x003C}, {0x005B, 0x005D},
    {0x005D, 0x005B}, {0x007B, 0x007D}, {0x007D, 0x007B}, {0x00AB, 0x00BB}, {0x00BB, 0x00AB},
    {0x2264, 0x2265}, {0x2265, 0x2264}, {0x2266, 0x2267}, {0x2267, 0x2266}, {0x3008, 0x3009},
    {0x3009, 0x3008}, {0x300A, 0x300B}, {0x300B, 0x300A}, {0x3010, 0x3011}, {0x3011, 0x3010},
    {0x3014, 0x3015}, {0x3015, 0x3014}, {0x3016, 0x3017}, {0x3017, 0x3016}, {0x3018, 0x3019},
    {0x3019, 0x3018}, {0x301A, 0x301B}, {0x301B, 0x301A}, {0xFF08, 0xFF09}, {0xFF09, 0xFF08},
    {0xFF1C, 0xFF1E}, {0xFF1E, 0xFF1C}, {0xFF3B, 0xFF3D}, {0xFF3D, 0xFF3B}, {0xFF5B, 0xFF5D},
    {0xFF5D, 0xFF5B}, {0xFF5F, 0xFF60}, {0xFF60, 0xFF5F},
};
constexpr unsigned gnMirrorPairArrayCount = sizeof(gpMirrorPairArray) / sizeof(gpMirrorPairArray[0]);
// 19 pairs, each stored in both directions, so a search by the first member is enough and
// mirroring twice gives the character back.
static_assert(gnMirrorPairArrayCount == 38);

} // namespace

// Finds the script by binary search. Combining marks such as 0x0300 come back as
// K_SCRIPT_INHERITED, so a caller that needs the script of the base character has to work it out
// from the neighbouring text. Surrogate halves lie in no range and give K_SCRIPT_COMMON.
int GetCharScript(char16_t c)
{
    // Characters below 0x00FF search just the first nine records. The result is the same as with
    // the whole table, since the records left out start above them.
    const ScriptTableEntry* end =
        gScriptTableEntryArray + (c < 0x00FF ? kLatinOneScriptCount : kScriptTableCount);
    // The last record starting at or before c.
    const ScriptTableEntry* it =
        std::upper_bound(gScriptTableEntryArray, end, c,
                         [](char16_t value, const ScriptTableEntry& e) { return value < e.mnFirst; });
    // Reached for characters before the first record, such as the digits and the space; stepping
    // back from here would leave the array.
    if (it == gScriptTableEntryArray) {
        return K_SCRIPT_COMMON;
    }
    // upper_bound returns the first record that starts after c, so the candidate is the one before
    // it.
    --it;
    // The candidate may end before c. For 0x005A the record at 0x0041 ends at 0x005B, exclusive,
    // so the result is Latin; 0x005B itself falls in the gap before 0x0061 and is common. The sum
    // is computed as int and cannot wrap at 16 bits.
    return c < it->mnFirst + it->mnCount ? static_cast<int>(it->mScript) : static_cast<int>(K_SCRIPT_COMMON);
}

// Returns c itself when it has no mirror, so callers can pass every character of a right-to-left
// run through it.
char16_t MirrorChar(char16_t c)
{
    const auto* end = gpMirrorPairArray + gnMirrorPairArrayCount;
    // Relies on the pairs being sorted by first member; an entry out of order could make
    // characters near it impossible to find.
    const auto* it = std::lower_bound(
        gpMirrorPairArray, end, c, [](const char16_t(&pair)[2], char16_t value) { return pair[0] < value; });
    // lower_bound gives the first pair not less than c, which need not be c's own: 0x0041 lands on
    // the pair for 0x005B and is returned unchanged. Characters above 0xFF60 land on the end,
    // which must not be read.
    return (it != end && (*it)[0] == c) ? (*it)[1] : c;
}

// A script that is not listed counts as not complex, and that includes script 0, which
// GetCharScript returns for characters outside its table.
bool IsComplexScript(int script)
{
    // The cases are plain numbers, so a change to the numbering of the script constants has to be
    // carried over here by hand.
    switch (script) {
    case 2:
    case 4:
    case 6:
    case 14:
    case 22:
    case 24:
    case 29:
    case 50:
        return true;
    default:
        return false;
    }
}

} // namespace Text
} // namespace Vy
