// The MP3-to-VL31 converter and the VL31 asset writer: records per frame, the frames it refuses,
// chunk sample counts around the priming, and the block-size seek table.
#include <gtest/gtest.h>

#include <cmath>

#include "DataBuilder/Mp3Encoder.h"
#include "DataBuilder/Mp3ToVl31.h"
#include "DataBuilder/Vl31AssetWriter.h"

using namespace DataBuilder;

namespace {

// Returns one vector per channel, with channel c carrying a sine at 330 * (c + 1) Hz. The two
// channels of a stereo tone therefore differ (330 and 660 Hz), and the peak of 0.4 stays well
// inside full scale.
std::vector<std::vector<float>> Tone(unsigned channels, size_t samples, uint32_t rate)
{
    std::vector<std::vector<float>> out(channels, std::vector<float>(samples));
    for (unsigned c = 0; c < channels; ++c)
        for (size_t i = 0; i < samples; ++i)
            out[c][i] = float(0.4 * std::sin(2 * M_PI * 330.0 * (c + 1) * double(i) / rate));
    return out;
}

// Encodes a tone as mono ('m') or, for any other channel count, with mode 'j'. EXPECT is used
// because gtest's ASSERT macros need a void function, so after a failed encode the caller still
// gets whatever is in mp3.
std::vector<uint8_t> Mp3(unsigned channels, uint32_t rate, unsigned kbps, size_t samples = 20000)
{
    Mp3Recipe recipe;
    recipe.sampleRate = rate;
    recipe.kbps = kbps;
    recipe.mode = channels == 1 ? 'm' : 'j';
    std::vector<uint8_t> mp3;
    std::string error;
    EXPECT_TRUE(EncodeMp3(Tone(channels, samples, rate), recipe, &mp3, &error)) << error;
    return mp3;
}

TEST(Mp3ToVl31, EachGranuleOfAFrameBecomesARecord)
{
    struct Case {
        unsigned channels;
        uint32_t rate;
        unsigned kbps;
        size_t granulesPerFrame;
        // Only the top four bits count: two for the version, two for the frequency index. The
        // index is 0 in all three cases, since each rate is the first one of its MPEG version.
        uint8_t headerTop; // version and sampling-frequency bits of the granule header
    };
    const Case cases[] = {
        {2, 44100, 128, 2, 0xC0}, // MPEG-1
        {1, 22050, 32, 1, 0x80}, // MPEG-2
        {1, 11025, 16, 1, 0x00}, // MPEG-2.5
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> mp3 = Mp3(c.channels, c.rate, c.kbps);
        // A frame codes 1152 samples in MPEG-1 and 576 in the lower versions, hence 144 or 72 once
        // divided by 8 bits. The division truncates: 144 * 128 * 1000 / 44100 gives 417, and both
        // mono cases give 104.
        const size_t frameBytes = (c.granulesPerFrame == 2 ? 144 : 72) * c.kbps * 1000 / c.rate;
        std::vector<std::vector<uint8_t>> records;
        unsigned channels = 0;
        uint32_t rate = 0;
        std::string error;
        ASSERT_TRUE(Mp3GranuleRecords(mp3, &records, &channels, &rate, &error)) << error;
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(rate, c.rate);
        // Frames are about frameBytes long (padding adds a byte to some).
        EXPECT_NEAR(double(records.size()) / c.granulesPerFrame, double(mp3.size()) / double(frameBytes),
                    1.0);
        for (size_t k = 0; k < records.size(); ++k) {
            EXPECT_EQ(records[k][0], 0) << "no PCM section";
            EXPECT_EQ(records[k][1] & 0xF0, c.headerTop);
            // With two granules per frame the bit alternates 0, 1, 0, 1 along the records; with
            // one granule it stays 0.
            EXPECT_EQ((records[k][2] >> 7) & 1, c.granulesPerFrame == 2 ? int(k % 2) : 0)
                << "the granule bit";
        }
    }
}

TEST(Mp3ToVl31, RefusesWhatItCannotReframe)
{
    const std::vector<uint8_t> good = Mp3(1, 44100, 64);
    std::vector<std::vector<uint8_t>> records;
    unsigned channels = 0;
    uint32_t rate = 0;
    std::string error;

    std::vector<uint8_t> reservoir = good;
    // The field is nine bits wide and this byte holds its upper eight, so 0x80 makes the first
    // frame point at least 256 bytes back, where no earlier data exists.
    reservoir[4] = 0x80; // main_data_begin of the first frame
    EXPECT_FALSE(Mp3GranuleRecords(reservoir, &records, &channels, &rate, &error));
    EXPECT_NE(error.find("bit reservoir"), std::string::npos) << error;

    std::vector<uint8_t> layer2 = good;
    // The two layer bits go from 01 (layer III) to 10 (layer II). The sync and version bits keep
    // their values, so the layer is the only reason to refuse.
    layer2[1] = uint8_t((layer2[1] & ~0x06) | 0x04);
    EXPECT_FALSE(Mp3GranuleRecords(layer2, &records, &channels, &rate, &error));
    EXPECT_NE(error.find("layer III"), std::string::npos) << error;

    // Dropping 10 bytes leaves the last frame's header intact but its body incomplete.
    const std::vector<uint8_t> cut(good.begin(), good.end() - 10);
    EXPECT_FALSE(Mp3GranuleRecords(cut, &records, &channels, &rate, &error));
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;

    EXPECT_FALSE(Mp3GranuleRecords({1, 2, 3, 4, 5}, &records, &channels, &rate, &error));
    EXPECT_NE(error.find("no frame header"), std::string::npos) << error;

    // An ID3v2 tag before the frames and an ID3v1 tag after them are skipped.
    const std::string id3v2 = std::string("ID3\x04\0\0\0\0\0\x03", 10) + "abc";
    // An ID3v1 tag is 128 bytes long: "TAG" plus 125 more.
    const std::string id3v1 = "TAG" + std::string(125, ' ');
    std::vector<uint8_t> tagged(id3v2.begin(), id3v2.end());
    tagged.insert(tagged.end(), good.begin(), good.end());
    tagged.insert(tagged.end(), id3v1.begin(), id3v1.end());
    std::vector<std::vector<uint8_t>> plain;
    ASSERT_TRUE(Mp3GranuleRecords(good, &plain, &channels, &rate, &error)) << error;
    ASSERT_TRUE(Mp3GranuleRecords(tagged, &records, &channels, &rate, &error)) << error;
    // Four refused calls have already used this vector, so equality also requires that none of
    // their records remain in it.
    EXPECT_EQ(records, plain);
}

TEST(Mp3ToVl31, CoresInterleaveIntoBlocks)
{
    Vl31Stream stream;
    std::string error;
    ASSERT_TRUE(ConvertMp3ToVl31({Mp3(2, 44100, 128), Mp3(1, 44100, 64)}, &stream, &error)) << error;
    EXPECT_EQ(stream.channels, 3u);
    std::vector<std::vector<uint8_t>> stereo, mono;
    unsigned channels = 0;
    uint32_t rate = 0;
    // Encoding the same tones again must give identical bytes, or the comparison with the
    // converted blocks would fail.
    ASSERT_TRUE(Mp3GranuleRecords(Mp3(2, 44100, 128), &stereo, &channels, &rate, &error));
    ASSERT_TRUE(Mp3GranuleRecords(Mp3(1, 44100, 64), &mono, &channels, &rate, &error));
    ASSERT_EQ(stream.blocks.size(), stereo.size());
    // Block k is record k of every core, joined in input order, here the stereo record followed by
    // the mono one.
    std::vector<uint8_t> expected = stereo[3];
    expected.insert(expected.end(), mono[3].begin(), mono[3].end());
    EXPECT_EQ(stream.blocks[3], expected);
    // The same cores are refused with mono ahead of stereo, and so are cores whose sample rates
    // differ.
    EXPECT_FALSE(ConvertMp3ToVl31({Mp3(1, 44100, 64), Mp3(2, 44100, 128)}, &stream, &error));
    EXPECT_FALSE(ConvertMp3ToVl31({Mp3(2, 44100, 128), Mp3(1, 22050, 32)}, &stream, &error));
}

TEST(Vl31AssetWriter, ChunksYieldTheirBlocksLessThePrimingAndSeekByBlockSizes)
{
    Vl31Stream stream;
    std::string error;
    ASSERT_TRUE(ConvertMp3ToVl31({Mp3(2, 44100, 128, 30000)}, &stream, &error)) << error;
    SndAssetRecipe recipe;
    recipe.sampleRate = 44100;
    recipe.storageType = 1;
    // Four blocks of 576 make 2304 samples per chunk. The first yields 2304 - 1105 = 1199; with
    // full chunks after it, twelve more reach 28847 and a last one holds the remaining 1153 of the
    // 30000.
    recipe.chunkSamples = 4 * 576;
    SndAsset asset;
    std::vector<uint8_t> table;
    ASSERT_TRUE(WriteVl31SndAsset(stream, 30000, recipe, &asset, &table, &error)) << error;
    EXPECT_EQ(asset.header[0] & 0x0F, int(K_VL31_CODEC));
    EXPECT_EQ(asset.sampleCount, 30000u);
    ASSERT_GE(asset.chunks.size(), 3u);
    EXPECT_EQ(asset.chunks[0].mSamples, 4 * 576 - 1105);
    EXPECT_EQ(asset.chunks[1].mSamples, 4 * 576);
    int32_t total = 0;
    for (const SeekRow& row : asset.chunks)
        total += row.mSamples;
    EXPECT_EQ(total, 30000);

    // The table: version 0, packed rows, the chunk data block at the offset in bytes 4 to 7
    // holding every block's size in order.
    ASSERT_GE(table.size(), 8u);
    // The offset is big-endian. The cast keeps the top byte from being shifted into the sign bit
    // of an int.
    const uint32_t blockOffset = uint32_t(table[4]) << 24 | table[5] << 16 | table[6] << 8 | table[7];
    const std::vector<uint8_t> sizes(table.begin() + blockOffset, table.end());
    // Counts four blocks for each chunk but the last, which may hold fewer, so the size check
    // below is a lower bound at two bytes per block. At least three chunks means at least 16
    // bytes, enough for the 8 compared next.
    size_t usedBlocks = 0;
    for (size_t i = 0; i < asset.chunks.size(); ++i)
        usedBlocks += i + 1 < asset.chunks.size() ? 4 : 0;
    ASSERT_GE(sizes.size(), 2 * usedBlocks);
    EXPECT_EQ(std::vector<uint8_t>(sizes.begin(), sizes.begin() + 8), Vl31BlockSizes(stream, 0, 4));

    recipe.loopStart = 0;
    EXPECT_FALSE(WriteVl31SndAsset(stream, 30000, recipe, &asset, &table, &error));
    // Undoes the loop start, so that the next refusal can't come from it and has to come from
    // asking for one sample more than the stream decodes to.
    recipe.loopStart = -1;
    EXPECT_FALSE(WriteVl31SndAsset(stream, Vl31DecodedSamples(stream) + 1, recipe, &asset, &table, &error));
}

} // namespace
