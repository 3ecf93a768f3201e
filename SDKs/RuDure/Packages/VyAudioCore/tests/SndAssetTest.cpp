// The sound asset readers: the bit-packed header, chunks in memory and the file-stream chunk
// parsers, variable-length integers, packed columns and the seek search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "VyAudioCore/core/PlugInDesc.h"
#include "VyAudioCore/players/SndPlayerAsset.h"

using namespace Vy::Audio::Core;
using Stream = qm::core::filesys::Stream;

namespace {

// Feeds hand-built bytes to the sound asset readers and checks what they return and what they
// leave behind when they refuse. Headers and chunks come first, then the stream parsers, which
// must tell a chunk that is still arriving from one that ends the stream. The seek tests build on
// each other: single packed integers, one column of them, tables of fixed rows, and then packed
// tables that must seek like the same rows written in fixed form.
void PutBE32(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.insert(bytes.end(),
                 {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)});
}

TEST(SndAssetHeader, TheExampleHeaderReadsTheSameAloneAndBehindItsChunk)
{
    // 0x14 is format version 1 and codec 4, a nibble each. 0x04 gives two channels, stored as one
    // less above the two lowest bits, and 0xAC44 is the rate 44100. In the last four bytes the
    // storage and loop bits at the top are clear, which leaves 0x5622, or 22050 samples.
    const std::vector<uint8_t> bare = {0x14, 0x04, 0xAC, 0x44, 0x00, 0x00, 0x56, 0x22};
    std::vector<uint8_t> chunk = {'H', 0, 0, 12};
    chunk.insert(chunk.end(), bare.begin(), bare.end());
    for (const std::vector<uint8_t>* bytes : std::vector<const std::vector<uint8_t>*>{&bare, &chunk}) {
        SndPlayerAssetHeader header;
        EXPECT_EQ(SndPlayerReadAssetHeader(&header, bytes->data(), bytes->size()), 8u);
        EXPECT_EQ(header.mFormatVersion, 1u);
        EXPECT_EQ(header.mCodecIndex, 4u);
        EXPECT_EQ(SndPlayerDecoderIndexToGuid(int(header.mCodecIndex)), FourCC("Xas1"));
        EXPECT_EQ(header.mChannels, 2u);
        EXPECT_EQ(header.mSampleRate, 44100.0f);
        EXPECT_EQ(header.mStorageType, 0u);
        EXPECT_EQ(header.mLoopStart, -1);
        EXPECT_EQ(header.mSampleCount, 22050u);
        EXPECT_EQ(header.mResidentSampleCount, 0u);
        EXPECT_EQ(header.mLoopOffset, 0u);
        EXPECT_EQ(header.mpData, bytes->data() + bytes->size());
    }
}

// The 8-byte base with storage type and loop flag set, then the optional words.
std::vector<uint8_t> Header(unsigned storage, bool loop, std::vector<uint32_t> words)
{
    // Version 0, codec 4, one channel and 0x5622 = 22050 Hz. The fifth byte has the storage type
    // in its top two bits and the loop flag in the next, so storage 1 with a loop gives 0x60; the
    // bytes after it make 0x1000 = 4096 samples. The words are not checked against the flags: the
    // caller passes those that the flags call for, in order.
    std::vector<uint8_t> bytes = {0x04, 0x00, 0x56, 0x22, uint8_t((storage << 6) | (loop ? 0x20 : 0)),
                                  0,    0x10, 0};
    for (uint32_t word : words)
        PutBE32(bytes, word);
    return bytes;
}

TEST(SndAssetHeader, OptionalFieldsFollowTheStorageAndLoop)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t length;
        int32_t loopStart;
        uint32_t resident;
        uint32_t loopOffset;
    };
    // The order is loop start, resident sample count, loop offset, each present when the flags
    // call for it, so the length is 8 plus 4 a word. With storage 2 the offset also depends on the
    // values: a loop starting at 100 of 500 resident samples is in memory and has none, while one
    // starting at 500 begins with the first streamed sample and needs it.
    const Case cases[] = {
        {"looped streamed: loop start and offset", Header(1, true, {300, 4000}), 16, 300, 0, 4000},
        {"looped resident: loop start only", Header(0, true, {300}), 12, 300, 0, 0},
        {"gigastream, loop in memory: no offset", Header(2, true, {100, 500}), 16, 100, 500, 0},
        {"gigastream, loop streamed: offset", Header(2, true, {500, 500, 77}), 20, 500, 500, 77},
        {"gigastream without loop", Header(2, false, {500}), 12, -1, 500, 0},
    };
    for (const Case& c : cases) {
        SndPlayerAssetHeader header;
        EXPECT_EQ(SndPlayerReadAssetHeader(&header, c.bytes.data(), c.bytes.size()), c.length) << c.name;
        EXPECT_EQ(header.mLoopStart, c.loopStart) << c.name;
        EXPECT_EQ(header.mResidentSampleCount, c.resident) << c.name;
        EXPECT_EQ(header.mLoopOffset, c.loopOffset) << c.name;
        EXPECT_EQ(header.mSampleCount, 4096u) << c.name;
        // Every shorter piece of the same header is refused.
        for (size_t size = 0; size < c.length; ++size)
            EXPECT_EQ(SndPlayerReadAssetHeader(&header, c.bytes.data(), size), 0u) << c.name << " " << size;
    }
}

