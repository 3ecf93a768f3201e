// The break iterators against the Unicode break test files of Debian's unicode-data (Unicode
// 15.0). The iterators follow older rules: the cluster rules of Unicode 4.0 over the general
// categories of 4.0, and the line-breaking pair table of Unicode 4.1 over the engine's own short
// class table. A test file of those versions is not at hand, so each test keeps the 15.0 cases
// whose characters and rules the older version defines the same way:
// - characters: every character of the case was assigned by the older version, and its 15.0
//   property is one the older version gives it (cluster properties are derived from the 4.0
//   definitions; line-break classes that came later are mapped back or, without an older class,
//   leave the case out);
// - rules: the older rules, stated independently of the engine (LineBreakRules.h for lines),
//   break the case exactly where the 15.0 file does.
// Every kept case the engine breaks differently is put down to the rule of the engine that decides
// it, and the tests compare those groups with the table of known differences.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "LineBreakRules.h"
#include "UnicodeFiles.h"
#include "VyText/BreakIterator.h"

using namespace Vy::Text;
using namespace VyTextTest;

namespace {

struct BreakCase {
    std::vector<uint32_t> codePoints;
    std::vector<uint32_t> breaks; // boundary positions after position 0, the end included
    std::string line; // the case as the file writes it
    bool Bmp() const
    {
        for (const uint32_t c : codePoints) {
            if (c > 0xFFFF) {
                return false;
            }
        }
        return true;
    }
    std::u16string Text() const { return std::u16string(codePoints.begin(), codePoints.end()); }
};

struct BreakFile {
    std::string version; // from the first line, "LineBreakTest-15.0.0.txt"
    std::vector<BreakCase> cases;
};

bool ReadBreakTests(const std::string& name, BreakFile& file)
{
    std::ifstream in;
    if (!OpenUnicodeFile(name, in)) {
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (file.version.empty() && line.rfind("# ", 0) == 0) {
            file.version = Trim(line.substr(2));
        }
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        BreakCase c;
        c.line = line;
        std::stringstream stream(line);
        std::string token;
        while (stream >> token) {
            if (token == "\xC3\xB7") { // ÷
                if (!c.codePoints.empty()) {
                    c.breaks.push_back(uint32_t(c.codePoints.size()));
                }
            } else if (token != "\xC3\x97") { // ×
                c.codePoints.push_back(uint32_t(std::stoul(token, nullptr, 16)));
            }
        }
        file.cases.push_back(c);
    }
    return true;
}

// "4.1" -> 401; 0 for an unassigned code point.
int AgeNumber(const std::string& age)
{
    const size_t dot = age.find('.');
    if (age.empty() || dot == std::string::npos) {
        return 0;
    }
    return std::stoi(age.substr(0, dot)) * 100 + std::stoi(age.substr(dot + 1));
}

template <class Iterator, class Next>
std::vector<uint32_t> EngineBreaks(const std::u16string& text, Next next)
{
    const CharRun run{text.data(), uint32_t(text.size())};
    Iterator it(&run, &run + 1);
    std::vector<uint32_t> breaks;
    while (it.GetPosition() < it.GetEndPosition()) {
        breaks.push_back(next(it));
    }
    return breaks;
}

std::string Hex(uint32_t c)
{
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", unsigned(c));
    return text;
}

// The first boundary (position 1 to the end) where two break lists differ; 0 when they agree.
uint32_t FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, uint32_t end)
{
    for (uint32_t p = 1; p <= end; ++p) {
        const bool inA = std::find(a.begin(), a.end(), p) != a.end();
        const bool inB = std::find(b.begin(), b.end(), p) != b.end();
        if (inA != inB) {
            return p;
        }
    }
    return 0;
}

// The engine's rules that a failing case is put down to, with the number of cases and an
// example of each.
struct Group {
    int count = 0;
    std::string example;
};
using Groups = std::map<std::string, Group>;

void AddToGroup(Groups& groups, const std::string& rule, const BreakCase& c)
{
    Group& group = groups[rule];
    if (group.count++ == 0) {
        group.example = c.line;
    }
}

