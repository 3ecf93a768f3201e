// The Unicode tables and algorithms against Debian's Unicode data files and FriBidi: the general
// categories against UnicodeData.txt, bidi levels against BidiTest.txt and against FriBidi on
// generated strings (the break iterators have a test file of their own). Each comparison is
// limited to what the engine implements: levels for explicit paragraph directions, texts holding
// a right-to-left letter, no isolates, brackets, separators or trailing spaces.

#include <gtest/gtest.h>

#include <fribidi.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "RunOrder.h"
#include "UnicodeFiles.h"
#include "VyText/Bidi.h"
#include "VyText/BreakIterator.h"

using namespace Vy::Text;
using namespace VyTextTest;

namespace {

// Checks the engine's character tables and bidi algorithm against outside references: the
// installed Unicode data files and the FriBidi library. The two table tests look up code points
// one by one and compare names. The two bidi tests share one path: InEngineDomain drops texts
// whose rules the engine does not implement, EngineLevels runs Bidi on the rest, and levels are
// compared only for characters that IsRemovedClass or the file's "x" does not exclude. The data
// file test also compares the visual order. A test whose data file cannot be opened is skipped,
// not failed.
const char* const kCategoryNames[] = {"Cn", "Cc", "Cf", "Co", "Cs", "Lu", "Ll", "Lt", "Lm", "Lo",
                                      "Mn", "Me", "Mc", "Nd", "Nl", "No", "Zs", "Zl", "Zp", "Pd",
                                      "Ps", "Pe", "Pc", "Po", "Pi", "Pf", "Sm", "Sc", "Sk", "So"};

// General categories that changed after Unicode 4.0: (first, last, in 4.0, in UnicodeData.txt of
// Unicode 15.0, when it changed).
struct CategoryChange {
    char16_t first;
    char16_t last;
    const char* unicode4;
    const char* current;
    const char* version;
};
// Both ends of a range are included. An entry is used twice: its newer category must agree with
// the installed data file, and its older one must be what the engine answers. If two ranges
// overlapped, the later entry would win in the lookup map.
const CategoryChange kChangesAfterUnicode4[] = {
    {0x00A7, 0x00A7, "So", "Po", "6.1"},       {0x00AA, 0x00AA, "Ll", "Lo", "6.0"},
    {0x00B6, 0x00B6, "So", "Po", "6.1"},       {0x00BA, 0x00BA, "Ll", "Lo", "6.0"},
    {0x0294, 0x0294, "Ll", "Lo", "after 4.0"}, {0x0374, 0x0374, "Sk", "Lm", "after 4.0"},
    {0x05BE, 0x05BE, "Po", "Pd", "after 4.0"}, {0x06DE, 0x06DE, "Me", "So", "after 4.0"},
    {0x0F14, 0x0F14, "So", "Po", "after 4.0"}, {0x10D0, 0x10F8, "Lo", "Ll", "11.0"},
    {0x1369, 0x1371, "Nd", "No", "after 4.0"}, {0x13A0, 0x13F4, "Lo", "Lu", "8.0"},
    {0x166D, 0x166D, "Po", "So", "after 4.0"}, {0x1734, 0x1734, "Mn", "Mc", "after 4.0"},
    {0x17B4, 0x17B5, "Cf", "Mn", "after 4.0"}, {0x180E, 0x180E, "Zs", "Cf", "6.3"},
    {0x1885, 0x1886, "Lo", "Mn", "9.0"},       {0x200B, 0x200B, "Zs", "Cf", "4.0.1"},
    {0x2071, 0x2071, "Ll", "Lm", "after 4.0"}, {0x207F, 0x207F, "Ll", "Lm", "after 4.0"},
    {0x2118, 0x2118, "So", "Sm", "after 4.0"}, {0x2132, 0x2132, "So", "Lu", "5.0"},
    {0x2183, 0x2183, "Nl", "Lu", "5.0"},       {0x2308, 0x2308, "Sm", "Ps", "after 4.0"},
    {0x2309, 0x2309, "Sm", "Pe", "after 4.0"}, {0x230A, 0x230A, "Sm", "Ps", "after 4.0"},
    {0x230B, 0x230B, "Sm", "Pe", "after 4.0"}, {0x23B4, 0x23B4, "Ps", "So", "after 4.0"},
    {0x23B5, 0x23B5, "Pe", "So", "after 4.0"}, {0x23B6, 0x23B6, "Po", "So", "after 4.0"},
    {0x302E, 0x302F, "Mn", "Mc", "after 4.0"}, {0x30FB, 0x30FB, "Pc", "Po", "after 4.0"},
    {0xA015, 0xA015, "Lo", "Lm", "after 4.0"}, {0xFD3E, 0xFD3E, "Ps", "Pe", "after 4.0"},
    {0xFD3F, 0xFD3F, "Pe", "Ps", "after 4.0"}, {0xFF65, 0xFF65, "Pc", "Po", "after 4.0"},
};

TEST(UnicodeConformanceTest, GeneralCategoriesAreUnicodeFourExceptExplainedChanges)
{
    std::vector<std::string> categories;
    std::vector<std::string> bidiClasses;
    std::vector<std::string> ages;
    if (!ReadUnicodeData(categories, bidiClasses)) {
        GTEST_SKIP() << MissingUnicodeFile("UnicodeData.txt");
    }
    if (!ReadBmpProperty("DerivedAge.txt", ages, "")) {
        GTEST_SKIP() << MissingUnicodeFile("DerivedAge.txt");
    }
    // Maps each listed code point to its table entry. The pointers refer to the constant array, so
    // they stay valid for the whole test.
    std::map<char16_t, const CategoryChange*> changes;
    for (const CategoryChange& change : kChangesAfterUnicode4) {
        for (uint32_t c = change.first; c <= change.last; ++c) {
            changes[char16_t(c)] = &change;
            // Tests the list itself, not the engine: a data file that gives a listed character yet
            // another category fails here and shows which entry to update.
            EXPECT_EQ(categories[c], change.current) << std::hex << c << ": the list no longer holds";
        }
    }
    int assignedLater = 0;
    int explained = 0;
    // The counter is wider than char16_t on purpose: a 16-bit one would wrap from FFFF to 0 and
    // the loop would not end.
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        // The engine's category value is the index into kCategoryNames, so the order of those 30
        // names must follow the engine's numbering.
        const std::string actual = kCategoryNames[GetCharCategory(char16_t(c))];
        // The age is empty for a code point that DerivedAge.txt does not list. The length test
        // below rejects two-digit versions: "15.0" starts with '1', which is less than '4', but
        // has four characters. "4.1" has three, but is neither below '4' nor equal to "4.0".
        const std::string& age = ages[c];
        // Versions 1.1 to 4.0 are the ones written "N.M" with N <= 4 and no "4.1".
        const bool unicode4 = !age.empty() && (age[0] < '4' || age == "4.0") && age.size() == 3;
        if (!unicode4) {
            // Adds 1 only when the data file assigns the code point. One that is still unassigned
            // must be Cn in the engine too, but is not counted as a later addition.
            assignedLater += categories[c] != "Cn";
            EXPECT_EQ(actual, "Cn") << std::hex << c << " was assigned in " << age;
            continue;
        }
        const auto change = changes.find(char16_t(c));
        if (change != changes.end()) {
            ++explained;
            EXPECT_EQ(actual, change->second->unicode4) << std::hex << c;
        } else {
            // Without an entry in the list, the engine must agree with the current file, so a
            // category change missing from the list shows up here.
            EXPECT_EQ(actual, categories[c]) << std::hex << c << " (age " << age << ")";
        }
    }
    std::printf("general categories: %d BMP code points assigned after 4.0 are Cn, %d differ from "
                "UnicodeData.txt by changes made after 4.0\n",
                assignedLater, explained);
}

