// The sound asset readers: the bit-packed header, chunks in memory and the file-stream chunk
// parsers, variable-length integers, packed columns and the seek search.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "VyAudioCore/core/PlugInDesc.h"
#include "VyAudioCore/players/SndPlayerAsset.h"

using namespace Vy::Audio::Core;
using Stream = qm::core::filesys::Stream;

namespace {

void PutBE32(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.insert(bytes.end(),
                 {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)});
}

TEST(SndAssetHeader, TheExampleHeaderReadsTheSameAloneAndBehindItsChunk)
{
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
    const uint8_t repeat[] = {0x04, 0x14}; // run header 2, delta 10
    const uint8_t delta[] = {0x03, 0x02, 0x02, 0x02}; // run header -2, deltas 1, 1, 1
    for (const auto& [bytes, size, expected] :
         {std::tuple{repeat, sizeof(repeat), std::vector<int32_t>{10, 10, 10}},
          std::tuple{delta, sizeof(delta), std::vector<int32_t>{1, 2, 3}}}) {
        const uint8_t* cursor = bytes;
        PackedColumnReader column;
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
    std::vector<uint8_t> table = {0, 0x03, uint8_t(preroll >> 8), uint8_t(preroll), 0, 0, 0, 0};
    for (int i = 0; i < rows; ++i) {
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
        cut.shrink_to_fit();
        parser.Parse(cut.data(), cut.size(), 2500);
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

TEST(SndAssetSeekTable, AVersionOneTableCarriesTheHeaderAndAChunkDataBlock)
{
    std::vector<uint8_t> table = {1, 0x05, 0, 0};
    const std::vector<uint8_t> header = {0x14, 0x04, 0xAC, 0x44, 0x00, 0x00, 0x56, 0x22};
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
    EXPECT_EQ(parser.Parse(table.data(), table.size(), 3000), SeekTableParser::RESULT_FOUND);
    EXPECT_EQ(parser.mpChunkData, nullptr);
}

} // namespace