void PrintGroups(const Groups& groups)
{
    for (const auto& [rule, group] : groups) {
        std::printf("  %5d  %s\n         e.g. %s\n", group.count, rule.c_str(), group.example.c_str());
    }
}

// The groups must be those of the table, with the same counts; checked only against the file of
// the version the table was made from.
void ExpectGroups(const Groups& groups, const std::map<std::string, int>& expected, const BreakFile& file,
                  const std::string& version)
{
    if (file.version != version) {
        std::printf("%s is not %s: the groups of failures are printed, not compared\n", file.version.c_str(),
                    version.c_str());
        return;
    }
    std::map<std::string, int> counts;
    for (const auto& [rule, group] : groups) {
        counts[rule] = group.count;
    }
    EXPECT_EQ(counts, expected);
}

// What a test counted over a file: the BMP cases and how many the engine passes, the cases left
// out, the cases kept and the kept ones that fail, by the engine's rule.
struct Tally {
    int bmp = 0;
    int bmpPassed = 0;
    int newCharacters = 0;
    int newRules = 0;
    int kept = 0;
    Groups failures;

    int Failed() const
    {
        int failed = 0;
        for (const auto& entry : failures) {
            failed += entry.second.count;
        }
        return failed;
    }
    // Prints the counts and the groups; `older` is the version the kept cases follow.
    void Print(const BreakFile& file, const char* older) const
    {
        std::printf("%s: %zu cases, %d of the BMP (the engine reads code units one at a time), %d of them "
                    "pass (%.1f %%)\n",
                    file.version.c_str(), file.cases.size(), bmp, bmpPassed, 100.0 * bmpPassed / bmp);
        std::printf("  left out: %d with characters or properties that %s did not have, %d that the %s "
                    "rules break otherwise\n",
                    newCharacters, older, newRules, older);
        std::printf("  %d cases that %s breaks as 15.0 does: %d pass, %d fail, by the engine's rule:\n", kept,
                    older, kept - Failed(), Failed());
        PrintGroups(failures);
    }
};

// ---- Line breaking ----

const char* const kEngineLineClassNames[] = {"OP", "CL", "QU", "GL", "NS", "EX", "SY", "IS", "PR", "PO",
                                             "NU", "AL", "ID", "IN", "HY", "BA", "BB", "B2", "ZW", "CM",
                                             "WJ", "H2", "H3", "JL", "JV", "JT", "SA", "SP", "PS", "BK",
                                             "CR", "LF", "NL", "CB", "SG", "AI", "XX"};
static_assert(sizeof(kEngineLineClassNames) / sizeof(kEngineLineClassNames[0]) == K_LB_XX + 1);

// The class of a code unit as the iterator reads it (CB, SG, AI and XX as AL; NL and PS as BK;
// Korean classes kept, as the tests clear the Korean flag).
std::string EngineLineClass(char16_t c)
{
    switch (GetLineBreakCategory(c)) {
    case K_LB_CB:
    case K_LB_SG:
    case K_LB_AI:
    case K_LB_XX:
        return "AL";
    case K_LB_NL:
    case K_LB_PS:
        return "BK";
    default:
        return kEngineLineClassNames[GetLineBreakCategory(c)];
    }
}

