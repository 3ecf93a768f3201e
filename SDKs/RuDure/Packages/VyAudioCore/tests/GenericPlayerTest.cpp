// The generic player: with the empty format registry of the game every request ends silently and
// is reported done; with a test format registered, files from memory and from a stream pool play
// back to back. The test format ("GTST") is a 20-byte head piece (magic, piece length, rate,
// channels, total samples) followed by "GDAT" pieces (magic, piece length, samples, XAS frames).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DataBuilder/XasEncoder.h"
#include "PlayerFixture.h"
#include "ProbeFrames.h"
#include "players/GenericPlayer.h"

using namespace AudioTest;
using qm::core::filesys::Stream;

namespace {

// Joins four bytes low byte first, whatever the host's byte order and the pointer's alignment: 14
// 00 00 00 (hex) gives 20. It checks no length, so callers first make sure four bytes are there.
uint32_t Le32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// The inverse of Le32: appends the low byte first, so 20 is stored as 14 00 00 00 (hex).
void PutLe32(std::vector<uint8_t>* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes->push_back(uint8_t(value >> (8 * i)));
}

// Returns 0 for a match and 1 for anything else. The count is tested first, so fewer than four
// bytes are never compared.
int Identify(const void* bytes, uint32_t count)
{
    return count >= 4 && std::memcmp(bytes, "GTST", 4) == 0 ? 0 : 1;
}

// Cuts one piece off the front of the bytes and asks for more until the piece is there in full.
// The magic is not looked at: the "GTST" head and the "GDAT" pieces both keep their length at
// offset 4, and that length counts the piece's own header, so one rule serves both.
Stream::ParseReturnValue Cut(FormatReader*, const void* bytes, uint32_t count, uint32_t, uint32_t* length)
{
    if (count < 8)
        return Stream::kParseMoreData;
    const uint32_t piece = Le32(static_cast<const uint8_t*>(bytes) + 4);
    // Eight bytes are the magic and the length field themselves, so a smaller value cannot be a
    // real piece; a length of 0 would even be reported as a chunk that consumes nothing.
    if (piece < 8) {
        *length = count; // damaged: the rest goes as the last piece
        return Stream::kParseLastChunk;
    }
    if (piece > count)
        return Stream::kParseMoreData;
    *length = piece;
    return Stream::kParseChunk;
}

// Read by Describe when a head piece is described, not when the file is built. A test can
// therefore make the same bytes name another decoder by setting this before it plays them.
uint32_t gDecoderId = FourCC("Xas1");

// Handles both kinds of piece. A head fills only the description and leaves `data` and `samples`
// alone; a "GDAT" piece sets only the data, the sample count and the reset flag. A piece that is
// neither, or is too short for its header, changes nothing.
void Describe(FormatReader* reader, const void* bytes, uint32_t count, const void** data, uint32_t*,
              int32_t* samples, bool* reset, GenericSampleDescription* description)
{
    const uint8_t* piece = static_cast<const uint8_t*>(bytes);
    // The size tests come before the field reads: the last head field ends at byte 20, the last
    // data field at byte 12.
    if (count >= 20 && std::memcmp(piece, "GTST", 4) == 0) {
        description->mSampleRate = float(Le32(piece + 8));
        description->mDecoderId = gDecoderId;
        description->mChannels = int32_t(Le32(piece + 12) & 0xFFFF);
        description->mSampleCount = int32_t(Le32(piece + 16));
    } else if (count >= 12 && std::memcmp(piece, "GDAT", 4) == 0) {
        *data = piece + 12;
        *samples = int32_t(Le32(piece + 8));
        *reset = reader->maState[0] == 0;
        // Marks this reader as started. `reset` is true only while maState[0] is still 0, so the
        // first data piece asks for a reset and the later ones carry on from it.
        reader->maState[0] = 1;
    }
}

// A "GTST" file of the planar channels in pieces of `pieceSamples`; `decoded` receives what the
// engine will decode.
std::vector<uint8_t> TestFile(const Planar& channels, size_t pieceSamples, uint32_t rate, Planar* decoded)
{
    // The head's length of 20 includes the magic and the length field, as Cut expects. The total
    // is counted per channel and taken from the first one, so there must be at least one channel
    // and all need the same length.
    std::vector<uint8_t> file = {'G', 'T', 'S', 'T'};
    PutLe32(&file, 20);
    PutLe32(&file, rate);
    PutLe32(&file, uint32_t(channels.size()));
    PutLe32(&file, uint32_t(channels[0].size()));
    decoded->assign(channels.size(), {});
    for (size_t first = 0; first < channels[0].size(); first += pieceSamples) {
        // The last piece takes what is left: 2300 samples in pieces of 1000 give 1000, 1000 and
        // 300.
        const size_t count = std::min(pieceSamples, channels[0].size() - first);
        Planar piece;
        // The encoder also fills `piece` with the samples to expect after decoding; the tests
        // compare with these and not with the source tones.
        const std::vector<uint8_t> frames = DataBuilder::EncodeXas(channels, first, count, &piece);
        file.insert(file.end(), {'G', 'D', 'A', 'T'});
        // 12 covers magic, length and sample count. Without it Cut would end each piece 12 bytes
        // early and look for the next header inside the frames.
        PutLe32(&file, uint32_t(12 + frames.size()));
        PutLe32(&file, uint32_t(count));
        file.insert(file.end(), frames.begin(), frames.end());
        // Joins the pieces per channel, so `decoded` is one unbroken run that can be compared
        // across piece borders.
        for (size_t c = 0; c < channels.size(); ++c)
            (*decoded)[c].insert((*decoded)[c].end(), piece[c].begin(), piece[c].end());
    }
    return file;
}

// Builds voices with the player as plug-in 0 and a probe sink behind it, and talks to the player
// through its events. No format is registered by default; tests that need one call
// RegisterTestFormat before they play.
class GenericPlayerTest : public PlayerFixture {
protected:
    void TearDown() override
    {
        // The decoder id is a global that outlives the fixture, so a changed value would otherwise
        // leak into the next test.
        gDecoderId = FourCC("Xas1");
        PlayerFixture::TearDown();
    }

