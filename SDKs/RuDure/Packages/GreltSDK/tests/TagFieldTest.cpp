// Tag-field records: setters replace and append, escape and quote, refuse what does not fit and
// never write past the buffer; finding, deleting, reading back and the one-line form.
#include "GreltSDK/TagField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A record buffer with sentinel bytes after its stated size.
struct TagRecord {
    // The size passed to the setters. The array is 8 bytes longer, so a write past the stated end
    // lands on sentinels and not on foreign memory.
    static constexpr int32_t kSize = 32;
    char bytes[kSize + 8];
    // The fill comes first, so bytes after the text hold 0x5A and not zeros, and a setter that
    // left out its terminator would show up. The text must fit the array.
    explicit TagRecord(const char* text = "")
    {
        std::memset(bytes, 0x5A, sizeof(bytes));
        std::strcpy(bytes, text);
    }
    // Looks only at the 8 bytes after the stated size; bytes inside it may change freely.
    bool Intact() const
    {
        for (int i = kSize; i < kSize + 8; ++i)
            if (bytes[i] != 0x5A)
                return false;
        return true;
    }
};

TEST(TagFieldTest, SettingANameAgainReplacesItsField)
{
    char record[256] = "";
    // Setters return the new length of the record without its terminator: "LEVL=3" and a line feed
    // make 7.
    EXPECT_EQ(TagFieldSetNumber(record, sizeof(record), "LEVL", 3), 7);
    EXPECT_STREQ(record, "LEVL=3\n");
    EXPECT_EQ(TagFieldSetNumber(record, sizeof(record), "LEVL", 12), 8);
    EXPECT_STREQ(record, "LEVL=12\n");
    // The smallest 32-bit integer, written as a subtraction because its positive form does not fit
    // an int. The new field takes 17 bytes, so 8 + 17 = 25.
    EXPECT_EQ(TagFieldSetNumber(record, sizeof(record), "SCOR", -2147483647 - 1), 25);
    // Names match without regard to case. The old 8-byte field goes, and the 7-byte one is added
    // at the end in the caller's spelling: 25 - 8 + 7 = 24.
    EXPECT_EQ(TagFieldSetNumber(record, sizeof(record), "levl", 4), 24);
    EXPECT_STREQ(record, "SCOR=-2147483648\nlevl=4\n");
    // A record not ending in a control character gets a line feed before the new field.
    char open[64] = "A=1";
    // 3 bytes of old text, 1 line feed and 4 bytes for the new field make 8.
    EXPECT_EQ(TagFieldSetRaw(open, sizeof(open), "B", "x"), 8);
    EXPECT_STREQ(open, "A=1\nB=x\n");
}

TEST(TagFieldTest, StringValuesAreEscapedAndQuoted)
{
    struct Case {
        const char* text;
        const char* field;
        const char* why;
    } cases[] = {
        {"plain", "N=plain\n", "nothing to escape"},
        {"two words", "N=\"two words\"\n", "a space quotes the value"},
        {"a,b", "N=\"a,b\"\n", "so does a comma"},
        {"a=b", "N=a%3db\n", "'=' would start a field"},
        {"l\nf", "N=l%0af\n", "control characters"},
        {"50%\"", "N=50%25%22\n", "the escape character and the quote"},
        {"\x7f\xc3\xa9", "N=%7f\xc3\xa9\n", "127 escaped, bytes from 128 kept"},
    };
    for (const Case& c : cases) {
        char record[64] = "";
        EXPECT_GT(TagFieldSetString(record, sizeof(record), "N", c.text), 0) << c.why;
        EXPECT_STREQ(record, c.field) << c.why;
        char back[64];
        // Found under a lower-case name and decoded again. The returned length is that of the
        // original text, not of its longer escaped form.
        EXPECT_EQ(TagFieldGetString(TagFieldFind(record, "n"), back, sizeof(back), nullptr),
                  static_cast<int32_t>(std::strlen(c.text)))
            << c.why;
        EXPECT_STREQ(back, c.text) << c.why;
    }
}

