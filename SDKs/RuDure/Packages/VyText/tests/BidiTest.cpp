// Bidirectional analysis: classes, levels and the explicit, weak and neutral steps on small texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyText/Bidi.h"

using namespace Vy::Text;

namespace {

// The outcome of an analysis, with one class and one level for each UTF-16 unit of the text.
struct Analysed {
    std::vector<unsigned> classes;
    std::vector<unsigned> levels;
};

// Runs the full analysis on a text and splits the packed records into plain lists that can be
// compared. It also checks, on every call, that bits outside the class and level fields came
// through unchanged.
Analysed Analyse(const std::u16string& text, int baseLevel, uint32_t otherBits = 0)
{
    std::vector<AnalysisInfo> info(text.size());
    for (AnalysisInfo& record : info) {
        record.mnFlags = otherBits;
    }
    Bidi(baseLevel, text.data(), info.data(), uint32_t(text.size()));
    Analysed result;
    for (const AnalysisInfo& record : info) {
        result.classes.push_back(record.GetBidiClass());
        result.levels.push_back(record.GetLevel());
        // K_LEVEL_16 is masked on the result side only, since the analysis may set it. Callers
        // must therefore leave that bit out of otherBits, or the two sides would differ.
        EXPECT_EQ(record.mnFlags & ~(AnalysisInfo::K_BIDI_CLASS_MASK | AnalysisInfo::K_LEVEL_MASK |
                                     AnalysisInfo::K_LEVEL_16),
                  otherBits & ~(AnalysisInfo::K_BIDI_CLASS_MASK | AnalysisInfo::K_LEVEL_MASK));
    }
    return result;
}

using V = std::vector<unsigned>;
constexpr char16_t kBidiAlef = 0x05D0; // Hebrew letter, R
constexpr char16_t kBidiBet = 0x05D1;
constexpr char16_t kRLE = 0x202B;
constexpr char16_t kLRE = 0x202A;
constexpr char16_t kPDF = 0x202C;

// Checks the library's own rules, which differ from the Unicode tables in places: curly quotes are
// BN and the en dash is L here, while Unicode has both as ON. Several cases sit on either side of
// a range's edge, such as 0x05C4 as the last NSM and 0x05C5 as the first R.
TEST(BidiClassTest, ClassesFollowTheFixedRulesInOrder)
{
    struct Case {
        char16_t c;
        BidiClass expected;
        const char* why;
    };
    const Case cases[] = {
        {u'a', K_BIDI_L, "Latin-1 table"},
        {u'5', K_BIDI_EN, "Latin-1 table"},
        {0x00A0, K_BIDI_CS, "no-break space is CS in Unicode"},
        {0x00AD, K_BIDI_BN, "soft hyphen"},
        {0x0009, K_BIDI_S, "tab"},
        {0x4E2D, K_BIDI_L, "CJK"},
        {0x9FBB, K_BIDI_L, "last CJK of the rule"},
        {0xFF15, K_BIDI_EN, "full-width digit"},
        {0x2003, K_BIDI_WS, "em space"},
        {0x2028, K_BIDI_WS, "line separator"},
        {0x3000, K_BIDI_WS, "ideographic space"},
        {0x0301, K_BIDI_NSM, "combining acute"},
        {0x060C, K_BIDI_CS, "Arabic comma, rule 6 before the Arabic table"},
        {0x202F, K_BIDI_CS, "narrow no-break space"},
        {0x20AC, K_BIDI_ET, "euro sign"},
        {0x0E31, K_BIDI_NSM, "Thai mark"},
        {0x0E3F, K_BIDI_L, "Thai baht is not in the NSM ranges"},
        {0x05B0, K_BIDI_NSM, "Hebrew point"},
        {0x05C4, K_BIDI_NSM, "last Hebrew NSM of the rule"},
        {0x05C5, K_BIDI_R, "first Hebrew R of the rule"},
        {kBidiAlef, K_BIDI_R, "Hebrew letter"},
        {0x0627, K_BIDI_AL, "Arabic letter"},
        {0x0661, K_BIDI_AN, "Arabic-Indic digit"},
        {0x066A, K_BIDI_ET, "Arabic percent"},
        {0x06F1, K_BIDI_EN, "extended Arabic-Indic digit"},
        {0x06E9, K_BIDI_ON, "Arabic place of sajdah"},
        {0x0650, K_BIDI_NSM, "kasra"},
        {0x200B, K_BIDI_BN, "zero-width space"},
        {0xFEFF, K_BIDI_BN, "byte order mark"},
        {0x2018, K_BIDI_BN, "curly quote, BN here"},
        {0x201D, K_BIDI_BN, "curly quote, BN here"},
        {0x202A, K_BIDI_LRE, ""},
        {0x202B, K_BIDI_RLE, ""},
        {0x202C, K_BIDI_PDF, ""},
        {0x202D, K_BIDI_LRO, ""},
        {0x202E, K_BIDI_RLO, ""},
        {0x0EC8, K_BIDI_NSM, "Lao tone mark"},
        {0x2013, K_BIDI_L, "en dash falls to L"},
        {0xFB50, K_BIDI_L, "Arabic presentation form falls to L"},
        {0x0700, K_BIDI_L, "Syriac falls to L"},
    };
    for (const Case& c : cases) {
        // The character is printed in hexadecimal with its reason, so a failure names the rule
        // that broke.
        EXPECT_EQ(GetBidiClass(c.c), c.expected) << std::hex << int(c.c) << " " << c.why;
    }
}

// The level passes run only when the text holds an R or AL character. Without one, the classes are
// stored but each level keeps the 0 it started with, whatever the base level.
TEST(BidiTest, TextWithoutRightToLeftLettersKeepsItsLevels)
{
    const Analysed ltr = Analyse(u"abc", 0);
    EXPECT_EQ(ltr.classes, (V{K_BIDI_L, K_BIDI_L, K_BIDI_L}));
    EXPECT_EQ(ltr.levels, (V{0, 0, 0}));
    EXPECT_EQ(Analyse(u"abc", 1).levels, (V{0, 0, 0})) << "no pass runs without R or AL";

    // Embedding controls alone change nothing either: no pass runs.
    const Analysed controls = Analyse(std::u16string{kRLE, u'a', u'b', kPDF}, 0);
    // The controls keep their own classes here; in a text with a right-to-left letter they would
    // be resolved to a direction or to BN.
    EXPECT_EQ(controls.classes, (V{K_BIDI_RLE, K_BIDI_L, K_BIDI_L, K_BIDI_PDF}));
    EXPECT_EQ(controls.levels, (V{0, 0, 0, 0}));

    // White space and separators are stored as ON.
    EXPECT_EQ(Analyse(u" \t\n", 0).classes, (V{K_BIDI_ON, K_BIDI_ON, K_BIDI_ON}));
    EXPECT_EQ(Analyse(std::u16string{0x3000, 0x2028}, 0).classes, (V{K_BIDI_ON, K_BIDI_ON}));
}

// Runs whole texts through all the steps and checks the final class and level of each character.
TEST(BidiTest, LevelsOfMixedTexts)
{
    struct Case {
        const char* name;
        std::u16string text;
        int base;
        V classes;
        V levels;
    };
    // At the end a level rises by direction: at an even level R adds 1 and a number adds 2, and at
    // an odd level L or a number adds 1. In the first case the letter goes from 0 to 1, the digits
    // go from 0 to 2, and the space counts as lying between two R, because a number acts as R for
    // its neighbours. A neutral between opposite directions takes the direction of its embedding,
    // so the space after the Hebrew word in a left-to-right text stays at 0.
    const Case cases[] = {
        {"space between R and a number resolves to R",
         std::u16string{kBidiAlef, u' ', u'1', u'2', u'3'},
         0,
         {K_BIDI_R, K_BIDI_R, K_BIDI_EN, K_BIDI_EN, K_BIDI_EN},
         {1, 1, 2, 2, 2}},
        {"embedding controls take the higher level's direction",
         std::u16string{kRLE, u'a', u'b', kPDF, kBidiAlef},
         0,
         {K_BIDI_R, K_BIDI_L, K_BIDI_L, K_BIDI_R, K_BIDI_R},
         {1, 2, 2, 1, 1}},
        {"left-to-right word in a right-to-left paragraph",
         std::u16string{u'a', u'b', u' ', kBidiAlef, kBidiBet},
         1,
         {K_BIDI_L, K_BIDI_L, K_BIDI_R, K_BIDI_R, K_BIDI_R},
         {2, 2, 1, 1, 1}},
        {"Hebrew word in a left-to-right sentence",
         std::u16string{u'a', u' ', kBidiAlef, kBidiBet, u' ', u'b'},
         0,
         {K_BIDI_L, K_BIDI_L, K_BIDI_R, K_BIDI_R, K_BIDI_L, K_BIDI_L},
         {0, 0, 1, 1, 0, 0}},
        {"Arabic letter makes a following European number Arabic",
         std::u16string{0x0627, u'1'},
         0,
         {K_BIDI_R, K_BIDI_AN},
         {1, 2}},
        {"marks take the class of their base",
         std::u16string{kBidiAlef, 0x05B0, u'a', 0x0301},
         0,
         {K_BIDI_R, K_BIDI_R, K_BIDI_L, K_BIDI_L},
         {1, 1, 0, 0}},
        {"a number with separators stays one number",
         std::u16string{kBidiAlef, u' ', u'1', u',', u'2', u'%'},
         1,
         {K_BIDI_R, K_BIDI_R, K_BIDI_EN, K_BIDI_EN, K_BIDI_EN, K_BIDI_EN},
         {1, 1, 2, 2, 2, 2}},
        {"right-to-left override turns letters R",
         std::u16string{0x202E, u'a', u'b', kPDF, kBidiAlef},
         0,
         {K_BIDI_R, K_BIDI_R, K_BIDI_R, K_BIDI_R, K_BIDI_R},
         {1, 1, 1, 1, 1}},
        {"an unmatched PDF is a boundary neutral",
         std::u16string{kBidiAlef, kPDF, u'a'},
         0,
         {K_BIDI_R, K_BIDI_BN, K_BIDI_L},
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Analysed result = Analyse(c.text, c.base);
        EXPECT_EQ(result.classes, c.classes);
        EXPECT_EQ(result.levels, c.levels);
    }
}

// The comparison itself is made in Analyse, for every record; this test supplies the bits that
// could be lost.
TEST(BidiTest, OtherBitsOfTheRecordsAreKept)
{
    // Script bits, both joiner bits and the bits above them survive a full analysis.
    const uint32_t other = 0x1Eu | AnalysisInfo::K_JOINER_BEFORE | AnalysisInfo::K_JOINER_AFTER | 0xFFF80000u;
    // The text mixes an embedding, a letter of each direction, a neutral and a number, so that the
    // different steps each have records to rewrite.
    const Analysed result = Analyse(std::u16string{kRLE, u'a', kPDF, kBidiAlef, u' ', u'1'}, 1, other);
    EXPECT_EQ(result.levels[3], 1u);
}

// Calls the explicit step directly, so the levels seen are those of the embeddings alone, before
// the implicit step raises any of them.
TEST(BidiTest, NestedEmbeddingsStopAtTheDeepestLevel)
{
    // Sixteen RLEs: levels 1, 3, ..., 15, then the rest only count; the text sits at 15.
    std::u16string text(16, kRLE);
    text += kBidiAlef;
    text += std::u16string(16, kPDF);
    text += kBidiBet;
    std::vector<AnalysisInfo> info(text.size());
    BidiResolveExplicitImpl(0, info.data(), 0, K_BIDI_ON, 0); // empty: nothing walked
    for (size_t i = 0; i < text.size(); ++i) {
        // The explicit step reads the classes from the records and not from the text, so they must
        // be stored before it runs.
        info[i].SetBidiClass(GetBidiClass(text[i]));
    }
    // The return value is the number of records walked, here the whole text.
    EXPECT_EQ(BidiResolveExplicitImpl(0, info.data(), uint32_t(text.size()), K_BIDI_ON, 0), text.size());
    for (unsigned i = 0; i < 8; ++i) {
        // An opening control carries the level it opens: the first RLE goes from 0 to 1, and each
        // further one goes to the next odd level, so the eighth reaches 15.
        EXPECT_EQ(info[i].GetLevel(), 2 * i + 1) << "initiator " << i;
        EXPECT_EQ(info[i].GetBidiClass(), K_BIDI_BN);
    }
    for (unsigned i = 8; i < 16; ++i) {
        // An RLE at 15 would need level 17, so it opens nothing. It must still be counted, or its
        // PDF would close one of the real embeddings too early.
        EXPECT_EQ(info[i].GetLevel(), 15u) << "overflow initiator " << i;
        EXPECT_EQ(info[i].GetBidiClass(), K_BIDI_BN);
    }
    EXPECT_EQ(info[16].GetLevel(), 15u);
    // Eight PDFs close the counted embeddings at 15; the next eight close the real ones.
    for (unsigned i = 17; i < 25; ++i) {
        EXPECT_EQ(info[i].GetLevel(), 15u) << "PDF " << i;
    }
    for (unsigned i = 25; i < 33; ++i) {
        // A PDF carries the level of the embedding it closes: 15 at index 25, 13 at index 26, and
        // so on down to 1 at index 32.
        EXPECT_EQ(info[i].GetLevel(), 15u - 2 * (i - 25)) << "PDF " << i;
    }
    // With all the embeddings closed, the last letter is back at the base level. It stays at 0
    // although it is R, because the implicit step has not run.
    EXPECT_EQ(info[33].GetLevel(), 0u);
    EXPECT_EQ(info[33].GetBidiClass(), K_BIDI_R);

    // Left-to-right embeddings reach 14.
    std::vector<AnalysisInfo> ltr(9);
    // LRE moves to the next even level, so from 0 the first seven give 2, 4 and so on up to 14,
    // and the eighth finds no room below the limit.
    for (AnalysisInfo& record : ltr) {
        record.SetBidiClass(K_BIDI_LRE);
    }
    ltr[8].SetBidiClass(K_BIDI_L);
    BidiResolveExplicitImpl(0, ltr.data(), 9, K_BIDI_ON, 0);
    EXPECT_EQ(ltr[6].GetLevel(), 14u);
    EXPECT_EQ(ltr[7].GetLevel(), 14u) << "the eighth LRE would open 16";
    EXPECT_EQ(ltr[8].GetLevel(), 14u);
}

// The deepest embedding is 15, but the implicit step adds to it afterwards, so the stored level
// needs one value more than four bits can hold.
TEST(BidiTest, TheImplicitStepCanReachLevelSixteen)
{
    // A left-to-right letter inside fifteen levels of right-to-left embedding: 15 + 1. A 4-bit
    // field would wrap it to 0 and drop it out of its embedding when the line is reordered.
    std::u16string text(8, kRLE);
    text += kBidiAlef;
    text += u'a';
    text += u'1';
    const Analysed result = Analyse(text, 0);
    // Eight RLEs lead to level 15. The Hebrew letter already fits that odd level and stays there,
    // while the Latin letter and the digit are each raised by one to 16.
    EXPECT_EQ(result.levels[8], 15u);
    EXPECT_EQ(result.levels[9], 16u);
    EXPECT_EQ(result.levels[10], 16u);
}

// Shows the difference between the two kinds of neutral: BN is passed over when the neighbours are
// examined, while ON takes a direction from them.
TEST(BidiTest, CurlyQuotesAreBoundaryNeutralsAndSpacesOtherNeutrals)
{
    EXPECT_EQ(GetBidiClass(0x2018), K_BIDI_BN);
    EXPECT_EQ(GetBidiClass(0x201C), K_BIDI_BN);
    // A curly quote between two R letters is skipped and keeps its class; a space becomes R.
    const Analysed result = Analyse(std::u16string{kBidiAlef, 0x201C, u' ', kBidiBet}, 0);
    EXPECT_EQ(result.classes, (V{K_BIDI_R, K_BIDI_BN, K_BIDI_R, K_BIDI_R}));
    // The space sees R on both sides, because the quote before it is skipped and the letter beyond
    // the quote counts as its neighbour.
    EXPECT_EQ(result.levels[2], 1u);
}

// With a length of 0 the null pointers must never be read; the test passes by not crashing.
TEST(BidiTest, EmptyTextDoesNothing)
{
    Bidi(1, nullptr, nullptr, 0);
    BidiResolveWeak(0, nullptr, 0);
    BidiResolveNeutral(1, nullptr, 0);
}

} // namespace
