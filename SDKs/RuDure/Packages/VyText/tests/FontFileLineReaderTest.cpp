/*
 * Feeds byte strings through FontFileLineReader over an in-memory stream and compares the whole
 * sequence of results with a table. The reading helper collects one record per call and stops
 * after the first done or refused result, so that closing record belongs to each expectation. The
 * cases mix plain lines with tab-led blocks, in which eight characters give the count of bytes
 * that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyIO/MemoryStream.h"
#include "VyText/FontFileLineReader.h"

using Vy::Text::FontFileLineReader;

namespace {

constexpr Vy::IO::size_type kDone = Vy::IO::K_SIZE_TYPE_DONE;
constexpr Vy::IO::size_type kRefused = Vy::IO::K_SIZE_TYPE_ERROR;

struct Record {
    Vy::IO::size_type result;
    std::string line;

    bool operator==(const Record& other) const { return result == other.result && line == other.line; }
};

std::ostream& operator<<(std::ostream& out, const Record& record)
{
    return out << "(" << record.result << ", \"" << record.line << "\")";
}

// Reads records until the stream ends or a block is refused.
std::vector<Record> ReadAll(const std::string& data)
{
    Vy::IO::MemoryStream stream(const_cast<char*>(data.data()), Vy::IO::size_type(data.size()), true, false);
    FontFileLineReader reader;
    std::vector<Record> records;
    for (;;) {
        const Vy::IO::size_type result = reader.ReadLine(&stream);
        // Built from pointer and length, not as a C string, so a zero byte inside a line or block
        // survives into the comparison.
        records.push_back({result, std::string(reader.GetLine(), reader.GetLength())});
        if (result == kDone || result == kRefused)
            return records;
    }
}

TEST(VyTextFontFileLineReader, ReadsLinesAndBlocks)
{
    struct Case {
        const char* name;
        std::string data;
        std::vector<Record> records;
    };
    // The block with a zero byte needs its explicit count of 14 (one tab, eight length characters,
    // five bytes); without it the string would stop at the zero and lose the Z.
    const Case cases[] = {
        {"lines", "abc\ndef", {{3, "abc"}, {3, "def"}, {kDone, ""}}},
        {"empty lines", "\n\n", {{0, ""}, {0, ""}, {kDone, ""}}},
        {"a carriage return takes the byte after it",
         "a\r\nb\rcd\n",
         {{1, "a"}, {1, "b"}, {1, "d"}, {kDone, ""}}},
        {"a block holds any bytes",
         std::string("\t00000003a\nb\0Z", 14),
         {{3, "a\nb"}, {2, std::string("\0Z", 2)}, {kDone, ""}}},
        {"a block of length 0", "\t00000000x\n", {{0, ""}, {1, "x"}, {kDone, ""}}},
        {"blanks and a plus sign read as atoi reads them", "\t    +002ab", {{2, "ab"}, {kDone, ""}}},
        {"a block that ends the stream", "\t00000002ab", {{2, "ab"}, {kDone, ""}}},
        {"a length without digits is refused", "\tabcdefghij\n", {{kRefused, ""}}},
        {"a negative length is refused", "\t-0000001x", {{kRefused, ""}}},
        {"a length past the stream's end is refused", "x\n\t00000099abc", {{1, "x"}, {kRefused, ""}}},
        {"a cut length field is refused", "\t0000", {{kRefused, ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.data), c.records) << c.name;
}

TEST(VyTextFontFileLineReader, LongLinesGrowTheLine)
{
    const std::string longLine(10000, 'q');
    const std::vector<Record> records = ReadAll(longLine + "\nend");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].line, longLine);
    // The short line after the long one shows that nothing of the 10000 characters is left in the
    // reader.
    EXPECT_EQ(records[1].line, "end");
}

} // namespace
