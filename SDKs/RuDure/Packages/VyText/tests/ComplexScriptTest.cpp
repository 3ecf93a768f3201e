// Complex-script shaping in the typesetter over DejaVu Sans with its layout tables loaded (font
// option 1): Arabic joining forms and ligatures, Hebrew point clusters; Thai clusters over a small
// font that maps the Thai block and the presentation forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "ClusterGather.h"
#include "SfntBuilder.h"
#include "TestSupport/CountingAllocator.h"
#include "VyText/OutlineFont.h"
#include "VyText/Typesetter.h"

namespace {

using namespace Vy::Text;

const std::vector<uint8_t>& DejaVuSans()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b;
        if (FILE* f = std::fopen("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb")) {
            for (int c; (c = std::fgetc(f)) != EOF;) {
                b.push_back(uint8_t(c));
            }
            std::fclose(f);
        }
        return b;
    }();
    return bytes;
}

class ComplexScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(DejaVuSans().empty()); }

    // A typesetter whose only font is DejaVu Sans (or the given font), with or without its layout
    // tables.
    void Open(bool layoutTables, const std::vector<uint8_t>* bytes = nullptr)
    {
        if (bytes == nullptr) {
            bytes = &DejaVuSans();
        }
        mTypesetter.reset();
        mFont = std::make_unique<OutlineFont>(&mAllocator);
        mFont->SetOption(OutlineFont::K_OPTION_LOAD_OPENTYPE_TABLES, layoutTables ? 1 : 0);
        ASSERT_TRUE(mFont->Open(bytes->data(), unsigned(bytes->size()), 0));
        ASSERT_TRUE(mFont->SetTransform(20.0f, 0.0f, 0.0f));
        mFont->AddRef(); // this test owns the font; the set takes its own reference
        mTypesetter = std::make_unique<Typesetter>(&mAllocator);
        LayoutSettings& settings = mTypesetter->GetLayoutSettings();
        settings.mbDynamicFontSelection = false;
        settings.mFontSet.insert(mFont.get());
    }

    const LineLayout& Layout(const std::u16string& text)
    {
        mTypesetter->LayoutLine(text.data(), text.size(), 0, 0, nullptr);
        return mTypesetter->GetLineLayout();
    }

    std::vector<uint16_t> Glyphs(const LineLayout& line)
    {
        return std::vector<uint16_t>(line.mGlyphIdArray.begin(), line.mGlyphIdArray.end());
    }

    uint16_t Glyph(char16_t c)
    {
        uint16_t id = 0;
        mFont->GetGlyphIds(&c, 1, &id, true, 2, false);
        return id;
    }

    // The glyph info of the cluster that holds character k.
    GlyphInfo InfoOfChar(const LineLayout& line, uint32_t k)
    {
        return line.mGlyphInfoArray[line.mCharIndexToGlyphIndexArray[k]];
    }

    static unsigned FormMask(GlyphInfo info) { return (info.mnBits >> GlyphInfo::K_FORM_MASK_SHIFT) & 0xFFu; }

    void TearDown() override
    {
        mTypesetter.reset();
        mFont.reset();
    }

    TestSupport::CountingAllocator mAllocator;
    std::unique_ptr<OutlineFont> mFont;
    std::unique_ptr<Typesetter> mTypesetter;
};

TEST_F(ComplexScriptTest, ArabicFormMasksFollowJoining)
{
    Open(true);
    struct Case {
        std::u16string text;
        uint32_t first; // the first Arabic character
        std::vector<unsigned> masks;
    };
    const Case cases[] = {
        {u" \u0628 ", 1, {14}},
        {u"\u0628\u0628\u0628", 0, {7, 11, 13}},
        {u"\u0628\u064E\u0628", 0, {7, 13}}, // a transparent mark keeps the joining
        {u"\u0627\u0628", 0, {14, 14}}, // alef does not join to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const LineLayout& line = Layout(c.text);
        uint32_t k = c.first;
        for (unsigned mask : c.masks) {
            while (line.mCharArray[k] == 0x064E) {
                ++k;
            }
            EXPECT_EQ(FormMask(InfoOfChar(line, k)), mask) << k;
            ++k;
        }
    }
}