// Which of the engine's ordered class rules gives a code unit its class, in words.
std::string EngineClassRule(char16_t c)
{
    if (c <= 0x00FF) {
        return "class rule 1 (the Latin-1 table)";
    }
    if (c >= 0x3000 && c <= 0x30FF) {
        return "class rule 2 (the CJK symbols and kana table)";
    }
    if (c >= 0xFF00) {
        return "class rule 3 (the half- and full-width forms table)";
    }
    if (c >= 0x2000 && c <= 0x2061) {
        return "class rule 6 (the general punctuation table)";
    }
    if (c >= 0x0E00 && c <= 0x0E5B) {
        return "class rule 12 (the Thai table)";
    }
    if (c >= 0x0900 && c <= 0x097D) {
        return "class rule 13 (the Devanagari table)";
    }
    const bool earlierRanges = (c >= 0x4E00 && c <= 0xA6FF) || (c >= 0x0300 && c <= 0x058F) ||
                               (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
                               (c >= 0x3131 && c <= 0x318E) || (c >= 0x0591 && c <= 0x05CF) ||
                               (c >= 0x064B && c <= 0x066C) || (c >= 0x06D4 && c <= 0x06F9);
    return earlierRanges ? "class rules 4 to 11 (fixed ranges)" : "class rule 14 (any other code unit is AL)";
}

struct LineData {
    std::vector<std::string> classes; // LineBreak.txt
    std::vector<std::string> categories; // UnicodeData.txt
    std::vector<std::string> widths; // EastAsianWidth.txt
    std::vector<std::string> ages; // DerivedAge.txt
};

bool ReadLineData(LineData& data, std::string& missing)
{
    std::vector<std::string> bidiClasses;
    if (!ReadBmpProperty("LineBreak.txt", data.classes, "XX")) {
        missing = "LineBreak.txt";
    } else if (!ReadUnicodeData(data.categories, bidiClasses)) {
        missing = "UnicodeData.txt";
    } else if (!ReadBmpProperty("EastAsianWidth.txt", data.widths, "N")) {
        missing = "EastAsianWidth.txt";
    } else if (!ReadBmpProperty("DerivedAge.txt", data.ages, "")) {
        missing = "DerivedAge.txt";
    }
    return missing.empty();
}

std::vector<LbChar> Unicode15Classes(const BreakCase& c, const LineData& data)
{
    std::vector<LbChar> text;
    for (const uint32_t cp : c.codePoints) {
        const std::string& width = data.widths[cp];
        text.push_back({ResolveLineBreakClass(data.classes[cp], data.categories[cp]),
                        width == "F" || width == "W" || width == "H"});
    }
    return text;
}

// The engine's rule behind a failing line case: a code unit the engine classes otherwise than
// Unicode, the South-East-Asian rule, or the pair table entry at the first boundary that differs.
std::string LineFailureRule(const BreakCase& c, const std::vector<LbChar>& unicode,
                            const std::vector<uint32_t>& engine)
{
    const std::u16string text = c.Text();
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string mine = EngineLineClass(text[i]);
        std::string theirs = LbName(AsUnicode41(unicode[i].cls));
        theirs = theirs == "NL" ? "BK" : theirs;
        if (mine == "SA") {
            return "South-East-Asian rule (a break after every SA letter, whatever follows)";
        }
        if (mine != theirs) {
            return EngineClassRule(text[i]) + ": " + theirs + " read as " + mine + " (" + Hex(text[i]) + ")";
        }
    }
    const uint32_t p = FirstDifference(engine, c.breaks, uint32_t(text.size()));
    // The governing class: the last code unit before the spaces, marks joined to their base.
    size_t j = p;
    bool spaces = false;
    while (j > 0 && EngineLineClass(text[j - 1]) == "SP") {
        --j;
        spaces = true;
    }
    while (j > 1 && EngineLineClass(text[j - 1]) == "CM") {
        const std::string base = EngineLineClass(text[j - 2]);
        if (base == "SP" || base == "BK" || base == "CR" || base == "LF" || base == "ZW") {
            break;
        }
        --j;
    }
    const std::string governing = j == 0 ? "start" : EngineLineClass(text[j - 1]);
    const bool engineBreaks = std::find(engine.begin(), engine.end(), p) != engine.end();
    return "pair table " + governing + " before " + EngineLineClass(text[p]) +
           (spaces ? " with spaces" : "") +
           (engineBreaks ? ": breaks where Unicode does not" : ": no break where Unicode breaks");
}

