// The stream player: resident, streamed, gigastream and looped assets through a voice, requests
// back to back, start times, seeks, the stop fade, handles, and damaged or missing data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DirectPcmDecoder.h"
#include "PlayerFixture.h"
#include "VyAudioCore/players/SndPlayerAsset.h"

using namespace AudioTest;
using DataBuilder::SndAsset;
using DataBuilder::SndAssetRecipe;

namespace {

// Plays assets built in memory through a real voice and compares what the probe behind it received
// with the frames the builder says the asset decodes to. A test makes the asset and keeps the
// decoded frames, gets a voice, queues a play, mixes a set number of blocks, then checks frames,
// block count and the handle's done state. Most comparisons are exact, so a single frame lost,
// repeated or shifted at a chunk, block or loop boundary fails the test.
class SndPlayerTest : public PlayerFixture {
protected:
    // Expects the received frames from `first` on to be `expected` exactly, on both channels.
    static void ExpectFrames(const ProbeSink& sink, size_t first, const Planar& expected, size_t from,
                             size_t count, const char* what)
    {
        // The fatal size check returns from this helper only, so the calling test carries on after
        // it.
        for (unsigned c = 0; c < 2; ++c) {
            const std::vector<float> got = Received(sink, c);
            ASSERT_GE(got.size(), first + count) << what;
            size_t mismatches = 0;
            // The right side of the && runs only for a differing frame, so every mismatch is
            // counted while just the first three are printed. A shift of the whole signal then
            // gives three lines and a total instead of thousands.
            for (size_t i = 0; i < count; ++i)
                if (got[first + i] != expected[c][from + i] && mismatches++ < 3)
                    ADD_FAILURE() << what << ": channel " << c << " frame " << first + i << " got "
                                  << got[first + i] << " want " << expected[c][from + i];
            EXPECT_EQ(mismatches, 0u) << what;
        }
    }
};

// Runs the same sound through both format versions. The 16 mixes are more than the 12 blocks
// needed, so a player that went on past the end would show as extra blocks.
TEST_F(SndPlayerTest, AResidentAssetPlaysWhatTheWriterEncodedThenEnds)
{
    for (unsigned version : {1u, 0u}) {
        Planar decoded;
        SndAssetRecipe recipe;
        recipe.formatVersion = version;
        recipe.chunkSamples = 1024;
        const SndAsset asset = MakeAsset(TwoTones(3000), recipe, &decoded);
        // Taken before the voice is made, because making the voice adds its sink to the list; the
        // old size is then the index of the new sink.
        const size_t sinkIndex = mSinks.size();
        Voice* voice = PlayerVoice();
        ASSERT_NE(voice, nullptr);
        const float handle = PlayMemory(voice, asset.memory);
        EXPECT_EQ(handle, 1.0f);
        EXPECT_FALSE(IsDone(voice, handle));
        mEngine.Mix(16);
        const ProbeSink& sink = Sink(sinkIndex);
        // 3000 frames: 11 whole blocks and 184 frames padded with zeros, then nothing more.
        EXPECT_EQ(sink.miBlocks.load(), 12);
        ExpectFrames(sink, 0, decoded, 0, 3000, version ? "version 1" : "version 0");
        // Twelve blocks are 3072 frames, so the last 72 must be padding.
        for (size_t i = 3000; i < 12 * K_MIX_FRAMES; ++i)
            EXPECT_EQ(Received(sink, 0)[i], 0.0f);
        EXPECT_TRUE(IsDone(voice, handle));
        // Once the request has ended the published length is back at zero, not left at that of the
        // finished asset.
        EXPECT_EQ(Player(voice)->mAttributes[SndPlayer1::ATTRIBUTE_GETSAMPLELENGTH].mDouble, 0.0);
        // The voice is released under the system lock, and one more mix runs while the asset,
        // local to this pass of the loop, still exists.
        mEngine.mpSystem->Lock();
        voice->Release();
        mEngine.mpSystem->Unlock();
        mEngine.Mix(1);
    }
}

// A resident version-1 asset of 16-bit big-endian PCM under codec index 2 ("P6B0") in chunks of
// 1000 frames: frame i holds i + 1 on channel 0 and its negative on channel 1.
std::vector<uint8_t> PcmAsset(uint32_t frames)
{
    std::vector<uint8_t> asset;
    // Writes a chunk head: the type byte, then a 24-bit big-endian size that counts these four
    // bytes too. The end chunk, being nothing but a head, therefore has size 4.
    const auto put24 = [&asset](char type, uint32_t size) {
        asset.insert(asset.end(), {uint8_t(type), uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)});
    };
    const std::vector<uint8_t> header = DataBuilder::SndAssetHeader(1, 2, 2, 22050, 0, -1, frames, 0, 0);
    put24('H', uint32_t(4 + header.size()));
    asset.insert(asset.end(), header.begin(), header.end());
    // 2500 frames give chunks of 1000, 1000 and 500; the short last one comes from the min below.
    for (uint32_t start = 0; start < frames; start += 1000) {
        const uint32_t count = std::min<uint32_t>(1000, frames - start);
        // Four bytes of head, four of frame count, and four per frame for two 16-bit channels:
        // 1000 frames make 4008.
        put24('D', 8 + count * 4);
        asset.insert(asset.end(),
                     {uint8_t(count >> 24), uint8_t(count >> 16), uint8_t(count >> 8), uint8_t(count)});
        // Samples are interleaved, high byte first: frame 299 is 300 and -300, stored as 01 2C FE
        // D4. Values stay within 16 bits for up to 32767 frames; beyond that they would wrap and
        // no longer tell frames apart.
        for (uint32_t i = start; i < start + count; ++i)
            for (const int value : {int(i) + 1, -int(i) - 1})
                asset.insert(asset.end(), {uint8_t(uint16_t(value) >> 8), uint8_t(value & 0xFF)});
    }
    put24('E', 4);
    return asset;
}

