// The XAS encoder, the sound asset and seek-table writers, and the default sounds, read back by
// the audio engine's own decoder and readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "DataBuilder/DefaultSounds.h"
#include "DataBuilder/SndAssetWriter.h"
#include "DataBuilder/XasEncoder.h"
#include "TestSupport/TempDir.h"
#include "VyAudioCore/decoders/Xas1Dec.h"
#include "VyAudioCore/players/SndPlayerAsset.h"

using namespace DataBuilder;
namespace Core = Vy::Audio::Core;

namespace {

// Makes the same samples on each run, so a failing block or a decibel figure can be reproduced. A
// kind that matches no branch, such as "silence", comes out as zeros. The square wave holds 1.3 in
// size, outside the -1 to 1 range, for 40 samples at a time, and starts at -1.3.
std::vector<float> Signal(const char* kind, size_t frames)
{
    std::vector<float> x(frames);
    uint32_t noise = 12345;
    for (size_t i = 0; i < frames; ++i) {
        const float t = float(i);
        // A linear congruential step; unsigned arithmetic wraps modulo 2^32, which is well
        // defined. Read as signed and divided by 2^31, the result lies from -1 up to but not
        // including 1, so the noise kind stays within half of full scale.
        noise = noise * 1664525u + 1013904223u;
        const float white = float(int32_t(noise)) / 2147483648.0f;
        if (std::string(kind) == "sine")
            x[i] = 0.8f * std::sin(t * 0.05f);
        else if (std::string(kind) == "noise")
            x[i] = 0.5f * white;
        else if (std::string(kind) == "square beyond full scale")
            x[i] = (i / 40) % 2 ? 1.3f : -1.3f;
        else if (std::string(kind) == "quiet")
            x[i] = 0.001f * std::sin(t * 0.3f);
        else if (std::string(kind) == "clicks")
            x[i] = i % 97 == 0 ? 0.99f : 0.0f;
        else
            x[i] = 0.0f;
    }
    return x;
}

// Compares the first x.size() samples, so y must be at least that long. Samples after that in y
// are ignored, which lets a decoded signal carry padding from its last block.
double SnrDb(const std::vector<float>& x, const std::vector<float>& y)
{
    double signal = 0, error = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        signal += double(x[i]) * x[i];
        error += (double(x[i]) - y[i]) * (double(x[i]) - y[i]);
    }
    // The floor under the error keeps a perfect match from dividing by zero. An error with a
    // thousandth of the signal's energy gives 30 dB.
    return 10.0 * std::log10(signal / std::max(error, 1e-30));
}

TEST(XasEncoder, TheReconstructionIsExactlyWhatTheEngineDecodes)
{
    for (const char* kind : {"sine", "noise", "square beyond full scale", "quiet", "clicks", "silence"}) {
        // 40 blocks of 128 samples, so the last block is a full one too and no padding is involved
        // here.
        const std::vector<float> x = Signal(kind, 128 * 40);
        for (size_t block = 0; block < 40; ++block) {
            uint8_t bytes[K_XAS_BYTES];
            float reconstructed[K_XAS_SAMPLES];
            EncodeXasBlock(&x[block * 128], bytes, reconstructed);
            float decoded[K_XAS_SAMPLES];
            // Only the encoded bytes go into the decoder. The samples are then compared by their
            // bits, so even 0.0 against -0.0 would fail: the encoder has to do its arithmetic
            // exactly as the decoder does.
            Core::Xas1Dec::DecodeChannel(bytes, decoded);
            for (int i = 0; i < K_XAS_SAMPLES; ++i)
                ASSERT_EQ(std::memcmp(&reconstructed[i], &decoded[i], sizeof(float)), 0)
                    << kind << " block " << block << " sample " << i;
        }
    }
}

