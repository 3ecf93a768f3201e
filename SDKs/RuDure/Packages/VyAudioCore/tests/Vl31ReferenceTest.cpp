// The layer-3 decoder end to end against libmpg123: MP3 frames without bit reservoir from LAME,
// re-framed into VL31 blocks and decoded through the decoder framework, against libmpg123's
// float decode of the same MP3, our sample k against its k + 1105.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioHarness.h"
#include "Layer3Streams.h"

using namespace AudioTest;
using namespace Layer3Test;

namespace {

struct Comparison {
    double snrDb = 0.0;
    double maxError = 0.0;
    size_t samples = 0;
};

Comparison Compare(const Planar& ours, const Planar& reference, size_t lag)
{
    double signal = 0.0, noise = 0.0;
    Comparison result;
    for (size_t c = 0; c < ours.size(); ++c) {
        const size_t n = std::min(ours[c].size(), reference[c].size() - std::min(reference[c].size(), lag));
        for (size_t k = 0; k < n; ++k) {
            const double r = reference[c][k + lag], e = ours[c][k] - r;
            signal += r * r;
            noise += e * e;
            result.maxError = std::max(result.maxError, std::abs(e));
        }
        result.samples += n;
    }
    result.snrDb = noise > 0 ? 10.0 * std::log10(signal / noise) : 300.0;
    return result;
}

// The lag of the reference, between 1105 - 600 and 1105 + 600, that correlates best with ours.
size_t BestLag(const std::vector<float>& ours, const std::vector<float>& reference)
{
    size_t best = 0;
    double bestScore = -1e300;
    for (size_t lag = 505; lag <= 1705; ++lag) {
        double score = 0.0;
        for (size_t k = 0; k < 20000 && k < ours.size() && k + lag < reference.size(); ++k)
            score += double(ours[k]) * reference[k + lag];
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

// The granules of an MPEG-1 stream whose first channel has short blocks (window switching with
// block type 2), read from each record's side information.
int ShortBlockGranules(const DataBuilder::Vl31Stream& stream, unsigned channels)
{
    int count = 0;
    for (const std::vector<uint8_t>& block : stream.blocks) {
        const auto bit = [&](size_t at) { return (block[1 + at / 8] >> (7 - at % 8)) & 1; };
        const size_t granule = bit(8);
        const size_t fields = 9 + (granule ? 4 * channels : 0);
        const size_t switching = fields + 12 + 9 + 8 + 4;
        if (bit(switching) && bit(switching + 1) && !bit(switching + 2))
            ++count;
    }
    return count;
}

struct StreamCase {
    const char* name;
    uint32_t rate;
    unsigned channels;
    DataBuilder::Mp3Recipe recipe;
    bool transients;
    float level;
    // Frozen a little below the first run's figures: ours vs libmpg123 in dB. The decoder
    // raises magnitudes of 32 and above to the power 4/3 by a straight line per octave (up to
    // 2.5 % high), which bounds loud streams; with the exact power every stream reaches 128 dB.
    double minSnrDb;
    // Streams whose magnitudes stay below 32 decode exactly as the reference, to float rounding.
    double maxError = 0.0;
};

class Vl31Reference : public ::testing::TestWithParam<StreamCase> {
protected:
    void SetUp() override { ASSERT_TRUE(mEngine.Start()); }
    void TearDown() override { mEngine.Stop(); }
    Engine mEngine;
};

TEST_P(Vl31Reference, DecodesAsLibmpg123Does)
{
    const StreamCase& c = GetParam();
    DataBuilder::Mp3Recipe recipe = c.recipe;
    recipe.sampleRate = c.rate;
    const Planar pcm =
        c.transients ? Transients(c.rate, c.channels, 1.5) : Music(c.rate, c.channels, 1.5, c.level);
    const std::vector<uint8_t> mp3 = Encode(pcm, recipe);
    ASSERT_FALSE(mp3.empty());
    DataBuilder::Vl31Stream stream;
    std::string error;
    ASSERT_TRUE(DataBuilder::ConvertMp3ToVl31({mp3}, &stream, &error)) << error;
    EXPECT_EQ(stream.sampleRate, c.rate);
    EXPECT_EQ(stream.channels, c.channels);

    Vl31Decode decoder(mEngine.mpSystem, c.channels);
    ASSERT_NE(decoder.mpDecoder, nullptr);
    const Planar ours = decoder.Run(stream, 7);
    const Planar reference = DecodeWithMpg123(mp3, c.channels, c.rate);
    ASSERT_EQ(ours[0].size(), size_t(DataBuilder::Vl31DecodedSamples(stream)));
    ASSERT_GT(reference[0].size(), ours[0].size());
    EXPECT_GE(ours[0].size(), pcm[0].size()) << "the blocks cover the input";

    if (std::string(c.name) == "joint_stereo_44100") {
        EXPECT_EQ(BestLag(ours[0], reference[0]), size_t(K_LAYER3_PRIMING));
    }
    const Comparison result = Compare(ours, reference, K_LAYER3_PRIMING);
    RecordProperty("snr_db", std::to_string(result.snrDb));
    std::printf("%s: SNR %.1f dB, max error %.3g over %zu samples\n", c.name, result.snrDb, result.maxError,
                result.samples);
    EXPECT_GE(result.snrDb, c.minSnrDb);
    if (c.maxError > 0) {
        EXPECT_LE(result.maxError, c.maxError);
    }
    if (c.transients) {
        EXPECT_GT(ShortBlockGranules(stream, c.channels), int(stream.blocks.size() / 2));
    }
    for (const std::vector<float>& channel : ours)
        for (float v : channel)
            ASSERT_TRUE(std::isfinite(v));
}

DataBuilder::Mp3Recipe Recipe(unsigned kbps, char mode, bool shortBlocks = false)
{
    DataBuilder::Mp3Recipe recipe;
    recipe.kbps = kbps;
    recipe.mode = mode;
    recipe.shortBlocks = shortBlocks;
    return recipe;
}

const StreamCase K_CASES[] = {
    {"mono_44100", 44100, 1, Recipe(128, 'm'), false, 0.5f, 33.0},
    {"joint_stereo_44100", 44100, 2, Recipe(128, 'j'), false, 0.5f, 36.0},
    {"mpeg2_22050", 22050, 2, Recipe(64, 'j'), false, 0.5f, 43.0},
    {"mpeg25_11025", 11025, 1, Recipe(32, 'm'), false, 0.5f, 33.0},
    {"short_blocks_44100", 44100, 2, Recipe(128, 's', true), true, 0.5f, 47.0},
    // At 8 kbit/s the encoder's steps are coarse: every magnitude stays below 32.
    {"quiet_mpeg2_22050", 22050, 1, Recipe(8, 'm'), false, 0.5f, 120.0, 2e-6},
    {"quiet_mpeg25_11025", 11025, 1, Recipe(8, 'm'), false, 0.5f, 120.0, 2e-6},
    // The abrupt start and end make short blocks, whose region 1 starts at line 72 at 8 kHz.
    {"quiet_mpeg25_8000", 8000, 1, Recipe(8, 'm'), false, 0.5f, 120.0, 2e-6},
};

INSTANTIATE_TEST_SUITE_P(Streams, Vl31Reference, ::testing::ValuesIn(K_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