// The form masks straight from the characters, as the shaper computes them over one stretch.
TEST(ArabicForms, MasksFromJoiningTypes)
{
    struct Case {
        std::u16string text;
        std::vector<unsigned> masks;
    };
    const Case cases[] = {
        {u"\u200D\u0627", {14, 13}}, // a joiner before a right-joining letter makes it final
        {u"\u0628\u200D", {7, 14}},
        {u"\u0628\u0670\u064B\u0628", {7, 14, 14, 13}}, // marks are transparent (and isolated)
        {u"\u0644\u0621\u0644", {14, 14, 14}}, // hamza joins neither way
        {u"\u0640\u0628\u0640", {14, 11, 14}}, // tatweel causes joining
        {u"\u0759\u0750\u076E", {14, 14, 14}}, // the second table: right, dual, non-joining
        {u"\u0750\u0759", {7, 13}},
    };
    for (const Case& c : cases) {
        std::vector<GlyphInfo> infos(c.text.size(), GlyphInfo::Make(0, 1, 1, true));
        AssignArabicCharProperties(c.text.data(), uint32_t(c.text.size()), infos.data());
        std::vector<unsigned> masks;
        for (const GlyphInfo& info : infos) {
            masks.push_back((info.mnBits >> GlyphInfo::K_FORM_MASK_SHIFT) & 0xFFu);
            EXPECT_EQ(info.GetCharCount(), 1u) << "other fields stay";
        }
        EXPECT_EQ(masks, c.masks) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(ComplexScriptTest, ArabicFormsTakeTheFontsPositionalGlyphs)
{
    Open(true);
    const LineLayout& line = Layout(u"\u0628\u0628\u0628");
    // The presentation forms of beh: final, medial, initial.
    const uint16_t fina = Glyph(0xFE90);
    const uint16_t medi = Glyph(0xFE92);
    const uint16_t init = Glyph(0xFE91);
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[0]], init);
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[1]], medi);
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[2]], fina);
}

TEST_F(ComplexScriptTest, LamAlefFormsALigatureAtTheLineEnd)
{
    Open(true);
    const LineLayout& line = Layout(u"\u0644\u0627");
    ASSERT_EQ(line.mGlyphIdArray.size(), 1u);
    EXPECT_EQ(line.mGlyphIdArray[0], Glyph(0xFEFB)); // isolated lam-alef
    EXPECT_EQ(line.mGlyphInfoArray[0].GetCharCount(), 2u);
    EXPECT_NE(line.mGlyphInfoArray[0].mnBits & GlyphInfo::K_LIGATURE, 0u);
    EXPECT_EQ(line.mCharIndexToGlyphIndexArray[1], 0u);
    EXPECT_GT(line.mfLineWidth, 0.0f);
}

TEST_F(ComplexScriptTest, LamMarkAlefFormsOneLigatureOfThreeCharacters)
{
    Open(true);
    const LineLayout& line = Layout(u"\u0644\u064E\u0627");
    ASSERT_EQ(line.mGlyphIdArray.size(), 1u);
    EXPECT_EQ(line.mGlyphIdArray[0], Glyph(0xFEFB));
    EXPECT_EQ(line.mGlyphInfoArray[0].GetCharCount(), 3u);
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(line.mCharIndexToGlyphIndexArray[k], 0u);
    }
}

TEST_F(ComplexScriptTest, WithoutLayoutTablesArabicTakesTheGeneralPath)
{
    Open(false);
    const LineLayout& line = Layout(u"\u0644\u0627");
    ASSERT_EQ(line.mGlyphIdArray.size(), 2u);
    // Logical order in the arrays: the maps point each character at its own glyph.
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[0]], Glyph(0x0644));
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[1]], Glyph(0x0627));
    EXPECT_EQ(FormMask(line.mGlyphInfoArray[0]), 0u);
    EXPECT_EQ(FormMask(line.mGlyphInfoArray[1]), 0u);
}

TEST_F(ComplexScriptTest, HebrewLetterWithPointsIsOneCluster)
{
    Open(false);
    const LineLayout& line = Layout(u"\u05D1\u05BC\u05B8");
    EXPECT_EQ(Glyphs(line), (std::vector<uint16_t>{Glyph(0x05D1), Glyph(0x05BC), Glyph(0x05B8)}));
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(line.mCharIndexToGlyphIndexArray[k], 0u);
        EXPECT_EQ(line.mGlyphIndexToCharIndexArray[k], 0u);
        EXPECT_EQ(line.mGlyphInfoArray[k].GetGlyphCount(), 3u);
        EXPECT_EQ(line.mGlyphInfoArray[k].GetCharCount(), 3u);
        EXPECT_EQ(line.mGlyphInfoArray[k].GetIndex(), k);
    }
}