    void RegisterTestFormat()
    {
        GenericFormatDesc format;
        format.mpIdentify = &Identify;
        format.mpChunk = &Cut;
        format.mpDescribe = &Describe;
        mpSystem->Lock();
        // The registry is changed under the system lock. The 4 is the number of bytes Identify
        // needs to see, and the 0 says that the format wants no reader buffer.
        ASSERT_TRUE(GenericFormatRegistry::GetInstance(mpSystem)->RegisterFormat(format, 4, 0));
        mpSystem->Unlock();
    }

    // The requests parameter goes to the player, the sink pointer to the probe. `probe` points
    // into maProbeParams while another element is pushed, so that container must not move its
    // elements when it grows.
    Voice* GenericVoice(unsigned channels = 2, int requests = 1, size_t blocks = 96)
    {
        mSinks.emplace_back(std::make_unique<ProbeSink>(blocks, channels));
        mEngine.maProbeParams.push_back(Param::Pointer(mSinks.back().get()));
        const Param* probe = &mEngine.maProbeParams.back();
        mEngine.maProbeParams.push_back(Param::Int(requests));
        const Param* count = &mEngine.maProbeParams.back();
        return mEngine.CreateVoice(0, {{count, mEngine.Type("GeP0"), uint8_t(channels)},
                                       {probe, mEngine.Type("TPr0"), uint8_t(channels)}});
    }
    // The cast is unchecked and holds because GenericVoice puts the player first in the chain.
    static GenericPlayer* Player(Voice* voice) { return static_cast<GenericPlayer*>(voice->GetPlugIn(0)); }