// Kept cases of LineBreakTest.txt (15.0) that the engine breaks otherwise, by the engine's rule:
// its own South-East-Asian rule, its short class table (everything outside its ranges is AL), and
// its pair table, which holds number pairs even where no number follows or precedes.
const std::map<std::string, int> kLineFailures = {
    {"South-East-Asian rule (a break after every SA letter, whatever follows)", 105},
    {"class rule 1 (the Latin-1 table): BK read as CM (U+000B)", 206},
    {"class rule 14 (any other code unit is AL): BB read as AL (U+1806)", 1},
    {"class rule 14 (any other code unit is AL): NS read as AL (U+17D6)", 50},
    {"class rule 14 (any other code unit is AL): OP read as AL (U+2329)", 96},
    {"class rule 2 (the CJK symbols and kana table): BA read as ID (U+3000)", 6},
    {"class rule 3 (the half- and full-width forms table): CB read as AL (U+FFFC)", 49},
    {"class rule 6 (the general punctuation table): NS read as AL (U+2048)", 1},
    {"class rule 6 (the general punctuation table): NS read as AL (U+2049)", 1},
    {"pair table CL before PO: no break where Unicode breaks", 4},
    {"pair table IS before NU: no break where Unicode breaks", 10},
    {"pair table PR before OP: no break where Unicode breaks", 2},
    {"pair table SY before NU: no break where Unicode breaks", 2},
};

// Line-break classes of characters in the test file that changed after 4.1: cases holding them
// are left out.
struct LineClassChange {
    char16_t c;
    const char* unicode41;
    const char* version;
};
const LineClassChange kLineClassChanges[] = {
    {0x231A, "AL", "9.0"}, // WATCH: emoji presentation characters became ID
};

bool ClassChangedAfter41(uint32_t c)
{
    for (const LineClassChange& change : kLineClassChanges) {
        if (change.c == c) {
            return true;
        }
    }
    return false;
}

TEST(BreakConformanceTest, LineBreaksFollowTheUnicode41RulesOnTheCasesTheyShareWith15)
{
    BreakFile file;
    if (!ReadBreakTests("auxiliary/LineBreakTest.txt", file)) {
        GTEST_SKIP() << MissingUnicodeFile("auxiliary/LineBreakTest.txt");
    }
    LineData data;
    std::string missing;
    if (!ReadLineData(data, missing)) {
        GTEST_SKIP() << MissingUnicodeFile(missing);
    }

    int referenceMismatches = 0;
    Tally tally;
    for (const BreakCase& c : file.cases) {
        if (!c.Bmp()) {
            continue; // the engine reads code units one at a time
        }
        ++tally.bmp;
        const std::vector<uint32_t> engine =
            EngineBreaks<LineBreakIterator>(c.Text(), [](LineBreakIterator& it) {
                it.SetKoreanAsAlphabetic(false);
                return it.GetNextLineBreak(K_LINE_BREAK_OPPORTUNITY | K_LINE_BREAK_MANDATORY);
            });
        tally.bmpPassed += engine == c.breaks;

        // The rules as written reproduce the 15.0 file.
        const std::vector<LbChar> unicode = Unicode15Classes(c, data);
        if (ReferenceLineBreaks(unicode, LineRules::Unicode15) != c.breaks) {
            if (++referenceMismatches <= 10) {
                ADD_FAILURE() << "the 15.0 rules break " << c.line << " otherwise";
            }
            continue;
        }
        bool older = true;
        std::vector<LbChar> unicode41 = unicode;
        for (size_t i = 0; i < unicode.size(); ++i) {
            older = older && AgeNumber(data.ages[c.codePoints[i]]) != 0 &&
                    AgeNumber(data.ages[c.codePoints[i]]) <= 401 && KnownToUnicode41(unicode[i].cls) &&
                    !ClassChangedAfter41(c.codePoints[i]);
            unicode41[i].cls = AsUnicode41(unicode[i].cls);
        }
        if (!older) {
            ++tally.newCharacters;
            continue;
        }
        if (ReferenceLineBreaks(unicode41, LineRules::Unicode41) != c.breaks) {
            ++tally.newRules;
            continue;
        }
        ++tally.kept;
        if (engine != c.breaks) {
            AddToGroup(tally.failures, LineFailureRule(c, unicode, engine), c);
        }
    }
    tally.Print(file, "4.1");
    EXPECT_EQ(referenceMismatches, 0);
    EXPECT_GT(tally.kept, tally.bmp / 2);
    ExpectGroups(tally.failures, kLineFailures, file, "LineBreakTest-15.0.0.txt");
}

// ---- Grapheme clusters ----

