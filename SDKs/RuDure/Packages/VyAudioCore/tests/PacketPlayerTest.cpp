// The packet player with the PCM decoders: submitted samples come out exactly, packets are done
// once played, formats change between plays, a stop fades out and lets go of every packet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "AudioHarness.h"
#include "ProbeFrames.h"
#include "VyAudioCore/decoders/PcmDec.h"
#include "players/PacketPlayer.h"

using namespace AudioTest;
using Packet = PacketPlayer::Packet;
using PlanarSignal = std::vector<std::vector<float>>;

namespace {

// Drives a packet player through the mixer and compares what reaches a probe sink with the samples
// that went in. A player voice is two plug-ins, the player at index 0 and the probe behind it.
// Tests build packets whose bytes the fixture owns, send play and submit events under the system
// lock, then mix; a submit takes effect when a mix runs it, not when the event returns. The packet
// builders append the decoded samples to an expected signal, so packets submitted in the order
// they were built form one continuous stream to compare.
class PacketPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed start ends SetUp here, before the system pointer is read; gtest then skips the
        // test body but still calls TearDown.
        ASSERT_TRUE(mEngine.Start());
        mpSystem = mEngine.mpSystem;
    }
    void TearDown() override
    {
        mEngine.Stop();
        // Counted after the stop, so a block that the engine or a voice still holds at that point
        // fails the test that left it.
        EXPECT_EQ(mEngine.mMemory.miLive.load(), 0);
    }

    // Called by the tests rather than by SetUp, because one test has to play a packet while no
    // decoder is registered. The registry is changed under the system lock.
    void RegisterDecoders()
    {
        mpSystem->Lock();
        mpSystem->GetDecoderRegistry()->RegisterDecoder(&PcmDec::sPcm16LeDesc);
        mpSystem->GetDecoderRegistry()->RegisterDecoder(&PcmDec::sFloatDesc);
        mpSystem->Unlock();
    }

    // Builds a voice whose player and probe both have `channels` channels; `blocks` sizes the sink
    // and has to cover the blocks the test will mix. Sinks are numbered in the order of these
    // calls, which is the index Sink() takes.
    Voice* PlayerVoice(unsigned channels, size_t blocks = 64)
    {
        mSinks.emplace_back(std::make_unique<ProbeSink>(blocks, channels));
        // The probe keeps this raw pointer. The sink is a heap object of its own, so it stays put
        // when mSinks grows for a second voice.
        mEngine.maProbeParams.push_back(Param::Pointer(mSinks.back().get()));
        return mEngine.CreateVoice(
            0, {{nullptr, mEngine.Type("PPl0"), uint8_t(channels)},
                {&mEngine.maProbeParams.back(), mEngine.Type("TPr0"), uint8_t(channels)}});
    }
    ProbeSink& Sink(size_t index = 0) { return *mSinks[index]; }
    static PacketPlayer* Player(Voice* voice) { return static_cast<PacketPlayer*>(voice->GetPlugIn(0)); }

    // Sends one event to the player and returns the parameter array after the call, which is how
    // an event's results come back. At most four inputs fit in the array.
    std::vector<Param> Event(Voice* voice, unsigned index, const std::vector<Param>& inputs = {})
    {
        std::vector<Param> params(4);
        mpSystem->Lock();
        InitEventParams(mpSystem, voice->GetPlugIn(0)->mpDesc, index, params.data());
        // Inputs overwrite the initialised parameters from the front, so those a caller leaves out
        // keep what InitEventParams gave them.
        for (size_t i = 0; i < inputs.size(); ++i)
            params[i] = inputs[i];
        voice->GetPlugIn(0)->Event1(index, params.data());
        mpSystem->Unlock();
        return params;
    }
    void Play(Voice* voice, int format, float rate, int channels)
    {
        Event(voice, PacketPlayer::EVENT_PLAY,
              {Param::Int(format), Param::Float(rate), Param::Int(channels)});
    }
    void Submit(Voice* voice, Packet* packet)
    {
        Event(voice, PacketPlayer::EVENT_SUBMIT, {Param::Pointer(packet)});
    }
    // Unlike a submit, this question is answered during the event call itself: the result is read
    // from the returned parameters with no mix in between.
    bool IsDone(Voice* voice, Packet* packet)
    {
        return Event(voice, PacketPlayer::EVENT_ISPACKETDONE,
                     {Param::Pointer(packet)})[PacketPlayer::ISPACKETDONEPARAM_ISPACKETDONE]
                   .mBool != 0;
    }

    // A packet of `frames` frames whose bytes the fixture keeps.
    Packet* NewPacket(std::vector<uint8_t> bytes, int32_t frames)
    {
        // Moving the vector hands over its buffer, and a deque does not relocate its elements when
        // it grows at the back, so the data pointer and the returned packet address stay valid
        // until the fixture is destroyed.
        mBytes.push_back(std::move(bytes));
        mPackets.emplace_back();
        mPackets.back().mFrames = frames;
        mPackets.back().mpData = mBytes.back().data();
        return &mPackets.back();
    }
    // 16-bit little-endian frames; sample (i, c) is `first` + i * channels + c, scaled.
    Packet* Pcm16Packet(int32_t frames, unsigned channels, int first, PlanarSignal* expected)
    {
        std::vector<uint8_t> bytes;
        for (int32_t i = 0; i < frames; ++i)
            for (unsigned c = 0; c < channels; ++c) {
                // With n = first + i * channels + c, the value is 37n wrapped to 16 bits and
                // shifted down by 32768. For n = 1 it is -32731, stored as the bytes 0x25 0x80 and
                // expected as -32731 / 32768. Dividing by a power of two is exact in a float, so
                // the comparison needs no tolerance.
                const int16_t value = int16_t((first + i * int(channels) + int(c)) * 37 % 65536 - 32768);
                bytes.push_back(uint8_t(uint16_t(value) & 0xFF));
                bytes.push_back(uint8_t(uint16_t(value) >> 8));
                (*expected)[c].push_back(float(value) / 32768.0f);
            }
        return NewPacket(std::move(bytes), frames);
    }
    Packet* FloatPacket(int32_t frames, unsigned channels, float first, PlanarSignal* expected)
    {
        std::vector<uint8_t> bytes(size_t(frames) * channels * 4);
        for (int32_t i = 0; i < frames; ++i)
            for (unsigned c = 0; c < channels; ++c) {
                // The sine is scaled to stay inside full scale, and `first` shifts its phase so
                // that packets differ from one another.
                const float value = std::sin(first + 0.01f * float(i) + float(c)) * 0.987654321f;
                // Copies the bits in the machine's own byte order, as the native float format
                // expects, without needing the byte buffer to be aligned for floats.
                std::memcpy(&bytes[(size_t(i) * channels + c) * 4], &value, 4);
                (*expected)[c].push_back(value);
            }
        return NewPacket(std::move(bytes), frames);
    }

    Engine mEngine;
    System* mpSystem = nullptr;
    std::vector<std::unique_ptr<ProbeSink>> mSinks;
    std::deque<std::vector<uint8_t>> mBytes;
    std::deque<Packet> mPackets;
};

