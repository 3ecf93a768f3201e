// The decoder framework and the XAS codec: building and releasing decoders, the feed ring, the
// block and direct decode loops, and XAS block and frame decoding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "AudioHarness.h"
#include "DirectPcmDecoder.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/decoders/Xas1Dec.h"

using namespace AudioTest;

namespace {

// One XAS block whose four sub-blocks share a header and residual pattern.
struct XasBlock {
    // Four 4-byte headers fill bytes 0 to 15. Fifteen rows of four bytes follow, one byte per
    // sub-block in each row, so a block takes 16 + 60 = 76 bytes. Zero filling makes each residual
    // that is not set count as 0.
    uint8_t bytes[K_XAS_BLOCK_BYTES] = {};

    // A header sample keeps only its upper 12 bits, because the low nibble of its first byte holds
    // the filter or the shift. With first = 1000 (0x03E8) and filter 2, the bytes are 0xE2 and
    // 0x03, and the sample reads back as 0x03E0, or 992.
    void SetHeader(int subBlock, int16_t first, int16_t second, unsigned filter, unsigned shift)
    {
        uint8_t* h = bytes + 4 * subBlock;
        h[0] = uint8_t((uint16_t(first) & 0xF0) | (filter & 0x0F));
        h[1] = uint8_t(uint16_t(first) >> 8);
        h[2] = uint8_t((uint16_t(second) & 0xF0) | (shift & 0x0F));
        h[3] = uint8_t(uint16_t(second) >> 8);
    }
    // Residual of sample n (2 to 31) of a sub-block, -8 to 7.
    void SetResidual(int subBlock, int n, int residual)
    {
        // Sub-blocks are interleaved by byte, and two successive samples share a byte with the
        // even one in the high nibble. Samples 2 and 3 of sub-block 1 land in byte 17, samples 30
        // and 31 in byte 73. The other nibble is kept, so residuals can be set in any order.
        uint8_t& byte = bytes[16 + 4 * ((n - 2) / 2) + subBlock];
        const uint8_t nibble = uint8_t(residual & 0xF);
        byte = (n % 2 == 0) ? uint8_t((byte & 0x0F) | (nibble << 4)) : uint8_t((byte & 0xF0) | nibble);
    }
};

// A frame per channel per block, each block's first header sample telling the frame, channel and
// block apart: sub-block 0 starts with (frame * 16 + channel + 1) * 16 and filter 0, shift 13.
std::vector<uint8_t> MarkedFrames(int frames, int channels)
{
    std::vector<uint8_t> data;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            XasBlock block;
            // Marks are multiples of 16, so the header's 12 bits hold them exactly, and the + 1
            // keeps frame 0 of channel 0 from looking like silence. Shift 13 scales residuals to
            // zero, so the rest of each sub-block follows from its two header samples alone.
            for (int k = 0; k < 4; ++k)
                block.SetHeader(k, int16_t((f * 16 + c + 1) * 16), int16_t((f * 16 + c + 1) * 16 + 16 * k), 1,
                                13);
            data.insert(data.end(), block.bytes, block.bytes + K_XAS_BLOCK_BYTES);
        }
    return data;
}

