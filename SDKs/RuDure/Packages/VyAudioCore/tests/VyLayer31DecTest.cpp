// The layer-3 decoder module: creation and release, the priming discard, skipping to a start
// offset through the seek table, PCM sections, entries and their bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AudioHarness.h"
#include "Vl31Records.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/decoders/VyLayer31Dec.h"
#include "decoders/VyLayer3Core.h"

using namespace AudioTest;
using namespace Layer3Test;

namespace {

// Block k of a marked stream: one record per core whose PCM section fills the granule with the
// values k x 576 + i (i = 0 to 575) on every channel, so a delivered sample tells which block and
// which of its samples it is (576 x block + skipped samples + its index in the delivery).
std::vector<uint8_t> MarkedBlock(int k, unsigned channels)
{
    std::vector<uint8_t> block;
    for (unsigned core = 0; core < (channels + 1) / 2; ++core) {
        const unsigned coreChannels = core == channels / 2 ? 1 : 2;
        const std::vector<uint8_t> record =
            PcmRecord(coreChannels, 576, 0, [&](unsigned, uint32_t i) { return int(k * 576 + int(i)); });
        block.insert(block.end(), record.begin(), record.end());
    }
    return block;
}

struct Stream {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> seekTable; // 16-bit big-endian block sizes
};

Stream MarkedStream(int blocks, unsigned channels)
{
    Stream stream;
    for (int k = 0; k < blocks; ++k) {
        const std::vector<uint8_t> block = MarkedBlock(k, channels);
        stream.bytes.insert(stream.bytes.end(), block.begin(), block.end());
        stream.seekTable.push_back(uint8_t(block.size() >> 8));
        stream.seekTable.push_back(uint8_t(block.size()));
    }
    return stream;
}

class VyLayer31DecTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mEngine.Start()); }
    void TearDown() override
    {
        if (mpDecoder)
            ReleaseDecoder(mpDecoder);
        mEngine.Stop();
        EXPECT_EQ(mEngine.mMemory.miLive.load(), 0);
    }

    Decoder* Build(unsigned channels)
    {
        mpDecoder =
            DecoderRegistry::DecoderFactory(VyLayer31Dec::GetDecoderDesc(), channels, 8, mEngine.mpSystem);
        return mpDecoder;
    }
    // Feeds a copy of the bytes in a block of exactly their size (so that a read past them is a
    // fault the address sanitizer reports).
    int Feed(const std::vector<uint8_t>& bytes, int samples, int startOffset = 0, bool continues = false,
             const std::vector<uint8_t>* seekTable = nullptr)
    {
        mBlocks.emplace_back(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), mBlocks.back().get());
        DecoderFeed feed;
        feed.mData = reinterpret_cast<uintptr_t>(mBlocks.back().get());
        feed.mBytes = int(bytes.size());
        feed.mSamples = samples;
        feed.mStartOffset = startOffset;
        feed.mbContinues = continues;
        if (seekTable)
            feed.mStartParam2 = reinterpret_cast<uintptr_t>(seekTable->data());
        return FeedDecoder(mpDecoder, feed);
    }
    // One DecodeEvent into the block buffer: the samples it delivered.
    int DecodeOnce()
    {
        SampleBuffer* block = mpDecoder->BlockBuffer();
        return VyLayer3DecBase::DecodeEvent(mpDecoder, block, 576);
    }
    float Delivered(unsigned channel, int i) const
    {
        const SampleBuffer* block = mpDecoder->BlockBuffer();
        return block->mpSamples[size_t(channel) * block->mStride + size_t(i)] * 32768.0f;
    }

    Engine mEngine;
    Decoder* mpDecoder = nullptr;
    std::vector<std::unique_ptr<uint8_t[]>> mBlocks;
};

TEST_F(VyLayer31DecTest, CreationBuildsOneCorePerChannelPair)
{
    ASSERT_NE(Build(3), nullptr);
    const auto* decoder = static_cast<VyLayer3DecBase*>(mpDecoder);
    EXPECT_EQ(mpDecoder->mId, FourCC("VL31"));
    EXPECT_TRUE(mpDecoder->mbBlockMode);
    EXPECT_EQ(mpDecoder->BlockBuffer()->mStride, 576);
    ASSERT_EQ(decoder->mCoreCount, 2);
    EXPECT_EQ(decoder->mpCores[0].mChannels, 2);
    EXPECT_EQ(decoder->mpCores[1].mChannels, 1);
    EXPECT_EQ(decoder->mPrimingLeft, 1105);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(decoder->mpCores[0].mpSharedState) % 16, 0u);
    EXPECT_EQ(mEngine.mMemory.getNamedCount("Vy::Audio::Core::VyLayer3Cores"), 1);
    EXPECT_EQ(mEngine.mMemory.getNamedCount("Vy::Audio::Core::Layer3SharedState"), 2);
}