TEST(SndAssetHeader, HeadersThatCannotPlayAreRefused)
{
    SndPlayerAssetHeader header;
    const std::vector<uint8_t> rateZero = {0x14, 0x04, 0x00, 0x00, 0x00, 0x00, 0x56, 0x22};
    EXPECT_EQ(SndPlayerReadAssetHeader(&header, rateZero.data(), rateZero.size()), 0u);
    const std::vector<uint8_t> storageThree = Header(3, false, {});
    EXPECT_EQ(SndPlayerReadAssetHeader(&header, storageThree.data(), storageThree.size()), 0u);
    // An 'H' chunk smaller than the header it should hold.
    const std::vector<uint8_t> shortChunk = {'H', 0, 0, 8, 0x14, 0x04, 0xAC, 0x44, 0x00, 0x00, 0x56, 0x22};
    // Twelve bytes are given, but the chunk claims 8, which leaves 4 after its head. The claimed
    // size counts, not the bytes at hand.
    EXPECT_EQ(SndPlayerReadAssetHeader(&header, shortChunk.data(), shortChunk.size()), 0u);
    EXPECT_EQ(SndPlayerDecoderIndexToGuid(5), FourCC("VL31"));
    EXPECT_EQ(SndPlayerDecoderIndexToGuid(8), 0u);
    EXPECT_EQ(SndPlayerDecoderIndexToGuid(10), 0u);
    EXPECT_EQ(SndPlayerDecoderIndexToGuid(-1), 0u);
}

TEST(SndAssetChunks, ChunksInMemoryMustFitTheirBytesAndTheirHead)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        unsigned version;
        bool ok;
        uint8_t type;
        uint32_t samples;
    };
    // In version 1 the size counts the whole chunk: the first row has 10 bytes, 8 of head and 2 of
    // data, with 0x100 = 256 samples. Version 0 has no type; its first byte marks the last chunk
    // with 0x80, and the chunk is reported as 'D'. A size of 0 must fail, since a walk that steps
    // by the size would stay where it is.
    const Case cases[] = {
        {"data chunk", {'D', 0, 0, 10, 0, 0, 1, 0, 0xAA, 0xBB}, 1, true, 'D', 256},
        {"end chunk", {'E', 0, 0, 4}, 1, true, 'E', 0},
        {"skipped chunk", {'U', 0, 0, 6, 1, 2}, 1, true, 'U', 0},
        {"size beyond the bytes", {'D', 0, 0, 11, 0, 0, 1, 0, 0xAA, 0xBB}, 1, false, 0, 0},
        {"data chunk smaller than its head", {'D', 0, 0, 7, 0, 0, 1, 0}, 1, false, 0, 0},
        {"end chunk of size 0", {'E', 0, 0, 0}, 1, false, 0, 0},
        {"unknown type", {'X', 0, 0, 4}, 1, false, 0, 0},
        {"three bytes", {'E', 0, 0}, 1, false, 0, 0},
        {"version 0 last chunk", {0x80, 0, 0, 9, 0, 0, 0, 5, 0xCC}, 0, true, 'D', 5},
        {"version 0 size below 8", {0x00, 0, 0, 7, 0, 0, 0, 5}, 0, false, 0, 0},
        {"version 0 size beyond", {0x00, 0, 0, 10, 0, 0, 0, 5, 0xCC}, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SndChunk chunk;
        EXPECT_EQ(SndReadChunk(c.bytes.data(), c.bytes.size(), c.version, &chunk), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(chunk.mType, c.type) << c.name;
            EXPECT_EQ(chunk.mSamples, c.samples) << c.name;
            EXPECT_EQ(chunk.mSize, c.bytes.size()) << c.name;
        }
    }
}