// Runs each test against a started engine with at most one decoder held at a time. The live
// allocation count at teardown turns a leak in any test into a failure.
class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mEngine.Start()); }
    void TearDown() override
    {
        // The decoder goes back before the engine stops, and the count is read last, when nothing
        // may be left.
        if (mpDecoder)
            ReleaseDecoder(mpDecoder);
        mEngine.Stop();
        EXPECT_EQ(mEngine.mMemory.miLive.load(), 0);
    }

    // Overwrites mpDecoder without releasing it, so a test that builds again must first release
    // the old decoder itself.
    Decoder* Build(unsigned channels, DecoderDesc* desc = &Xas1Dec::sDecoderDesc)
    {
        mpDecoder = DecoderRegistry::DecoderFactory(desc, channels, 20, mEngine.mpSystem);
        return mpDecoder;
    }

    // Returns the ring index the chunk went into, or -1 when it is refused. The feed carries the
    // vector's address, so the vector must stay alive and unresized while the decoder reads it. A
    // negative byte count stands for the whole vector.
    int Feed(const std::vector<uint8_t>& data, int samples, int startOffset = 0, int bytes = -1)
    {
        DecoderFeed feed;
        feed.mData = reinterpret_cast<uintptr_t>(data.data());
        feed.mSamples = samples;
        feed.mStartOffset = startOffset;
        feed.mBytes = bytes < 0 ? int(data.size()) : bytes;
        return FeedDecoder(mpDecoder, feed);
    }

    int Decode(int count)
    {
        // The fill value -99 lies outside the range of decoded samples, so a frame the decoder did
        // not write can be told from silence. The pointer is set again on each call because assign
        // may move the storage.
        mOut.assign(size_t(K_MAX_CHANNELS) * K_MIX_FRAMES, -99.0f);
        mBuffer.mpSamples = mOut.data();
        return DecoderBaseModule::DecodeImpl(mpDecoder, &mBuffer, count);
    }
    // Channels lie one after the other, K_MIX_FRAMES floats apart.
    float Out(unsigned channel, int frame) const { return mOut[channel * K_MIX_FRAMES + size_t(frame)]; }

    Engine mEngine;
    Decoder* mpDecoder = nullptr;
    std::vector<float> mOut;
    SampleBuffer mBuffer;
};

// The first sample a frame's marked block decodes to.
float Mark(int frame, int channel)
{
    return float((frame * 16 + channel + 1) * 16) / 32768.0f;
}

TEST_F(DecoderTest, RegisteringAnIdTwiceKeepsTheFirstDescriptor)
{
    DecoderRegistry* registry = mEngine.mpSystem->GetDecoderRegistry();
    ASSERT_NE(registry, nullptr);
    // The count is taken after this call, so the test measures only what registering the copy
    // changes.
    mEngine.mpSystem->RegisterStandardRunTime();
    const int32_t count = registry->mCount;
    DecoderDesc copy = Xas1Dec::sDecoderDesc;
    copy.mpNext = nullptr;
    // The copy has the same id but another address, so the returned pointer shows which descriptor
    // was kept.
    EXPECT_EQ(registry->RegisterDecoder(&copy), &Xas1Dec::sDecoderDesc);
    EXPECT_EQ(registry->mCount, count);
    EXPECT_EQ(registry->FindDecoder(FourCC("Xas1")), &Xas1Dec::sDecoderDesc);
}

TEST_F(DecoderTest, TheFactoryLaysOutRingAndBlockBuffer)
{
    Decoder* decoder = Build(2);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->mId, FourCC("Xas1"));
    EXPECT_TRUE(decoder->mbBlockMode);
    EXPECT_EQ(decoder->mRingSize, 20);
    EXPECT_EQ(decoder->mRingOffset % 8, 0u);
    EXPECT_GE(decoder->mRingOffset, sizeof(Xas1Dec));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(decoder) % 16, 0u);
    SampleBuffer* block = decoder->BlockBuffer();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    // The block buffer must start after all 20 ring entries, or feeding the last ones would
    // overwrite it.
    EXPECT_GE(decoder->mBlockBufferOffset, decoder->mRingOffset + 20 * sizeof(DecoderFeedEntry));
    EXPECT_EQ(block->mStride, 128);
    EXPECT_EQ(block->mMaxChannels, 2);
    EXPECT_EQ(block->mpSamples, decoder->mpBlockStorage);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(decoder->mpBlockStorage) % 32, 0u);
    EXPECT_EQ(mEngine.mMemory.getNamedCount("Decoder block storage"), 1);
    // A sample count of 0 marks an entry as free, so a new ring must start with all of them at 0.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(decoder->Ring()[i].mSamples, 0);
}