TEST(XasEncoder, TonesAndNoiseKeepTheirShape)
{
    // Figures measured once: the sine 60 dB, white noise 23.7 dB.
    struct Case {
        const char* kind;
        double minimumDb;
    };
    // The minimums lie 5 dB and 2.7 dB below the measured figures, which leaves room for small
    // changes in the encoder but not for a real loss of quality.
    for (const Case& c : {Case{"sine", 55.0}, Case{"noise", 21.0}}) {
        const std::vector<std::vector<float>> channels = {Signal(c.kind, 22050)};
        std::vector<std::vector<float>> decoded;
        const std::vector<uint8_t> frames = EncodeXas(channels, 0, 22050, &decoded);
        // 22050 samples round up to 173 blocks. The last one holds 22050 - 172 * 128 = 34 samples
        // of the signal, and still takes a whole block's bytes.
        EXPECT_EQ(frames.size(), size_t((22050 + 127) / 128) * K_XAS_BYTES);
        EXPECT_GT(SnrDb(channels[0], decoded[0]), c.minimumDb) << c.kind;
    }
}

TEST(SndAssetWriter, HeadersReadBackAsWritten)
{
    // The bytes by hand: 0x14 is version 1 and codec 4; 0x04 is channels less one in the upper six
    // bits, with the top two bits of the 18-bit rate below; 0xAC44 is the rest of 44100. The last
    // four bytes hold two bits of storage type, the loop flag and a 29-bit sample count, here
    // 0x5622 for 22050.
    EXPECT_EQ(SndAssetHeader(1, 4, 2, 44100, 0, -1, 22050, 0, 0),
              (std::vector<uint8_t>{0x14, 0x04, 0xAC, 0x44, 0x00, 0x00, 0x56, 0x22}));
    struct Case {
        unsigned version, channels, storage;
        uint32_t rate;
        int32_t loopStart;
        uint32_t count, resident, loopOffset;
        size_t bytes;
    };
    // Eight bytes are the least. A loop start adds four, storage type 2 adds four for the resident
    // count, and a loop offset adds four more for type 1, or for type 2 when the loop starts at or
    // past the resident samples. So a loop at 100 with 1024 resident takes 16 bytes and one at
    // 2048 takes 20. The second row fills its fields: 64 channels, rate 2^18 - 1 and count 2^29 -
    // 1.
    const Case cases[] = {
        {0, 1, 0, 22050, -1, 1, 0, 0, 8},        {1, 64, 1, 262143, 7, 536870911, 0, 99, 16},
        {0, 3, 2, 8000, 100, 5000, 1024, 0, 16}, {0, 3, 2, 8000, 2048, 5000, 1024, 77, 20},
        {1, 2, 0, 11025, 0, 300, 0, 0, 12},      {0, 2, 2, 11025, -1, 300, 128, 0, 12},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = SndAssetHeader(c.version, 4, c.channels, c.rate, c.storage,
                                                          c.loopStart, c.count, c.resident, c.loopOffset);
        ASSERT_EQ(bytes.size(), c.bytes);
        Core::SndPlayerAssetHeader header;
        ASSERT_EQ(Core::SndPlayerReadAssetHeader(&header, bytes.data(), bytes.size()), c.bytes);
        EXPECT_EQ(header.mFormatVersion, c.version);
        EXPECT_EQ(header.mChannels, c.channels);
        EXPECT_EQ(header.mSampleRate, float(c.rate));
        EXPECT_EQ(header.mStorageType, c.storage);
        EXPECT_EQ(header.mLoopStart, c.loopStart);
        EXPECT_EQ(header.mSampleCount, c.count);
        // The resident count has a place in the header only for storage type 2; for the others the
        // reader must report zero.
        EXPECT_EQ(header.mResidentSampleCount, c.storage == 2 ? c.resident : 0u);
        EXPECT_EQ(header.mLoopOffset, c.loopOffset);
    }
}