TEST(UnicodeConformanceTest, LatinOneBidiClassesAreUnicodes)
{
    std::vector<std::string> categories;
    std::vector<std::string> bidiClasses;
    if (!ReadUnicodeData(categories, bidiClasses)) {
        GTEST_SKIP() << MissingUnicodeFile("UnicodeData.txt");
    }
    // Indexed by the engine's bidi class value, so the order is that of its numbering, from ON at
    // 0 to PDF at 18.
    const char* const names[] = {"ON", "L", "R",  "AN", "EN",  "AL",  "NSM", "CS",  "ES", "ET",
                                 "BN", "S", "WS", "B",  "RLO", "RLE", "LRO", "LRE", "PDF"};
    for (uint32_t c = 0; c <= 0xFF; ++c) {
        EXPECT_EQ(names[GetBidiClass(char16_t(c))], bidiClasses[c]) << std::hex << c;
    }
}

// A code unit of each bidi class the engine gives it.
char16_t Representative(const std::string& name)
{
    // B, S and the isolates have no entry. They yield 0, which no entry uses, so the caller can
    // tell that a test line cannot be written as text for the engine.
    static const std::map<std::string, char16_t> kUnits = {
        {"L", u'a'},     {"R", 0x05D0},   {"AL", 0x0627},  {"EN", u'1'},    {"ES", u'+'},    {"ET", u'#'},
        {"AN", 0x0660},  {"CS", u','},    {"NSM", 0x0300}, {"BN", 0x00AD},  {"ON", u'!'},    {"WS", u' '},
        {"LRE", 0x202A}, {"RLE", 0x202B}, {"PDF", 0x202C}, {"LRO", 0x202D}, {"RLO", 0x202E},
    };
    const auto it = kUnits.find(name);
    return it == kUnits.end() ? 0 : it->second;
}