TEST(SndAssetChunks, TheStreamParsersCutChunksAndEndOnBadOnes)
{
    using Parser = decltype(&SndPlayerFormat1ChunkParser);
    struct Case {
        const char* name;
        Parser parser;
        std::vector<uint8_t> bytes;
        unsigned available;
        uint32_t limit;
        Stream::ParseReturnValue result;
        unsigned length;
    };
    const uint32_t none = 0xFFFFFFFFu;
    // More data is the answer while a chunk can still become whole. The end chunk needs a fifth
    // byte before it is taken, though its length is 4. A bad chunk ends the stream with length 0,
    // while a real last chunk has its own length, 4 or 9. A size above the limit is bad at once,
    // as 0x1000 = 4096 against 2048: the buffer could never hold it, so waiting for the rest would
    // not end.
    const Case cases[] = {
        {"end chunk, four bytes",
         &SndPlayerFormat1ChunkParser,
         {'E', 0, 0, 4, 0},
         4,
         none,
         Stream::kParseMoreData,
         0},
        {"end chunk, five bytes",
         &SndPlayerFormat1ChunkParser,
         {'E', 0, 0, 4, 0},
         5,
         none,
         Stream::kParseLastChunk,
         4},
        {"data chunk complete",
         &SndPlayerFormat1ChunkParser,
         {'D', 0, 0, 9, 0, 0, 0, 1, 7},
         9,
         none,
         Stream::kParseChunk,
         9},
        {"data chunk partial",
         &SndPlayerFormat1ChunkParser,
         {'D', 0, 0, 9, 0, 0, 0, 1, 7},
         8,
         none,
         Stream::kParseMoreData,
         0},
        {"unknown type ends the stream",
         &SndPlayerFormat1ChunkParser,
         {'Q', 0, 0, 9, 0},
         5,
         none,
         Stream::kParseLastChunk,
         0},
        {"data chunk below its head",
         &SndPlayerFormat1ChunkParser,
         {'D', 0, 0, 6, 0, 0},
         6,
         none,
         Stream::kParseLastChunk,
         0},
        {"chunk of size 0",
         &SndPlayerFormat1ChunkParser,
         {'U', 0, 0, 0, 0},
         5,
         none,
         Stream::kParseLastChunk,
         0},
        {"chunk larger than the buffer can hold",
         &SndPlayerFormat1ChunkParser,
         {'D', 0, 0x10, 0, 0},
         5,
         2048,
         Stream::kParseLastChunk,
         0},
        {"version 0 chunk",
         &SndPlayerFormat0ChunkParser,
         {0, 0, 0, 9, 0, 0, 0, 1, 7},
         9,
         none,
         Stream::kParseChunk,
         9},
        {"version 0 last chunk",
         &SndPlayerFormat0ChunkParser,
         {0x80, 0, 0, 9, 0, 0, 0, 1, 7},
         9,
         none,
         Stream::kParseLastChunk,
         9},
        {"version 0 seven bytes",
         &SndPlayerFormat0ChunkParser,
         {0, 0, 0, 9, 0, 0, 0},
         7,
         none,
         Stream::kParseMoreData,
         0},
        {"version 0 size below 8",
         &SndPlayerFormat0ChunkParser,
         {0, 0, 0, 4, 0, 0, 0, 0},
         8,
         none,
         Stream::kParseLastChunk,
         0},
        {"version 0 too large",
         &SndPlayerFormat0ChunkParser,
         {0, 1, 0, 0, 0, 0, 0, 0},
         8,
         4096,
         Stream::kParseLastChunk,
         0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        uint32_t limit = c.limit;
        // A length no row expects, so a parser that ends without setting it fails. After a request
        // for more data the length is left unchecked.
        unsigned length = 12345;
        const auto result = c.parser(bytes.data(), c.available, 1, c.limit == none ? nullptr : &limit,
                                     nullptr, nullptr, &length);
        EXPECT_EQ(result, c.result) << c.name;
        if (result != Stream::kParseMoreData) {
            EXPECT_EQ(length, c.length) << c.name;
        }
    }
}

TEST(SndAssetSeekTable, VariableLengthIntegers)
{
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t value;
    };
    // The lowest bit is the sign: 0x03 is 1 with the sign bit, and the complement of 1 is -2. The
    // first byte gives the length, and each longer form up to four bytes starts where the shorter
    // one stopped: one byte ends at 95 and -96, two bytes run from 96 to 6239, three start at
    // 6240, four at 399456. After 0xFF come four plain big-endian bytes, so -2 has a second
    // spelling there.
    const Case cases[] = {
        {{0x03}, -2},
        {{0x00}, 0},
        {{0xBE}, 95},
        {{0xBF}, -96},
        {{0xC0, 0x00}, 96},
        {{0xC0, 0x01}, -97},
        {{0xEF, 0xFE}, 6239},
        {{0xF0, 0x00, 0x00}, 6240},
        {{0xF0, 0x00, 0x01}, -6241},
        {{0xFC, 0x00, 0x00, 0x00}, 399456},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFE}, -2},
        {{0xFF, 0x80, 0x00, 0x00, 0x00}, INT32_MIN},
        {{0xFF, 0x7F, 0xFF, 0xFF, 0xFF}, INT32_MAX},
    };
    for (const Case& c : cases) {
        int32_t value = 12345;
        EXPECT_EQ(Unpack0::UnpackInt32(c.bytes.data(), c.bytes.size(), &value), int(c.bytes.size()));
        EXPECT_EQ(value, c.value);
        // One byte short: nothing is read.
        value = 12345;
        EXPECT_EQ(Unpack0::UnpackInt32(c.bytes.data(), c.bytes.size() - 1, &value), 0);
        EXPECT_EQ(value, 12345);
    }
}