TEST_F(PacketPlayerTest, SixteenBitPacketsComeOutExactlyAndAreThenDone)
{
    RegisterDecoders();
    Voice* voice = PlayerVoice(2);
    PlanarSignal expected(2);
    // Has a frame count but no bytes, which is fine as it is never submitted. A packet the player
    // does not hold counts as done.
    Packet* never = NewPacket({}, 10);
    std::vector<Packet*> packets;
    for (int k = 0; k < 25; ++k) // more packets than slots: the rest wait in the queue
        packets.push_back(Pcm16Packet(100 + 7 * k, 2, 1000 * k, &expected));
    Play(voice, PacketPlayer::FORMAT_16BIT_INT_LE, K_MIX_RATE, 2);
    for (Packet* packet : packets)
        Submit(voice, packet);
    EXPECT_FALSE(IsDone(voice, packets[0])); // its submit has not run yet
    mEngine.Mix(1);
    // 256 frames: the first two packets and 49 frames of the third.
    EXPECT_TRUE(IsDone(voice, packets[0]));
    EXPECT_FALSE(IsDone(voice, packets[2])); // playing
    EXPECT_FALSE(IsDone(voice, packets[24])); // waiting
    EXPECT_TRUE(IsDone(voice, never));
    // The 25 packets hold 4600 frames, and 21 blocks make 5376, so the whole queue has played by
    // now.
    mEngine.Mix(20);
    ExpectReceived(Sink(), 0, expected, 0, -1, "16-bit");
    for (Packet* packet : packets)
        EXPECT_TRUE(IsDone(voice, packet));
}