TEST_F(VyLayer31DecTest, AFailedAllocationLeavesNothingBehind)
{
    FailingAllocator failing;
    System* system = System::CreateInstance(&failing, 4096);
    ASSERT_NE(system, nullptr);
    for (int failAt = 1; failAt <= 5; ++failAt) {
        failing.Arm(failAt);
        Decoder* decoder = DecoderRegistry::DecoderFactory(VyLayer31Dec::GetDecoderDesc(), 3, 8, system);
        failing.Arm(0);
        if (decoder)
            ReleaseDecoder(decoder);
    }
    system->Release();
    EXPECT_EQ(failing.miLive.load(), 0);
}

TEST_F(VyLayer31DecTest, AFreshStreamDiscardsItsPriming)
{
    ASSERT_NE(Build(2), nullptr);
    const Stream stream = MarkedStream(4, 2);
    ASSERT_EQ(Feed(stream.bytes, 4 * 576 - 1105), 0);
    // Block 0 is primed away whole, then the first 529 samples of block 1.
    ASSERT_EQ(DecodeOnce(), 47);
    for (unsigned c = 0; c < 2; ++c) {
        EXPECT_EQ(Delivered(c, 0), 576.0f);
        EXPECT_EQ(Delivered(c, 46), 622.0f);
    }
    ASSERT_EQ(DecodeOnce(), 576);
    EXPECT_EQ(Delivered(1, 0), 1152.0f);
    EXPECT_EQ(Delivered(1, 575), 1727.0f);
}

// Start offsets: through the seek table whole blocks are skipped (their bytes never read), and
// the rest of the offset is discarded from the next block decoded.
struct OffsetCase {
    const char* why;
    int offset;
    bool continues;
    int firstDelivered; // the mark of the first sample delivered
    int count; // samples the first call delivers
};

class VyLayer31DecOffset : public VyLayer31DecTest, public ::testing::WithParamInterface<OffsetCase> { };

TEST_P(VyLayer31DecOffset, SkipsWholeBlocksThenDiscards)
{
    const OffsetCase& c = GetParam();
    for (bool withTable : {true, false}) {
        SCOPED_TRACE(withTable ? "through the seek table" : "without a seek table, decoding the offset");
        ASSERT_NE(Build(1), nullptr);
        const Stream stream = MarkedStream(8, 1);
        if (c.continues) {
            // A stream under way: its first entry is played out, then the continuing one starts.
            ASSERT_EQ(Feed(MarkedStream(2, 1).bytes, 2 * 576 - 1105), 0);
            ASSERT_EQ(DecodeOnce(), 47);
        }
        ASSERT_GE(Feed(stream.bytes, 8 * 576, c.offset, c.continues, withTable ? &stream.seekTable : nullptr),
                  0);
        ASSERT_EQ(DecodeOnce(), c.count) << c.why;
        EXPECT_EQ(Delivered(0, 0), float(c.firstDelivered)) << c.why;
        EXPECT_EQ(DecodeOnce(), std::min(576, 8 * 576 - c.offset - c.count));
        ReleaseDecoder(mpDecoder);
        mpDecoder = nullptr;
    }
}

const OffsetCase K_OFFSETS[] = {
    {"offset 20: block 0 skipped, 529 + 20 of block 1 discarded", 20, false, 576 + 20, 27},
    {"offset 1000: 2105 / 576 = 3 blocks skipped, 2105 - 1728 = 377 discarded", 1000, false, 3 * 576 + 377,
     199},
    {"offset 46: the last to keep some priming", 46, false, 576 + 46, 1},
    {"offset 47: priming gone, block 2 whole", 47, false, 2 * 576, 576},
    {"continuing at 1000: one block skipped, 424 discarded", 1000, true, 576 + 424, 152},
};

INSTANTIATE_TEST_SUITE_P(Offsets, VyLayer31DecOffset, ::testing::ValuesIn(K_OFFSETS));