TEST(SndAssetSeekTable, PackedColumnsRepeatOrAddDeltas)
{
    // 0x04 is 2 and 0x14 is 10. A header of 0 or more means one delta and header + 1 copies of the
    // result, here three tens.
    const uint8_t repeat[] = {0x04, 0x14}; // run header 2, delta 10
    // 0x03 is -2: a negative header means 1 - header values, here three, each with its own delta,
    // so the sums are 1, 2 and 3.
    const uint8_t delta[] = {0x03, 0x02, 0x02, 0x02}; // run header -2, deltas 1, 1, 1
    for (const auto& [bytes, size, expected] :
         {std::tuple{repeat, sizeof(repeat), std::vector<int32_t>{10, 10, 10}},
          std::tuple{delta, sizeof(delta), std::vector<int32_t>{1, 2, 3}}}) {
        const uint8_t* cursor = bytes;
        PackedColumnReader column;
        // The reader moves the caller's cursor through this pointer, since the columns of a
        // section take turns on one run of bytes.
        column.mppCursor = &cursor;
        column.mpEnd = bytes + size;
        for (int32_t want : expected) {
            int32_t value = 0;
            ASSERT_TRUE(column.GetNextValue(&value));
            EXPECT_EQ(value, want);
        }
        EXPECT_EQ(cursor, bytes + size);
        int32_t value = 0;
        EXPECT_FALSE(column.GetNextValue(&value)); // the bytes ended
    }
}

// A version-0 table of fixed rows: chunks of 1000 samples and 500 stream bytes, preroll limit P.
std::vector<uint8_t> FixedTable(uint16_t preroll, int flaggedRow, int rows = 5)
{
    // Version 0, then a byte with the section format in the high nibble and the decoder parameter
    // in the low one, here 0 and 3, then the preroll limit. The rows start at byte 8.
    std::vector<uint8_t> table = {0, 0x03, uint8_t(preroll >> 8), uint8_t(preroll), 0, 0, 0, 0};
    for (int i = 0; i < rows; ++i) {
        // Field order in a row: stream bytes, chunk data bytes, samples, reset flag, 16 bytes
        // together. A sample count of -1 marks the end.
        PutBE32(table, 500);
        PutBE32(table, 0);
        PutBE32(table, 1000);
        PutBE32(table, i == flaggedRow ? 1 : 0);
    }
    for (uint32_t word : {0u, 0u, 0xFFFFFFFFu, 0u})
        PutBE32(table, word);
    return table;
}