// A codec that decodes in direct mode plays through the stream player exactly as it decodes.
TEST_F(SndPlayerTest, ADirectCodecPlaysThroughThePlayer)
{
    // Registered under the lock and before the play, so that a decoder is there when the asset's
    // codec index is looked up.
    DecoderDesc desc = MakeDirectPcmDesc("P6B0", &DirectPcmDecoder::DecodeAtMost32);
    mpSystem->Lock();
    mpSystem->GetDecoderRegistry()->RegisterDecoder(&desc);
    mpSystem->Unlock();
    const std::vector<uint8_t> asset = PcmAsset(2500);
    Voice* voice = PlayerVoice(2, 1, 16, true);
    ASSERT_NE(voice, nullptr);
    const float handle = PlayMemory(voice, asset);
    mEngine.Mix(12);
    const std::vector<float> left = Received(Sink(), 0);
    const std::vector<float> right = Received(Sink(), 1);
    ASSERT_GE(left.size(), 2500u);
    // Whole 16-bit values divided by a power of two are exact in a float, so equality can be asked
    // for instead of a tolerance. Opposite signs on the two channels reveal swapped channels.
    for (size_t i = 0; i < 2500; ++i) {
        ASSERT_EQ(left[i], float(i + 1) / 32768.0f) << i;
        ASSERT_EQ(right[i], -float(i + 1) / 32768.0f) << i;
    }
    EXPECT_TRUE(IsDone(voice, handle));
    mpSystem->Lock();
    voice->Release();
    mpSystem->Unlock();
    mEngine.Mix(1);
}

// The first two mixes may allocate whatever the start needs, and the count is read only after
// them. The asset is 20000 frames long and the 32 mixes use 8192, so the voice is in mid-play for
// the whole measurement.
TEST_F(SndPlayerTest, PlayingAllocatesNothingAfterTheStart)
{
    Planar decoded;
    SndAssetRecipe recipe;
    const SndAsset asset = MakeAsset(TwoTones(20000), recipe, &decoded);
    Voice* voice = PlayerVoice();
    PlayMemory(voice, asset.memory);
    mEngine.Mix(2);
    const long before = mEngine.mMemory.miAllocations.load();
    mEngine.Mix(30);
    EXPECT_EQ(mEngine.mMemory.miAllocations.load(), before);
    ExpectFrames(Sink(), 0, decoded, 0, 32 * K_MIX_FRAMES, "steady");
}

