// The AIFF writer (its file read back by libsndfile) and the sample capture callback.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "OutputFixture.h"
#include "players/AiffWriter.h"
#include "players/SampleCapture.h"

namespace {

using namespace AudioTest;

TEST(AiffWriterHeader, RatesAreEightyBitExtendedFloats)
{
    // An extended float has 2 bytes of sign and exponent (bias 16383), then a 64-bit mantissa
    // whose leading one is stored. 44100 is 0xAC44 with its top bit at 15, so the exponent is
    // 16383 + 15 = 0x400E. 22050 has its top bit at 14: exponent 0x400D and, shifted up, the same
    // mantissa.
    const struct {
        uint32_t rate;
        uint8_t bytes[4];
    } rows[] = {{44100, {0x40, 0x0E, 0xAC, 0x44}},
                {48000, {0x40, 0x0E, 0xBB, 0x80}},
                {22050, {0x40, 0x0D, 0xAC, 0x44}},
                {1, {0x3F, 0xFF, 0x80, 0x00}}};
    for (const auto& row : rows) {
        uint8_t out[10];
        AiffWriter::EncodeRate(out, row.rate);
        EXPECT_EQ(0, std::memcmp(out, row.bytes, 4)) << row.rate;
        // These rates fit in 16 bits, so the rest of the mantissa is zero.
        for (int k = 4; k < 10; ++k)
            EXPECT_EQ(out[k], 0) << row.rate << " byte " << k;
    }
    // 188 blocks of stereo: 48128 frames, FORM 74 + 4 x frames, SSND 8 + 4 x frames.
    uint8_t header[AiffWriter::K_HEADER_BYTES];
    AiffWriter::WriteHeader(header, 2, 48128, 48000);
    const auto big32 = [&header](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               header[at + 3];
    };
    // The samples start 16 bytes after the SSND id at 66, at byte 82. The FORM size leaves out its
    // own first 8 bytes, hence 74.
    EXPECT_EQ(big32(4), 74u + 4u * 48128u);
    EXPECT_EQ(big32(22), 48128u);
    EXPECT_EQ(big32(70), 8u + 4u * 48128u);
    EXPECT_EQ(0, std::memcmp(header + 66, "SSND", 4));
}

class CaptureTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        StartOutput(44100.0f);
        // The process id keeps test processes that run at the same time from writing to one file.
        mPath = (std::filesystem::temp_directory_path() /
                 ("capture-test-" + std::to_string(::getpid()) + ".aiff"))
                    .string();
    }
    void TearDown() override
    {
        OutputFixture::TearDown();
        // Removing a file that does not exist is no error, so tests that write none pass through
        // here too.
        std::filesystem::remove(mPath);
    }
    void StartAiff(PlugIn* writer)
    {
        mpSystem->Lock();
        Param name[1] = {Param::String(mPath.c_str())};
        writer->Event1(AiffWriter::EVENT_START, name);
        mpSystem->Unlock();
    }
    void Stop(PlugIn* plugIn, unsigned event)
    {
        mpSystem->Lock();
        plugIn->Event1(event, nullptr);
        mpSystem->Unlock();
    }
    void StartCapture(PlugIn* capture, float rate, int channels)
    {
        mpSystem->Lock();
        Param start[5];
        // Fills in the event's defaults first; slot 2 is not set below and keeps its default.
        InitEventParams(mpSystem, capture->mpDesc, SampleCapture::EVENT_START, start);
        start[0] = Param::Float(rate);
        start[1] = Param::Int(channels);
        // The cast drops the signature, so the compiler cannot check Record against what the
        // capture calls; a change to its parameters must be made on both sides.
        start[3] = Param::Pointer(reinterpret_cast<void*>(&CaptureTest::Record));
        start[4] = Param::Pointer(&maBlocks);
        capture->Event1(SampleCapture::EVENT_START, start);
        mpSystem->Unlock();
    }
    static void Record(const void* data, uint32_t bytes, void* user)
    {
        auto* blocks = static_cast<std::vector<std::vector<uint8_t>>*>(user);
        const uint8_t* begin = static_cast<const uint8_t*>(data);
        // Copies the bytes, so the blocks stay valid whatever happens to the delivered buffer.
        blocks->emplace_back(begin, begin + bytes);
    }

    std::string mPath;
    std::vector<std::vector<uint8_t>> maBlocks;
};

