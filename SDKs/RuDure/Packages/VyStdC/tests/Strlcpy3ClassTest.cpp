#include <gtest/gtest.h>

#include "VyStdC/Strlcpy3Class.h"

using Vy::StdC::Strlcpy;
using Narrow = vystl::basic_string<char>;
using Wide = vystl::basic_string<char16_t>;

TEST(VyStdCStrlcpy3, WideToUtf8)
{
    const struct {
        Wide source;
        Narrow expected;
    } cases[] = {
        {u"", ""},
        {u"MODELS\\CAR", "MODELS\\CAR"},
        {u"\u00e9", "\xC3\xA9"},
        {u"\u20ac", "\xE2\x82\xAC"},
        {u"\xD83D\xDE00", "\xED\xA0\xBD\xED\xB8\x80"}, // a pair is two 3-byte sequences
        {Wide(u"ab\0cd", 5), "ab"}, // an inner NUL ends the text
    };
    for (const auto& c : cases) {
        const Narrow result = Vy::StdC::Internal::Strlcpy3Class<Narrow, Wide>::Strlcpy3Impl(c.source);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(result.size(), c.expected.size());
        EXPECT_EQ(Strlcpy<Narrow>(c.source), c.expected);
    }
}

TEST(VyStdCStrlcpy3, Utf8ToWide)
{
    EXPECT_EQ(Strlcpy<Wide>(Narrow("caf\xC3\xA9")), u"caf\u00e9");
    EXPECT_EQ(Strlcpy<Wide>(Narrow("")), u"");
    EXPECT_EQ(Strlcpy<Wide>(Narrow("ok\xC3")), u"") << "text that cannot be converted";
    EXPECT_EQ(Strlcpy<Wide>(Narrow("ab\0cd", 5)), u"ab");
}