TEST_F(SndPlayerTest, AStreamedAssetPlaysFromItsFileWithOrWithoutItsHeaderInMemory)
{
    Planar decoded;
    SndAssetRecipe recipe;
    recipe.storageType = 1;
    recipe.chunkSamples = 1024;
    const SndAsset asset = MakeAsset(TwoTones(6000), recipe, &decoded);
    const std::string path = WriteFile("STREAMED.SPS", asset.memory);
    // With the header in memory, only the header chunk is handed over and the sample data still
    // comes from the file. Without it the player gets the path alone and has to read the header
    // from the file first.
    for (bool headerInMemory : {true, false}) {
        const size_t sinkIndex = mSinks.size();
        Voice* voice = PlayerVoice();
        PlayArgs args;
        args.mPath = path;
        if (headerInMemory) {
            args.mpMemory = asset.memory.data();
            args.mMemoryBytes = asset.headerChunkBytes;
        }
        const float handle = Play(voice, args);
        MixSettled(30);
        const ProbeSink& sink = Sink(sinkIndex);
        // Blocks before the first chunk arrived never reached the probe.
        ExpectFrames(sink, 0, decoded, 0, 6000, headerInMemory ? "header in memory" : "header streamed");
        // 6000 frames need 23 full blocks and a partly filled one.
        EXPECT_EQ(sink.miBlocks.load(), 24);
        EXPECT_TRUE(IsDone(voice, handle));
        Stop(voice);
    }
    mEngine.Mix(1);
    EXPECT_EQ(mpPool->mNumFreeSlots, 8); // both players gave their stream back
}

// Each case plays the sample once, then expects the part from the loop start to the end repeated
// without a seam. The table varies format version, storage type, loop start and where header and
// data come from.
TEST_F(SndPlayerTest, LoopedAssetsReturnToTheLoopStartForEver)
{
    struct Case {
        const char* name;
        unsigned version;
        unsigned storage;
        int32_t loopStart;
        bool path;
        bool headerInMemory;
    };
    const Case cases[] = {
        {"resident, loop at 0", 1, 0, 0, false, true},
        {"resident, loop inside", 1, 0, 1024, false, true},
        {"resident version 0, loop inside", 0, 0, 1024, false, true},
        {"streamed, header in memory", 1, 1, 2048, true, true},
        {"streamed, header from the file", 1, 1, 0, true, false},
        {"streamed version 0", 0, 1, 1024, true, true},
        {"gigastream, loop at 0", 0, 2, 0, true, true},
        {"gigastream, loop in the stream part", 0, 2, 2048, true, true},
        {"gigastream version 1, loop at 0", 1, 2, 0, true, true},
        {"gigastream version 1, loop in the stream part", 1, 2, 2048, true, true},
    };
    // Neither a multiple of the 1024-sample chunk nor of the 256-frame block, so the last chunk is
    // short and the jump back falls inside a mix block.
    const size_t length = 3500;
    for (const Case& c : cases) {
        Planar decoded;
        SndAssetRecipe recipe;
        recipe.formatVersion = c.version;
        recipe.storageType = c.storage;
        recipe.loopStart = c.loopStart;
        recipe.chunkSamples = 1024;
        const SndAsset asset = MakeAsset(TwoTones(length), recipe, &decoded);
        PlayArgs args;
        std::vector<uint8_t> file;
        // A gigastream has a separate stream part in either version, and a version-0 streamed
        // asset has one too. A version-1 streamed asset keeps header and data together in its
        // memory bytes, which then serve as the file.
        const bool streamPart = c.storage == 2 || (c.version == 0 && c.storage == 1);
        if (streamPart) {
            // The stream part lies in its file behind something else: 100 bytes, or for a
            // version-1 gigastream its memory part, the file then holding the whole asset.
            file = c.version == 0 ? std::vector<uint8_t>(100, 0x5A) : asset.memory;
            // The offset is the size of what already lies in the file, so it must be read before
            // the stream part is appended.
            args.mFileOffset = double(file.size());
            file.insert(file.end(), asset.stream.begin(), asset.stream.end());
        } else {
            file = asset.memory;
        }
        // The reference's distance from the start of the table is the case number, which gives
        // each case its own file; this needs c to stay a reference, not a copy.
        if (c.path)
            args.mPath = WriteFile(std::string("LOOP") + std::to_string(&c - cases) + ".SPS", file);
        if (c.headerInMemory) {
            // A version-1 streamed asset hands over its header chunk only, since the rest is read
            // from the file. The others hand over their whole memory part.
            args.mpMemory = asset.memory.data();
            args.mMemoryBytes =
                c.path && c.version == 1 && c.storage == 1 ? asset.headerChunkBytes : asset.memory.size();
        }
        const size_t sinkIndex = mSinks.size();
        Voice* voice = PlayerVoice(2, 1, 80);
        const float handle = Play(voice, args);
        // 72 blocks are 18432 frames. The longest case, looping at 0, needs 3500 frames and four
        // passes of 3500, 17500 in all or 69 blocks, which leaves three blocks for mixes before
        // the first data arrives.
        MixSettled(72);
        const ProbeSink& sink = Sink(sinkIndex);
        // The sample once, then the loop over and over: at least four passes.
        const size_t loop = length - size_t(c.loopStart);
        ExpectFrames(sink, 0, decoded, 0, length, c.name);
        // With the loop start at 2048 a pass is 1452 frames, so the passes begin at received
        // frames 3500, 4952, 6404 and 7856.
        for (size_t pass = 0; pass < 4; ++pass)
            ExpectFrames(sink, length + pass * loop, decoded, size_t(c.loopStart), loop, c.name);
        // A loop does not end by itself, so its handle stays open until the stop below.
        EXPECT_FALSE(IsDone(voice, handle)) << c.name;
        Stop(voice);
        mEngine.Mix(1);
    }
}

