// The layer-3 decoder's output, bit for bit: every decoded sample of a few encoded streams is
// hashed and compared with the hash of the decoder as it was frozen. A change to the decoder that
// moves any sample by one float step (a reordered sum, a changed table) changes the hash; one
// that only makes it faster does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "AudioHarness.h"
#include "Layer3Streams.h"

using namespace AudioTest;
using namespace Layer3Test;

namespace {

constexpr uint64_t K_FNV_START = 14695981039346656037ull;

// FNV-1a of the bytes into the running hash.
void Fnv1a(uint64_t* hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        *hash ^= bytes[i];
        *hash *= 1099511628211ull;
    }
}

// FNV-1a over the bit patterns of every sample (the machine's little-endian bytes), channel after
// channel, each after its length.
uint64_t HashDecoded(const Planar& samples)
{
    uint64_t hash = K_FNV_START;
    for (const std::vector<float>& channel : samples) {
        const auto length = uint32_t(channel.size());
        Fnv1a(&hash, &length, sizeof length);
        Fnv1a(&hash, channel.data(), channel.size() * sizeof(float));
    }
    return hash;
}

struct HashCase {
    const char* name;
    uint32_t rate;
    unsigned channels;
    unsigned kbps;
    char mode;
    bool transients; // short blocks
    uint64_t hash;
};

class Vl31DecodedHash : public ::testing::TestWithParam<HashCase> {
protected:
    void SetUp() override { ASSERT_TRUE(mEngine.Start()); }
    void TearDown() override { mEngine.Stop(); }
    Engine mEngine;
};

TEST_P(Vl31DecodedHash, EverySampleIsAsFrozen)
{
    const HashCase& c = GetParam();
    DataBuilder::Mp3Recipe recipe;
    recipe.sampleRate = c.rate;
    recipe.kbps = c.kbps;
    recipe.mode = c.mode;
    recipe.shortBlocks = c.transients;
    const Planar pcm = c.transients ? Transients(c.rate, c.channels, 1.0) : Music(c.rate, c.channels, 1.0);
    const std::vector<uint8_t> mp3 = Encode(pcm, recipe);
    ASSERT_FALSE(mp3.empty());
    DataBuilder::Vl31Stream stream;
    std::string error;
    ASSERT_TRUE(DataBuilder::ConvertMp3ToVl31({mp3}, &stream, &error)) << error;
    // The encoded stream itself is pinned too, so that a changed encoder is told apart from a
    // changed decoder.
    uint64_t streamHash = K_FNV_START;
    for (const std::vector<uint8_t>& block : stream.blocks)
        Fnv1a(&streamHash, block.data(), block.size());
    RecordProperty("stream_hash", std::to_string(streamHash));

    Vl31Decode decoder(mEngine.mpSystem, c.channels);
    ASSERT_NE(decoder.mpDecoder, nullptr);
    const Planar ours = decoder.Run(stream, 8);
    ASSERT_EQ(ours[0].size(), size_t(DataBuilder::Vl31DecodedSamples(stream)));
    EXPECT_EQ(HashDecoded(ours), c.hash)
        << std::hex << "decoded 0x" << HashDecoded(ours) << " from stream 0x" << streamHash;
}

const HashCase K_HASH_CASES[] = {
    {"joint_stereo_44100", 44100, 2, 128, 'j', false, 0xecdf4bf9144f4ac3ull},
    {"stereo_48000", 48000, 2, 192, 's', false, 0x32ddc1fb6e67fe5aull},
    {"mono_44100", 44100, 1, 96, 'm', false, 0x9998ef79c22b4c08ull},
    {"mpeg2_22050", 22050, 2, 64, 'j', false, 0x31a6e229cf075334ull},
    {"mpeg25_11025", 11025, 1, 32, 'm', false, 0xb3e5a6e6331217e3ull},
    {"short_blocks_44100", 44100, 2, 128, 's', true, 0xe4b0779f6d158253ull},
};

INSTANTIATE_TEST_SUITE_P(Streams, Vl31DecodedHash, ::testing::ValuesIn(K_HASH_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
