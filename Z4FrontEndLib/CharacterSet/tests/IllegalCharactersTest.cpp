/*
 * Checks the one-pass replacement against hand-written results and against the plain rule of
 * replacing one character after the other. The table pins both implementations to the same
 * expected texts, so the random test can then use the plain rule as its reference. A last test
 * runs a long text in which nearly every unit is a different illegal character.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "IllegalCharacters.h"
#include "ReplaceOneAfterTheOther.h"

using ZarvoLib::ReplaceCharactersOutside;

namespace {

// Converts by iterator range, so a unit 0 inside the text survives the change of string type.
vystl::wstring Replace(const std::u16string& text, const std::u16string& replacement,
                       const std::u16string& supported)
{
    return ReplaceCharactersOutside(vystl::wstring(text.begin(), text.end()),
                                    vystl::wstring(replacement.begin(), replacement.end()),
                                    vystl::wstring(supported.begin(), supported.end()));
}

struct Case {
    const char* what;
    std::u16string text;
    std::u16string replacement;
    std::u16string supported;
    std::u16string expected;
};

} // namespace

TEST(IllegalCharacters, ReplacementRules)
{
    // The ü is in this set and the é is not, which lets the cases mix supported and illegal
    // accented letters.
    const std::u16string latin = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ?_\u00fc";
    // Traced for text ab, replacement [b] and set []: a has stage 0 and b stage 1, because the
    // replacement holds b. The form of stage 1 is [b], the form of stage 0 expands its b into
    // [[b]], and the two joined give [[b]][b].
    const Case cases[] = {
        {"empty text", u"", u"?", latin, u""},
        {"empty text, empty set", u"", u"?", u"", u""},
        {"all supported", u"Zurich \u00fcber", u"_", latin, u"Zurich \u00fcber"},
        {"one illegal", u"Caf\u00e9", u"_", latin, u"Caf_"},
        {"each occurrence", u"\u00e9t\u00e9", u"_", latin, u"_t_"},
        {"empty replacement deletes", u"a\u4e2db\u4e2dc\u03a9", u"", latin, u"abc"},
        {"empty set, two letters", u"ab", u"?", u"", u"??"},
        {"empty set, every unit once", u"a b\n", u"<>", u"", u"<><><><>"},
        {"all illegal", u"\u4e2d\u6587\u03a9", u"_", latin, u"___"},
        {"longer replacement", u"x\u00e9y", u"[?]", u"xy[]?", u"x[?]y"},
        {"replacement holds the character it replaces", u"\u00e9a\u00e9", u"\u00e9\u00e9", latin,
         u"\u00e9\u00e9a\u00e9\u00e9"},
        // b is replaced after a, so also inside a's replacements.
        {"later character inside an earlier replacement", u"ab", u"[b]", u"[]", u"[[b]][b]"},
        // a is replaced before b, so the a that b's replacement brings stays.
        {"earlier character is not replaced again", u"ab", u"[a]", u"[]", u"[a][a]"},
        {"later character inside an earlier replacement, twice", u"ba", u"[a]", u"[]", u"[[a]][a]"},
        {"replacement unit absent from the text stays", u"a", u"b!", u"", u"b!"},
        {"surrogate pair counts as two units", u"\U0001F600", u"_", latin, u"__"},
        {"unit 0 in the text is illegal", std::u16string(u"a\0b", 3), u"_", latin, u"a_b"},
        {"duplicates in the set are harmless", u"aab", u"_", u"aaaa", u"aa_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Replace(c.text, c.replacement, c.supported),
                  vystl::wstring(c.expected.begin(), c.expected.end()))
            << c.what;
        // The reference is held to the same table, so an error in it cannot pass as agreement in
        // the random test.
        EXPECT_EQ(ReplaceOneAfterTheOther(c.text, c.replacement, c.supported), c.expected) << c.what;
    }
}

// The fixed seed and the plain remainder, used in place of a library distribution, give the same
// cases on every run.
TEST(IllegalCharacters, MatchesReplacingOneCharacterAfterTheOther)
{
    // Small alphabets make the replacement hold illegal characters of the text often.
    std::mt19937 random(1234);
    const std::u16string alphabet = u"abcdef";
    // Gives 0 to maxLength units, so empty texts, replacements and sets occur too.
    auto pick = [&](size_t maxLength) {
        std::u16string text(random() % (maxLength + 1), u' ');
        for (char16_t& unit : text)
            unit = alphabet[random() % alphabet.size()];
        return text;
    };
    for (int i = 0; i < 2000; ++i) {
        const std::u16string text = pick(12);
        const std::u16string replacement = pick(4);
        // At most three of the six letters are supported, so at least three stay illegal in every
        // round.
        const std::u16string supported = pick(3);
        const std::u16string expected = ReplaceOneAfterTheOther(text, replacement, supported);
        ASSERT_EQ(Replace(text, replacement, supported), vystl::wstring(expected.begin(), expected.end()))
            << "text '" << std::string(text.begin(), text.end()) << "' replacement '"
            << std::string(replacement.begin(), replacement.end()) << "' set '"
            << std::string(supported.begin(), supported.end()) << "'";
    }
}

TEST(IllegalCharacters, ALongTextOfManyDifferentIllegalCharactersIsReplacedInOnePass)
{
    // A document of 60,000 units, nearly all different and none supported.
    std::u16string text;
    // The end, 0x100 + 60000 = 60256, fits in 16 bits, so the counter does not wrap round. The
    // surrogate range is filled with the supported a.
    for (char16_t unit = 0x100; unit < 0x100 + 60000; ++unit)
        text += (unit >= 0xD800 && unit < 0xE000) ? u'a' : unit;
    const vystl::wstring result = Replace(text, u"_", u"a");
    // A replacement of one unit keeps the length, so position i in the result belongs to position
    // i in the text. The loop below indexes both and needs this to hold.
    ASSERT_EQ(result.size(), text.size());
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        ASSERT_EQ(result[i], text[i] == u'a' ? u'a' : u'_') << i;
        kept += text[i] == u'a';
    }
    // The 2048 places of the surrogate range, and no others, keep their a.
    EXPECT_EQ(kept, 0xE000u - 0xD800u);
}