TEST_F(ComplexScriptTest, HebrewPointThatBeginsAClusterSitsOnADottedCircle)
{
    Open(false);
    // A letter with 31 points fills one cluster of 32; the next point begins a cluster of its own.
    std::u16string text = u"\u05D1";
    text.append(31, u'\u05B8');
    text += u"\u05B8\u05D1";
    const LineLayout& line = Layout(text);
    ASSERT_EQ(line.mGlyphIdArray.size(), 32u + 2u + 1u);
    EXPECT_EQ(line.mCharIndexToGlyphIndexArray[31], 0u);
    EXPECT_EQ(line.mCharIndexToGlyphIndexArray[32], 32u);
    EXPECT_EQ(line.mGlyphIdArray[32], Glyph(0x05B8));
    EXPECT_EQ(line.mGlyphIdArray[33], Glyph(0x25CC));
    EXPECT_EQ(line.mCharIndexToGlyphIndexArray[33], 34u);
}

// A font of that many glyphs (glyph 3 a square, the others empty) whose character map is the given format-4 segments
// {first, last, delta}.
std::vector<uint8_t> BoxFont(unsigned glyphs, std::vector<FontaraTest::Segment> segments)
{
    auto tables = FontaraTest::BasicTables(1000);
    std::vector<FontaraTest::Bytes> records(glyphs);
    records[3] = FontaraTest::SimpleGlyph({{0, 0}, {0, 700}, {500, 700}, {500, 0}}, 0, 700);
    FontaraTest::Bytes glyf;
    FontaraTest::Bytes loca;
    FontaraTest::GlyfAndLoca(records, &glyf, &loca);
    for (auto& [tag, table] : tables) {
        if (tag == "maxp") {
            table = FontaraTest::Maxp(glyphs);
        } else if (tag == "hmtx") {
            table = FontaraTest::Hmtx(glyphs);
        } else if (tag == "hhea") {
            table = FontaraTest::Hhea(800, -200, 100, glyphs);
        } else if (tag == "glyf") {
            table = glyf;
        } else if (tag == "loca") {
            table = loca;
        } else if (tag == "cmap") {
            segments.push_back({0xFFFF, 0xFFFF, 1});
            table = FontaraTest::Cmap({{3, 1, FontaraTest::CmapFormat4(segments)}});
        }
    }
    return FontaraTest::Sfnt(tables);
}

// A font mapping U+0E00..U+0E7F to glyphs 3.., U+F700..U+F71A to 131.., U+25CC to 158 and the
// space to 1; nothing else.
const std::vector<uint8_t>& ThaiFont()
{
    static const std::vector<uint8_t> bytes = BoxFont(160, {{0x20, 0x20, 1 - 0x20},
                                                            {0x0E00, 0x0E7F, 3 - 0x0E00},
                                                            {0x25CC, 0x25CC, 158 - 0x25CC},
                                                            {0xF700, 0xF71A, 131 - 0xF700}});
    return bytes;
}

// A font mapping the conjoining jamo U+1100..U+11FF to glyphs 3.., U+AC00..U+AC0F to 259.. and
// the space to 1.
const std::vector<uint8_t>& HangulFont()
{
    static const std::vector<uint8_t> bytes =
        BoxFont(275, {{0x20, 0x20, 1 - 0x20}, {0x1100, 0x11FF, 3 - 0x1100}, {0xAC00, 0xAC0F, 259 - 0xAC00}});
    return bytes;
}