// A cluster property as UAX #29 names it.
std::string HangulProperty(char16_t c, bool unicode4)
{
    if (c >= 0xAC00 && c <= 0xD7A3) {
        return (c - 0xAC00) % 28 == 0 ? "LV" : "LVT";
    }
    if (unicode4) {
        // The jamo that 4.0 had; the engine's wider ranges only add code points unassigned then.
        if ((c >= 0x1100 && c <= 0x1159) || c == 0x115F) {
            return "L";
        }
        if (c >= 0x1160 && c <= 0x11A2) {
            return "V";
        }
        if (c >= 0x11A8 && c <= 0x11F9) {
            return "T";
        }
        return "";
    }
    if (c >= 0x1100 && c <= 0x115F) {
        return "L";
    }
    if (c >= 0x1160 && c <= 0x11A7) {
        return "V";
    }
    return c >= 0x11A8 && c <= 0x11FF ? "T" : "";
}

bool IsMarkCategory(CharCategory category)
{
    return category == K_CHAR_CATEGORY_MN || category == K_CHAR_CATEGORY_ME || category == K_CHAR_CATEGORY_MC;
}

bool IsControlCategory(CharCategory category)
{
    return category == K_CHAR_CATEGORY_CC || category == K_CHAR_CATEGORY_CF ||
           category == K_CHAR_CATEGORY_ZL || category == K_CHAR_CATEGORY_ZP;
}

// The property the engine's cluster rules give a code unit: control is Cc, Cf, Zl or Zp but the
// joiners; extending is a mark but the grapheme joiner and the Devanagari and Thai viramas.
std::string EngineClusterProperty(char16_t c)
{
    if (c == 0x000D || c == 0x000A) {
        return c == 0x000D ? "CR" : "LF";
    }
    const CharCategory category = GetCharCategory(c);
    if (IsControlCategory(category) && c != 0x200C && c != 0x200D) {
        return "Control";
    }
    if (IsMarkCategory(category) && c != 0x034F && c != 0x094D && c != 0x0E3A) {
        return "Extend";
    }
    const std::string hangul = HangulProperty(c, false);
    return hangul.empty() ? "Other" : hangul;
}

struct ClusterData {
    std::vector<std::string> properties; // GraphemeBreakProperty.txt
    std::vector<std::string> ages; // DerivedAge.txt
    std::vector<std::string> links; // Grapheme_Link of DerivedCoreProperties.txt (the viramas)
    std::vector<std::string> otherExtend; // Other_Grapheme_Extend of PropList.txt
};

// The cluster property of Unicode 4.0: control is Cc, Cf, Zl or Zp but the joiners; Extend is
// Grapheme_Extend, which 4.0 derived as every mark (Mn, Me, Mc) and Other_Grapheme_Extend, less
// the viramas (Grapheme_Link) and the grapheme joiner. The general categories are 4.0's from the
// engine's table (UnicodeConformanceTest checks it against UnicodeData.txt). "" where 4.0 cannot
// be told from the data at hand: a character that is Other_Grapheme_Extend without being a mark
// (the joiners, the half-width voiced sound marks), as the 4.0 list is not here.
std::string Unicode4ClusterProperty(char16_t c, const ClusterData& data)
{
    if (c == 0x000D || c == 0x000A) {
        return c == 0x000D ? "CR" : "LF";
    }
    const CharCategory category = GetCharCategory(c);
    if (!IsMarkCategory(category) && (!data.otherExtend[c].empty() || c == 0x200D)) {
        return "";
    }
    if (IsControlCategory(category)) {
        return "Control";
    }
    if (IsMarkCategory(category) && data.links[c].empty() && c != 0x034F) {
        return "Extend";
    }
    const std::string hangul = HangulProperty(c, true);
    return hangul.empty() ? "Other" : hangul;
}

