/*
 * Checks that the record reader gives back what the data builder wrote, and that it stops at
 * damage with the earlier records intact. Each test builds its bytes in memory and runs them
 * through ReadAll, which collects whole records and hands on the result that ended the reading, so
 * both the kept records and the reason for stopping can be tested.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DataBuilder/ByteWriter.h"
#include "DataBuilder/LangWriter.h"
#include "LangRecordReader.h"

using DataBuilder::LangRecord;
using ZarvoLib::LangRecordReader;

namespace {

// A byte source over memory that hands out at most `chunk` bytes a call, as a file may.
struct MemorySource {
    const std::vector<uint8_t>* bytes;
    size_t position = 0;
    // The default is larger than any request the reader makes, so it sets no limit in practice.
    int32_t chunk = 1 << 30;

    static int32_t Read(void* context, uint8_t* buffer, int32_t count)
    {
        auto* self = static_cast<MemorySource*>(context);
        const size_t left = self->bytes->size() - self->position;
        // The smallest of request, remainder and chunk; once nothing remains this is 0, which the
        // reader takes as the end.
        const size_t n = std::min({size_t(count), left, size_t(self->chunk)});
        if (n)
            std::memcpy(buffer, self->bytes->data() + self->position, n);
        self->position += n;
        return int32_t(n);
    }
};

std::vector<ZarvoLib::LangRecord> ReadAll(const std::vector<uint8_t>& bytes, int32_t chunk,
                                          LangRecordReader::EResult* last)
{
    MemorySource source{&bytes, 0, chunk};
    LangRecordReader reader(&MemorySource::Read, &source);
    std::vector<ZarvoLib::LangRecord> records;
    ZarvoLib::LangRecord record;
    // One record object serves the whole loop, because a successful ReadRecord sets all five
    // fields anew.
    while ((*last = reader.ReadRecord(&record)) == LangRecordReader::E_RESULT_RECORD)
        records.push_back(record);
    return records;
}

} // namespace

TEST(LangRecordReader, ReadsEveryFieldWhateverTheReadSizes)
{
    DataBuilder::ByteWriter writer;
    // The value with its top bit set and the negative -5 would show a wrong sign or byte order;
    // the second record covers strings of length zero.
    DataBuilder::PutLangRecord(writer, {u"NAME", u"Text", 0xDEADBEEF, -5, 9});
    DataBuilder::PutLangRecord(writer, {u"", u"", 0, 0, 0});
    // One byte a call splits every integer, three split a four-byte integer into 3 and 1, and the
    // last size never cuts a request short.
    for (int32_t chunk : {1, 3, 1 << 20}) {
        LangRecordReader::EResult last;
        const auto records = ReadAll(writer.Bytes(), chunk, &last);
        EXPECT_EQ(last, LangRecordReader::E_RESULT_END);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].muRecordValue, 0xDEADBEEFu);
        EXPECT_EQ(records[0].mName, u"NAME");
        EXPECT_EQ(records[0].mText, u"Text");
        EXPECT_EQ(records[0].miValue1, -5);
        EXPECT_EQ(records[0].miValue2, 9);
        EXPECT_EQ(records[1].mName, u"");
    }
}

TEST(LangRecordReader, AUnitZeroCutsTheStringButTheNextRecordStillLinesUp)
{
    DataBuilder::ByteWriter writer;
    // The explicit length 5 carries the zero and "cd" into the string, which a plain literal would
    // end after "ab". The reader must consume all ten bytes though it keeps two units.
    DataBuilder::PutLangRecord(writer, {u"A", std::u16string(u"ab\0cd", 5), 1, 2, 3});
    DataBuilder::PutLangRecord(writer, {u"B", u"next", 4, 5, 6});
    LangRecordReader::EResult last;
    const auto records = ReadAll(writer.Bytes(), 1 << 20, &last);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mText, u"ab");
    EXPECT_EQ(records[0].miValue2, 3);
    EXPECT_EQ(records[1].mName, u"B");
    EXPECT_EQ(records[1].mText, u"next");
}

TEST(LangRecordReader, StopsAtTheFirstBadLengthOrCutRecord)
{
    // Each case: the bytes after one good record, which must end the reading as damaged.
    auto lengthRecord = [](uint32_t nameLength, uint32_t textLength) {
        DataBuilder::ByteWriter writer;
        writer.PutU32BE(0);
        writer.PutU32BE(nameLength);
        // A name length out of range gets no units, as the reader has to stop at the length
        // itself. A valid one needs its units so that the text length is reached.
        if (nameLength <= 1024)
            writer.PutZeros(nameLength * 2);
        writer.PutU32BE(textLength);
        // Enough for the 2000-unit case, which would take 4000 bytes, so that record fails by its
        // length and not by running out of bytes.
        writer.PutZeros(4096);
        return writer.Bytes();
    };
    // In the cut cases, a string of length 2 has only two of its four bytes, and the 16 zeros hold
    // the record value, two empty strings and value 1, but no value 2.
    const struct {
        const char* what;
        std::vector<uint8_t> tail;
        bool endsTheFile = false;
    } cases[] = {
        {"negative name length", lengthRecord(0xFFFFFFFF, 1)},
        {"name over 1024 units", lengthRecord(1025, 1)},
        {"huge name length", lengthRecord(0x7FFFFFFF, 1)},
        {"negative text length", lengthRecord(1, 0x80000000)},
        {"text over 1024 units", lengthRecord(1, 2000)},
        {"cut inside the record value", {0, 0}, true},
        {"cut inside a string", {0, 0, 0, 0, 0, 0, 0, 2, 0, 'A'}, true},
        {"cut before the last value", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        DataBuilder::ByteWriter writer;
        DataBuilder::PutLangRecord(writer, {u"GOOD", u"kept", 0, 0, 0});
        writer.PutBytes(c.tail.data(), c.tail.size());
        // A reader that skipped damage would return this record and break the count of one below.
        // It is left out after a cut record, whose gap its bytes would fill.
        if (!c.endsTheFile)
            DataBuilder::PutLangRecord(writer, {u"LATER", u"never read", 0, 0, 0});
        LangRecordReader::EResult last;
        const auto records = ReadAll(writer.Bytes(), 1 << 20, &last);
        EXPECT_EQ(last, LangRecordReader::E_RESULT_BAD) << c.what;
        ASSERT_EQ(records.size(), 1u) << c.what;
        EXPECT_EQ(records[0].mText, u"kept") << c.what;
    }
}

// 1024 units are 2048 bytes, exactly the decode buffer's size; the case with 1025 above covers the
// other side of the limit.
TEST(LangRecordReader, TakesStringsOfExactlyTheLongestLength)
{
    DataBuilder::ByteWriter writer;
    DataBuilder::PutLangRecord(writer, {std::u16string(1024, u'n'), std::u16string(1024, u't')});
    LangRecordReader::EResult last;
    const auto records = ReadAll(writer.Bytes(), 1 << 20, &last);
    EXPECT_EQ(last, LangRecordReader::E_RESULT_END);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].mText.size(), 1024u);
}