// Two constant levels of opposite sign make the join easy to find. The first gives 1000 frames and
// the second 2000 after resampling, so the 16 mixes, 4096 frames, cover both.
TEST_F(SndPlayerTest, RequestsOfDifferentRatesFollowEachOtherWithoutAGap)
{
    // A constant at 22050 Hz, then another at 11025 Hz (the resampler doubles it).
    const Planar first(2, std::vector<float>(1000, 0.5f));
    const Planar second(2, std::vector<float>(1000, -0.25f));
    Planar decodedFirst, decodedSecond;
    SndAssetRecipe recipe;
    const SndAsset a = MakeAsset(first, recipe, &decodedFirst);
    recipe.sampleRate = 11025;
    const SndAsset b = MakeAsset(second, recipe, &decodedSecond);
    Voice* voice = PlayerVoice(2, 2);
    PlayMemory(voice, a.memory);
    PlayMemory(voice, b.memory);
    mEngine.Mix(16);
    const std::vector<float> got = Received(Sink(), 0);
    ASSERT_GE(got.size(), 3000u);
    ExpectFrames(Sink(), 0, decodedFirst, 0, 998, "first");
    // The second sound at twice its length follows within the resampler's two frames of
    // look-ahead, with no silence between.
    for (size_t i = 1004; i < 2996; ++i)
        ASSERT_LT(std::fabs(got[i] + 0.25f), 0.02f) << i;
    // Frames 998 to 1003, around the join, are checked only here, where the value may be a blend
    // of both levels but must not be silence.
    for (size_t i = 0; i < 2996; ++i)
        ASSERT_GT(std::fabs(got[i]), 0.01f) << i;
}

TEST_F(SndPlayerTest, AStartTimeAheadWaitsToTheFrame)
{
    Planar decoded;
    const SndAsset asset = MakeAsset(TwoTones(2000), SndAssetRecipe(), &decoded);
    Voice* voice = PlayerVoice(2, 1, 16, true);
    mEngine.Mix(1); // the voice's first block: nothing plays
    PlayArgs args;
    args.mpMemory = asset.memory.data();
    args.mMemoryBytes = asset.memory.size();
    // An absolute time on the system's mix clock, in seconds; 480 frames is one full block of 256
    // and 224 frames of the next.
    args.mStartTime = mpSystem->mMixTime + 480.0 / 22050.0;
    Play(voice, args);
    mEngine.Mix(1); // 480 frames ahead: nothing in this block
    EXPECT_EQ(Sink().miBlocks.load(), 0);
    mEngine.Mix(2);
    // The silent block was not delivered, so received frame 0 is the start of the second block.
    // The two blocks hold 512 frames: 224 zeros, then the first 288 of the asset.
    ASSERT_EQ(Sink().miBlocks.load(), 2);
    const std::vector<float> got = Received(Sink(), 0);
    for (size_t i = 0; i < 224; ++i)
        EXPECT_EQ(got[i], 0.0f) << i;
    ExpectFrames(Sink(), 224, decoded, 0, 288, "after the start time");
}