// The cluster boundaries of Unicode 4.0: CR x LF; breaks after and before controls; Hangul
// syllable sequences; x Extend; a break everywhere else.
std::vector<uint32_t> Unicode4ClusterBreaks(const std::vector<std::string>& properties)
{
    auto in = [](const std::string& p, std::initializer_list<const char*> set) {
        for (const char* member : set) {
            if (p == member) {
                return true;
            }
        }
        return false;
    };
    std::vector<uint32_t> breaks;
    for (size_t i = 1; i < properties.size(); ++i) {
        const std::string& b = properties[i - 1];
        const std::string& a = properties[i];
        bool boundary = true;
        if (b == "CR" && a == "LF") {
            boundary = false;
        } else if (in(b, {"Control", "CR", "LF"}) || in(a, {"Control", "CR", "LF"})) {
            boundary = true;
        } else if ((b == "L" && in(a, {"L", "V", "LV", "LVT"})) ||
                   (in(b, {"LV", "V"}) && in(a, {"V", "T"})) || (in(b, {"LVT", "T"}) && a == "T") ||
                   a == "Extend") {
            boundary = false;
        }
        if (boundary) {
            breaks.push_back(uint32_t(i));
        }
    }
    breaks.push_back(uint32_t(properties.size()));
    return breaks;
}

// Kept cases of GraphemeBreakTest.txt (15.0) that the engine breaks otherwise: none.
const std::map<std::string, int> kClusterFailures = {};

TEST(BreakConformanceTest, ClustersFollowTheUnicode4RulesOnTheCasesTheyShareWith15)
{
    BreakFile file;
    if (!ReadBreakTests("auxiliary/GraphemeBreakTest.txt", file)) {
        GTEST_SKIP() << MissingUnicodeFile("auxiliary/GraphemeBreakTest.txt");
    }
    ClusterData data;
    for (const auto& [name, values, fill] :
         {std::tuple{"auxiliary/GraphemeBreakProperty.txt", &data.properties, "Other"},
          std::tuple{"DerivedAge.txt", &data.ages, ""}}) {
        if (!ReadBmpProperty(name, *values, fill)) {
            GTEST_SKIP() << MissingUnicodeFile(name);
        }
    }
    if (!ReadBmpPropertyNamed("DerivedCoreProperties.txt", "Grapheme_Link", data.links) ||
        !ReadBmpPropertyNamed("PropList.txt", "Other_Grapheme_Extend", data.otherExtend)) {
        GTEST_SKIP() << MissingUnicodeFile("DerivedCoreProperties.txt or PropList.txt");
    }

    Tally tally;
    for (const BreakCase& c : file.cases) {
        if (!c.Bmp()) {
            continue;
        }
        ++tally.bmp;
        const std::u16string text = c.Text();
        const std::vector<uint32_t> engine = EngineBreaks<CharacterBreakIterator>(
            text, [](CharacterBreakIterator& it) { return it.GetNextCharBreak(); });
        tally.bmpPassed += engine == c.breaks;

        bool older = true;
        std::vector<std::string> properties;
        for (const char16_t unit : text) {
            const std::string property = Unicode4ClusterProperty(unit, data);
            older = older && AgeNumber(data.ages[unit]) != 0 && AgeNumber(data.ages[unit]) <= 400 &&
                    property == data.properties[unit];
            properties.push_back(property);
        }
        if (!older) {
            ++tally.newCharacters;
            continue;
        }
        if (Unicode4ClusterBreaks(properties) != c.breaks) {
            ++tally.newRules;
            continue;
        }
        ++tally.kept;
        if (engine == c.breaks) {
            continue;
        }
        std::string rule;
        for (size_t i = 0; i < text.size() && rule.empty(); ++i) {
            if (EngineClusterProperty(text[i]) != properties[i]) {
                rule = "cluster property of " + Hex(text[i]) + ": " + EngineClusterProperty(text[i]) +
                       ", Unicode 4.0 " + properties[i];
            }
        }
        if (rule.empty()) {
            const uint32_t p = FirstDifference(engine, c.breaks, uint32_t(text.size()));
            rule = "cluster rules between " + properties[p - 1] + " and " + properties[p];
        }
        AddToGroup(tally.failures, rule, c);
    }
    tally.Print(file, "4.0");
    EXPECT_GT(tally.kept, tally.bmp / 4);
    ExpectGroups(tally.failures, kClusterFailures, file, "GraphemeBreakTest-15.0.0.txt");
}

} // namespace