TEST(SndAssetSeekTable, ASeekLandsOnTheChunkHoldingThePrerollStart)
{
    struct Case {
        const char* name;
        int flagged;
        int32_t t;
        int32_t chunkStart;
        int32_t preroll;
        int32_t skip;
        bool reset;
    };
    // Decoding starts up to 100 samples early, and chunk start + skip + preroll is t in each row.
    // For 2050 the wanted start is 1950, in the chunk at 1000: 950 samples are skipped and 100 are
    // preroll. With the chunk at 2000 flagged, the seek does not go back past it and lands there
    // with 50 of preroll. At 50 the preroll is cut to what there is.
    const Case cases[] = {
        {"2050: the chunk holding 1950", -1, 2050, 1000, 100, 950, false},
        {"2500", -1, 2500, 2000, 100, 400, false},
        {"1020: the first chunk", -1, 1020, 0, 100, 920, false},
        {"2050 with the chunk at 2000 flagged", 2, 2050, 2000, 50, 0, true},
        {"50: less than the limit before it", -1, 50, 0, 50, 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> table = FixedTable(100, c.flagged);
        SeekTableParser parser;
        EXPECT_EQ(parser.Parse(table.data(), table.size(), c.t), SeekTableParser::RESULT_FOUND) << c.name;
        EXPECT_EQ(parser.mChunkStart, c.chunkStart) << c.name;
        EXPECT_EQ(parser.mPreroll, c.preroll) << c.name;
        EXPECT_EQ(parser.mSkip, c.skip) << c.name;
        EXPECT_EQ(parser.mStreamOffset, c.chunkStart / 2) << c.name;
        EXPECT_EQ(parser.mbReset, c.reset) << c.name;
        EXPECT_EQ(parser.mDecoderParam, 3) << c.name;
        EXPECT_EQ(parser.mPrerollLimit, 100) << c.name;
        EXPECT_EQ(parser.mpHeader, nullptr) << c.name;
    }
}

TEST(SndAssetSeekTable, ATableThatEndsFirstFailsAndNeverReadsPastItsBytes)
{
    SeekTableParser parser;
    // Five rows hold 5000 samples. For 5050 the preroll start, 4950, is inside the last one, so a
    // landing place was known before the table ended; the failure must not report it.
    const std::vector<uint8_t> table = FixedTable(100, -1);
    // Past the end marker: the last chunk held the preroll start, but not the wanted sample.
    EXPECT_EQ(parser.Parse(table.data(), table.size(), 5050), SeekTableParser::RESULT_ENDED);
    EXPECT_EQ(parser.mChunkStart, 0);
    EXPECT_EQ(parser.mSkip, 0);
    EXPECT_EQ(parser.mStreamOffset, 0);
    EXPECT_EQ(parser.mPreroll, 100); // kept from the last row taken
    // Cut short anywhere: never past the bytes given (the sanitizer build checks the reads).
    for (size_t size = 0; size < table.size(); ++size) {
        std::vector<uint8_t> cut(table.begin(), table.begin() + ptrdiff_t(size));
        // Without spare capacity the byte after the cut is outside the allocation, where the
        // sanitizer sees a read.
        cut.shrink_to_fit();
        parser.Parse(cut.data(), cut.size(), 2500);
        // Sample 2500 is in the third row, 2000 to 2999, so with fewer than 8 + 48 = 56 bytes that
        // row is not whole and the seek must fail.
        if (size < 8 + 3 * 16) {
            EXPECT_EQ(parser.Parse(cut.data(), cut.size(), 2500), SeekTableParser::RESULT_ENDED) << size;
        }
    }
    // Unknown version; a section format without rows keeps the header fields.
    std::vector<uint8_t> other = table;
    other[0] = 2;
    EXPECT_EQ(parser.Parse(other.data(), other.size(), 2500), SeekTableParser::RESULT_ENDED);
    other = table;
    other[1] = 0x23;
    EXPECT_EQ(parser.Parse(other.data(), other.size(), 2500), SeekTableParser::RESULT_ENDED);
    EXPECT_EQ(parser.mDecoderParam, 3);
    EXPECT_EQ(parser.mChunkStart, 0);
    // A row of negative stream bytes ends the table like its end marker.
    other = table;
    other[8] = 0xFF;
    EXPECT_EQ(parser.Parse(other.data(), other.size(), 2500), SeekTableParser::RESULT_ENDED);
}

// Writes one value in the packed columns' variable-length form: one byte for -96 to 95, else five.
void PutPacked(std::vector<uint8_t>& bytes, int32_t value)
{
    // One byte holds twice the value, or for a negative one twice its complement plus 1: 95 gives
    // 0xBE and -96 gives 0xBF, the last codes before the two-byte form. The two- to four-byte
    // forms are left to the integer test above; here such a value takes five bytes, which the
    // reader accepts as well.
    if (value >= -96 && value <= 95) {
        bytes.push_back(uint8_t(value >= 0 ? value << 1 : ((-value - 1) << 1) | 1));
        return;
    }
    bytes.push_back(0xFF);
    PutBE32(bytes, uint32_t(value));
}

// One column of a packed section as its runs: a repeat run of `count` copies after one delta, or a
// delta run of `count` values, each after its own delta.
struct ColumnRun {
    bool repeat;
    // At least 1. A delta run of 1 gets header 0 and so the same bytes as a repeat run of 1, which
    // gives the same value.
    int64_t count;
    std::vector<int32_t> deltas; // one for a repeat run, `count` for a delta run
};

// Lays the four columns' runs out in the order the readers take them, for `rows` rows: a column
// writes its next run's header (and a repeat run's delta) when its current run is used up. Rows
// that need no bytes follow for as long as every column is still inside a repeat run; their
// number goes to `extraRows`.
std::vector<uint8_t> PackColumns(const std::vector<ColumnRun> (&columns)[4], int64_t rows,
                                 int64_t* extraRows = nullptr)
{
    std::vector<uint8_t> bytes;
    size_t run[4] = {}, used[4] = {};
    int64_t left[4] = {};
    for (int64_t row = 0; row < rows; ++row)
        for (int c = 0; c < 4; ++c) {
            if (left[c] == 0) {
                // On the first row `left` is 0 although no run has been used up, so the index
                // stays at 0. After that the column must have runs enough for `rows` rows, or the
                // index goes past its list.
                if (row > 0)
                    ++run[c];
                const ColumnRun& next = columns[c][run[c]];
                PutPacked(bytes, int32_t(next.repeat ? next.count - 1 : 1 - next.count));
                if (next.repeat)
                    PutPacked(bytes, next.deltas[0]);
                left[c] = next.count;
                used[c] = 0;
            }
            const ColumnRun& current = columns[c][run[c]];
            if (!current.repeat)
                PutPacked(bytes, current.deltas[used[c]++]);
            --left[c];
        }
    // A reader does not stop where the bytes stop: while each column still has copies left, it
    // goes on producing rows. The column with the fewest copies left sets their number, and one in
    // a delta run allows none, because its next value needs bytes.
    if (extraRows) {
        *extraRows = INT64_MAX;
        for (int c = 0; c < 4; ++c)
            *extraRows = std::min(*extraRows, columns[c][run[c]].repeat ? left[c] : 0);
    }
    return bytes;
}

// A version-1 table: the header fields, a chunk data block of `blockBytes`, then the section,
// which runs to the table's end.
std::vector<uint8_t> TableWith(uint8_t sectionFormat, uint16_t preroll, const std::vector<uint8_t>& section,
                               size_t blockBytes)
{
    std::vector<uint8_t> table = {1, uint8_t(sectionFormat << 4 | 2), uint8_t(preroll >> 8),
                                  uint8_t(preroll)};
    // The section comes last because its length is not stored; its offset is 12 header bytes plus
    // the block. A block offset of 0 says that there is no block.
    PutBE32(table, uint32_t(12 + blockBytes));
    PutBE32(table, blockBytes ? 12 : 0);
    table.resize(table.size() + blockBytes);
    table.insert(table.end(), section.begin(), section.end());
    return table;
}

TEST(SndAssetSeekTable, PackedRunsSeekAsTheSameRowsWrittenOutInFull)
{
    // Random packed sections, each also written out as fixed rows: every seek into the two must
    // give the same answer, whatever runs of repeated rows the packed one steps over.
    std::mt19937 random(7);
    const auto draw = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    for (int table = 0; table < 300; ++table) {
        const int64_t rows = draw(1, 60);
        std::vector<ColumnRun> columns[4];
        std::vector<std::vector<int32_t>> values(4);
        for (int c = 0; c < 4; ++c) {
            int32_t value = 0;
            // Runs are whole, so a column can end up with more values than `rows`; the extra rows
            // below are taken from that surplus.
            while (int64_t(values[c].size()) < rows) {
                ColumnRun run{draw(0, 3) != 0, draw(1, 25), {}};
                // Deltas keep sizes small and mostly positive; the flag column swings between 0
                // and 1, and now and then a sample count goes negative to end the table.
                const auto delta = [&]() {
                    if (c == 3)
                        return (value == 0 ? 1 : -1) * (draw(0, 4) == 0 ? 1 : 0);
                    const int32_t next = draw(0, 40) == 0 && c == 2 ? -1 : draw(0, 4);
                    return next - value;
                };
                for (int64_t i = 0; i < (run.repeat ? 1 : run.count); ++i) {
                    run.deltas.push_back(delta());
                    value += run.deltas.back();
                    if (!run.repeat)
                        values[c].push_back(value);
                }
                if (run.repeat)
                    values[c].insert(values[c].end(), size_t(run.count), value);
                columns[c].push_back(run);
            }
        }
        int64_t extraRows = 0;
        const std::vector<uint8_t> packedSection = PackColumns(columns, rows, &extraRows);
        std::vector<uint8_t> fixed;
        int64_t samples = 0;
        // Includes the rows that the packed section yields without bytes; left out, a seek into
        // them could end in the fixed table and succeed in the packed one.
        for (int64_t row = 0; row < rows + extraRows; ++row) {
            for (int c = 0; c < 4; ++c)
                PutBE32(fixed, uint32_t(values[c][size_t(row)]));
            // Rows after a negative count are still added, so this can be more than a seek can
            // reach; with the 3 beyond it, seeks that fail are compared as well.
            samples += std::max(0, values[2][size_t(row)]);
        }
        const uint16_t preroll = uint16_t(draw(0, 6));
        const std::vector<uint8_t> packedTable = TableWith(1, preroll, packedSection, 200);
        const std::vector<uint8_t> fixedTable = TableWith(0, preroll, fixed, 200);
        for (int32_t t = 1; t <= samples + 3; ++t) {
            SeekTableParser packed, full;
            const int result = packed.Parse(packedTable.data(), packedTable.size(), t);
            ASSERT_EQ(result, full.Parse(fixedTable.data(), fixedTable.size(), t)) << table << " t " << t;
            // The pointers lead into two different vectors, so the distance from the block's start
            // at byte 12 is compared; -1 stands for no chunk data.
            const auto blockAt = [](const SeekTableParser& parser, const std::vector<uint8_t>& bytes) {
                return parser.mpChunkData ? parser.mpChunkData - (bytes.data() + 12) : -1;
            };
            EXPECT_EQ(blockAt(packed, packedTable), blockAt(full, fixedTable)) << table << " t " << t;
            EXPECT_EQ(packed.mChunkStart, full.mChunkStart) << table << " t " << t;
            EXPECT_EQ(packed.mSkip, full.mSkip) << table << " t " << t;
            EXPECT_EQ(packed.mPreroll, full.mPreroll) << table << " t " << t;
            EXPECT_EQ(packed.mStreamOffset, full.mStreamOffset) << table << " t " << t;
            EXPECT_EQ(packed.mbReset, full.mbReset) << table << " t " << t;
        }
    }
}

TEST(SndAssetSeekTable, ARunOfTwoBillionRowsIsSeekedThroughInOneStep)
{
    // A few bytes can repeat one row two billion times; a seek across them must land as if every
    // copy were walked (before, each copy was walked, seconds for one seek).
    const int64_t copies = 2'000'000'000;
    // The run, then (when `tenMore`) one row of ten more samples, each column a repeat run of one.
    const auto section = [&](int32_t samples, int32_t streamBytes, int32_t flag, bool tenMore) {
        std::vector<ColumnRun> columns[4] = {{{true, copies, {streamBytes}}},
                                             {{true, copies, {0}}},
                                             {{true, copies, {samples}}},
                                             {{true, copies, {flag}}}};
        // One row is enough to make each column write its header and delta. The header is
        // 1999999999, five bytes, and the delta one byte, so the whole run is 24 bytes.
        std::vector<uint8_t> bytes = PackColumns(columns, 1);
        if (tenMore)
            for (int32_t delta : {0, 0, 10, 0}) {
                // Header 0 is a repeat run of one. The deltas are added to the last values: after
                // rows of 0 samples this row has 10, while its stream bytes stay as they were.
                PutPacked(bytes, 0);
                PutPacked(bytes, delta);
            }
        return bytes;
    };
    struct Case {
        const char* name;
        int32_t samples, streamBytes, flag;
        bool tenMore;
        int32_t t;
        int result;
        int32_t chunkStart, preroll, streamOffset;
    };
    // The preroll limit is 4. With one sample a row, the start for 1999999990 is 1999999986, a
    // chunk of its own. Flagged rows land on t itself, without preroll. Rows without samples do
    // not move the position, so t = 5 is reached through the added row alone; its stream offset is
    // 2000000000 rows of 1 byte. With 3 bytes a row the sum is 6000000000, more than 32 bits hold,
    // and the seek ends although the next row would hold t.
    const Case cases[] = {
        {"one sample a row", 1, 0, 0, false, 1'999'999'990, SeekTableParser::RESULT_FOUND, 1'999'999'986, 4,
         0},
        {"stream bytes add up", 1, 1, 0, false, 1'500'000'000, SeekTableParser::RESULT_FOUND, 1'499'999'996,
         4, 1'499'999'996},
        {"flagged rows: the last before t", 1, 0, 1, false, 1'999'999'990, SeekTableParser::RESULT_FOUND,
         1'999'999'990, 0, 0},
        {"the run ends before t", 1, 0, 0, false, 2'100'000'000, SeekTableParser::RESULT_ENDED, 0, 0, 0},
        {"empty rows never reach t", 0, 0, 0, false, 5, SeekTableParser::RESULT_ENDED, 0, 0, 0},
        {"flagged empty rows", 0, 0, 1, false, 5, SeekTableParser::RESULT_ENDED, 0, 4, 0},
        {"empty rows, then the row holding t", 0, 1, 0, true, 5, SeekTableParser::RESULT_FOUND, 0, 4,
         2'000'000'000},
        {"stream bytes past 32 bits end the table", 0, 3, 0, true, 5, SeekTableParser::RESULT_ENDED, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> table =
            TableWith(1, 4, section(c.samples, c.streamBytes, c.flag, c.tenMore), 0);
        SeekTableParser parser;
        EXPECT_EQ(parser.Parse(table.data(), table.size(), c.t), c.result) << c.name;
        EXPECT_EQ(parser.mChunkStart, c.chunkStart) << c.name;
        EXPECT_EQ(parser.mPreroll, c.preroll) << c.name;
        EXPECT_EQ(parser.mStreamOffset, c.streamOffset) << c.name;
    }
}

TEST(SndAssetSeekTable, AVersionOneTableCarriesTheHeaderAndAChunkDataBlock)
{
    std::vector<uint8_t> table = {1, 0x05, 0, 0};
    const std::vector<uint8_t> header = {0x14, 0x04, 0xAC, 0x44, 0x00, 0x00, 0x56, 0x22};
    // The 8 bytes between the 12-byte head and the section are a copy of the asset header. Two
    // rows and the end marker take 48 bytes, which puts the block at byte 68.
    PutBE32(table, 12 + 8); // the section
    PutBE32(table, 12 + 8 + 3 * 16); // the chunk data block
    table.insert(table.end(), header.begin(), header.end());
    for (int i = 0; i < 2; ++i) {
        PutBE32(table, 600);
        PutBE32(table, 4); // four bytes of chunk data each
        PutBE32(table, 2048);
        PutBE32(table, 0);
    }
    for (uint32_t word : {0u, 0u, 0xFFFFFFFFu, 0u})
        PutBE32(table, word);
    // Each byte of the block holds its own index, so a first byte of 4 proves that the second
    // chunk's data was found.
    for (uint8_t b = 0; b < 8; ++b)
        table.push_back(b);
    SeekTableParser parser;
    EXPECT_EQ(parser.Parse(table.data(), table.size(), 3000), SeekTableParser::RESULT_FOUND);
    EXPECT_EQ(parser.mpHeader, table.data() + 12);
    EXPECT_EQ(parser.mDecoderParam, 5);
    EXPECT_EQ(parser.mChunkStart, 2048);
    EXPECT_EQ(parser.mStreamOffset, 600);
    EXPECT_EQ(parser.mSkip, 3000 - 2048);
    ASSERT_NE(parser.mpChunkData, nullptr);
    EXPECT_EQ(parser.mpChunkData[0], 4);
    SndPlayerAssetHeader copy;
    EXPECT_EQ(SndPlayerReadAssetHeader(&copy, parser.mpHeader, parser.mHeaderBytes), 8u);
    EXPECT_EQ(copy.mSampleRate, 44100.0f);
    // A block entry that would run past the table gives no chunk data.
    table.pop_back();
    table.pop_back();
    // The second entry is bytes 4 to 7 of the block, of which two are gone. The seek still
    // succeeds, and the pointer left by the seek before has to be cleared.
    EXPECT_EQ(parser.Parse(table.data(), table.size(), 3000), SeekTableParser::RESULT_FOUND);
    EXPECT_EQ(parser.mpChunkData, nullptr);
}

} // namespace
