// The whole-asset check a sound file passes before the game plays it: an asset as the data builder
// writes it is whole; each kind of damage a file can take is named.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataBuilder/SndAssetWriter.h"
#include "VyAudioCore/players/SndAssetCheck.h"

using namespace Vy::Audio::Core;

namespace {

// Writes a short stereo sine through the data builder and runs the whole-asset check on it, where
// a null answer means whole and a text names the damage. The intact asset is the base of nearly
// all the damaged cases: a row copies it, spoils one property and expects the reason for that
// property. The edits rely on the chunk layout: a type byte, a 24-bit size with its high byte
// first and, in a data chunk, a sample count.
std::vector<uint8_t> WholeAsset()
{
    std::vector<std::vector<float>> channels(2, std::vector<float>(5000));
    for (size_t i = 0; i < channels[0].size(); ++i)
        channels[0][i] = channels[1][i] = float(std::sin(double(i) * 0.05));
    DataBuilder::SndAssetRecipe recipe;
    recipe.chunkSamples = 1024;
    DataBuilder::SndAsset asset;
    std::string error;
    EXPECT_TRUE(DataBuilder::WriteSndAsset(channels, recipe, &asset, &error)) << error;
    return asset.memory;
}

TEST(SndAssetCheck, AWholeAssetPassesAndEachDamageIsNamed)
{
    const std::vector<uint8_t> whole = WholeAsset();
    // The helper's EXPECT_TRUE does not stop the test when writing fails, so this stops it before
    // the code below indexes into a short or empty vector.
    ASSERT_GT(whole.size(), 100u);
    EXPECT_EQ(SndAssetCheck(whole.data(), whole.size()), nullptr);

    const auto changed = [&whole](auto change) {
        std::vector<uint8_t> bytes = whole;
        change(bytes);
        return bytes;
    };
    // The first data chunk: right after the header chunk, whose size is in bytes 1 to 3.
    const size_t firstData = size_t(whole[3]);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string reason;
    } cases[] = {
        {"empty", {}, "it is empty"},
        {"cut in half", std::vector<uint8_t>(whole.begin(), whole.begin() + long(whole.size() / 2)),
         "it is cut short: a chunk runs past its end"},
        {"without its end chunk", std::vector<uint8_t>(whole.begin(), whole.end() - 4),
         "it is cut short: its end chunk is missing"},
        {"with bytes after its end", changed([](auto& b) { b.push_back(0); }), "bytes follow its end chunk"},
        {"a path, not an asset", changed([](auto& b) { b[0] = '/'; }),
         "it does not begin with a header chunk"},
        {"format 0", changed([](auto& b) { b[4] = uint8_t(b[4] & 0x0F); }),
         "its header names a format other than 1"},
        {"codec without a decoder", changed([](auto& b) { b[4] = uint8_t((b[4] & 0xF0) | 0x08); }),
         "its header names a codec that has no decoder"},
        {"a chunk of another type", changed([firstData](auto& b) { b[firstData] = 'Z'; }),
         "a chunk of an unknown type"},
        {"a chunk too small for its head", changed([firstData](auto& b) {
             // Size 5 covers the type, the size and one byte more, less than the 8 bytes a data
             // chunk needs up to the end of its sample count.
             b[firstData + 1] = 0;
             b[firstData + 2] = 0;
             b[firstData + 3] = 5;
         }),
         "a chunk smaller than its own head"},
        {"a second header", changed([firstData](auto& b) { b[firstData] = 'H'; }), "a second header chunk"},
        {"a chunk's sample count changed", changed([firstData](auto& b) { b[firstData + 7] ^= 1; }),
         "its chunks hold another number of samples than its header"},
    };
    for (const auto& c : cases) {
        const char* reason = SndAssetCheck(c.bytes.data(), c.bytes.size());
        // Must stop here on null: the next line compares the text with a std::string, which must
        // not be given a null pointer.
        ASSERT_NE(reason, nullptr) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
    EXPECT_STREQ(SndAssetCheck(nullptr, 10), "it is empty");
}

} // namespace