// These are the classes that rule X9 of the bidi algorithm takes out of the text, so their levels
// carry no meaning to compare. The range test relies on the embedding and override classes and PDF
// being numbered without gaps from RLO to PDF.
bool IsRemovedClass(BidiClass c)
{
    return c == K_BIDI_BN || (c >= K_BIDI_RLO && c <= K_BIDI_PDF);
}

// Whether the engine implements what the text asks for at the base level: a right-to-left letter
// (without one the engine leaves every level alone), no trailing white space (the line rule is the
// typesetter's), no S or B (nothing resets them) and no embedding past level 15 (the engine counts
// those without opening them, where the algorithm allows 125 levels).
bool InEngineDomain(const std::u16string& text, int baseLevel)
{
    bool rightToLeft = false;
    // The stack of embedding levels, with the paragraph level at the bottom. PDF never pops that
    // last entry, so back() is valid even when the text has more PDFs than openings.
    std::vector<unsigned> open{unsigned(baseLevel)};
    for (const char16_t c : text) {
        const BidiClass bidiClass = GetBidiClass(c);
        rightToLeft = rightToLeft || bidiClass == K_BIDI_R || bidiClass == K_BIDI_AL;
        if (bidiClass == K_BIDI_S || bidiClass == K_BIDI_B) {
            return false;
        }
        if (bidiClass == K_BIDI_RLE || bidiClass == K_BIDI_RLO) {
            // The next higher odd level: 0 gives 1, and 1 gives (1 + 1) | 1 = 3.
            open.push_back((open.back() + 1) | 1u);
        } else if (bidiClass == K_BIDI_LRE || bidiClass == K_BIDI_LRO) {
            // The next higher even level: 0 gives 2, and 1 gives (1 + 2) & ~1 = 2.
            open.push_back((open.back() + 2) & ~1u);
        } else if (bidiClass == K_BIDI_PDF && open.size() > 1) {
            open.pop_back();
        }
        // Level 15 itself is still accepted; RLE at 15 gives 17 and LRE at 14 gives 16, and both
        // reject the text. Returning at once means that openings beyond the limit need not be
        // matched with their PDFs here.
        if (open.back() > 15) {
            return false;
        }
    }
    // Looks backwards for the last character that is not removed. A space followed only by marks
    // such as PDF therefore still counts as trailing.
    for (size_t i = text.size(); i-- > 0;) {
        const BidiClass bidiClass = GetBidiClass(text[i]);
        if (!IsRemovedClass(bidiClass)) {
            if (bidiClass == K_BIDI_WS) {
                return false;
            }
            break;
        }
    }
    return rightToLeft;
}