TEST_F(ComplexScriptTest, ThaiClustersTakePresentationForms)
{
    Open(false, &ThaiFont());
    struct Case {
        std::u16string text;
        std::vector<char16_t> glyphsOf; // the characters whose glyphs are expected
        uint32_t clusterChars; // of the first cluster
    };
    const Case cases[] = {
        {u"\u0E01\u0E48", {0x0E01, 0xF70A}, 2}, // tone mark lowered over a short consonant
        {u"\u0E1B\u0E34", {0x0E1B, 0xF701}, 2}, // vowel moved left of an ascender
        {u"\u0E1B\u0E48", {0x0E1B, 0xF705}, 2},
        {u"\u0E01\u0E33", {0x0E01, 0x0E4D, 0x0E32}, 2}, // SARA AM in two parts
        {u"\u0E1B\u0E33", {0x0E1B, 0xF711, 0x0E32}, 2},
        {u"\u0E48", {0x25CC, 0x0E48}, 1}, // a lone mark on a dotted circle
        {u"\u0E01", {0x0E01}, 1},
        {u"\u0E0D\u0E38", {0xF70F, 0x0E38}, 2}, // descender dropped
        {u"\u0E0E\u0E38", {0x0E0E, 0xF718}, 2}, // below vowel lowered
        {u"\u0E01\u0E38\u0E48", {0x0E01, 0x0E38, 0xF70A}, 3},
        {u"\u0E1B\u0E48\u0E33", {0x0E1B, 0xF711, 0xF713, 0x0E32}, 3},
        {u"\u0E01\u0E48\u0E33", {0x0E01, 0x0E4D, 0x0E48, 0x0E32}, 3},
        {u"\u0E01\u0E01", {0x0E01, 0x0E01}, 1}, // two consonants are two clusters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const LineLayout& line = Layout(c.text);
        std::vector<uint16_t> expected;
        for (char16_t ch : c.glyphsOf) {
            expected.push_back(Glyph(ch));
            EXPECT_NE(expected.back(), 0u) << "the test font maps every form";
        }
        EXPECT_EQ(Glyphs(line), expected);
        EXPECT_EQ(line.mGlyphInfoArray[0].GetCharCount(), c.clusterChars & 3u);
        if (c.clusterChars < c.text.size()) {
            EXPECT_NE(line.mCharIndexToGlyphIndexArray[c.clusterChars], 0u);
        }
    }
}

// The Thai pairing table composes at most five characters (consonant, above vowel, nikhahit, tone
// mark, SARA AM): the next character begins a cluster of its own.
TEST_F(ComplexScriptTest, ThaiLongestComposedClusterIsFiveCharacters)
{
    Open(false, &ThaiFont());
    const LineLayout& line = Layout(u"\u0E01\u0E34\u0E4D\u0E48\u0E33\u0E48");
    for (uint32_t k = 1; k < 5; ++k) {
        EXPECT_EQ(line.mCharIndexToGlyphIndexArray[k], 0u) << k;
    }
    EXPECT_NE(line.mCharIndexToGlyphIndexArray[5], 0u);
    EXPECT_EQ(line.mGlyphIdArray[line.mCharIndexToGlyphIndexArray[5]], Glyph(0x25CC));
}

// The loop both cluster paths share stops at 32 characters even when every character would join
// (no real Thai sequence gets there; a Hebrew letter with 31 points does, above), and never reads
// past the end it is given.
TEST(ClusterGather, ClustersAreCutAt32Characters)
{
    const std::u16string text(40, u'\u0E48');
    char16_t chars[K_MAX_CLUSTER_CHARS + 1];
    chars[K_MAX_CLUSTER_CHARS] = u'#'; // sentinel
    const auto always = [](uint32_t, char16_t) { return true; };
    struct Case {
        uint32_t first, end, expected;
    };
    for (const Case& c :
         {Case{0, 40, 32}, Case{8, 40, 32}, Case{10, 40, 30}, Case{0, 5, 5}, Case{39, 40, 1}}) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(GatherCluster(text.data(), c.first, c.end, chars, always), c.expected);
        EXPECT_EQ(chars[K_MAX_CLUSTER_CHARS], u'#');
    }
    const auto never = [](uint32_t, char16_t) { return false; };
    EXPECT_EQ(GatherCluster(text.data(), 0, 40, chars, never), 1u);
}

// Hangul characters are drawn one by one: conjoining jamo are not composed into a syllable.
TEST_F(ComplexScriptTest, HangulCharactersAreOneClusterEach)
{
    Open(false, &HangulFont());
    const LineLayout& line = Layout(u"\u1100\u1161\uAC00 \uAC01");
    EXPECT_EQ(Glyphs(line), (std::vector<uint16_t>{3, 3 + 0x61, 259, 1, 260}));
    for (uint32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(line.mCharIndexToGlyphIndexArray[k], k);
        EXPECT_EQ(line.mGlyphInfoArray[k].GetCharCount(), 1u);
        EXPECT_EQ(line.mGlyphInfoArray[k].GetGlyphCount(), 1u);
    }
}