// Walks an asset's chunks with the engine's reader; returns (type, samples) per chunk.
std::vector<std::pair<uint8_t, uint32_t>> Walk(const std::vector<uint8_t>& bytes, size_t from,
                                               unsigned version)
{
    std::vector<std::pair<uint8_t, uint32_t>> chunks;
    for (size_t at = from; at < bytes.size();) {
        Core::SndChunk chunk;
        // The version goes to the reader because the two formats frame their chunks differently. A
        // chunk that can't be read has no size to step by, so the walk records a failure and
        // returns the chunks found so far.
        if (!Core::SndReadChunk(bytes.data() + at, bytes.size() - at, version, &chunk)) {
            ADD_FAILURE() << "bad chunk at " << at;
            break;
        }
        chunks.emplace_back(chunk.mType, chunk.mSamples);
        at += chunk.mSize;
    }
    return chunks;
}

TEST(SndAssetWriter, VersionOneIsOneStreamOfTypedChunksWithTheLoopOnABoundary)
{
    SndAssetRecipe recipe;
    recipe.storageType = 1;
    // Not a multiple of the chunk length, so the writer has to end a chunk early: 1024 + 476 =
    // 1500. Chunking starts afresh from there with 1024, 1024 and the remaining 452, which makes
    // 4000 in all.
    recipe.loopStart = 1500;
    recipe.chunkSamples = 1024;
    SndAsset asset;
    std::string error;
    ASSERT_TRUE(WriteSndAsset({Signal("sine", 4000), Signal("noise", 4000)}, recipe, &asset, &error))
        << error;
    const auto chunks = Walk(asset.memory, 0, 1);
    using C = std::pair<uint8_t, uint32_t>;
    EXPECT_EQ(
        chunks,
        (std::vector<C>{{'H', 0}, {'D', 1024}, {'D', 476}, {'D', 1024}, {'D', 1024}, {'D', 452}, {'E', 0}}));
    Core::SndPlayerAssetHeader header;
    ASSERT_EQ(Core::SndPlayerReadAssetHeader(&header, asset.memory.data(), asset.memory.size()), 16u);
    // The 16 bytes of header follow the four bytes of type and size that open the 'H' chunk.
    EXPECT_EQ(asset.headerChunkBytes, 20u);
    // The loop offset names the chunk that starts at sample 1500.
    Core::SndChunk loop;
    // With storage type 1 the offset counts from the start of the asset, the 'H' chunk included,
    // and must land on a chunk's first byte for the reader to accept it.
    ASSERT_TRUE(Core::SndReadChunk(asset.memory.data() + header.mLoopOffset,
                                   asset.memory.size() - header.mLoopOffset, 1, &loop));
    EXPECT_EQ(loop.mType, 'D');
    // Each data chunk is 8 bytes of its own header and then 76 bytes per channel for each 128
    // samples. 1024 samples are 8 blocks and 476 round up to 4, so the two chunks before the loop
    // put it at 20 + 1224 + 616 = 1860.
    EXPECT_EQ(header.mLoopOffset, 20u + 8 + 8 * 2 * 76 + 8 + 4 * 2 * 76);
    EXPECT_EQ(header.mSampleCount, 4000u);
    EXPECT_EQ(header.mChannels, 2u);
}