// Trailing zeros are dropped, but one decimal always stays: 3 is written as 3.0, and 1.00001 has
// nothing left within four places, so it becomes 1.0.
TEST(TagFieldTest, FloatsKeepUpToFourDecimals)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {{2.5f, "2.5"},   {3.0f, "3.0"}, {0.125f, "0.125"}, {1.00001f, "1.0"},
                 {-0.5f, "-0.5"}, {7.0f, "7.0"}, {0.05f, "0.05"},   {0.0f, "0.0"}};
    for (const Case& c : cases) {
        char record[64] = "";
        ASSERT_GT(TagFieldSetFloat(record, sizeof(record), "F", c.value), 0);
        EXPECT_EQ(std::string(record), std::string("F=") + c.text + "\n") << c.value;
    }
}

TEST(TagFieldTest, AFieldThatDoesNotFitLeavesTheRecordAndTheBytesAfterIt)
{
    TagRecord record("A=1\n");
    // 4 + "B=" + 26 + separator + terminator = 34 > 32.
    EXPECT_EQ(TagFieldSetRaw(record.bytes, TagRecord::kSize, "B", "abcdefghijklmnopqrstuvwxyz"), -1);
    EXPECT_STREQ(record.bytes, "A=1\n");
    // The space adds two quotes, so this needs 4 + 2 + 28 + 2 = 36 bytes. Being refused must not
    // leave a half-written field behind.
    EXPECT_EQ(TagFieldSetString(record.bytes, TagRecord::kSize, "B", "abcdefghijklmnopqrst uvwxy"), -1);
    EXPECT_STREQ(record.bytes, "A=1\n");
    // Exactly full: 4 + 2 + 24 + 2 = 32.
    EXPECT_EQ(TagFieldSetRaw(record.bytes, TagRecord::kSize, "B", "abcdefghijklmnopqrstuvwx"), 31);
    EXPECT_TRUE(record.Intact());
    const unsigned char data[20] = {1, 2, 3};
    EXPECT_EQ(TagFieldSetBinary7(record.bytes, TagRecord::kSize, "C", data, 20), -1);
    // A negative data length is refused like one that does not fit.
    EXPECT_EQ(TagFieldSetBinary7(record.bytes, TagRecord::kSize, "C", data, -1), -1);
    EXPECT_TRUE(record.Intact());
}

TEST(TagFieldTest, AnEqualsSignAfterABlankStopsTheSearch)
{
    char record[64] = "A=1 =x\nB=2\n";
    // The result points at the value, just after the '=', and not at the name.
    EXPECT_EQ(TagFieldFind(record, "A"), record + 2);
    EXPECT_EQ(TagFieldFind(record, "B"), nullptr);
    // B cannot be reached behind the stray '=', so the set is refused; otherwise the record could
    // end up with a second B.
    EXPECT_EQ(TagFieldSetNumber(record, sizeof(record), "B", 3), -1);
    EXPECT_STREQ(record, "A=1 =x\nB=2\n");
    // With the '=' at the very start, no name in the record can be reached.
    char closed[64] = "=A=1\n";
    EXPECT_EQ(TagFieldSetNumber(closed, sizeof(closed), "B", 3), -1);
    EXPECT_EQ(TagFieldFind(nullptr, "A"), nullptr);
    EXPECT_EQ(TagFieldFind(record, ""), nullptr);
}

TEST(TagFieldTest, NamesMatchOnlyWholeAndValuesMayEndAtASpace)
{
    const char* record = "XLEVL=9 LEVL=3 SKIN=\"a b\"\n";
    const char* value = TagFieldFind(record, "levl");
    ASSERT_NE(value, nullptr);
    // Matching the end of a longer name would have found XLEVL first and returned 9.
    EXPECT_EQ(TagFieldGetNumber(value, -1), 3);
    char text[8];
    EXPECT_EQ(TagFieldGetString(TagFieldFind(record, "SKIN"), text, sizeof(text), nullptr), 3);
    EXPECT_STREQ(text, "a b");
    // A null buffer asks only for the length, here 3 without the quotes.
    EXPECT_EQ(TagFieldGetString(TagFieldFind(record, "SKIN"), nullptr, 0, nullptr), 3);
    char deleted[64] = "A=1 B=two words C=3\n";
    EXPECT_EQ(TagFieldDelete(deleted, "B"), 0);
    // The value of B runs up to the next name, so "words" goes with it even though a space stands
    // in the middle.
    EXPECT_STREQ(deleted, "A=1 C=3");
    EXPECT_EQ(TagFieldDelete(deleted, "B"), -1);
    EXPECT_EQ(TagFieldDelete(deleted, "C"), 0);
    EXPECT_STREQ(deleted, "A=1");
}