TEST_F(PacketPlayerTest, FloatPacketsComeOutExactlyAndTimePlayedCountsSeconds)
{
    RegisterDecoders();
    Voice* voice = PlayerVoice(1, 200);
    PlanarSignal expected(1);
    Play(voice, PacketPlayer::FORMAT_FLOAT_INT_NATIVE, 48000.0f, 1);
    for (int k = 0; k < 30; ++k)
        Submit(voice, FloatPacket(1600, 1, float(k), &expected));
    // 30 packets of 1600 frames are 48000 frames, or 187.5 blocks of 256; 190 mixes play them out
    // and still fit the 200 blocks of the sink.
    for (int i = 0; i < 190; ++i)
        mEngine.Mix(1);
    ExpectReceived(Sink(), 0, expected, 0, -1, "float");
    // 48000 frames at 48000 Hz are exactly one second. The idle blocks after the last packet must
    // not add to it.
    EXPECT_EQ(Player(voice)->mAttributes[PacketPlayer::ATTRIBUTE_GETTIMEPLAYED].mDouble, 1.0);
}

TEST_F(PacketPlayerTest, ANewFormatIsAnnouncedAndPlaysWithoutLosingFrames)
{
    RegisterDecoders();
    Voice* voice = PlayerVoice(2);
    PlanarSignal mono(1);
    Play(voice, PacketPlayer::FORMAT_FLOAT_INT_NATIVE, 48000.0f, 1);
    Submit(voice, FloatPacket(300, 1, 0.5f, &mono));
    // Two blocks have room for 512 frames, so the 300 mono frames are finished before the format
    // changes.
    mEngine.Mix(2);
    ExpectReceived(Sink(), 0, mono, 0, -1, "mono at 48000 Hz");
    PlanarSignal stereo(2);
    Play(voice, PacketPlayer::FORMAT_16BIT_INT_LE, 22050.0f, 2);
    Submit(voice, Pcm16Packet(500, 2, 3, &stereo));
    // Read before mixing: the stereo signal has to begin on the first block the sink receives
    // after this count.
    const int before = Sink().miBlocks.load();
    mEngine.Mix(3);
    ExpectReceived(Sink(), size_t(before) * K_MIX_FRAMES, stereo, 0, -1, "stereo at 22050 Hz");
}

TEST_F(PacketPlayerTest, AStopFadesOutOver16FramesAndDropsEveryPacket)
{
    RegisterDecoders();
    Voice* voice = PlayerVoice(2);
    PlanarSignal expected(2);
    std::vector<Packet*> packets;
    for (int k = 0; k < 30; ++k)
        packets.push_back(Pcm16Packet(200, 2, 500 * k, &expected));
    Play(voice, PacketPlayer::FORMAT_16BIT_INT_LE, K_MIX_RATE, 2);
    for (Packet* packet : packets)
        Submit(voice, packet);
    // Plays 768 frames, which ends inside the fourth packet, so the stop meets finished, playing
    // and waiting packets at once.
    mEngine.Mix(3);
    Event(voice, PacketPlayer::EVENT_STOP);
    mEngine.Mix(3);
    for (Packet* packet : packets)
        EXPECT_TRUE(IsDone(voice, packet));
    // Three blocks of sound and one that holds the fade; the other two mixes after the stop send
    // nothing. The reads below rely on this fourth block being there.
    ASSERT_EQ(Sink().miBlocks.load(), 4);
    for (unsigned c = 0; c < 2; ++c) {
        const std::vector<float> got = ReceivedFrames(Sink(), c);
        // The fade starts from the last sample played, frame 767. On channel 0 that is -30446 /
        // 32768, about -0.9291, so the step is about -0.0581 and the first faded frame about
        // -0.8711.
        float value = expected[c][3 * K_MIX_FRAMES - 1];
        const float step = value / 16.0f;
        for (size_t i = 0; i < 16; ++i) {
            // The step comes off before the comparison, so frame 0 of the fade is already at 15/16
            // and frame 15 at exactly zero.
            value -= step;
            EXPECT_EQ(got[3 * K_MIX_FRAMES + i], value) << c << " " << i;
        }
        for (size_t i = 16; i < K_MIX_FRAMES; ++i)
            ASSERT_EQ(got[3 * K_MIX_FRAMES + i], 0.0f) << i;
    }
    // A stop also sets the played time back to zero.
    EXPECT_EQ(Player(voice)->mAttributes[PacketPlayer::ATTRIBUTE_GETTIMEPLAYED].mDouble, 0.0);
}

