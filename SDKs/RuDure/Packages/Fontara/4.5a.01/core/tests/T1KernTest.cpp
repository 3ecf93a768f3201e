// Kerning pairs of font metrics text against a small font and against the URW fonts' .afm files.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Fontara/T1Kern.h"
#include "T1Builder.h"
#include "T1Fixture.h"

namespace {

using namespace Fontara;
using FontaraTest::Box;
using FontaraTest::T1FontText;

using Pair = std::tuple<int, int, int>;

// Runs the kerning parser on metrics text and reduces its result to plain tuples of left glyph,
// right glyph and value, so that expected pairs can be written as literals. A font has to be
// opened before Pairs is called, because the parser resolves glyph names through mT1.
class T1KernTest : public FontaraTest::T1Fixture {
protected:
    std::vector<Pair> Pairs(const std::string& text)
    {
        // Stays empty both when no kerning object is made and when the object holds no pairs, so
        // an expected {} accepts either outcome.
        std::vector<Pair> out;
        kernClass* k = nullptr;
        EXPECT_EQ(FontaraTest::RunEntry(mMem,
                                        [&] {
                                            k = New_T1kernClass(mT1, mMem,
                                                                reinterpret_cast<const uint8_t*>(text.data()),
                                                                static_cast<int32_t>(text.size()));
                                        }),
                  0);
        if (!k)
            return out;
        const kernSubTable0Data* d = k->tables[0].data;
        // The key packs the left glyph into its high 16 bits and the right glyph into the low 16:
        // V A with indices 1 and 0 is 0x00010000. Ascending keys therefore order by left glyph
        // first, then by right.
        for (int i = 0; i < d->nPairs; ++i)
            out.emplace_back(d->pairs[i].key >> 16, d->pairs[i].key & 0xFFFF, d->pairs[i].value);
        // d points into k's table, so the pairs must be copied out before this.
        Delete_kernClass(k);
        return out;
    }
};

TEST_F(T1KernTest, MetricsTextCases)
{
    T1FontText f;
    // The order here fixes the indices used in the expected pairs: A 0, V 1, T 2, .notdef 3. With
    // four glyphs, an unknown name is expected as index 4.
    f.glyphs = {{"A", Box()}, {"V", Box()}, {"T", Box()}, {".notdef", Box()}};
    ASSERT_EQ(Open(f.Build()), 0);
    const std::string longComment = "Comment " + std::string(90, 'c') + "\n";
    // A KPY line still takes up a pair, with value 0. The cap applies in text order before
    // sorting: with a count of 1, V A is kept although A T has the smaller key. KPH gives
    // character codes in hex, so <41> <56> is A V.
    struct Case {
        const char* what;
        std::string text;
        std::vector<Pair> pairs;
    } cases[] = {
        {"KPX and KPY",
         "StartKernPairs 2\nKPX A V -80\nKPY A V 10\nEndKernPairs\n",
         {{0, 1, -80}, {0, 1, 0}}},
        {"no StartKernPairs", "KPX A V -80\nKPX A T -40\n", {}},
        {"sorted by key", "StartKernPairs 2\nKPX V A -60\nKPX A T -40\n", {{0, 2, -40}, {1, 0, -60}}},
        {"count caps the pairs", "StartKernPairs 1\nKPX V A -60\nKPX A T -40\n", {{1, 0, -60}}},
        {"unknown name", "StartKernPairs 1\nKPX A Zzz -7\n", {{0, 4, -7}}},
        {"KP and KPH", "StartKernPairs 2\nKP T A -30 0\nKPH <41> <56> -20\n", {{0, 1, -20}, {2, 0, -30}}},
        {"long comment ends the reading",
         "StartKernPairs 2\nKPX A V -80\n" + longComment + "KPX A T -40\n",
         {{0, 1, -80}}},
        {"cut text", "StartKernPairs 5\nKPX A", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pairs(c.text), c.pairs) << c.what;
}

class T1KernReference : public T1KernTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(T1KernReference, KpxPairsEqualTheAfmFile)
{
    const std::string base = std::string("/usr/share/fonts/type1/urw-base35/") + GetParam();
    ASSERT_EQ(Open(FontaraTest::ReadFile(base + ".t1")), 0);
    ASSERT_NE(mT1, nullptr);
    const auto afmBytes = FontaraTest::ReadFile(base + ".afm");
    const std::string afm(afmBytes.begin(), afmBytes.end());
    ASSERT_NE(afm.find("StartKernPairs"), std::string::npos);

    // Expected: every KPX line, names matched through their StandardEncoding glyphs.
    std::map<std::string, int> byName;
    for (int i = 0; i < mT1->numGlyphs; ++i) {
        const std::string name = FontaraTest::GlyphName(mT1, i);
        // The first glyph with a given name wins, and glyphs without a code in 0..255 are left
        // out.
        if (mT1->stdCode[i] >= 0 && mT1->stdCode[i] < 256 && !byName.count(name))
            byName[name] = i;
    }
    // Names left out of the map get numGlyphs, the index the parser gives to names it can't match.
    auto index = [&](const std::string& n) { return byName.count(n) ? byName[n] : mT1->numGlyphs; };
    // A multiset, because several unmatched names share one index and can produce identical
    // tuples, which a set would merge.
    std::multiset<Pair> expected;
    std::istringstream lines(afm);
    std::string line;
    int kpx = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, left, right;
        int value;
        // Lines with fewer than four fields, or with a fourth that is no number, fail the
        // extraction and are skipped.
        if (words >> key >> left >> right >> value && key == "KPX") {
            expected.emplace(index(left), index(right), value);
            ++kpx;
        }
    }
    // Keeps the comparison from passing on two nearly empty lists.
    ASSERT_GT(kpx, 1000);
    const auto got = Pairs(afm);
    EXPECT_EQ(got.size(), static_cast<size_t>(kpx));
    EXPECT_EQ(std::multiset<Pair>(got.begin(), got.end()), expected);
    // Compares glyph pairs without their values, so entries with the same key may stand in any
    // order.
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](const Pair& a, const Pair& b) {
        return std::make_pair(std::get<0>(a), std::get<1>(a)) <
               std::make_pair(std::get<0>(b), std::get<1>(b));
    }));
}

INSTANTIATE_TEST_SUITE_P(Urw, T1KernReference,
                         ::testing::Values("NimbusSans-Regular", "NimbusRoman-Italic", "C059-Bold",
                                           "P052-Roman"),
                         FontaraTest::FontParamName<::testing::TestParamInfo<const char*>>);

} // namespace
