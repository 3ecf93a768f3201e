/*
 * Encodes small sounds in memory and takes the bytes apart again with readers of its own, so that
 * a mistake in the encoder can't be hidden by the same mistake in a shared reader. Chunks splits
 * the buffer by the sizes it holds, BitReader takes the header's fields in order, and Big reads
 * whole big-endian numbers. A second test feeds in sounds the format can't hold and looks for the
 * reason in the error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataBuilder/SoundFileWriter.h"

namespace {

using DataBuilder::EncodeSound;
using DataBuilder::SoundSpec;

// Reads fields most significant bit first, as the engine's header reader does.
class BitReader {
public:
    // Keeps a reference to the buffer, which must outlive the reader. The start is in bytes, the
    // position from then on in bits.
    BitReader(const std::vector<uint8_t>& bytes, size_t start) : mBytes(bytes), muBit(start * 8) { }
    uint32_t Take(int bits)
    {
        uint32_t value = 0;
        // Bit 0 is the top bit of a byte. Each call continues where the last one stopped, so
        // fields must be taken in file order; a first byte of 0x10 gives 1 and then 0 for two
        // takes of four bits. Reading past the end throws.
        for (int i = 0; i < bits; ++i, ++muBit)
            value = value << 1 | ((mBytes.at(muBit / 8) >> (7 - muBit % 8)) & 1u);
        return value;
    }
    // The bytes used from the start of the buffer.
    size_t Byte() const { return (muBit + 7) / 8; }

private:
    const std::vector<uint8_t>& mBytes;
    size_t muBit;
};

uint32_t Big(const std::vector<uint8_t>& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes.at(at + static_cast<size_t>(i));
    return value;
}

struct Chunk {
    char type;
    size_t at;
    size_t size;
};

std::vector<Chunk> Chunks(const std::vector<uint8_t>& bytes)
{
    std::vector<Chunk> chunks;
    for (size_t at = 0; at < bytes.size();) {
        // The three bytes after the type give the size of the whole chunk, these four bytes
        // included, so it leads straight to the next one.
        const size_t size = Big(bytes, at + 1, 3);
        chunks.push_back({static_cast<char>(bytes[at]), at, size});
        // A size of zero would keep the walk in place for ever. The bad chunk is already in the
        // list, where the checks on it can fail.
        if (size < 4)
            break;
        at += size;
    }
    return chunks;
}

TEST(SoundFileWriter, TheHeaderChunksAndSamplesReadBackAsTheEngineReadsThem)
{
    struct Case {
        size_t channels;
        size_t samples;
        SoundSpec spec;
    };
    // 5000 samples split into 4096 and 904. The loop at 8192 falls on the second chunk boundary.
    // 64 channels and a rate of 262143 are the most their 6 and 18 bits can hold.
    const Case cases[] = {
        {1, 5000, {22050, -1}}, // two data chunks
        {2, 4096, {44100, 0}}, // a loop: the loop start follows the sample count
        {1, 1, {11025, -1}},    {64, 10, {262143, -1}}, {1, 9000, {8000, 8192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " x " << c.samples);
        std::vector<std::vector<float>> channels(c.channels, std::vector<float>(c.samples));
        for (size_t ch = 0; ch < c.channels; ++ch)
            for (size_t i = 0; i < c.samples; ++i)
                channels[ch][i] = static_cast<float>(std::sin(0.01 * static_cast<double>(i + ch * 7)));
        channels[0][0] = 2.0f; // clipped to full scale
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(EncodeSound(channels, c.spec, &bytes, &error)) << error;

        const std::vector<Chunk> chunks = Chunks(bytes);
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front().type, 'H');
        EXPECT_EQ(chunks.back().type, 'E');
        EXPECT_EQ(chunks.back().size, 4u);
        EXPECT_EQ(chunks.back().at + 4, bytes.size());
        // The game's sound layer reads the channel count from the asset's sixth byte.
        EXPECT_EQ((bytes[5] >> 2) + 1u, c.channels);

        BitReader header(bytes, 4);
        EXPECT_EQ(header.Take(4), 1u) << "format version";
        EXPECT_EQ(header.Take(4), 0u) << "codec";
        EXPECT_EQ(header.Take(6) + 1, c.channels);
        EXPECT_EQ(header.Take(18), c.spec.sampleRate);
        EXPECT_EQ(header.Take(2), 0u) << "resident";
        const bool loop = header.Take(1) == 1;
        EXPECT_EQ(loop, c.spec.loopStart >= 0);
        EXPECT_EQ(header.Take(29), c.samples);
        if (loop) {
            EXPECT_EQ(static_cast<int32_t>(header.Take(32)), c.spec.loopStart);
        }
        EXPECT_EQ(header.Byte(), chunks.front().size) << "the header fills its chunk";

        size_t samples = 0;
        for (size_t k = 1; k + 1 < chunks.size(); ++k) {
            ASSERT_EQ(chunks[k].type, 'D');
            const size_t count = Big(bytes, chunks[k].at + 4, 4);
            // Eight bytes of header, then two per sample and channel: 904 mono samples make 1816
            // bytes.
            EXPECT_EQ(chunks[k].size, 8 + count * c.channels * 2);
            EXPECT_LE(count, 4096u);
            samples += count;
        }
        EXPECT_EQ(samples, c.samples);
        // The first frame, channels interleaved, 16-bit little-endian.
        const size_t data = chunks[1].at + 8;
        EXPECT_EQ(static_cast<int16_t>(bytes[data] | bytes[data + 1] << 8), 32767);
        if (c.channels > 1) {
            // The second channel runs seven samples ahead, so its first value is sin(0.07), or
            // 2292 in 16 bits. Finding it right after the first channel's sample shows the
            // interleaving.
            const auto expected = static_cast<int16_t>(std::lround(std::sin(0.07) * 32767.0));
            EXPECT_EQ(static_cast<int16_t>(bytes[data + 2] | bytes[data + 3] << 8), expected);
        }
    }
}

TEST(SoundFileWriter, RefusesWhatTheHeaderCannotHoldAndSaysWhy)
{
    struct Case {
        const char* what;
        std::vector<std::vector<float>> channels;
        SoundSpec spec;
    };
    const std::vector<float> ten(10, 0.1f);
    // Most values sit just past a limit: 65 channels, a rate of 2^18, a loop start equal to the
    // length. -1 alone means no loop, so -2 is refused.
    const Case cases[] = {
        {"1 to 64 channels", {}, {}},
        {"1 to 64 channels", std::vector<std::vector<float>>(65, ten), {}},
        {"samples per channel", {std::vector<float>()}, {}},
        {"differ in length", {ten, std::vector<float>(9)}, {}},
        {"sample rate 0", {ten}, {0, -1}},
        {"sample rate 262144", {ten}, {262144, -1}},
        {"outside the sound", {ten}, {22050, 10}},
        {"outside the sound", {ten}, {22050, -2}},
        {"chunk boundary", {std::vector<float>(5000)}, {22050, 100}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string error;
        EXPECT_FALSE(EncodeSound(c.channels, c.spec, &bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
}

} // namespace