// A version-1 gigastream keeps its 'H' chunk and first 'D' chunk in memory and streams the rest,
// ending with 'E'; the two parts one after the other are the whole asset, and the loop offset
// counts from the stream part.
TEST(SndAssetWriter, AVersionOneGigastreamSplitsAfterItsFirstChunk)
{
    using C = std::pair<uint8_t, uint32_t>;
    // The header grows with the loop: 12 bytes with the resident count alone, 16 with a loop
    // start, 20 with an offset too. The loop at 2048 falls 1024 samples into the stream part,
    // after one chunk of 8 + 8 * 76 = 616 bytes.
    const struct {
        int32_t loopStart;
        uint32_t headerBytes;
        uint32_t loopOffset;
    } cases[] = {
        {-1, 12, 0},
        {0, 16, 0}, // the loop starts in memory: no offset
        {2048, 20, 8 + 8 * 76}, // the stream part's second chunk
    };
    for (const auto& c : cases) {
        SndAssetRecipe recipe;
        recipe.storageType = 2;
        recipe.loopStart = c.loopStart;
        recipe.chunkSamples = 1024;
        SndAsset asset;
        std::string error;
        ASSERT_TRUE(WriteSndAsset({Signal("sine", 3000)}, recipe, &asset, &error)) << error;
        Core::SndPlayerAssetHeader header;
        ASSERT_EQ(Core::SndPlayerReadAssetHeader(&header, asset.memory.data(), asset.memory.size()),
                  c.headerBytes);
        // The recipe leaves the format version alone, so this also pins version 1 as the default.
        EXPECT_EQ(header.mFormatVersion, 1u);
        EXPECT_EQ(header.mStorageType, 2u);
        EXPECT_EQ(header.mResidentSampleCount, 1024u);
        EXPECT_EQ(header.mLoopOffset, c.loopOffset);
        // The memory part has no 'E' chunk: the end of the asset is marked once, at the end of the
        // stream part.
        EXPECT_EQ(Walk(asset.memory, 0, 1), (std::vector<C>{{'H', 0}, {'D', 1024}}));
        EXPECT_EQ(Walk(asset.stream, 0, 1), (std::vector<C>{{'D', 1024}, {'D', 952}, {'E', 0}}));
        std::vector<uint8_t> whole = asset.memory;
        whole.insert(whole.end(), asset.stream.begin(), asset.stream.end());
        EXPECT_EQ(Walk(whole, 0, 1),
                  (std::vector<C>{{'H', 0}, {'D', 1024}, {'D', 1024}, {'D', 952}, {'E', 0}}));
    }
}

TEST(SndAssetWriter, VersionZeroSplitsMemoryAndStreamParts)
{
    // The same sound and chunking as the version-1 gigastream with its loop at 2048, so the
    // results can be set side by side.
    SndAssetRecipe recipe;
    recipe.formatVersion = 0;
    recipe.storageType = 2;
    recipe.loopStart = 2048;
    recipe.chunkSamples = 1024;
    SndAsset asset;
    std::string error;
    ASSERT_TRUE(WriteSndAsset({Signal("sine", 3000)}, recipe, &asset, &error)) << error;
    Core::SndPlayerAssetHeader header;
    // A version-0 header stands bare at the front of the memory part, without a chunk around it.
    // Its length is therefore where the first chunk starts, and the walk below begins there.
    const uint32_t length = Core::SndPlayerReadAssetHeader(&header, asset.memory.data(), asset.memory.size());
    EXPECT_EQ(length, 20u);
    EXPECT_EQ(header.mResidentSampleCount, 1024u);
    EXPECT_EQ(header.mLoopOffset, 8u + 8 * 76); // the second chunk of the stream part
    using C = std::pair<uint8_t, uint32_t>;
    EXPECT_EQ(Walk(asset.memory, length, 0), (std::vector<C>{{'D', 1024}}));
    EXPECT_EQ(Walk(asset.stream, 0, 0), (std::vector<C>{{'D', 1024}, {'D', 952}}));
    // Version 0 has no 'E' chunk. The top bit of a chunk's first byte marks the last one instead,
    // and each part carries its own mark, so the memory part's single chunk has it and the stream
    // part's first does not.
    EXPECT_EQ(asset.memory[length] & 0x80, 0x80); // the memory part's last chunk
    EXPECT_EQ(asset.stream[0] & 0x80, 0);
    EXPECT_EQ(asset.stream[8 + 8 * 76] & 0x80, 0x80);
    // Refusals.
    recipe = SndAssetRecipe();
    // One past the end: the last sample of 3000 is number 2999.
    recipe.loopStart = 3000;
    EXPECT_FALSE(WriteSndAsset({Signal("sine", 3000)}, recipe, &asset, &error));
    // Each refusal puts the previous bad value back before setting its own, so that it alone can
    // be what the writer turns down.
    recipe.loopStart = -1;
    recipe.chunkSamples = 100;
    EXPECT_FALSE(WriteSndAsset({Signal("sine", 3000)}, recipe, &asset, &error));
    recipe.chunkSamples = 1024;
    EXPECT_FALSE(WriteSndAsset({Signal("sine", 3000), Signal("sine", 2999)}, recipe, &asset, &error));
}

