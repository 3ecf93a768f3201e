// The impulse-response header reader on files from the data builder's writer, whole and altered.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DataBuilder/ImpulseResponseWriter.h"
#include "VyAudioCore/convolution/ImpulseResponseFile.h"

namespace {

using namespace Vy::Audio::Core;

// 600 samples in partitions of 256 need three partitions, the last filled with 88 samples. The
// channels hold different values.
std::vector<uint8_t> StereoFile()
{
    DataBuilder::ImpulseResponseLayout layout;
    layout.mPartitionLength = 256;
    layout.mKeptBins = 128;
    layout.mSpectrumValues = 256;
    return DataBuilder::WriteImpulseResponseFile(
        {std::vector<float>(600, 0.1f), std::vector<float>(600, 0.2f)}, layout);
}

// Overwrites one 32-bit head word, high byte first: word 3 is bytes 12 to 15, and 769 is stored
// there as 00 00 03 01 (hex).
void PutWord(std::vector<uint8_t>& file, int word, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[size_t(4 * word + i)] = uint8_t(value >> (24 - 8 * i));
}

// Record words take two bytes each, unlike the four-byte head words, so the file is 48 + 3168 =
// 3216 bytes.
TEST(ImpulseResponseFileTest, WriterOutputIsReadBack)
{
    const auto file = StereoFile();
    // 3 partitions x 2 channels x (256 + 8) words after the 48-byte head.
    ASSERT_EQ(file.size(), 48u + 2u * 3u * 2u * 264u);
    ImpulseResponseHeader header;
    ASSERT_TRUE(ReadImpulseResponseHeader(file.data(), file.size(), &header));
    EXPECT_EQ(header.Channels(), 2);
    EXPECT_EQ(header.Length(), 600);
    EXPECT_EQ(header.PartitionLength(), 256);
    EXPECT_EQ(header.KeptBins(), 128);
    EXPECT_EQ(header.SpectrumValues(), 256);
    EXPECT_EQ(header.Partitions(), 3);
}

// Each case changes one thing in a fresh valid file. 769 is one sample more than three partitions
// hold, and 0xFFFFFFFF plus 255 for rounding up would wrap to 254 in 32 bits. A word of -1 leaves
// the head as it is and only shortens the size; taking off 3168 leaves just the 48 bytes of the
// head.
TEST(ImpulseResponseFileTest, HeadersTheEngineCannotPlayAreRefused)
{
    const struct {
        const char* mWhat;
        int mWord;
        uint32_t mValue;
        size_t mShortBy;
    } cases[] = {
        {"three channels", 2, 3, 0},
        {"no channels", 2, 0, 0},
        {"empty response", 3, 0, 0},
        {"a length whose records pass the end", 3, 769, 0},
        {"a length that would overflow the record count", 3, 0xFFFFFFFFu, 0},
        {"partition not a power of two", 5, 384, 0},
        {"partition shorter than a mixer call", 5, 128, 0},
        {"huge partition", 5, 1u << 30, 0},
        {"odd K", 7, 255, 0},
        {"K past bin B", 7, 516, 0},
        {"kept bins above B", 6, 257, 0},
        {"one byte short", -1, 0, 1},
        {"header only", -1, 0, 2 * 3 * 2 * 264},
    };
    for (const auto& test : cases) {
        auto file = StereoFile();
        if (test.mWord >= 0)
            PutWord(file, test.mWord, test.mValue);
        ImpulseResponseHeader header;
        const char* error = nullptr;
        // Only the size passed in shrinks; the buffer stays whole.
        EXPECT_FALSE(ReadImpulseResponseHeader(file.data(), file.size() - test.mShortBy, &header, &error))
            << test.mWhat;
        EXPECT_NE(error, nullptr) << test.mWhat;
    }
    ImpulseResponseHeader header;
    EXPECT_FALSE(ReadImpulseResponseHeader(nullptr, 1000, &header));
    auto file = StereoFile();
    // The bytes are the same as in the valid file but start at an odd address, so the address
    // alone causes the refusal.
    std::vector<uint8_t> shifted(file.size() + 1);
    std::memcpy(shifted.data() + 1, file.data(), file.size());
    EXPECT_FALSE(ReadImpulseResponseHeader(shifted.data() + 1, file.size(), &header)) << "records misaligned";
}

} // namespace