// Returns one level per code unit, removed characters included, so that an index into the text is
// also an index into the result.
std::vector<unsigned> EngineLevels(const std::u16string& text, int baseLevel)
{
    std::vector<AnalysisInfo> info(text.size());
    Bidi(baseLevel, text.data(), info.data(), uint32_t(text.size()));
    std::vector<unsigned> levels;
    for (const AnalysisInfo& record : info) {
        levels.push_back(record.GetLevel());
    }
    return levels;
}

// The visual order of the characters that are not removed, by the typesetter's run reordering.
std::vector<int> VisualOrder(const std::u16string& text, const std::vector<unsigned>& levels)
{
    // Holds indices into the original text, so the resulting order can be compared directly with
    // the positions in BidiTest.txt, which count removed characters too.
    std::vector<int> kept;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsRemovedClass(GetBidiClass(text[i]))) {
            kept.push_back(int(i));
        }
    }
    // Runs of equal levels, reordered, each read backwards when its level is odd.
    std::vector<unsigned> runLevels;
    std::vector<uint32_t> runStarts;
    for (size_t k = 0; k < kept.size(); ++k) {
        const unsigned level = levels[size_t(kept[k])];
        // The comparison is between neighbours in the kept list, so a removed character with a
        // different level does not split a run.
        if (runLevels.empty() || runLevels.back() != level) {
            runLevels.push_back(level);
            runStarts.push_back(uint32_t(k));
        }
    }
    // A closing entry gives the last run its end, since a run ends where the next one starts.
    runStarts.push_back(uint32_t(kept.size()));
    std::vector<uint32_t> visual(runLevels.size());
    ReorderRunLevels(runLevels.data(), uint32_t(runLevels.size()), visual.data());
    std::vector<int> order;
    // Each entry of visual is the logical index of the run shown at that place. With four
    // characters at levels 0 0 1 1, the runs start at 0 and 2 and end at 4; the second is read
    // from its end, which gives the order 0 1 3 2.
    for (const uint32_t run : visual) {
        const uint32_t first = runStarts[run];
        const uint32_t end = runStarts[run + 1];
        for (uint32_t k = 0; k < end - first; ++k) {
            order.push_back(kept[(runLevels[run] & 1u) ? end - 1 - k : first + k]);
        }
    }
    return order;
}