TEST_F(PacketPlayerTest, WithoutADecoderThePacketsWaitUntilOneIsRegistered)
{
    Voice* voice = PlayerVoice(2);
    PlanarSignal expected(2);
    Packet* packet = Pcm16Packet(300, 2, 9, &expected);
    Play(voice, PacketPlayer::FORMAT_16BIT_INT_LE, K_MIX_RATE, 2);
    Submit(voice, packet);
    mEngine.Mix(3);
    // The sink gets no blocks at all while the decoder is missing, not blocks of silence, so the
    // signal checked below can start at frame 0.
    EXPECT_EQ(Sink().miBlocks.load(), 0);
    EXPECT_FALSE(IsDone(voice, packet));
    EXPECT_EQ(Player(voice)->mStatus, 255);
    // Neither the play nor the submit is sent again: the player has to find the decoder by itself
    // in a later mix.
    RegisterDecoders();
    mEngine.Mix(3);
    ExpectReceived(Sink(), 0, expected, 0, -1, "once the decoder exists");
    EXPECT_TRUE(IsDone(voice, packet));
}

TEST_F(PacketPlayerTest, PacketsOfAnEarlierPlayAreLetGoWithItsDecoder)
{
    RegisterDecoders();
    Voice* voice = PlayerVoice(2);
    PlanarSignal first(2);
    std::vector<Packet*> old;
    for (int k = 0; k < 4; ++k)
        old.push_back(Pcm16Packet(400, 2, k, &first));
    Play(voice, PacketPlayer::FORMAT_16BIT_INT_LE, K_MIX_RATE, 2);
    for (Packet* packet : old)
        Submit(voice, packet);
    // Plays 256 of the first packet's 400 frames, so the next play interrupts a packet halfway
    // with three more behind it.
    mEngine.Mix(1);
    PlanarSignal second(2);
    Play(voice, PacketPlayer::FORMAT_FLOAT_INT_NATIVE, K_MIX_RATE, 2);
    Submit(voice, FloatPacket(300, 2, 2.0f, &second));
    mEngine.Mix(3);
    for (Packet* packet : old)
        EXPECT_TRUE(IsDone(voice, packet));
    // The new signal starts in the very next block; the 144 frames left of the interrupted packet
    // are not heard. `first` is filled by the builder but not compared.
    ExpectReceived(Sink(), K_MIX_FRAMES, second, 0, -1, "the new play's packet");
}

TEST_F(PacketPlayerTest, EmptyPacketsAndUnknownFormatsPlayNothing)
{
    RegisterDecoders();
    Voice* voice = PlayerVoice(2);
    PlanarSignal expected(2);
    Packet* a = Pcm16Packet(100, 2, 1, &expected);
    Packet* empty = NewPacket({}, 0);
    Packet* b = Pcm16Packet(100, 2, 2, &expected);
    Play(voice, PacketPlayer::FORMAT_16BIT_INT_LE, K_MIX_RATE, 2);
    // The empty packet sits between two others, so a player that stalled on it or put a gap in its
    // place would fail the comparison with the 200 joined frames.
    for (Packet* packet : {a, empty, b})
        Submit(voice, packet);
    mEngine.Mix(2);
    ExpectReceived(Sink(), 0, expected, 0, -1, "around the empty packet");
    EXPECT_TRUE(IsDone(voice, empty));

    Voice* unknown = PlayerVoice(2);
    // No decoder is registered for format 7, so the packet waits as it does when the decoder is
    // missing.
    Play(unknown, 7, K_MIX_RATE, 2);
    Packet* waiting = Pcm16Packet(100, 2, 3, &expected);
    Submit(unknown, waiting);
    mEngine.Mix(2);
    EXPECT_EQ(Sink(1).miBlocks.load(), 0);
    EXPECT_FALSE(IsDone(unknown, waiting));
}

TEST_F(PacketPlayerTest, FloatsThatAreNotFinitePlayAsSilence)
{
    RegisterDecoders();
    Voice* voice = PlayerVoice(1);
    // Ordinary values at both ends show that just the bad samples are replaced and that the ones
    // after them still decode.
    const float values[] = {0.5f, std::nanf(""), INFINITY, -INFINITY, -0.25f};
    std::vector<uint8_t> bytes(sizeof(values));
    std::memcpy(bytes.data(), values, sizeof(values));
    Play(voice, PacketPlayer::FORMAT_FLOAT_INT_NATIVE, K_MIX_RATE, 1);
    Submit(voice, NewPacket(bytes, 5));
    mEngine.Mix(1);
    const PlanarSignal expected = {{0.5f, 0.0f, 0.0f, 0.0f, -0.25f}};
    ExpectReceived(Sink(), 0, expected, 0, -1, "non-finite values");
}

} // namespace
