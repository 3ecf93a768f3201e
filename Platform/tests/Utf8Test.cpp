/*
 * Runs a table of texts through Utf16FromUtf8, good and malformed, and compares the UTF-16 that
 * comes out.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Utf8.h"

namespace {

TEST(Utf8Test, Utf16FromUtf8KeepsEveryCharacterAndLeavesOutWhatIsNoUtf8)
{
    // Malformed bytes vanish without a replacement character and cost only themselves: the FF
    // between a and b leaves "ab", and the y after an encoded surrogate survives.
    const struct {
        const char* what;
        std::string text;
        std::u16string expected;
    } cases[] = {
        {"ASCII", "ann@example.test", u"ann@example.test"},
        {"two bytes", "caf\xC3\xA9", u"caf\u00E9"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"four bytes: a surrogate pair", "\xF0\x9F\x98\x80",
         std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
        {"a byte that starts nothing", "a\xFF\x62", u"ab"},
        {"a sequence cut short", "x\xE2\x82", u"x"},
        {"an encoded surrogate", "\xED\xA0\x80y", u"y"},
        {"an overlong form", "\xC0\xAFz", u"z"},
        {"nothing", "", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::Utf16FromUtf8(c.text), c.expected) << c.what;
}

} // namespace