TEST_F(DecoderTest, AFailedAllocationLeavesNothingBehind)
{
    // Failing the second allocation is the harder case: the first has already succeeded and must
    // be given back before the factory returns null.
    for (int failAt = 1; failAt <= 2; ++failAt) {
        const int live = mEngine.mMemory.miLive.load();
        mEngine.mMemory.Arm(failAt);
        EXPECT_EQ(DecoderRegistry::DecoderFactory(&Xas1Dec::sDecoderDesc, 2, 20, mEngine.mpSystem), nullptr)
            << failAt;
        mEngine.mMemory.Arm(0);
        EXPECT_EQ(mEngine.mMemory.miLive.load(), live) << failAt;
    }
}

TEST_F(DecoderTest, TheRingRefusesWhenFullAndNeverTakesAnEmptyChunk)
{
    ASSERT_NE(Build(1), nullptr);
    const std::vector<uint8_t> data = MarkedFrames(1, 1);
    EXPECT_EQ(Feed(data, 0), -1); // 0 samples would read as a free entry
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Feed(data, 128), i);
    EXPECT_EQ(Feed(data, 128), -1);
    // Taking exactly 128 samples uses up entry 0, which lets the next feed wrap round to index 0.
    EXPECT_EQ(Decode(128), 128);
    EXPECT_EQ(Feed(data, 128), 0); // the first entry is free again
}

TEST_F(DecoderTest, AStartOffsetSkipsWholeFramesThenSamplesOfTheFirst)
{
    // Start offset 200 on two channels: the first frame read is frame 1 (at 152 bytes), the first
    // decode gives its samples 72 to 127, later ones whole frames.
    ASSERT_NE(Build(2), nullptr);
    const std::vector<uint8_t> data = MarkedFrames(4, 2);
    ASSERT_EQ(Feed(data, 512, 200), 0);
    Xas1Dec* xas = static_cast<Xas1Dec*>(mpDecoder);
    SampleBuffer* block = mpDecoder->BlockBuffer();
    // Offset 200 is one whole frame of 128 plus 72 samples, so 128 - 72 = 56 samples are left of
    // frame 1, though 256 were asked for.
    EXPECT_EQ(Xas1Dec::DecodeEvent(mpDecoder, block, 256), 56);
    // Frames 0 and 1 of two channels take 4 blocks, so the read position now stands at frame 2.
    EXPECT_EQ(xas->mCurrentBlock, reinterpret_cast<uintptr_t>(data.data()) + 2 * 2 * K_XAS_BLOCK_BYTES);
    float expected[128];
    // Channel 1's block of frame 1: two blocks for frame 0, then one for channel 0.
    Xas1Dec::DecodeChannel(data.data() + 2 * K_XAS_BLOCK_BYTES + K_XAS_BLOCK_BYTES, expected);
    for (int i = 0; i < 56; ++i)
        EXPECT_EQ(block->mpSamples[block->mStride + size_t(i)], expected[72 + i]) << i;
    EXPECT_EQ(Xas1Dec::DecodeEvent(mpDecoder, block, 256), 128);
    EXPECT_EQ(block->mpSamples[0], Mark(2, 0));
    EXPECT_EQ(block->mpSamples[block->mStride], Mark(2, 1));
}