TEST_F(VyLayer31DecTest, APcmSectionReplacesItsSamplesOnEveryChannel)
{
    ASSERT_NE(Build(2), nullptr);
    std::vector<uint8_t> bytes;
    for (int k = 0; k < 3; ++k) {
        const std::vector<uint8_t> record =
            k < 2 ? SilentRecord(2)
                  : PcmRecord(2, 3, 10, [](unsigned c, uint32_t i) { return int(100 * (c + 1) + int(i)); });
        if (k == 2) {
            EXPECT_EQ(record.size(), SilentRecord(2).size() + 8 + 12);
        }
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    ASSERT_EQ(Feed(bytes, 3 * 576 - 1105), 0);
    ASSERT_EQ(DecodeOnce(), 47);
    ASSERT_EQ(DecodeOnce(), 576);
    for (unsigned c = 0; c < 2; ++c) {
        EXPECT_EQ(Delivered(c, 9), 0.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Delivered(c, 10 + i), float(100 * (c + 1) + i));
        EXPECT_EQ(Delivered(c, 13), 0.0f);
    }
}

TEST_F(VyLayer31DecTest, APcmSectionNeverWritesPastTheGranule)
{
    // In block 1 the priming takes 529 samples, so a full granule's section from position 0
    // reaches sample 529 + 575: only the 47 samples inside the granule are replaced.
    ASSERT_NE(Build(1), nullptr);
    const Stream stream = MarkedStream(2, 1);
    ASSERT_EQ(Feed(stream.bytes, 47), 0);
    ASSERT_EQ(DecodeOnce(), 47);
    for (int i = 0; i < 47; ++i)
        ASSERT_EQ(Delivered(0, i), float(576 + i));
}

TEST_F(VyLayer31DecTest, ThreeChannelsDecodeAsAStereoAndAMonoCore)
{
    ASSERT_NE(Build(3), nullptr);
    const Stream stream = MarkedStream(3, 3);
    ASSERT_EQ(Feed(stream.bytes, 3 * 576 - 1105), 0);
    ASSERT_EQ(DecodeOnce(), 47);
    ASSERT_EQ(DecodeOnce(), 576);
    for (unsigned c = 0; c < 3; ++c)
        EXPECT_EQ(Delivered(c, 5), float(2 * 576 + 5)) << "channel " << c;
}

TEST_F(VyLayer31DecTest, AnEntryEndingInsideAGranuleHandsTheNextBlockToTheNextEntry)
{
    ASSERT_NE(Build(1), nullptr);
    const Stream first = MarkedStream(3, 1);
    const Stream second = MarkedStream(5, 1); // its blocks 3 and 4 follow on
    const std::vector<uint8_t> rest(second.bytes.begin() + long(first.bytes.size()), second.bytes.end());
    ASSERT_EQ(Feed(first.bytes, 47 + 100), 0);
    ASSERT_EQ(Feed(rest, 1000, 0, true), 1);
    ASSERT_EQ(DecodeOnce(), 47);
    ASSERT_EQ(DecodeOnce(), 100) << "cut at the entry's end";
    ASSERT_EQ(DecodeOnce(), 576);
    EXPECT_EQ(Delivered(0, 0), float(3 * 576));
}

TEST_F(VyLayer31DecTest, ARecordRunningPastItsEntryEndsTheEntryInSilence)
{
    ASSERT_NE(Build(1), nullptr);
    const Stream stream = MarkedStream(4, 1);
    // The entry holds blocks 0 and 1 and half of block 2, but says it has all four blocks' samples.
    const size_t block = stream.bytes.size() / 4;
    const std::vector<uint8_t> cut(stream.bytes.begin(), stream.bytes.begin() + long(2 * block + block / 2));
    ASSERT_EQ(Feed(cut, 4 * 576 - 1105), 0);
    ASSERT_EQ(DecodeOnce(), 47);
    int delivered = 47;
    for (int call = 0; call < 2; ++call) {
        const int got = DecodeOnce();
        ASSERT_EQ(got, 576);
        for (int i = 0; i < got; i += 97)
            ASSERT_EQ(Delivered(0, i), 0.0f);
        delivered += got;
    }
    EXPECT_EQ(delivered, 4 * 576 - 1105);
}

TEST_F(VyLayer31DecTest, ASeekTableLeadingOutsideTheEntryEndsIt)
{
    ASSERT_NE(Build(1), nullptr);
    const Stream stream = MarkedStream(4, 1);
    std::vector<uint8_t> table = stream.seekTable;
    table[0] = 0x7F; // block 0 claims 32 KB
    ASSERT_EQ(Feed(stream.bytes, 4 * 576, 1000, false, &table), 0);
    const int got = DecodeOnce();
    EXPECT_EQ(got, 199);
    EXPECT_EQ(Delivered(0, 0), 0.0f);
}

TEST_F(VyLayer31DecTest, AGranuleWithInvalidSideInformationIsMuted)
{
    ASSERT_NE(Build(1), nullptr);
    std::vector<uint8_t> bytes = MarkedBlock(0, 1);
    const std::vector<uint8_t> invalid = SilentRecord(1, true);
    bytes.insert(bytes.end(), invalid.begin(), invalid.end());
    const std::vector<uint8_t> after = MarkedBlock(2, 1);
    bytes.insert(bytes.end(), after.begin(), after.end());
    ASSERT_EQ(Feed(bytes, 3 * 576 - 1105), 0);
    ASSERT_EQ(DecodeOnce(), 47);
    for (int i = 0; i < 47; ++i)
        ASSERT_EQ(Delivered(0, i), 0.0f);
    ASSERT_EQ(DecodeOnce(), 576);
    EXPECT_EQ(Delivered(0, 7), float(2 * 576 + 7)) << "decoding goes on after the muted granule";
}

} // namespace