TEST_F(CaptureTest, TheAiffFileReadsBackWithTheCapturedSamples)
{
    // The capture sits ahead of the writer in one voice, so both see the same sine and their
    // samples can be compared.
    Voice* voice = mEngine.CreateVoice(0, {{nullptr, mEngine.Type("Sin0"), 2},
                                           {nullptr, mEngine.Type("Scp0"), 2},
                                           {nullptr, mEngine.Type("AiW0"), 2}});
    ASSERT_NE(voice, nullptr);
    PlaySine(voice, 1000.0f);
    StartCapture(voice->GetPlugIn(1), 44100.0f, 2);
    StartAiff(voice->GetPlugIn(2));
    for (int mix = 0; mix < 10; ++mix)
        MixOne();
    Stop(voice->GetPlugIn(2), AiffWriter::EVENT_STOP);
    // Runs one more mix after the stop event before the file is opened for reading.
    MixOne();

    // At the mix rate with equal channels: 512 bytes per channel per mix frame; the first
    // callback came before anything was captured and holds silence.
    ASSERT_GE(maBlocks.size(), 10u);
    // 256 frames x 2 channels x 2 bytes.
    for (const auto& block : maBlocks)
        EXPECT_EQ(block.size(), 1024u);
    EXPECT_TRUE(std::all_of(maBlocks[0].begin(), maBlocks[0].end(), [](uint8_t b) { return b == 0; }));

    SF_INFO info = {};
    SNDFILE* file = sf_open(mPath.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_AIFF);
    EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
    ASSERT_EQ(info.frames % 256, 0);
    ASSERT_GE(info.frames, 256 * 9);
    std::vector<short> samples(size_t(info.frames) * 2);
    ASSERT_EQ(sf_readf_short(file, samples.data(), info.frames), info.frames);
    sf_close(file);

    // The file's blocks are the captured blocks after the first, sample for sample.
    for (size_t block = 0; block + 1 < maBlocks.size() && block < size_t(info.frames / 256); ++block) {
        const std::vector<uint8_t>& captured = maBlocks[block + 1];
        for (size_t k = 0; k < 512; ++k) {
            // The captured bytes are joined low byte first, while libsndfile returns the file's
            // big-endian samples as native shorts.
            const int16_t expected = int16_t(uint16_t(captured[k * 2] | captured[k * 2 + 1] << 8));
            ASSERT_EQ(samples[block * 512 + k], expected) << "block " << block << " sample " << k;
        }
    }
    // Sample 300 is the left channel of frame 150. Without this check two silent recordings would
    // also match.
    EXPECT_NE(samples[300], 0); // the sine is there
}

TEST_F(CaptureTest, AiffSamplesBeyondFullScaleStopAtPlusMinus32767)
{
    // The limits are symmetric: -1.5 gives 0x8001, which is -32767 and not -32768, and NaN is
    // written as 0.
    const struct {
        float value;
        uint8_t high, low;
    } rows[] = {{1.5f, 0x7F, 0xFF}, {-1.5f, 0x80, 0x01}, {NAN, 0x00, 0x00}};
    // Each row starts a new voice and writer on the same path, so the file read must hold that
    // row's value and not the one before.
    for (const auto& row : rows) {
        Param value[1] = {Param::Float(row.value)};
        Voice* voice =
            mEngine.CreateVoice(0, {{value, mEngine.Type("TDC0"), 1}, {nullptr, mEngine.Type("AiW0"), 1}});
        ASSERT_NE(voice, nullptr);
        StartAiff(voice->GetPlugIn(1));
        MixOne();
        MixOne();
        Stop(voice->GetPlugIn(1), AiffWriter::EVENT_STOP);
        MixOne();
        std::ifstream in(mPath, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // One block of 256 mono frames is 512 bytes; with less, the reads below would pass the
        // end.
        ASSERT_GE(bytes.size(), AiffWriter::K_HEADER_BYTES + 512u);
        EXPECT_EQ(0, std::memcmp(bytes.data(), "FORM", 4));
        // AIFF stores the high byte first.
        EXPECT_EQ(bytes[AiffWriter::K_HEADER_BYTES], row.high) << row.value;
        EXPECT_EQ(bytes[AiffWriter::K_HEADER_BYTES + 1], row.low) << row.value;
        mpSystem->Lock();
        EXPECT_TRUE(voice->Release());
        mpSystem->Unlock();
        MixOne();
    }
}

TEST_F(CaptureTest, CaptureConvertsRateAndChannelsAndRefusesWhatItCannotHold)
{
    Param half[1] = {Param::Float(0.25f)};
    Voice* voice =
        mEngine.CreateVoice(0, {{half, mEngine.Type("TDC0"), 2}, {nullptr, mEngine.Type("Scp0"), 2}});
    ASSERT_NE(voice, nullptr);
    PlugIn* capture = voice->GetPlugIn(1);
    // The refused start leaves the plug-in idle: not even the first, silent callback arrives.
    StartCapture(capture, 44100.0f, 9); // more than 8 channels
    MixOne();
    EXPECT_EQ(capture->GetAttributeFloat(SampleCapture::ATTRIBUTE_ISRECORDING), 0.0f);
    EXPECT_TRUE(maBlocks.empty());

    StartCapture(capture, 22050.0f, 1);
    for (int mix = 0; mix < 4; ++mix)
        MixOne();
    EXPECT_EQ(capture->GetAttributeFloat(SampleCapture::ATTRIBUTE_ISRECORDING), 1.0f);
    ASSERT_GE(maBlocks.size(), 3u);
    // The last block is used because the first callback may hold silence.
    const std::vector<uint8_t>& block = maBlocks.back();
    EXPECT_NEAR(double(block.size()), 256.0, 4.0); // about 128 mono frames of 2 bytes
    // Byte 20 is where mono frame 10 starts. 0.5 x 32767 = 16383.5, which truncates to 16383.
    const int16_t sample = int16_t(uint16_t(block[20] | block[21] << 8));
    EXPECT_EQ(sample, int16_t(0.5f * 32767.0f)); // stereo summed into mono: 0.25 + 0.25

    Stop(capture, SampleCapture::EVENT_STOP);
    MixOne();
    // Counted after the mix that follows the stop, so a block delivered during that mix is no
    // failure; one more mix must add nothing.
    const size_t delivered = maBlocks.size();
    MixOne();
    EXPECT_EQ(maBlocks.size(), delivered);
    EXPECT_EQ(capture->GetAttributeFloat(SampleCapture::ATTRIBUTE_ISRECORDING), 0.0f);
}

} // namespace