// In password mode every script shows one password character per character: the Hebrew, Thai
// and Hangul paths would draw the letters themselves.
TEST_F(ComplexScriptTest, PasswordsShowOnlyThePasswordCharacterInEveryScript)
{
    Open(true);
    mTypesetter->GetLayoutSettings().mTextStyle.mPasswordMode = 1;
    const std::u16string text = u"\u05D1\u05BC\u05B8a\u0E01\u0E48\uAC00\u0628\u0644\u0627";
    const LineLayout& line = Layout(text);
    EXPECT_EQ(Glyphs(line), std::vector<uint16_t>(text.size(), Glyph(Typesetter::K_PASSWORD_CHAR)));
}

// Arabic words of two and three letters (with lam-alef pairs and marks among them) shaped here
// and by HarfBuzz's hb-shape, limited to the positional forms and the required ligatures (the
// features this engine applies to Arabic letters), with the direction forced: the glyph ids must
// be the same, word by word. Two differences are by design and left out of the words: a mark
// between lam and alef goes into the ligature here (HarfBuzz keeps it as its own glyph), and the
// tatweel, a common-script character, ends the Arabic stretch here instead of joining.
TEST_F(ComplexScriptTest, ArabicGlyphsMatchHarfBuzz)
{
    ASSERT_EQ(std::system("command -v hb-shape >/dev/null"), 0)
        << "hb-shape (libharfbuzz-bin) is installed by scripts/setup";
    std::vector<std::u16string> words;
    std::vector<char16_t> letters;
    for (char16_t c = 0x0621; c <= 0x063A; ++c) {
        letters.push_back(c);
    }
    for (char16_t c = 0x0641; c <= 0x064A; ++c) {
        letters.push_back(c);
    }
    for (char16_t a : letters) {
        for (char16_t b : letters) {
            words.push_back({a, b});
        }
    }
    const char16_t some[] = {0x0627, 0x0628, 0x062C, 0x062F, 0x0633, 0x0639,
                             0x0644, 0x0645, 0x0647, 0x0648, 0x064A};
    for (char16_t a : some) {
        for (char16_t b : some) {
            for (char16_t c : some) {
                words.push_back({a, b, c});
                if (a != 0x0644) {
                    words.push_back({a, 0x064E, b, c});
                }
            }
        }
    }
    for (char16_t alef : {0x0622, 0x0623, 0x0625, 0x0627}) {
        for (char16_t before : some) {
            words.push_back({before, 0x0644, alef});
            words.push_back({before, 0x064E, 0x0644, alef});
        }
    }
    // UTF-8 lines for hb-shape.
    // Named by process, so builds testing side by side do not share the files.
    const std::string stem = ::testing::TempDir() + "arabic-words-" + std::to_string(getpid());
    const std::string input = stem + ".txt";
    {
        std::ofstream out(input, std::ios::binary);
        for (const std::u16string& w : words) {
            for (char16_t c : w) {
                out << char(0xC0 | (c >> 6)) << char(0x80 | (c & 0x3F));
            }
            out << '\n';
        }
    }
    const std::string output = stem + ".hb";
    const std::string command =
        "hb-shape --no-glyph-names --no-positions --no-clusters --direction=rtl --script=arab "
        "--features=-ccmp,-locl,-calt,-liga,-clig,-dlig,-mset,-rclt,-stch "
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --text-file=" +
        input + " --output-file=" + output;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(output);
    Open(true);
    unsigned mismatches = 0;
    std::string hbLine;
    for (const std::u16string& w : words) {
        ASSERT_TRUE(std::getline(in, hbLine));
        // "[a|b|c]" in visual order: reversed, it is the logical order kept here.
        std::vector<uint16_t> reference;
        std::istringstream fields(hbLine.substr(1, hbLine.size() - 2));
        for (std::string field; std::getline(fields, field, '|');) {
            reference.insert(reference.begin(), uint16_t(std::stoi(field)));
        }
        const std::vector<uint16_t> glyphs = Glyphs(Layout(w));
        if (glyphs != reference) {
            ++mismatches;
            std::ostringstream ours;
            for (uint16_t g : glyphs) {
                ours << g << ' ';
            }
            std::ostringstream text;
            for (char16_t c : w) {
                text << std::hex << unsigned(c) << ' ';
            }
            ADD_FAILURE() << "word " << text.str() << ": hb-shape " << hbLine << ", here " << ours.str();
        }
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    std::printf("Arabic words compared with hb-shape: %zu, mismatches: %u\n", words.size(), mismatches);
    EXPECT_EQ(mismatches, 0u);
}

} // namespace
