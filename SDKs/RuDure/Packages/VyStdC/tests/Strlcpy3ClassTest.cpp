/*
 * Checks the conversions that return a new string object instead of filling a caller's buffer,
 * from UTF-16 to UTF-8 and back. The first test runs each case through both Strlcpy3Impl and the
 * Strlcpy template, which must agree.
 */
#include <gtest/gtest.h>

#include "VyStdC/Strlcpy3Class.h"

using Vy::StdC::Strlcpy;
using NarrowString = vystl::basic_string<char>;
using WideString = vystl::basic_string<char16_t>;

TEST(VyStdCStrlcpy3, WideToUtf8)
{
    const struct {
        WideString source;
        NarrowString expected;
    } cases[] = {
        {u"", ""},
        {u"MODELS\\CAR", "MODELS\\CAR"},
        {u"\u00e9", "\xC3\xA9"},
        {u"\u20ac", "\xE2\x82\xAC"},
        {u"\xD83D\xDE00", "\xED\xA0\xBD\xED\xB8\x80"}, // a pair is two 3-byte sequences
        {WideString(u"ab\0cd", 5), "ab"}, // an inner NUL ends the text
    };
    for (const auto& c : cases) {
        const NarrowString result =
            Vy::StdC::Internal::Strlcpy3Class<NarrowString, WideString>::Strlcpy3Impl(c.source);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(result.size(), c.expected.size());
        EXPECT_EQ(Strlcpy<NarrowString>(c.source), c.expected);
    }
}

TEST(VyStdCStrlcpy3, Utf8ToWide)
{
    EXPECT_EQ(Strlcpy<WideString>(NarrowString("caf\xC3\xA9")), u"caf\u00e9");
    EXPECT_EQ(Strlcpy<WideString>(NarrowString("")), u"");
    // The valid "ok" is dropped as well, unlike the buffer form, which keeps the units decoded
    // before the error.
    EXPECT_EQ(Strlcpy<WideString>(NarrowString("ok\xC3")), u"") << "text that cannot be converted";
    // The explicit length 5 stores the NUL inside the string.
    EXPECT_EQ(Strlcpy<WideString>(NarrowString("ab\0cd", 5)), u"ab");
}