// The sound is four seconds long and the seek goes to 2.5 s. Output starts at sample 54825, which
// is 1577 samples into the chunk from 53248, so the head of that chunk must be decoded without
// being heard.
TEST_F(SndPlayerTest, ASeekStartsAtTheTablesChunkAndPlaysThePrerollFirst)
{
    Planar decoded;
    SndAssetRecipe recipe;
    recipe.storageType = 1;
    recipe.chunkSamples = 4096;
    const SndAsset asset = MakeAsset(TwoTones(22050 * 4), recipe, &decoded);
    const std::string path = WriteFile("SEEK.SPS", asset.memory);
    DataBuilder::SeekTableRecipe tableRecipe;
    tableRecipe.prerollLimit = 300;
    const std::vector<uint8_t> table =
        DataBuilder::WriteSeekTable(DataBuilder::SndAssetSeekRows(asset, 1, true), tableRecipe);
    Voice* voice = PlayerVoice(2, 1, 16, true);
    PlayArgs args;
    args.mPath = path;
    args.mpMemory = asset.memory.data();
    args.mMemoryBytes = asset.headerChunkBytes;
    args.mSeekTime = 2.5;
    args.mpTable = table.data();
    args.mTableBytes = table.size();
    Play(voice, args);
    MixSettled(9);
    // 2.5 s is sample 55125, in the chunk from 53248; playing begins 300 samples before it.
    // (The first mixes may come before the file's first chunk: they give nothing.)
    const size_t start = 55125 - 300;
    // How many blocks arrive depends on when the file's data came, so both checks below work from
    // the count found here.
    const int blocks = Sink().miBlocks.load();
    ASSERT_GE(blocks, 7);
    ExpectFrames(Sink(), 0, decoded, start, size_t(blocks) * K_MIX_FRAMES, "seek");
    // The position the service timer published before the last mix.
    const double position = Player(voice)->mAttributes[SndPlayer1::ATTRIBUTE_GETSAMPLEPOSITION].mDouble;
    // With nine blocks received the position is that after eight: sample 54825 + 2048 = 56873,
    // about 2.579 s.
    EXPECT_DOUBLE_EQ(position, double(start + size_t(blocks - 1) * K_MIX_FRAMES) / 22050.0);
}

// The asset is far longer than the two blocks played, so the fade comes from the stop and not from
// the end of the data. It starts at received frame 512.
TEST_F(SndPlayerTest, AStopFadesTheLastValueOutOverSixteenFrames)
{
    const Planar level(2, std::vector<float>(20000, 0.5f));
    Planar decoded;
    const SndAsset asset = MakeAsset(level, SndAssetRecipe(), &decoded);
    Voice* voice = PlayerVoice(2, 1, 16, true);
    PlayMemory(voice, asset.memory);
    mEngine.Mix(2);
    // The last decoded frame is used, not 0.5, because encoding may have changed the level
    // slightly.
    const float last = decoded[0][2 * K_MIX_FRAMES - 1];
    Stop(voice);
    mEngine.Mix(2);
    const std::vector<float> got = Received(Sink(), 0);
    // The first frame 15/16 of the last value, the sixteenth 0.
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(got[2 * K_MIX_FRAMES + size_t(i)], last * float(15 - i) / 16.0f, 1e-6f) << i;
    }
    EXPECT_NEAR(got[2 * K_MIX_FRAMES + 15], 0.0f, 1e-6f);
    // The fade must not be followed by any further sound; the bound is what was received, whether
    // or not the later block was delivered.
    for (size_t i = 2 * K_MIX_FRAMES + 16; i < got.size(); ++i)
        EXPECT_EQ(got[i], 0.0f);
}

TEST_F(SndPlayerTest, HandlesCountFromOneAndWrap)
{
    const SndAsset asset = MakeAsset(TwoTones(500), SndAssetRecipe(), nullptr);
    Voice* voice = PlayerVoice();
    EXPECT_EQ(PlayMemory(voice, asset.memory), 1.0f);
    EXPECT_FALSE(IsDone(voice, 2.0f)); // above every handle issued
    mEngine.Mix(4);
    EXPECT_TRUE(IsDone(voice, 1.0f));
    // Nothing is playing any more, yet a handle that was never issued still does not count as
    // done.
    EXPECT_FALSE(IsDone(voice, 7.0f));
    // Handles are floats. 4194304 is 2 to the power 22, still well within the whole numbers a
    // float holds exactly, and the play after it gives 1 again.
    Player(voice)->mHandleCounter = 4194304.0f;
    EXPECT_EQ(PlayMemory(voice, asset.memory), 1.0f);
    mEngine.Mix(1); // the command runs while the asset is still there
}