TEST(SndAssetWriter, PackedIntegersReadBackAtEveryLengthBoundary)
{
    // Neighbours on both sides of each step, such as 95 and 96 or -96 and -97. The ranges reach
    // one further below zero than above, as two's complement does. INT32_MAX and INT32_MIN catch
    // an overflow while packing.
    const int32_t values[] = {0,         1,         -1,        95,        -96,       96,
                              -97,       6239,      -6240,     6240,      -6241,     399455,
                              -399456,   399456,    -399457,   25565279,  -25565280, 25565280,
                              -25565281, INT32_MAX, INT32_MIN, 123456789, -987654321};
    for (int32_t value : values) {
        std::vector<uint8_t> bytes;
        PutPackedInt32(&bytes, value);
        int32_t read = 0;
        // The reader returns how many bytes it used. That must equal what the writer put down, or
        // whatever follows a packed integer would be read from the wrong place.
        EXPECT_EQ(Core::Unpack0::UnpackInt32(bytes.data(), bytes.size(), &read), int(bytes.size())) << value;
        EXPECT_EQ(read, value);
    }
    // A round trip would also pass if writer and reader shared a wrong numbering, so one value is
    // pinned by its byte: 0, -1, 1, -2 count as 0, 1, 2, 3.
    std::vector<uint8_t> bytes;
    PutPackedInt32(&bytes, -2);
    EXPECT_EQ(bytes, std::vector<uint8_t>{0x03});
}

TEST(SndAssetWriter, SeekTablesOfEitherFormatFindTheSameChunks)
{
    // Forty chunks with stream sizes that vary, so that an offset can't be had by multiplying.
    // Every third row, from the first, has no block bytes; row 20 alone has its flag set, and the
    // last row is short, which ends the sound at 39 * 1024 + 452.
    std::vector<SeekRow> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({i % 7 == 0 ? 900 : 1216, i % 3, i == 39 ? 452 : 1024, i == 20 ? 1 : 0});
    // Each byte holds its own index, so the first byte behind a returned pointer tells its offset.
    // The rows use only 39 of the 200 bytes, well below where uint8_t would wrap.
    std::vector<uint8_t> block(200);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(i);
    for (unsigned version : {0u, 1u})
        for (unsigned format : {0u, 1u}) {
            SeekTableRecipe recipe;
            recipe.version = version;
            recipe.sectionFormat = format;
            recipe.decoderParameter = 9;
            recipe.prerollLimit = 200;
            recipe.chunkDataBlock = block;
            // Only a version-1 table carries a copy of the asset's header; the parser must hand
            // one back for version 1 and null for version 0.
            if (version == 1)
                recipe.headerCopy = SndAssetHeader(1, 4, 2, 22050, 1, -1, 40 * 1024, 0, 0);
            const std::vector<uint8_t> table = WriteSeekTable(rows, recipe);
            // The times sit on edges: both sides of the first chunk boundary, shortly after the
            // flagged row's start and well inside it, the sound's last sample, and the first one
            // past it, which must not be found.
            for (int32_t t :
                 {1, 1023, 1024, 1300, 20 * 1024 + 50, 20 * 1024 + 500, 39 * 1024 + 451, 39 * 1024 + 452}) {
                Core::SeekTableParser parser;
                const int result = parser.Parse(table.data(), table.size(), t);
                // The reference walk over the rows.
                int64_t start = 0, offset = 0, blockOffset = 0;
                int64_t chunkStart = -1, chunkOffset = 0, chunkBlock = 0;
                bool found = false, reset = false;
                for (const SeekRow& row : rows) {
                    const int64_t end = start + row.mSamples;
                    // A row becomes the place to start if it holds the sample 200 before the
                    // target, or if its flag is set. Later rows override earlier ones, up to the
                    // row that holds t. For t = 1024 that is row 0, which holds 824. For t = 20 *
                    // 1024 + 50 row 19 is taken first, then the flagged row 20 replaces it,
                    // leaving a preroll of 50.
                    if ((start <= std::max(0, t - 200) && std::max(0, t - 200) < end) || row.mFlag == 1) {
                        chunkStart = start;
                        chunkOffset = offset;
                        chunkBlock = row.mBlockBytes ? blockOffset : -1;
                        // Assigned rather than or-ed, so a later ordinary row clears it. A seek
                        // into the last row passes row 20 but starts at row 39 without a reset.
                        reset = row.mFlag == 1;
                    }
                    if (t < end) {
                        found = true;
                        break;
                    }
                    // The totals move on only after the row has been looked at, so a chosen row
                    // gets the offset of its first byte. For t = 1300 that is row 1, at stream
                    // offset 900.
                    start = end;
                    offset += row.mStreamBytes;
                    blockOffset += row.mBlockBytes;
                }
                ASSERT_EQ(result, found ? 0 : 1) << version << format << " t " << t;
                // For a time past the end only the return value counts; the parser's fields aren't
                // compared.
                if (!found)
                    continue;
                EXPECT_EQ(parser.mChunkStart, chunkStart);
                EXPECT_EQ(parser.mStreamOffset, chunkOffset);
                EXPECT_EQ(parser.mPreroll, std::min<int64_t>(t - chunkStart, 200));
                EXPECT_EQ(parser.mbReset, reset);
                EXPECT_EQ(parser.mDecoderParam, 9);
                if (chunkBlock < 0) {
                    EXPECT_EQ(parser.mpChunkData, nullptr);
                } else {
                    ASSERT_NE(parser.mpChunkData, nullptr);
                    // For row 20 the block bytes of rows 0 to 19 add up to 19, so the byte here
                    // must be 19.
                    EXPECT_EQ(parser.mpChunkData[0], uint8_t(chunkBlock));
                }
                EXPECT_EQ(parser.mpHeader != nullptr, version == 1);
            }
        }
}