TEST_F(DecoderTest, AnEntryEndsAtItsSampleCountAndTheNextStartsAtItsFirstFrame)
{
    ASSERT_NE(Build(1), nullptr);
    const std::vector<uint8_t> first = MarkedFrames(2, 1);
    std::vector<uint8_t> second = MarkedFrames(3, 1);
    // Without its first frame the second entry opens with mark 1. Sample 200 can equal that mark
    // only if a new block starts there, since the first entry would have gone on with sample 72 of
    // its own frame.
    second.erase(second.begin(), second.begin() + K_XAS_BLOCK_BYTES); // starts with frame mark 1
    ASSERT_EQ(Feed(first, 200), 0);
    ASSERT_EQ(Feed(second, 256), 1);
    // The first entry gives 200 samples, 128 + 72, and the second the remaining 56.
    EXPECT_EQ(Decode(256), 256);
    EXPECT_EQ(Out(0, 0), Mark(0, 0));
    EXPECT_EQ(Out(0, 128), Mark(1, 0));
    EXPECT_EQ(Out(0, 200), Mark(1, 0)); // the second entry's first frame follows sample 199
    EXPECT_EQ(mpDecoder->mConsumeCursor, 1);
    EXPECT_EQ(Decode(256), 200); // the rest of the second entry, then the ring is dry
    // The second entry's first frame still had 128 - 56 = 72 samples to give.
    EXPECT_EQ(Out(0, 72), Mark(2, 0)); // its second frame
    EXPECT_EQ(Decode(16), 0);
}

TEST_F(DecoderTest, WhatACallLeavesInTheBlockServesTheNextWithoutDecoding)
{
    // The counter is static because a lambda that becomes a plain function pointer cannot capture
    // a local.
    static int sCalls = 0;
    DecoderDesc counting = Xas1Dec::sDecoderDesc;
    counting.mpNext = nullptr;
    counting.mpDecodeEvent = [](Decoder* decoder, SampleBuffer* out, int32_t count) {
        ++sCalls;
        return Xas1Dec::DecodeEvent(decoder, out, count);
    };
    ASSERT_NE(Build(1, &counting), nullptr);
    const std::vector<uint8_t> data = MarkedFrames(2, 1);
    ASSERT_EQ(Feed(data, 256), 0);
    sCalls = 0;
    EXPECT_EQ(Decode(100), 100);
    EXPECT_EQ(mpDecoder->mBlockSamplesLeft, 28);
    EXPECT_EQ(Decode(10), 10);
    // One decode of 128 samples serves both calls: 100 leave 28, and 10 more leave 18.
    EXPECT_EQ(sCalls, 1);
    EXPECT_EQ(mpDecoder->mBlockSamplesLeft, 18);
    float expected[128];
    Xas1Dec::DecodeChannel(data.data(), expected);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Out(0, i), expected[100 + i]);
}

// 16-bit big-endian PCM of two channels: frame i holds first + i on channel 0 and its negative
// on channel 1.
std::vector<uint8_t> PcmFrames(int frames, int first)
{
    std::vector<uint8_t> data;
    // Negative values are split by their two's complement bits: 1000 gives 0x03 0xE8 and -1000
    // gives 0xFC 0x18.
    for (int i = 0; i < frames; ++i)
        for (const int value : {first + i, -(first + i)})
            data.insert(data.end(), {uint8_t(uint16_t(value) >> 8), uint8_t(value & 0xFF)});
    return data;
}