TEST(TagFieldTest, NumbersAndStringsReadBack)
{
    EXPECT_EQ(TagFieldGetNumber("$1F", 0), 31);
    EXPECT_EQ(TagFieldGetNumber("-42", 0), -42);
    // The default stands in only for a missing field. A value that is there but is not a number
    // reads as 0.
    EXPECT_EQ(TagFieldGetNumber("x", 5), 0);
    EXPECT_EQ(TagFieldGetNumber(nullptr, 5), 5);
    // 4294967297 is 2 to the 32nd plus 1, so 1 is left.
    EXPECT_EQ(TagFieldGetNumber("4294967297", 0), 1); // wraps as 32 bits
    char out[4];
    EXPECT_EQ(TagFieldGetString(nullptr, out, sizeof(out), nullptr), -1);
    EXPECT_EQ(TagFieldGetString(nullptr, nullptr, 0, "deflt"), 5);
    // Room for four bytes gives three characters and the terminator; a default that is too long is
    // cut, not refused.
    EXPECT_EQ(TagFieldGetString(nullptr, out, sizeof(out), "deflt"), 3);
    EXPECT_STREQ(out, "def");
    // A real buffer with no room is an error, unlike the null buffer below, which only measures.
    EXPECT_EQ(TagFieldGetString("%%%zz%4", out, 0, nullptr), -1);
    char wide[16];
    // "%%" becomes one '%', while "%zz" and "%4" are not valid escapes and stay as they are. The
    // unquoted value ends at the blank, which leaves six characters.
    EXPECT_EQ(TagFieldGetString("%%%zz%4 rest", wide, sizeof(wide), nullptr), 6);
    EXPECT_STREQ(wide, "%%zz%4");
    EXPECT_EQ(TagFieldGetString("%%%zz%4 rest", nullptr, 0, nullptr), 6);
}

// A run of line breaks between fields becomes one separator, and breaks at either end are dropped
// unless the separator is itself a line feed. In the last case, from the stray '=' on, breaks are
// kept and only the carriage return goes.
TEST(TagFieldTest, OneLineForm)
{
    struct Case {
        const char* record;
        char separator;
        const char* line;
    } cases[] = {
        {"A=1\nB=2\n", '&', "A=1&B=2"},
        {"A=1\r\n\nB=2", '&', "A=1&B=2"},
        {"A=1\nB=2\n", '\n', "A=1\nB=2\n"},
        {"\n\nA=1", '&', "A=1"},
        {"A=1\n=\nx\r\ny\n\nz", '&', "A=1\n=\nx\ny\n\nz"},
    };
    for (const Case& c : cases) {
        char text[64];
        std::strcpy(text, c.record);
        // Works in place and returns the new length.
        EXPECT_EQ(TagFieldFormat(text, c.separator), static_cast<int32_t>(std::strlen(c.line)));
        EXPECT_STREQ(text, c.line) << c.record;
    }
}

TEST(TagFieldTest, ANullNameWritesTheBareValue)
{
    char record[16] = "A=1\n";
    // The old content is overwritten, and neither a name nor a line feed is added, so the quoted
    // value is all five bytes.
    EXPECT_EQ(TagFieldSetString(record, sizeof(record), nullptr, "x y"), 5);
    EXPECT_STREQ(record, "\"x y\"");
    // A null value returns 0 and not the -1 of a refusal.
    EXPECT_EQ(TagFieldSetString(record, sizeof(record), "A", nullptr), 0);
}

} // namespace
