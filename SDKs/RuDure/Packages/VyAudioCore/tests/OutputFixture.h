#pragma once
// An engine with the real output device: the mastering voice [SubMix, Dac] at stage 255, the
// platform output in its manual back end (nothing pulls until the test does), and game-shaped
// voices [source, Rechannel, Resample, Pan2D1, Send] or short chains ending in a Send. Updates
// go as the game's do: under the lock, GetFramesToMix then ScheduleJobs.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioHarness.h"
#include "Platform/AudioOutput.h"
#include "VyAudioCore/output/Dac.h"
#include "VyAudioCore/routing/Buses.h"

namespace AudioTest {

// "TDC0": a source of a constant (constructor parameter 0, a float) on every channel.
struct DcSource : PlugIn {
    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(DcSource); }
    static bool CreateInstance(PlugIn* instance, const Param* params)
    {
        DcSource* source = Initialize<DcSource>(instance);
        source->mValue = params ? params[0].mFloat : 0.0f;
        return true;
    }
    static int PreProcess(PlugIn* plugIn, Mixer*, bool, int frames)
    {
        static_cast<DcSource*>(plugIn)->miWanted = frames;
        return 0;
    }
    static int Process(PlugIn* plugIn, Mixer* mixer, bool)
    {
        DcSource* source = static_cast<DcSource*>(plugIn);
        for (unsigned c = 0; c < source->mNumOutputChannels; ++c)
            for (int i = 0; i < source->miWanted; ++i)
                mixer->mpSpareBuffer->Channel(c)[i] = source->mValue;
        mixer->mFrames = source->miWanted;
        mixer->mChannels = source->mNumOutputChannels;
        mixer->mContentSampleRate = mixer->mpParams->mSampleRate;
        mixer->SwapBuffers();
        return 1;
    }
    float mValue = 0.0f;
    int miWanted = 0;
};

inline TestType gDcType{"DcSource",
                        "TDC0",
                        PLUGINTYPE_INPUT_SOURCE,
                        &DcSource::GetSize,
                        &DcSource::CreateInstance,
                        &DcSource::PreProcess,
                        &DcSource::Process,
                        PARAMTYPE_FLOAT};

