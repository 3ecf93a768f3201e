// Buses, channel mappers and gains in voices mixed through the real output device at equal
// rates (44100 Hz), read back from the device's staged block.

#include <gtest/gtest.h>

#include <cmath>

#include "OutputFixture.h"
#include "dsp/Gain.h"
#include "dsp/GainFader.h"
#include "output/SampleFormat.h"
#include "routing/ChannelMappers.h"

namespace {

using namespace AudioTest;

// Staged samples are on the 16-bit scale, so a level of 0.5 is expected as 0.5 * 32767. The tests
// change plug-ins under the system lock, run single mixes with MixOne and then check the block
// just staged, mostly frame by frame, because the ramps and de-click fades are defined per frame.
class RoutingTest : public OutputFixture {
protected:
    // The output is started at 44100 Hz, the rate of the mix, so staged frame i is mixed frame i
    // and a ramp can be checked without any resampling in between.
    void SetUp() override
    {
        OutputFixture::SetUp();
        StartOutput(44100.0f);
    }
    // The voice is not gone at once: its send still fades out in the next mix. Tests that go on to
    // measure another voice run a MixOne after this call so that the fade does not add to their
    // result.
    void Release(Voice* voice)
    {
        mpSystem->Lock();
        EXPECT_TRUE(voice->Release());
        mpSystem->Unlock();
    }
    // Expects staged frames [first, last) of a channel to follow f(i) within one step.
    template <class F>
    void ExpectStaged(unsigned channel, unsigned first, unsigned last, F f, const char* what)
    {
        // f is given the frame's index in the block, not its distance from `first`, so a formula
        // for a range that starts at 100 has to subtract its own offset. The tolerance of 1.0 is
        // one 16-bit step and absorbs rounding.
        for (unsigned i = first; i < last; ++i)
            ASSERT_NEAR(Staged(channel, i), f(i), 1.0) << what << " frame " << i;
    }
    // A level of half scale leaves headroom, so two signals can overlap in the sum without
    // clipping.
    Param mHalf[1] = {Param::Float(0.5f)};
    Param maProbe[1];
};

TEST_F(RoutingTest, TheMasterOutputsSilenceWithNothingConnectedAndALowerSubMixNothingAtAll)
{
    // The probe sits behind the sub-mix on the same bus voice, so it counts a block only if the
    // sub-mix has put one out.
    ProbeSink sink(4);
    maProbe[0] = Param::Pointer(&sink);
    Voice* bus =
        mEngine.CreateVoice(1, {{nullptr, mEngine.Type("Sub0"), 2}, {maProbe, mEngine.Type("TPr0"), 2}});
    ASSERT_NE(bus, nullptr);
    for (int mix = 0; mix < 3; ++mix) {
        MixOne();
        ExpectStaged(
            0, 0, 256, [](unsigned) { return 0.0; }, "master");
    }
    // Silence in the staged block could also mean that nothing was produced. A positive count of
    // frames waiting or delivered shows that the master did output blocks.
    EXPECT_GT(mpDac->mRingFill.load() + int32_t(mpDac->mpOutput->GetFramesDelivered()), 0);
    EXPECT_EQ(sink.miBlocks.load(), 0); // the stage-1 sub-mix had nothing to output
}

TEST_F(RoutingTest, TwoSendsAddAndAGainChangeRampsOver64Frames)
{
    Voice* a = ShortVoice("TDC0", mHalf);
    Param quarter[1] = {Param::Float(0.25f)};
    Voice* b = ShortVoice("TDC0", quarter);
    ASSERT_TRUE(a && b);
    MixOne();
    MixOne();
    // The two levels add in the shared sub-mix: 0.5 + 0.25 = 0.75.
    ExpectStaged(
        0, 0, 256, [](unsigned) { return 0.75 * 32767; }, "sum");
    SetAttribute(a->GetPlugIn(1), Send::ATTRIBUTE_SETGAIN, 0.0f);
    MixOne();
    // Only the first send ramps; the other stays at 0.25. Frame 0 still has the full 0.75, frame
    // 32 has 0.25 + 0.25 = 0.5, and from frame 64 on just the second voice is left.
    ExpectStaged(
        1, 0, 64, [](unsigned i) { return (0.5 * (1.0 - i / 64.0) + 0.25) * 32767; }, "ramp");
    ExpectStaged(
        1, 64, 256, [](unsigned) { return 0.25 * 32767; }, "after the ramp");
}

TEST_F(RoutingTest, ASendThatGoesAwayFadesOutOverSixteenSamples)
{
    Voice* voice = ShortVoice("TDC0", mHalf);
    ASSERT_NE(voice, nullptr);
    MixOne();
    MixOne();
    Release(voice);
    MixOne();
    // The send fades the last value it delivered, not new input. Dividing by 17 makes 16 steps
    // that lie strictly between the old level and zero: frame 0 has 16/17 of 0.5, about 0.471,
    // frame 15 has 1/17, about 0.029, and frame 16 is silent.
    ExpectStaged(
        0, 0, 16, [](unsigned i) { return 0.5 * (16.0 - i) / 17.0 * 32767; }, "de-click");
    ExpectStaged(
        0, 16, 256, [](unsigned) { return 0.0; }, "after the de-click");
}

TEST_F(RoutingTest, ASameStageSendConnectsByNameButNotByConnector)
{
    Param name[1] = {Param::String("Bus")};
    ProbeSink sink(8);
    maProbe[0] = Param::Pointer(&sink);
    // Bus and sender are both created at stage 200, which is what makes the two ways of connecting
    // behave differently.
    Voice* bus =
        mEngine.CreateVoice(200, {{name, mEngine.Type("Sub0"), 2}, {maProbe, mEngine.Type("TPr0"), 2}});
    Voice* sender =
        mEngine.CreateVoice(200, {{mHalf, mEngine.Type("TDC0"), 2}, {nullptr, mEngine.Type("Sen0"), 2}});
    ASSERT_TRUE(bus && sender);
    PlugIn* send = sender->GetPlugIn(1);
    mpSystem->Lock();
    Param connector[1] = {Param::Pointer(bus->GetPlugIn(0)->GetSignal(0))};
    send->Event1(Send::EVENT_CONNECTBYSUBMIXCONNECTOR, connector);
    mpSystem->Unlock();
    MixOne();
    // The connection is queried after a mix, so a request that was merely waiting to be carried
    // out would show up here.
    Param query[1];
    send->Event1(Send::EVENT_GETSUBMIXCONNECTOR, query);
    EXPECT_EQ(query[0].mpPointer, nullptr); // same stage: ignored

    mpSystem->Lock();
    Param byName[1] = {Param::String("Bus")};
    send->Event1(Send::EVENT_CONNECTBYNAME, byName);
    mpSystem->Unlock();
    for (int mix = 0; mix < 3; ++mix)
        MixOne();
    send->Event1(Send::EVENT_GETSUBMIXCONNECTOR, query);
    EXPECT_EQ(query[0].mpPointer, bus->GetPlugIn(0)->GetSignal(0));
    ASSERT_GE(sink.miBlocks.load(), 1);
    // The index picks frame 10 of the newest block the probe received. The probe sees the mixer's
    // floats before any conversion for the device, so the level can be compared exactly.
    EXPECT_EQ(sink.maChannels[0][size_t(sink.miBlocks.load() - 1) * K_MIX_FRAMES + 10], 0.5f);
}

TEST_F(RoutingTest, ARouteCopiesOnlyTheChannelsBothSidesHave)
{
    // Channel 0 silent, channel 1 at 0.5.
    Param map[64];
    // The defaults for all the mapper's parameters are filled in first, and then only the entries
    // under test are replaced. The index is the output channel and the value its source channel,
    // with -1 for silence.
    InitConstructorParams(mpSystem, mEngine.Type("MCh0"), map);
    map[0] = Param::Int(-1);
    map[1] = Param::Int(0);
    Voice* voice = mEngine.CreateVoice(0, {{mHalf, mEngine.Type("TDC0"), 2},
                                           {map, mEngine.Type("MCh0"), 2},
                                           {nullptr, mEngine.Type("Rou0"), 2}});
    ASSERT_NE(voice, nullptr);
    PlugIn* route = voice->GetPlugIn(2);
    Param query[1];
    route->Event1(Route::EVENT_GETSUBMIXCONNECTOR, query);
    EXPECT_EQ(query[0].mpPointer, nullptr);
    mpSystem->Lock();
    // After the connector come the first source channel, the first destination channel and the
    // channel count. Reading from channel 1 matters: channel 0 is silent, so a route that ignored
    // the offset would be caught below.
    Param connect[4] = {Param::Pointer(mpSubMix->GetSignal(0)), Param::Int(1), Param::Int(0), Param::Int(0)};
    route->Event1(Route::EVENT_CONNECTBYSUBMIXCONNECTOR, connect);
    mpSystem->Unlock();
    MixOne();
    MixOne();
    ExpectStaged(
        0, 0, 256, [](unsigned) { return 0.0; }, "count 0 routes nothing");

    mpSystem->Lock();
    // The voice has two channels, so starting at channel 1 leaves 2 - 1 = 1 to copy. Sub-mix
    // channel 1 must therefore stay silent even though two channels were asked for.
    connect[3] = Param::Int(2); // only one channel fits from source channel 1
    route->Event1(Route::EVENT_CONNECTBYSUBMIXCONNECTOR, connect);
    mpSystem->Unlock();
    MixOne();
    MixOne();
    ExpectStaged(
        0, 0, 256, [](unsigned) { return 0.5 * 32767; }, "voice channel 1 into sub-mix channel 0");
    ExpectStaged(
        1, 0, 256, [](unsigned) { return 0.0; }, "sub-mix channel 1");
}

TEST_F(RoutingTest, ChannelMappersFoldSwapAndSilence)
{
    Param one[1] = {Param::Float(1.0f)};
    Voice* mono = mEngine.CreateVoice(0, {{one, mEngine.Type("TDC0"), 1},
                                          {nullptr, mEngine.Type("Rch0"), 2},
                                          {nullptr, mEngine.Type("Sen0"), 2}});
    ASSERT_NE(mono, nullptr);
    Connect(mono->GetPlugIn(2));
    MixOne();
    MixOne();
    // One channel at 1.0 is spread to both sides at 0.707 each, which keeps the total power about
    // the same, as 0.707 squared is close to 0.5.
    ExpectStaged(
        0, 0, 256, [](unsigned) { return 0.707 * 32767; }, "mono through Rechannel, left");
    ExpectStaged(
        1, 0, 256, [](unsigned) { return 0.707 * 32767; }, "mono through Rechannel, right");
    // The mono voice has to fade out before the next one is measured, since both feed the same
    // sub-mix.
    Release(mono);
    MixOne();

    Param silenceRight[64];
    InitConstructorParams(mpSystem, mEngine.Type("MCh0"), silenceRight);
    // The source has the same level on both channels, so a swap alone would not be visible.
    // Silencing the right first gives (0.5, 0), and the second mapper turns that into (0, 0.5).
    silenceRight[1] = Param::Int(-1);
    Param swap[64];
    InitConstructorParams(mpSystem, mEngine.Type("MCh0"), swap);
    swap[0] = Param::Int(1);
    swap[1] = Param::Int(0);
    Voice* mapped = mEngine.CreateVoice(0, {{mHalf, mEngine.Type("TDC0"), 2},
                                            {silenceRight, mEngine.Type("MCh0"), 2},
                                            {swap, mEngine.Type("MCh0"), 2},
                                            {nullptr, mEngine.Type("Sen0"), 2}});
    ASSERT_NE(mapped, nullptr);
    Connect(mapped->GetPlugIn(3));
    MixOne();
    MixOne();
    MixOne();
    ExpectStaged(
        0, 0, 256, [](unsigned) { return 0.0; }, "left after the swap");
    ExpectStaged(
        1, 0, 256, [](unsigned) { return 0.5 * 32767; }, "right after the swap");
}

TEST_F(RoutingTest, GainAndMatrixPannerRampOver64Frames)
{
    Voice* voice = mEngine.CreateVoice(0, {{mHalf, mEngine.Type("TDC0"), 1},
                                           {nullptr, mEngine.Type("MtP0"), 2},
                                           {nullptr, mEngine.Type("Gai0"), 2},
                                           {nullptr, mEngine.Type("Sen0"), 2}});
    ASSERT_NE(voice, nullptr);
    Connect(voice->GetPlugIn(3));
    MixOne();
    MixOne();
    ExpectStaged(
        0, 0, 256, [](unsigned) { return 0.5 * 32767; }, "matrix at gain 1");
    // Only the path into front left changes. Its 64-frame ramp must leave front right at a
    // constant 0.5, which the last check of this group covers.
    SetAttribute(voice->GetPlugIn(1), ATTRIBUTE_SETGAIN_FRONTLEFT, 0.0f);
    MixOne();
    ExpectStaged(
        0, 0, 64, [](unsigned i) { return 0.5 * (1.0 - i / 64.0) * 32767; }, "front left ramps");
    ExpectStaged(
        0, 64, 256, [](unsigned) { return 0.0; }, "front left silent");
    ExpectStaged(
        1, 0, 256, [](unsigned) { return 0.5 * 32767; }, "front right unchanged");

    // The gain is tested on the right channel, since the left was already silenced by the matrix.
    SetAttribute(voice->GetPlugIn(2), Gain::ATTRIBUTE_SETGAIN, 0.0f);
    MixOne();
    // 1, 0.984375, ... 0.015625, then 0.
    ExpectStaged(
        1, 0, 64, [](unsigned i) { return 0.5 * (1.0 - i * 0.015625) * 32767; }, "gain ramps");
    ExpectStaged(
        1, 64, 256, [](unsigned) { return 0.0; }, "gain silent");
}

// Here the probe ends the voice itself, so the six channels are read directly, without a send or a
// sub-mix.
TEST_F(RoutingTest, MultiChannelGainInvertsTheLfeOnly)
{
    ProbeSink sink(8, 6);
    maProbe[0] = Param::Pointer(&sink);
    Voice* voice = mEngine.CreateVoice(0, {{mHalf, mEngine.Type("TDC0"), 6},
                                           {nullptr, mEngine.Type("MCG0"), 6},
                                           {maProbe, mEngine.Type("TPr0"), 6}});
    ASSERT_NE(voice, nullptr);
    SetAttribute(voice->GetPlugIn(1), ATTRIBUTE_SETGAIN_LFE, -1.0f);
    MixOne();
    MixOne();
    ASSERT_GE(sink.miBlocks.load(), 2);
    // Frame 100 of the newest block lies beyond the 64 frames a gain ramp takes, so the sign
    // change has settled.
    const size_t frame = size_t(sink.miBlocks.load() - 1) * K_MIX_FRAMES + 100;
    for (unsigned c = 0; c < 6; ++c)
        EXPECT_EQ(sink.maChannels[c][frame], c == 5 ? -0.5f : 0.5f) << c;
}

TEST_F(RoutingTest, GainFaderSetsAtOnceOrFadesFromItsStartTime)
{
    Param one[1] = {Param::Float(1.0f)};
    Voice* voice = mEngine.CreateVoice(0, {{one, mEngine.Type("TDC0"), 2},
                                           {nullptr, mEngine.Type("GaF0"), 2},
                                           {nullptr, mEngine.Type("Sen0"), 2}});
    ASSERT_NE(voice, nullptr);
    Connect(voice->GetPlugIn(2));
    PlugIn* fader = voice->GetPlugIn(1);
    MixOne();
    // The parameters are start time, duration and end gain, followed by an integer that stays 0 in
    // both fades of this test.
    Param fade[4] = {Param::Double(0.0), Param::Float(0.0f), Param::Float(0.5f), Param::Int(0)};
    mpSystem->Lock();
    fader->Event1(GainFader::EVENT_STARTFADE, fade);
    mpSystem->Unlock();
    MixOne();
    ExpectStaged(
        0, 0, 256, [](unsigned) { return 0.5 * 32767; }, "start 0 duration 0: at once");

    // A linear fade to 0 over one second starting 100 frames into the next block.
    const double start = mpSystem->mMixTime + 100.5 / 44100.0; // offsets truncate
    fade[0] = Param::Double(start);
    fade[1] = Param::Float(1.0f);
    fade[2] = Param::Float(0.0f);
    mpSystem->Lock();
    fader->Event1(GainFader::EVENT_STARTFADE, fade);
    mpSystem->Unlock();
    MixOne();
    ExpectStaged(
        0, 0, 100, [](unsigned) { return 0.5 * 32767; }, "before the fade starts");
    // The first fading frame has already moved one step, hence i - 99: frame 100 is at 0.5 - 0.5 /
    // 44100. By frame 255 the gain has dropped by only about 0.0018, which is why the reported
    // gain below must lie between 0.49 and 0.5.
    ExpectStaged(
        0, 100, 256, [](unsigned i) { return (0.5 - 0.5 * (i - 99) / 44100.0) * 32767; }, "fading");
    const float reported = fader->GetAttributeFloat(GainFader::ATTRIBUTE_GETCURRENTGAIN);
    EXPECT_GT(reported, 0.49f);
    EXPECT_LE(reported, 0.5f);
}

// Fades that reach the mixer after their start: mode 0 plays one under way from its beginning
// and drops one that is over; mode 1 joins one under way where it has got to and sets the end
// gain of one that is over. Event 0 asks for mode 0, event 1 for mode 1.
TEST_F(RoutingTest, GainFaderHandlesLateFadesByTheirMode)
{
    // The gain runs from 1 to 0.25, a span of 0.75, over 44100 frames. Being 1000.5 frames late
    // truncates to 1000. Mode 0 begins at step 1 and ends the block at step 256, while mode 1
    // begins at step 1001 and ends at 1256. A lateness of 88200.5 frames is two seconds, so a fade
    // of one second is over.
    const struct {
        const char* name;
        int32_t mode;
        double startFrames; // before the mix that takes the fade
        float duration;
        double firstGain; // of the first frame of that mix
        double lastGain;
    } cases[] = {
        {"mode 0, under way: from its beginning", 0, 1000.5, 1.0f, 1.0 - 0.75 * 1 / 44100.0,
         1.0 - 0.75 * 256 / 44100.0},
        {"mode 1, under way: where it has got to", 1, 1000.5, 1.0f, 1.0 - 0.75 * 1001 / 44100.0,
         1.0 - 0.75 * 1256 / 44100.0},
        {"mode 0, over: dropped", 0, 88200.5, 1.0f, 1.0, 1.0},
        {"mode 1, over: the end gain at once", 1, 88200.5, 1.0f, 0.25, 0.25},
        {"mode 1, no duration and late: the end gain at once", 1, 10.5, 0.0f, 0.25, 0.25},
    };
    Param one[1] = {Param::Float(1.0f)};
    for (const auto& c : cases) {
        Voice* voice = mEngine.CreateVoice(0, {{one, mEngine.Type("TDC0"), 2},
                                               {nullptr, mEngine.Type("GaF0"), 2},
                                               {nullptr, mEngine.Type("Sen0"), 2}});
        ASSERT_NE(voice, nullptr);
        Connect(voice->GetPlugIn(2));
        GainFader* fader = static_cast<GainFader*>(voice->GetPlugIn(1));
        MixOne();
        mpSystem->Lock();
        // The command is filled in and handed straight to its handler, so that mode and lateness
        // can be set freely. The handler returns the size of the command it has consumed.
        GainFader::StartFadeCommand command = {};
        command.mpFader = fader;
        command.mStartTime = mpSystem->mMixTime - c.startFrames / 44100.0; // offsets truncate
        command.mDuration = c.duration;
        command.mEndGain = 0.25f;
        command.mFadeType = GainFader::FADETYPE_LINEARAMPLITUDE;
        command.mMode = c.mode;
        EXPECT_EQ(GainFader::StartFadeHandler(&command), sizeof(command));
        mpSystem->Unlock();
        MixOne();
        EXPECT_NEAR(Staged(0, 0), c.firstGain * 32767, 1.0) << c.name;
        EXPECT_NEAR(Staged(0, 255), c.lastGain * 32767, 1.0) << c.name;
        // Each case needs a fresh voice at gain 1, and the old one must be gone first, or its
        // level would add to the staged sum.
        Release(voice);
        MixOne();
    }

    Voice* voice = mEngine.CreateVoice(0, {{one, mEngine.Type("TDC0"), 2},
                                           {nullptr, mEngine.Type("GaF0"), 2},
                                           {nullptr, mEngine.Type("Sen0"), 2}});
    ASSERT_NE(voice, nullptr);
    GainFader* fader = static_cast<GainFader*>(voice->GetPlugIn(1));
    // Event 1 comes first so that the second pass has to bring the mode back from 1 to 0; in the
    // other order a mode that was never written could pass as 0.
    for (const unsigned event :
         {unsigned(GainFader::EVENT_STARTFADE1), unsigned(GainFader::EVENT_STARTFADE)}) {
        Param fade[4] = {Param::Double(0.5), Param::Float(1.0f), Param::Float(0.5f), Param::Int(0)};
        mpSystem->Lock();
        fader->Event1(event, fade);
        mpSystem->Unlock();
        MixOne();
        EXPECT_EQ(fader->mMode, event == GainFader::EVENT_STARTFADE1 ? 1 : 0) << "event " << event;
    }
    Release(voice);
}

TEST_F(RoutingTest, ASendChoosesItsBlockFromSilenceFadesAndPauseRequests)
{
    Voice* voice = ShortVoice("TDC0", mHalf);
    ASSERT_NE(voice, nullptr);
    BusSender* send = static_cast<BusSender*>(voice->GetPlugIn(1));
    using A = BusSender::Action;
    // In all these rows the send ends up marked as faded exactly when the voice is silenced.
    // Coming back from silence gives a fade in, unless a pause was requested, which gives a fade
    // out, or the voice is already paused, which gives nothing. A pause request leads to a fade
    // out even when the send had already faded.
    const struct {
        bool silenced, fadedBefore;
        uint8_t pause;
        bool first;
        A action;
        bool fadedAfter;
    } rows[] = {
        {true, false, PAUSESTATE_RUNNING, false, A::ACTION_FADE_OUT, true},
        {true, true, PAUSESTATE_PAUSE_REQUESTED, false, A::ACTION_FADE_OUT, true},
        {true, true, PAUSESTATE_RUNNING, false, A::ACTION_NONE, true},
        {false, true, PAUSESTATE_PAUSE_REQUESTED, false, A::ACTION_FADE_OUT, false},
        {false, true, PAUSESTATE_UNPAUSE_REQUESTED, false, A::ACTION_FADE_IN, false},
        {false, true, PAUSESTATE_RUNNING, false, A::ACTION_FADE_IN, false},
        {false, true, PAUSESTATE_PAUSED, false, A::ACTION_NONE, false},
        {false, false, PAUSESTATE_PAUSE_REQUESTED, false, A::ACTION_FADE_OUT, false},
        {false, false, PAUSESTATE_UNPAUSE_REQUESTED, false, A::ACTION_FADE_IN, false},
        {false, false, PAUSESTATE_RUNNING, false, A::ACTION_NORMAL, false},
        {false, false, PAUSESTATE_PAUSED, false, A::ACTION_NORMAL, false},
        {true, false, PAUSESTATE_RUNNING, true, A::ACTION_NONE, true}, // no fade out on a first block
    };
    int row = 0;
    for (const auto& r : rows) {
        // The state is written straight into the voice and the send, with no mix in between.
        // ChooseAction updates mbFaded itself, so it has to be set again for each row.
        voice->mSilenced = r.silenced ? 1 : 0;
        voice->mPauseState = r.pause;
        send->mbFaded = r.fadedBefore ? 1 : 0;
        EXPECT_EQ(send->ChooseAction(r.first), r.action) << "row " << row;
        EXPECT_EQ(send->mbFaded != 0, r.fadedAfter) << "row " << row;
        ++row;
    }
    // The table leaves the voice silenced and the send marked as faded, so both go back to their
    // normal running state before the voice is torn down.
    voice->mSilenced = 0;
    voice->mPauseState = PAUSESTATE_RUNNING;
    send->mbFaded = 0;
}

TEST_F(RoutingTest, ChangingARoutesChannelsFadesTheOldRoutingOut)
{
    Voice* voice =
        mEngine.CreateVoice(0, {{mHalf, mEngine.Type("TDC0"), 2}, {nullptr, mEngine.Type("Rou0"), 2}});
    ASSERT_NE(voice, nullptr);
    PlugIn* route = voice->GetPlugIn(1);
    mpSystem->Lock();
    Param connect[4] = {Param::Pointer(mpSubMix->GetSignal(0)), Param::Int(0), Param::Int(0), Param::Int(2)};
    route->Event1(Route::EVENT_CONNECTBYSUBMIXCONNECTOR, connect);
    mpSystem->Unlock();
    MixOne();
    MixOne();
    ExpectStaged(
        1, 0, 256, [](unsigned) { return 0.5 * 32767; }, "both channels routed");
    mpSystem->Lock();
    // Going from two channels to one changes the routing as a whole, so the old routing fades out
    // on both channels, not just on the one that was dropped.
    route->SetAttributeInt(Route::ATTRIBUTE_SETNUMCHANNELS, 1);
    mpSystem->Unlock();
    MixOne();
    // Channel 1 lost its feed: its last value fades out; channel 0 goes on.
    ExpectStaged(
        1, 0, 16, [](unsigned i) { return 0.5 * (16.0 - i) / 17.0 * 32767; }, "old routing fades");
    ExpectStaged(
        1, 16, 256, [](unsigned) { return 0.0; }, "then silence");
    // The new routing starts at its full level while the last value of the old one still fades out
    // on top. Frame 0 is therefore 0.5 + 0.5 * 16/17, about 0.97, which stays below full scale,
    // and the sum falls back towards 0.5 over 16 frames.
    ExpectStaged(
        0, 0, 16, [](unsigned i) { return (0.5 + 0.5 * (16.0 - i) / 17.0) * 32767; }, "channel 0");
}

} // namespace