    // Sends one event and returns its whole parameter array, because the event writes its results
    // into the same array that carried the inputs. The array has room for eight parameters, which
    // is the limit for any event sent this way.
    std::vector<Param> Event(Voice* voice, unsigned index,
                             const std::vector<std::pair<int, Param>>& inputs = {})
    {
        std::vector<Param> params(8);
        mpSystem->Lock();
        // Prepares the parameters before the inputs are laid over them; the other way round it
        // could overwrite what the caller set.
        InitEventParams(mpSystem, voice->GetPlugIn(0)->mpDesc, index, params.data());
        for (const auto& [at, value] : inputs)
            params[size_t(at)] = value;
        voice->GetPlugIn(0)->Event1(index, params.data());
        mpSystem->Unlock();
        return params;
    }
    // Only the address and size of the file are passed, so the tests keep the vector alive through
    // the mixes that play it. Returns the request's handle, a float that counts up from 1.
    float PlayMemory(Voice* voice, const std::vector<uint8_t>& file,
                     int expelMode = GenericPlayer::EXPELMODE_LIVE)
    {
        return Event(voice, GenericPlayer::EVENT_PLAY,
                     {{GenericPlayer::PLAYPARAM_RAMDATA, Param::Pointer(const_cast<uint8_t*>(file.data()))},
                      {GenericPlayer::PLAYPARAM_ASSETSIZE, Param::Double(double(file.size()))},
                      {GenericPlayer::PLAYPARAM_EXPELMODE,
                       Param::Int(expelMode)}})[GenericPlayer::PLAYPARAM_REQUESTHANDLE]
            .mFloat;
    }
    float PlayFile(Voice* voice, const std::string& path, double startTime = 0.0)
    {
        return Event(voice, GenericPlayer::EVENT_PLAY,
                     {{GenericPlayer::PLAYPARAM_STREAMFILEPATH, Param::String(path.c_str())},
                      {GenericPlayer::PLAYPARAM_STREAMPOOLGUID, Param::Unsigned(K_MUSI)},
                      {GenericPlayer::PLAYPARAM_STARTTIME,
                       Param::Double(startTime)}})[GenericPlayer::PLAYPARAM_REQUESTHANDLE]
            .mFloat;
    }
    // False does not prove that a request is running: a handle that was never issued also reads as
    // not done.
    bool IsDone(Voice* voice, float handle)
    {
        return Event(voice, GenericPlayer::EVENT_ISREQUESTDONE,
                     {{GenericPlayer::ISREQUESTDONEPARAM_REQUESTHANDLE,
                       Param::Float(handle)}})[GenericPlayer::ISREQUESTDONEPARAM_ISREQUESTDONE]
                   .mBool != 0;
    }
};

// The file starts with a zero byte and is far longer than one read, so the counters show how much
// of it was taken before the request ended.
TEST_F(GenericPlayerTest, WithNoFormatAStreamedRequestHandsItsFirstChunkOverWholeAndEndsSilently)
{
    std::vector<uint8_t> bytes(100000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7);
    const std::string path = WriteFile("UNKNOWN.BIN", bytes);
    Voice* voice = GenericVoice();
    const float handle = PlayFile(voice, path);
    EXPECT_EQ(handle, 1.0f);
    // The play is only queued at this point; it takes a mix to run it.
    EXPECT_FALSE(IsDone(voice, handle));
    MixSettled(6);
    EXPECT_EQ(Sink().miBlocks.load(), 0);
    EXPECT_TRUE(IsDone(voice, handle));
    // One piece: the stream's first read (a sixth of its buffer, rounded up to 2048 bytes), handed
    // over and given back without a description.
    const GenericPlayer::RequestStream& stream = Player(voice)->Streams()[0];
    // 22528 is 11 x 2048. The rest of the 100000 bytes is never handed over.
    EXPECT_EQ(stream.mBytesHandedOver, 22528);
    EXPECT_EQ(stream.mSamplesHandedOver, 0);
    EXPECT_EQ(stream.mBytesTaken, 0);
    EXPECT_EQ(Player(voice)->Requests()[0].mState, GenericPlayer::REQUEST_FREE);
    // All eight slots are free again, so the ended request gave its stream back to the pool.
    EXPECT_EQ(mpPool->mNumFreeSlots, 8);
}

TEST_F(GenericPlayerTest, WithNoFormatAFileInMemoryEndsSilently)
{
    const std::vector<uint8_t> bytes(5000, 0x41);
    Voice* voice = GenericVoice();
    const float handle = PlayMemory(voice, bytes);
    mEngine.Mix(3);
    EXPECT_EQ(Sink().miBlocks.load(), 0);
    EXPECT_TRUE(IsDone(voice, handle));
    // A file in memory needs no reads, so all 5000 bytes go over as one piece, without rounding to
    // a read size.
    EXPECT_EQ(Player(voice)->Streams()[0].mBytesHandedOver, 5000);
    EXPECT_FALSE(IsDone(voice, 2.0f)); // never issued
}

// The voice has a single slot and nothing is mixed between the two plays, so the second finds it
// taken. It still gets handle 2, but leaves no command behind.
TEST_F(GenericPlayerTest, APlayWithEverySlotInUseOnlyIssuesAHandle)
{
    const std::vector<uint8_t> bytes(5000, 0x41);
    Voice* voice = GenericVoice(2, 1);
    PlayMemory(voice, bytes);
    mpSystem->Lock();
    // Has to be read between the two plays with no mix in between, as only then does an equal
    // value later show that the second play queued nothing.
    const int32_t used = mpSystem->mCommandBufferUsed;
    mpSystem->Unlock();
    const float second = PlayMemory(voice, bytes);
    EXPECT_EQ(second, 2.0f);
    mpSystem->Lock();
    EXPECT_EQ(mpSystem->mCommandBufferUsed, used); // nothing queued
    mpSystem->Unlock();
    mEngine.Mix(3);
    EXPECT_EQ(Player(voice)->Requests()[0].mHandle, 1.0f); // only the first was ever in a slot
    EXPECT_EQ(Player(voice)->LastIssuedHandle(), 2.0f);
}

// The count is clamped at both ends: 300 becomes 255 and 0 becomes 1. Keeping just the low byte
// would have turned 300 into 44.
TEST_F(GenericPlayerTest, TheRequestCountIsAtMost255)
{
    for (const int asked : {300, 0}) {
        Voice* voice = GenericVoice(2, asked);
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(Player(voice)->RequestCount(), asked == 0 ? 1 : 255);
    }
}

TEST_F(GenericPlayerTest, ARegisteredFormatPlaysFromMemoryAndFromItsFileBackToBack)
{
    RegisterTestFormat();
    Planar a, b;
    const std::vector<uint8_t> memory = TestFile(TwoTones(2300), 1000, 22050, &a);
    const std::string path = WriteFile("SOUND.GTS", TestFile(TwoTones(3100, 0.3f), 640, 22050, &b));
    // Two slots, so the file can be queued while the sound in memory is still waiting to play.
    Voice* voice = GenericVoice(2, 2);
    const float first = PlayMemory(voice, memory);
    const float second = PlayFile(voice, path);
    // The attributes are published by the service before each mix: they show the mix before.
    MixSettled(2);
    GenericPlayer* player = Player(voice);
    EXPECT_EQ(player->mAttributes[GenericPlayer::ATTRIBUTE_GETCURRENTREQUEST].mFloat, first);
    // This is the third mix, so the attributes now show the state after the second: two blocks of
    // 256 frames, position 512.
    MixSettled(1);
    EXPECT_DOUBLE_EQ(player->mAttributes[GenericPlayer::ATTRIBUTE_GETSAMPLELENGTH].mDouble, 2300.0 / 22050.0);
    EXPECT_DOUBLE_EQ(player->mAttributes[GenericPlayer::ATTRIBUTE_GETSAMPLEPOSITION].mDouble,
                     512.0 / 22050.0);
    MixSettled(29);
    ExpectReceived(Sink(), 0, a, 0, -1, "from memory");
    // The join falls inside a block: 2300 is 8 x 256 + 252, so the ninth block ends with the first
    // four frames of the file. A player that changed requests only at block borders would leave a
    // gap here.
    ExpectReceived(Sink(), 2300, b, 0, -1, "from the file, right after");
    // 21 blocks hold 5376 frames, so the last 24 need a 22nd block.
    EXPECT_EQ(Sink().miBlocks.load(), 22); // 5400 frames, the last block padded
    EXPECT_TRUE(IsDone(voice, first));
    EXPECT_TRUE(IsDone(voice, second));
    EXPECT_EQ(mpPool->mNumFreeSlots, 8);
}

TEST_F(GenericPlayerTest, AFileThatCannotBePlayedEndsSilently)
{
    RegisterTestFormat();
    struct Case {
        const char* name;
        uint32_t decoder;
        unsigned channels;
    };
    // Each case is wrong in one respect only: the first has a channel count that fits, the second
    // a decoder that exists.
    for (const Case& c : {Case{"an unknown decoder", FourCC("Zzz0"), 2},
                          Case{"more channels than the voice", FourCC("Xas1"), 3}}) {
        gDecoderId = c.decoder;
        Planar decoded;
        const std::string path = WriteFile(std::string("BAD") + std::to_string(c.channels) + ".GTS",
                                           TestFile(TwoTones(4000), 512, 22050, &decoded));
        std::vector<uint8_t> memory =
            TestFile(Planar(c.channels, std::vector<float>(900, 0.25f)), 300, 22050, &decoded);
        // Taken before GenericVoice adds its sink, so the old size is the index of the new one.
        const size_t sink = mSinks.size();
        Voice* voice = GenericVoice(2, 2);
        // The unknown decoder is met through a stream and the surplus channel through memory, so
        // both sources are seen to end cleanly.
        const float fromFile = c.channels == 2 ? PlayFile(voice, path) : PlayMemory(voice, memory);
        MixSettled(5);
        EXPECT_EQ(Sink(sink).miBlocks.load(), 0) << c.name;
        EXPECT_TRUE(IsDone(voice, fromFile)) << c.name;
        EXPECT_EQ(mpPool->mNumFreeSlots, 8) << c.name;
    }
}

// The half frame in 480.5 keeps the start clear of the border to frame 479, where a rounding error
// could tip it. One mix is 256 frames, so 480 - 256 = 224 silent frames remain for the second.
TEST_F(GenericPlayerTest, AStartTimeAheadPlaysTheFileOnTime)
{
    RegisterTestFormat();
    Planar decoded;
    const std::vector<uint8_t> memory = TestFile(TwoTones(600), 600, 22050, &decoded);
    Voice* voice = GenericVoice();
    // 480 frames ahead: nothing in the first mix, then 224 silent frames and the sample.
    Event(voice, GenericPlayer::EVENT_PLAY,
          {{GenericPlayer::PLAYPARAM_RAMDATA, Param::Pointer(const_cast<uint8_t*>(memory.data()))},
           {GenericPlayer::PLAYPARAM_ASSETSIZE, Param::Double(double(memory.size()))},
           {GenericPlayer::PLAYPARAM_STARTTIME, Param::Double(480.5 / 22050.0)}});
    mEngine.Mix(1);
    EXPECT_EQ(Sink().miBlocks.load(), 0);
    // 224 silent frames and 600 samples make 824 frames, which four blocks of 256 hold.
    mEngine.Mix(4);
    for (unsigned c = 0; c < 2; ++c)
        for (size_t i = 0; i < 224; ++i)
            ASSERT_EQ(Received(Sink(), c)[i], 0.0f) << i;
    ExpectReceived(Sink(), 224, decoded, 0, -1, "on time");
}

// The first voice checks the fade sample by sample, the second that a request in die mode takes
// its voice along when it ends by itself.
TEST_F(GenericPlayerTest, AStopFadesOutAndADieRequestExpelsItsVoice)
{
    RegisterTestFormat();
    Planar decoded;
    const std::vector<uint8_t> memory = TestFile(TwoTones(6000), 1000, 22050, &decoded);
    Voice* voice = GenericVoice();
    const float handle = PlayMemory(voice, memory);
    mEngine.Mix(2);
    Event(voice, GenericPlayer::EVENT_STOP);
    mEngine.Mix(2);
    // Four mixes but three blocks: two of sound and one with the fade. The loop below reads from
    // the third block, so it must exist.
    ASSERT_EQ(Sink().miBlocks.load(), 3);
    for (unsigned c = 0; c < 2; ++c) {
        // The fade starts from the last sample heard, frame 511, and goes down in 16 equal steps.
        // From 0.5 the step is 0.03125, the first faded sample 0.46875 and the sixteenth 0.
        float value = decoded[c][2 * K_MIX_FRAMES - 1];
        const float step = value / 16.0f;
        for (size_t i = 0; i < 16; ++i) {
            // The comparison is exact, so the value is stepped down by repeated subtraction; a
            // multiplied form could differ in the last bit.
            value -= step;
            EXPECT_EQ(Received(Sink(), c)[2 * K_MIX_FRAMES + i], value) << i;
        }
    }
    EXPECT_TRUE(IsDone(voice, handle));

    Voice* dying = GenericVoice();
    const std::vector<uint8_t> shortFile = TestFile(TwoTones(300), 300, 22050, &decoded);
    PlayMemory(dying, shortFile, GenericPlayer::EXPELMODE_DIE);
    mEngine.Mix(4);
    EXPECT_EQ(dying->mState, VOICESTATE_EXPELLED);
}

// The second format claims any bytes, so it is the order of asking alone that keeps "GTST" files
// with the first.
TEST_F(GenericPlayerTest, FormatsAreAskedInRegistrationOrderAndKeptUntilTheSystemEnds)
{
    RegisterTestFormat();
    GenericFormatDesc other;
    other.mpIdentify = [](const void*, uint32_t) { return 0; }; // claims everything
    other.mpChunk = &Cut;
    mpSystem->Lock();
    GenericFormatRegistry* registry = GenericFormatRegistry::GetInstance(mpSystem);
    ASSERT_TRUE(registry->RegisterFormat(other, 64, 256));
    // Refused because it has no mpChunk. The checks below show that it left neither its 8s nor a
    // list node behind.
    EXPECT_FALSE(registry->RegisterFormat(GenericFormatDesc(), 8, 8)); // cannot cut anything
    mpSystem->Unlock();
    // The limits are shared by all formats: 4 and 0 from the first registration have grown to the
    // 64 and 256 of the second.
    EXPECT_EQ(registry->mIdentifyLimit, 64u);
    EXPECT_EQ(registry->mReaderBufferBytes, 256u);
    ASSERT_NE(registry->mpHead, nullptr);
    EXPECT_EQ(registry->mpHead->mpIdentify, &Identify);
    ASSERT_NE(registry->mpHead->mpNext, nullptr);
    EXPECT_EQ(registry->mpHead->mpNext->mpNext, nullptr);
    // A file of the first format is still the first format's, and plays.
    Planar decoded;
    const std::vector<uint8_t> memory = TestFile(TwoTones(500), 500, 22050, &decoded);
    Voice* voice = GenericVoice();
    PlayMemory(voice, memory);
    mEngine.Mix(3);
    ExpectReceived(Sink(), 0, decoded, 0, -1, "the first format");
    EXPECT_NE(Player(voice)->Readers()[0].mpBufferA, nullptr); // work space laid out for 256 bytes
}

} // namespace
