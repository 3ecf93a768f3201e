#include <gtest/gtest.h>

#include "VySTL/printable.h"

TEST(PrintableAscii, KeepsPrintableAsciiAndMarksEveryOtherCodeUnit)
{
    struct Case {
        std::u16string_view text;
        const char* printable;
    };
    const Case cases[] = {
        {u"", ""},
        {u"JUNCTION01", "JUNCTION01"},
        {u" ~", " ~"}, // both ends of the printable range
        {u"a\tb\nc\x1f\x7f", "a?b?c??"}, // control characters and DEL
        {u"caf\u00e9 \u20ac", "caf? ?"}, // one mark per code unit outside ASCII
        {u"\U0001F600", "??"}, // a surrogate pair is two code units
        {std::u16string_view(u"a\0b", 3), "a?b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vystl::printable_ascii(c.text), c.printable);
}