TEST(DefaultSounds, EveryFileIsAnAssetTheEngineReads)
{
    TestSupport::TempDir folder("sounds");
    std::string error;
    ASSERT_TRUE(WriteDefaultSounds(folder.Path(), &error)) << error;
    // A second set is made in memory to compare with the files, so making the sounds has to give
    // the same result each time.
    const std::vector<DefaultSound> sounds = MakeDefaultSounds();
    EXPECT_FALSE(sounds.empty());
    for (const DefaultSound& sound : sounds) {
        const std::filesystem::path path = SoundFilePath(folder.Path(), sound.name);
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << path;
        EXPECT_EQ(bytes[0], 'H');
        // Four bytes of chunk type and size and one of version and codec come before this byte.
        // Its upper six bits hold the channel count less one, the lower two belong to the rate.
        EXPECT_EQ((bytes[5] >> 2) + 1, int(sound.channels.size()))
            << sound.name; // as the sound layer reads it
        Core::SndPlayerAssetHeader header;
        ASSERT_GT(Core::SndPlayerReadAssetHeader(&header, bytes.data(), bytes.size()), 0u) << sound.name;
        EXPECT_EQ(header.mSampleCount, sound.channels[0].size());
        EXPECT_EQ(header.mSampleRate, 22050.0f);
        EXPECT_EQ(header.mLoopStart, sound.recipe.loopStart);
        // Counting the samples in the 'D' chunks shows that the data agrees with the header, which
        // a file cut short would not.
        uint32_t samples = 0;
        for (const auto& [type, count] : Walk(bytes, 0, 1))
            samples += type == 'D' ? count : 0;
        EXPECT_EQ(samples, header.mSampleCount) << sound.name;
    }
    // The loop finds its files through SoundFilePath, so it would not notice a change in the
    // naming. One path written out in full pins the folders, the case and the extension.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "AUDIO/MUSIC/AFTERMATH/AFTERMATH LOOP.SPS"));
}

} // namespace