// A direct codec writes into the caller's buffer: a call that crosses from one entry into the
// next puts the second entry's samples after the first's, whether the codec gives all it is asked
// for at once or a little at a time.
TEST_F(DecoderTest, ADirectCodecWritesEachEntryWhereTheLastEnded)
{
    for (const auto decode : {&DirectPcmDecoder::DecodeEvent, &DirectPcmDecoder::DecodeAtMost32}) {
        DecoderDesc desc = MakeDirectPcmDesc("TDp0", decode);
        ASSERT_NE(Build(2, &desc), nullptr);
        EXPECT_FALSE(mpDecoder->mbBlockMode);
        EXPECT_EQ(mpDecoder->BlockBuffer(), nullptr);
        EXPECT_EQ(mpDecoder->mpBlockStorage, nullptr);
        const std::vector<uint8_t> a = PcmFrames(100, 1000);
        const std::vector<uint8_t> b = PcmFrames(100, 5000);
        // The sample count includes the start offset, so this entry yields 100 - 10 = 90 frames,
        // the first holding 1010.
        EXPECT_EQ(Feed(a, 100, 10), 0);
        EXPECT_EQ(Feed(b, 100), 1);
        // Frames 0 to 89 come from the first entry and 90 to 149 from the second, which leaves 40
        // starting at 5060. The 32-frame variant needs several codec calls for this, each of which
        // must write after the one before.
        ASSERT_EQ(Decode(150), 150);
        for (int i = 0; i < 150; ++i) {
            const int expected = i < 90 ? 1010 + i : 5000 + i - 90;
            ASSERT_EQ(Out(0, i), float(expected) / 32768.0f) << "frame " << i;
            ASSERT_EQ(Out(1, i), float(-expected) / 32768.0f) << "frame " << i;
        }
        EXPECT_EQ(Out(0, 150), -99.0f) << "nothing past what was asked";
        EXPECT_EQ(Decode(100), 40) << "the rest of the second entry";
        EXPECT_EQ(Out(0, 0), 5060.0f / 32768.0f);
        EXPECT_EQ(Decode(10), 0) << "the ring is dry";
        // The next pass builds another decoder over this pointer, and clearing it keeps TearDown
        // from releasing the same decoder again.
        ReleaseDecoder(mpDecoder);
        mpDecoder = nullptr;
    }
}

TEST_F(DecoderTest, ADirectCodecThatGivesNothingEndsTheCall)
{
    DecoderDesc desc = MakeDirectPcmDesc("TDp0", [](Decoder*, SampleBuffer*, int32_t) { return 0; });
    ASSERT_NE(Build(2, &desc), nullptr);
    const std::vector<uint8_t> a = PcmFrames(100, 1000);
    ASSERT_EQ(Feed(a, 100), 0);
    // The decode loop must stop on a codec result of 0, as asking again would never make progress.
    EXPECT_EQ(Decode(100), 0);
    EXPECT_EQ(mpDecoder->Ring()[0].mSamples, 100) << "the entry stays for the next call";
}

TEST_F(DecoderTest, AFrameBeyondTheEntrysBytesDecodesToSilence)
{
    ASSERT_NE(Build(2), nullptr);
    // Exactly two frames of bytes, but the entry claims four frames of samples: the decoder reads
    // the two and never past them (the sanitizer build sees any read beyond the vector).
    std::vector<uint8_t> data = MarkedFrames(2, 2);
    // Spare capacity would hide a read past the last frame, so the allocation is cut to the 304
    // bytes in use.
    data.shrink_to_fit();
    ASSERT_EQ(Feed(data, 512), 0);
    EXPECT_EQ(Decode(256), 256);
    EXPECT_EQ(Out(0, 128), Mark(1, 0));
    // The missing frames still count as decoded samples, so the entry lasts the 512 samples it
    // claimed.
    EXPECT_EQ(Decode(256), 256);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(Out(0, i), 0.0f);
        EXPECT_EQ(Out(1, i), 0.0f);
    }
}

struct SubBlockCase {
    const char* name;
    unsigned filter;
    unsigned shift;
    int residual; // every residual of the sub-block
};