TEST_F(SndPlayerTest, ADieRequestExpelsItsVoiceWhenItEnds)
{
    const SndAsset asset = MakeAsset(TwoTones(600), SndAssetRecipe(), nullptr);
    Voice* voice = PlayerVoice();
    PlayArgs args;
    args.mpMemory = asset.memory.data();
    args.mMemoryBytes = asset.memory.size();
    args.mExpelMode = SndPlayer1::EXPELMODE_DIE;
    Play(voice, args);
    // 600 frames end in the third block, so the request is over well before the eighth.
    mEngine.Mix(8);
    EXPECT_TRUE(voice->IsExpelled());
}

TEST_F(SndPlayerTest, DamagedOrMissingDataEndsTheRequestWhereTheDataEnds)
{
    Planar decoded;
    SndAssetRecipe recipe;
    recipe.chunkSamples = 512;
    const SndAsset asset = MakeAsset(TwoTones(2048), recipe, &decoded);
    // Resident: the third data chunk claims more bytes than the asset holds.
    std::vector<uint8_t> damaged = asset.memory;
    // Holds only if the first two chunks have the same size, so the check below confirms that a
    // data chunk really begins here.
    const size_t third = asset.headerChunkBytes + 2 * size_t(asset.chunks[0].mStreamBytes);
    ASSERT_EQ(damaged[third], 'D');
    // This is the top byte of the 24-bit size, so the chunk now claims at least 0x7F0000 bytes,
    // over 8 million.
    damaged[third + 1] = 0x7F;
    // Streamed: the file is cut inside its third chunk.
    recipe.storageType = 1;
    Planar streamedDecoded;
    const SndAsset streamed = MakeAsset(TwoTones(2048), recipe, &streamedDecoded);
    // The offset was computed from the resident asset, so this relies on the streamed one laying
    // out its chunks alike. The cut leaves the chunk's head and a few bytes of its data.
    std::vector<uint8_t> cut(streamed.memory.begin(), streamed.memory.begin() + ptrdiff_t(third + 40));
    const std::string path = WriteFile("CUT.SPS", cut);

    Voice* resident = PlayerVoice(2, 1, 16, true);
    const float residentHandle = PlayMemory(resident, damaged);
    Voice* stream = PlayerVoice(2, 1, 16, true);
    PlayArgs args;
    args.mPath = path;
    const float streamHandle = Play(stream, args);
    MixSettled(12);
    // Sinks are numbered in the order the voices were made: 0 is the resident one, 1 the streamed
    // one.
    for (size_t sink = 0; sink < 2; ++sink) {
        EXPECT_EQ(Sink(sink).miBlocks.load(), 4) << sink; // 1024 samples: two whole chunks
        ExpectFrames(Sink(sink), 0, sink == 0 ? decoded : streamedDecoded, 0, 1024, "before the damage");
    }
    EXPECT_TRUE(IsDone(resident, residentHandle));
    EXPECT_TRUE(IsDone(stream, streamHandle));
}

// Covers three requests: memory without a size, a file that does not exist, and no source at all.
// Each must report done, or whoever waits on its handle would wait for ever.
TEST_F(SndPlayerTest, RequestsThatCannotPlayAreRejectedAndReportDone)
{
    const SndAsset asset = MakeAsset(TwoTones(500), SndAssetRecipe(), nullptr);
    Voice* voice = PlayerVoice();
    PlayArgs noSize;
    noSize.mpMemory = asset.memory.data(); // without its size an asset cannot be read safely
    const float first = Play(voice, noSize);
    PlayArgs missing;
    missing.mPath = (mFolder.Path() / "MISSING.SPS").string();
    const float second = Play(voice, missing);
    PlayArgs nothing;
    const float third = Play(voice, nothing);
    MixSettled(6);
    EXPECT_TRUE(IsDone(voice, first));
    EXPECT_TRUE(IsDone(voice, second));
    EXPECT_TRUE(IsDone(voice, third));
    EXPECT_EQ(Sink().miBlocks.load(), 0);
    // The request for the missing file must not keep a stream either.
    EXPECT_EQ(mpPool->mNumFreeSlots, 8);
}

} // namespace