class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(44100.0, false); }
    void TearDown() override
    {
        mEngine.Stop();
        Platform::AudioOutput::SetSettings(Platform::AudioOutput::Settings());
    }

    void StartEngine(double hardwareRate, bool outputThread,
                     Platform::AudioOutput::Backend backend = Platform::AudioOutput::Backend::Manual,
                     const std::string& wavPath = {}, bool systemJobs = true)
    {
        Platform::AudioOutput::Settings settings;
        settings.meBackend = backend;
        settings.mHardwareRate = hardwareRate;
        settings.mWavPath = wavPath;
        Platform::AudioOutput::SetSettings(settings);
        Engine::Options options;
        options.mbStandInOutput = false;
        options.mbOutputThread = outputThread;
        ASSERT_TRUE(mEngine.Start(options));
        mpSystem = mEngine.mpSystem;
        mpSystem->Lock();
        mpSystem->mbUserScheduledMixing = systemJobs;
        mpSystem->mpPlugInRegistry->RegisterPlugInRunTime(&gDcType.mDesc);
        mpSystem->Unlock();
        mpMaster = mEngine.CreateVoice(
            255, {{nullptr, mEngine.Type("Sub0"), 2}, {nullptr, mEngine.Type("Dac0"), 2}});
        ASSERT_NE(mpMaster, nullptr);
        mpSubMix = static_cast<SubMix*>(mpMaster->GetPlugIn(0));
        mpDac = static_cast<Dac*>(mpMaster->GetPlugIn(1));
        mpSystem->Lock();
        mpSystem->SetMasteringSubMix(mpSubMix);
        mpSystem->Unlock();
    }

    // The game's start: realtime, then the mix rate with the default method and filter.
    void StartOutput(float mixRate, int method = 0, int filter = 0)
    {
        mpSystem->Lock();
        Param start[1];
        InitEventParams(mpSystem, mpDac->mpDesc, Dac::EVENT_START2, start);
        mpDac->Event1(Dac::EVENT_START2, start);
        Param rate[3];
        InitEventParams(mpSystem, mpDac->mpDesc, Dac::EVENT_SETSAMPLERATE, rate);
        rate[0] = Param::Float(mixRate);
        rate[1] = Param::Int(method);
        rate[2] = Param::Int(filter);
        mpDac->Event1(Dac::EVENT_SETSAMPLERATE, rate);
        mpSystem->Unlock();
        Update();
    }

    void Update()
    {
        mpSystem->Lock();
        mpSystem->ScheduleJobs(mpSystem->GetFramesToMix(), nullptr);
        mpSystem->Unlock();
    }

    // Empties the ring, then mixes exactly one block.
    void MixOne()
    {
        Drain();
        mpSystem->Lock();
        mpSystem->ScheduleJobs(1, nullptr);
        mpSystem->Unlock();
    }

    // Pulls through the render callback; returns the frames delivered (interleaved into out).
    uint32_t Pull(std::vector<int16_t>& out, uint32_t frames)
    {
        out.assign(size_t(frames) * 2, 0);
        return mpDac->mpOutput ? mpDac->mpOutput->Pull(out.data(), frames) : 0;
    }

    // Pulls until the ring is empty; returns every frame, interleaved.
    std::vector<int16_t> Drain()
    {
        std::vector<int16_t> all;
        std::vector<int16_t> chunk;
        while (uint32_t n = Pull(chunk, 1024))
            all.insert(all.end(), chunk.begin(), chunk.begin() + ptrdiff_t(n) * 2);
        return all;
    }

    // [source, Rechannel, Resample, Pan2D1, Send] of 2 channels, connected to the master.
    Voice* GameVoice(const char* sourceId, const Param* sourceParams = nullptr)
    {
        Voice* voice = mEngine.CreateVoice(0, {{sourceParams, mEngine.Type(sourceId), 2},
                                               {nullptr, mEngine.Type("Rch0"), 2},
                                               {nullptr, mEngine.Type("Rsp0"), 2},
                                               {nullptr, mEngine.Type("Pn21"), 2},
                                               {nullptr, mEngine.Type("Sen0"), 2}});
        if (voice)
            Connect(voice->GetPlugIn(4));
        return voice;
    }

    // [source, Send] of 2 channels, connected to the master.
    Voice* ShortVoice(const char* sourceId, const Param* sourceParams)
    {
        Voice* voice = mEngine.CreateVoice(
            0, {{sourceParams, mEngine.Type(sourceId), 2}, {nullptr, mEngine.Type("Sen0"), 2}});
        if (voice)
            Connect(voice->GetPlugIn(1));
        return voice;
    }

    void Connect(PlugIn* send)
    {
        mpSystem->Lock();
        Param connector[1] = {Param::Pointer(mpSubMix->GetSignal(0))};
        send->Event1(Send::EVENT_CONNECTBYSUBMIXCONNECTOR, connector);
        mpSystem->Unlock();
    }

    void PlaySine(Voice* voice, float frequency)
    {
        mpSystem->Lock();
        voice->GetPlugIn(0)->SetAttributeFloat(SinePlayer::ATTRIBUTE_SETFREQUENCY, frequency);
        Param play[1] = {Param::Double(0.0)};
        voice->GetPlugIn(0)->Event1(SinePlayer::EVENT_PLAY, play);
        mpSystem->Unlock();
    }

    void SetAttribute(PlugIn* plugIn, int index, float value)
    {
        mpSystem->Lock();
        plugIn->SetAttributeFloat(index, value);
        mpSystem->Unlock();
    }

    int16_t Staged(unsigned channel, unsigned frame) const { return mpDac->mpStaging[channel][frame]; }

    Engine mEngine;
    System* mpSystem = nullptr;
    Voice* mpMaster = nullptr;
    SubMix* mpSubMix = nullptr;
    Dac* mpDac = nullptr;
};

// Amplitude of the frequency's component and the rest (RMS of the residual after removing it)
// in a stretch of one channel of interleaved stereo.
struct ToneFit {
    double mAmplitude = 0.0;
    double mResidualRms = 0.0;
};

inline ToneFit FitTone(const std::vector<int16_t>& interleaved, unsigned channel, size_t first, size_t count,
                       double frequency, double rate)
{
    double s = 0, c = 0;
    for (size_t k = 0; k < count; ++k) {
        const double x = interleaved[(first + k) * 2 + channel];
        const double w = 2.0 * M_PI * frequency * double(k) / rate;
        s += x * std::sin(w);
        c += x * std::cos(w);
    }
    s *= 2.0 / double(count);
    c *= 2.0 / double(count);
    double residual = 0;
    for (size_t k = 0; k < count; ++k) {
        const double w = 2.0 * M_PI * frequency * double(k) / rate;
        const double e = interleaved[(first + k) * 2 + channel] - (s * std::sin(w) + c * std::cos(w));
        residual += e * e;
    }
    return {std::sqrt(s * s + c * c), std::sqrt(residual / double(count))};
}

// The tone fits of one channel's consecutive windows of `window` frames that hold the tone
// cleanly (residual below 2 % of full scale). A paced output fills with silence whenever a loaded
// machine keeps the mix from keeping up; windows across such a gap are left out.
inline std::vector<ToneFit> CleanToneWindows(const std::vector<int16_t>& interleaved, unsigned channel,
                                             size_t window, double frequency, double rate)
{
    std::vector<ToneFit> clean;
    for (size_t first = 0; first + window <= interleaved.size() / 2; first += window) {
        const ToneFit fit = FitTone(interleaved, channel, first, window, frequency, rate);
        if (fit.mAmplitude > 0 && fit.mResidualRms < 0.02 * 32767.0)
            clean.push_back(fit);
    }
    return clean;
}

} // namespace AudioTest