TEST(UnicodeConformanceTest, BidiTestFileInTheEngineDomainPassesInFull)
{
    std::ifstream in;
    if (!OpenUnicodeFile("BidiTest.txt", in)) {
        GTEST_SKIP() << MissingUnicodeFile("BidiTest.txt");
    }
    // The expected levels and order stay in force for all data lines that follow, until the next
    // @Levels or @Reorder line replaces them.
    std::vector<std::string> expectedLevels;
    std::vector<int> expectedOrder;
    int lines = 0;
    int cases = 0;
    int inDomain = 0;
    int failures = 0;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind("@Levels:", 0) == 0) {
            expectedLevels = Split(Trim(line.substr(8)), ' ');
            continue;
        }
        if (line.rfind("@Reorder:", 0) == 0) {
            expectedOrder.clear();
            for (const std::string& field : Split(Trim(line.substr(9)), ' ')) {
                // An empty field would make std::stoi throw. An @Reorder line without numbers
                // leaves the order empty, which is right when every character is removed.
                if (!field.empty()) {
                    expectedOrder.push_back(std::stoi(field));
                }
            }
            continue;
        }
        if (line[0] == '@') {
            continue;
        }
        ++lines;
        const std::vector<std::string> parts = Split(line, ';');
        std::u16string text;
        bool representable = true;
        for (const std::string& name : Split(parts[0], ' ')) {
            const char16_t c = Representative(name);
            // An unknown class only marks the line; the 0 appended for it never reaches the
            // engine, because the whole text is skipped below.
            representable = representable && c != 0;
            text += c;
        }
        const int paragraphs = std::stoi(parts[1]);
        for (const int base : {0, 1}) {
            // The second field of a line is a set of bits: 2 selects a left-to-right paragraph and
            // 4 a right-to-left one. A value of 7 runs both cases, while 3 runs only base 0.
            if ((paragraphs & (base == 0 ? 2 : 4)) == 0) {
                continue; // only explicit paragraph directions: the engine has no automatic one
            }
            // Counted before the domain filter, so the printed summary shows how many cases were
            // left out.
            ++cases;
            if (!representable || !InEngineDomain(text, base)) {
                continue;
            }
            ++inDomain;
            const std::vector<unsigned> levels = EngineLevels(text, base);
            bool same = true;
            for (size_t i = 0; i < text.size(); ++i) {
                // The file writes "x" for a character that the algorithm removes, whose level is
                // therefore not compared.
                if (expectedLevels[i] != "x") {
                    same = same && std::to_string(levels[i]) == expectedLevels[i];
                }
            }
            same = same && VisualOrder(text, levels) == expectedOrder;
            // Only the first 20 failures are reported one by one, but all are counted for the
            // check at the end.
            if (!same && ++failures <= 20) {
                ADD_FAILURE() << "\"" << parts[0] << "\" at paragraph level " << base;
            }
        }
    }
    EXPECT_EQ(failures, 0);
    // Guards against an empty success: if the filter or the parsing rejected nearly everything, no
    // failure would be found either.
    EXPECT_GT(inDomain, 10000);
    std::printf("BidiTest.txt: %d lines, %d cases with an explicit paragraph level, %d in the engine's "
                "domain, %d differ in levels or visual order\n",
                lines, cases, inDomain, failures);
}

BidiClass FromFriBidi(FriBidiCharType type)
{
    switch (type) {
    case FRIBIDI_TYPE_LTR:
        return K_BIDI_L;
    case FRIBIDI_TYPE_RTL:
        return K_BIDI_R;
    case FRIBIDI_TYPE_AL:
        return K_BIDI_AL;
    case FRIBIDI_TYPE_EN:
        return K_BIDI_EN;
    case FRIBIDI_TYPE_AN:
        return K_BIDI_AN;
    case FRIBIDI_TYPE_ES:
        return K_BIDI_ES;
    case FRIBIDI_TYPE_ET:
        return K_BIDI_ET;
    case FRIBIDI_TYPE_CS:
        return K_BIDI_CS;
    case FRIBIDI_TYPE_NSM:
        return K_BIDI_NSM;
    case FRIBIDI_TYPE_BN:
        return K_BIDI_BN;
    case FRIBIDI_TYPE_BS:
        return K_BIDI_B;
    case FRIBIDI_TYPE_SS:
        return K_BIDI_S;
    case FRIBIDI_TYPE_WS:
        return K_BIDI_WS;
    case FRIBIDI_TYPE_ON:
        return K_BIDI_ON;
    case FRIBIDI_TYPE_LRE:
        return K_BIDI_LRE;
    case FRIBIDI_TYPE_RLE:
        return K_BIDI_RLE;
    case FRIBIDI_TYPE_LRO:
        return K_BIDI_LRO;
    case FRIBIDI_TYPE_RLO:
        return K_BIDI_RLO;
    case FRIBIDI_TYPE_PDF:
        return K_BIDI_PDF;
    default:
        // Lies outside the engine's classes, so the comparison that builds the alphabet leaves
        // such a code point out.
        return BidiClass(0xFF); // isolates: not in the engine
    }
}