TEST_F(DecoderTest, SubBlocksFollowTheirFilterAndShift)
{
    const SubBlockCase cases[] = {
        {"filter 0 shift 12: the residuals as they stand", 0, 12, 5},
        {"filter 0 shift 12 negative", 0, 12, -8},
        {"filter 1 shift 0", 1, 0, 1},
        {"filter 2 shift 4", 2, 4, -3},
        {"filter 3 shift 7", 3, 7, 7},
        {"shift 13: the filter's continuation", 2, 13, 7},
        {"shift 14", 3, 14, -8},
        {"shift 15", 1, 15, 3},
    };
    // The first weight applies to the previous sample, the second to the one before it.
    const float pairs[4][2] = {{0.0f, 0.0f}, {0.9375f, 0.0f}, {1.796875f, -0.8125f}, {1.53125f, -0.859375f}};
    // Entry s is 2 to the power -(31 + s) up to shift 12. The last three are 0, which drops the
    // residual and leaves only the filter.
    const float scales[16] = {0x1p-31f, 0x1p-32f, 0x1p-33f, 0x1p-34f, 0x1p-35f, 0x1p-36f, 0x1p-37f, 0x1p-38f,
                              0x1p-39f, 0x1p-40f, 0x1p-41f, 0x1p-42f, 0x1p-43f, 0.0f,     0.0f,     0.0f};
    for (const SubBlockCase& c : cases) {
        XasBlock block;
        for (int k = 0; k < 4; ++k) {
            // Each sub-block gets its own starting pair, so reading another one's header or
            // carrying history across a boundary shows up.
            block.SetHeader(k, int16_t(1000 * (k + 1)), int16_t(-2000 * k + 4000), c.filter, c.shift);
            for (int n = 2; n < 32; ++n)
                block.SetResidual(k, n, c.residual);
        }
        float out[128];
        Xas1Dec::DecodeChannel(block.bytes, out);
        for (int k = 0; k < 4; ++k) {
            // The mask repeats the header's loss of the low four bits: 1000 becomes 992, 3000
            // becomes 2992.
            float older = float(int16_t(uint16_t(1000 * (k + 1)) & 0xFFF0)) / 32768.0f;
            float previous = float(int16_t(uint16_t(-2000 * k + 4000) & 0xFFF0)) / 32768.0f;
            EXPECT_EQ(out[32 * k], older) << c.name;
            EXPECT_EQ(out[32 * k + 1], previous) << c.name;
            for (int n = 2; n < 32; ++n) {
                // The factor 2^28 puts the 4-bit residual at the top of a 32-bit integer. For
                // filter 1, shift 0, residual 1 in sub-block 0, sample 2 is 0.125 + 0.9375 * 4000
                // / 32768, which is 7846 / 32768. The comparison is exact, so the order of the
                // additions matters: another order may round differently.
                float value = float(c.residual * 268435456) * scales[c.shift];
                value = value + pairs[c.filter][0] * previous;
                value = value + pairs[c.filter][1] * older;
                EXPECT_EQ(out[32 * k + n], value) << c.name << " sample " << n;
                // Checks the formula against a plain value: 2^28 * 2^-43 is 1 / 32768, so residual
                // 5 must give 5 / 32768.
                if (c.filter == 0 && c.shift == 12) {
                    EXPECT_EQ(out[32 * k + n], float(c.residual) / 32768.0f) << c.name;
                }
                // The history moves on in this order, as the older sample must take the previous
                // one before that is replaced.
                older = previous;
                previous = value;
            }
        }
    }
}

TEST_F(DecoderTest, AFilterIndexWithoutAPairDecodesToSilence)
{
    XasBlock block;
    block.SetHeader(0, 1600, 3200, 1, 0);
    // The low two bits of 7, 11 and 15 are all 3, so a decoder that kept only those bits would use
    // filter 3 and give sound here.
    for (int k = 1; k < 4; ++k)
        block.SetHeader(k, 1600, 3200, 3 + unsigned(k) * 4, 0); // 7, 11, 15
    for (int n = 2; n < 32; ++n)
        for (int k = 0; k < 4; ++k)
            block.SetResidual(k, n, 7);
    float out[128];
    Xas1Dec::DecodeChannel(block.bytes, out);
    // Sub-block 0 has a valid filter and must still sound, which shows that the silence stays
    // within the sub-blocks that cause it.
    EXPECT_NE(out[5], 0.0f);
    // The range takes in samples 32 and 33, so even the header's own 1600 and 3200 must not come
    // through.
    for (int i = 32; i < 128; ++i)
        EXPECT_EQ(out[i], 0.0f) << i;
}

} // namespace