// FriBidi (not ICU, whose levels are only display-equivalent: it leaves a paragraph that resolves
// to left-to-right text at the paragraph level, overrides and embeddings included) computes the
// algorithm's levels exactly.
TEST(UnicodeConformanceTest, BidiLevelsMatchFriBidiOnGeneratedStrings)
{
    // The alphabet: code units whose engine class is their Unicode class, without paired
    // brackets (the engine has no bracket rule), separators or isolates, grouped by class.
    std::map<BidiClass, std::vector<char16_t>> byClass;
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        // A lone surrogate is not a character, so it has no class of its own to compare.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const BidiClass engine = GetBidiClass(char16_t(c));
        // Characters on whose class the two sides disagree are left out, so a difference found
        // later comes from the algorithm and not from the age of the tables.
        if (engine != FromFriBidi(fribidi_get_bidi_type(c)) || engine == K_BIDI_S || engine == K_BIDI_B ||
            fribidi_get_bracket(c) != FRIBIDI_NO_BRACKET) {
            continue;
        }
        byClass[engine].push_back(char16_t(c));
    }
    // 19 classes less S and B leave 17. The test must stop here on failure, because the draws
    // below take a remainder by the number of classes, which must not be zero.
    ASSERT_GE(byClass.size(), 17u) << "every class but S and B has code units";

    std::vector<BidiClass> classes;
    for (const auto& entry : byClass) {
        classes.push_back(entry.first);
    }
    // A fixed seed makes every run draw the same sequence, so a reported string can be reproduced.
    std::mt19937 random(21);
    int compared = 0;
    int mismatches = 0;
    for (int n = 0; n < 200000; ++n) {
        std::u16string text;
        const size_t length = 1 + random() % 16;
        for (size_t i = 0; i < length; ++i) {
            // The class is drawn first and then a unit within it. Drawing straight from all units
            // would almost never pick the classes with a single character, such as the embedding
            // marks.
            const std::vector<char16_t>& units = byClass[classes[random() % classes.size()]];
            text += units[random() % units.size()];
        }
        const int base = int(random() % 2);
        if (!InEngineDomain(text, base)) {
            continue;
        }
        std::vector<FriBidiCharType> types;
        for (const char16_t c : text) {
            types.push_back(fribidi_get_bidi_type(c));
        }
        std::vector<FriBidiBracketType> brackets(text.size(), FRIBIDI_NO_BRACKET);
        std::vector<FriBidiLevel> reference(text.size());
        // Set anew for each string, because FriBidi takes the direction through a pointer and may
        // write the resolved one back.
        FriBidiParType direction = base == 0 ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_RTL;
        // FriBidi returns the highest level plus one, so 0 can only mean that it failed.
        ASSERT_NE(fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                                      FriBidiStrIndex(text.size()), &direction,
                                                      reference.data()),
                  0);
        const std::vector<unsigned> levels = EngineLevels(text, base);
        ++compared;
        for (size_t i = 0; i < text.size(); ++i) {
            if (!IsRemovedClass(GetBidiClass(text[i])) && levels[i] != unsigned(reference[i])) {
                if (++mismatches <= 20) {
                    std::string units;
                    for (const char16_t c : text) {
                        // Room for four hexadecimal digits, the space and the terminating zero; a
                        // 16-bit unit never needs more.
                        char hex[8];
                        std::snprintf(hex, sizeof(hex), "%04X ", unsigned(c));
                        units += hex;
                    }
                    ADD_FAILURE() << units << "at base " << base << ": position " << i << " is " << levels[i]
                                  << ", FriBidi " << int(reference[i]);
                }
                // One difference is enough for a string, so mismatches counts strings and not
                // positions.
                break;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Many drawn strings fall outside the engine's domain, for instance for want of a
    // right-to-left letter. This makes sure that more than a quarter of the 200000 were really
    // compared.
    EXPECT_GT(compared, 50000);
    std::printf("FriBidi differential: %d generated strings compared, %d differ\n", compared, mismatches);
}

} // namespace
