// Plays the input through the sample player as a scripted reader's answers. Byte 0 picks the
// decoder (XAS, 16-bit PCM, float PCM or an unknown one), the sample's channels (1 to 4, in a
// 2-channel voice), whether its length is known and the queue size; byte 1 the sample rate (some
// out of range) and how often the sample information answers "not yet"; byte 2 the events (a
// start time, a delay ahead of it, a second request, a stop or a start-time change between
// mixes). The rest are the reader's steps: chunks of the input's bytes (each in a block of
// exactly its size, so the sanitizers see a read past it) with any sample count, segment records,
// "not yet", "no more data" and other answers. Every sample that reaches the voice's end must be
// finite, every reader must be released, and the engine must end with nothing allocated.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "AudioHarness.h"
#include "Check.h"
#include "FuzzTarget.h"
#include "ScriptedSampleReader.h"
#include "VyAudioCore/decoders/PcmDec.h"
#include "VyAudioCore/decoders/Xas1Dec.h"
#include "VyAudioCore/players/SamplePlayer.h"

namespace {

using namespace Vy::Audio::Core;
using AudioTest::ReaderScript;
using AudioTest::ReaderStep;
using FuzzSupport::Check;

class Input {
public:
    Input(const uint8_t* data, size_t size) : mpData(data), mSize(size) { }
    bool Empty() const { return mAt >= mSize; }
    uint8_t Byte() { return mAt < mSize ? mpData[mAt++] : 0; }
    uint16_t Word() { return uint16_t(Byte() << 8 | Byte()); }
    // Up to `count` bytes from the input, each chunk in a block of its own size.
    std::vector<uint8_t> Bytes(size_t count)
    {
        count = std::min(count, mSize - std::min(mAt, mSize));
        std::vector<uint8_t> bytes(mpData + mAt, mpData + mAt + count);
        mAt += count;
        return bytes;
    }

private:
    const uint8_t* mpData;
    size_t mSize;
    size_t mAt = 0;
};

const uint32_t kDecoders[] = {FourCC("Xas1"), FourCC("P6L0"), FourCC("PFN0"), FourCC("Zzz0")};
const float kRates[] = {22050.0f, 48000.0f, 4000.0f, 3999.0f, 200000.0f, 200001.0f, 11025.0f, 0.0f};

void BuildScript(Input& input, uint8_t config, uint8_t rate, ReaderScript* script)
{
    script->mInfo.mDecoderId = kDecoders[config & 3];
    script->mInfo.mChannels = 1 + ((config >> 2) & 3);
    script->mInfo.mTotalSamples = (config & 0x10) ? -1 : 100000;
    script->mInfo.mSampleRate = kRates[rate & 7];
    script->mInfo.mAssetSize = uint32_t(rate) * 97;
    script->miInfoNotYet = (rate >> 3) & 3;
    script->Reserve(256);
    while (!input.Empty() && script->maSteps.size() < 256) {
        const uint8_t kind = input.Byte();
        switch (kind % 6) {
        case 0: {
            const size_t length = input.Word() % 4096;
            const int16_t samples = int16_t(input.Word());
            script->AddChunk(input.Bytes(length), samples);
            break;
        }
        case 1: {
            EncodedSegmentInfo segment;
            segment.mSkip = int16_t(input.Word());
            segment.mStartOffset = int16_t(input.Word());
            segment.mPositionBase = int16_t(input.Word()) * 1000;
            segment.mbContinues = kind & 0x80 ? 1 : 0;
            segment.mStartParam3 = input.Byte();
            script->AddSegment(segment,
                               kind & 0x40 ? ISampleReader::RESULT_NOT_YET : ISampleReader::RESULT_READY);
            break;
        }
        case 2: {
            ReaderStep wait;
            wait.mAnswer = ISampleReader::RESULT_NOT_YET;
            wait.mbOnce = true;
            script->maSteps.push_back(wait);
            break;
        }
        default:
            script->AddAnswer(kind % 6 == 3 ? ISampleReader::RESULT_END : 3 + kind / 6);
            break;
        }
    }
}

void Play(AudioTest::Engine& engine, Voice* voice, ISampleReaderFactory* factory, float start)
{
    System* system = engine.mpSystem;
    system->Lock();
    Param params[4];
    InitEventParams(system, voice->GetPlugIn(0)->mpDesc, SamplePlayer::EVENT_PLAY, params);
    params[SamplePlayer::PLAYPARAM_SAMPLEREADERFACTORY].mpPointer = factory;
    params[SamplePlayer::PLAYPARAM_RELATIVESTARTTIME].mFloat = start;
    voice->GetPlugIn(0)->Event1(SamplePlayer::EVENT_PLAY, params);
    system->Unlock();
}

void Event(AudioTest::Engine& engine, Voice* voice, unsigned index, float value, float handle = 1.0f)
{
    System* system = engine.mpSystem;
    system->Lock();
    Param params[4];
    InitEventParams(system, voice->GetPlugIn(0)->mpDesc, index, params);
    if (index == SamplePlayer::EVENT_DELAY)
        params[SamplePlayer::DELAYPARAM_DELAYTIME].mFloat = value;
    if (index == SamplePlayer::EVENT_MODIFYSTARTTIME) {
        params[SamplePlayer::MODIFYSTARTTIMEPARAM_REQUESTHANDLE].mFloat = handle;
        params[SamplePlayer::MODIFYSTARTTIMEPARAM_RELATIVESTARTTIME].mFloat = value;
    }
    voice->GetPlugIn(0)->Event1(index, params);
    system->Unlock();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    Input input(data, size);
    const uint8_t config = input.Byte();
    const uint8_t rate = input.Byte();
    const uint8_t events = input.Byte();
    ReaderScript first;
    BuildScript(input, config, rate, &first);
    ReaderScript second = first;
    second.miCreated = second.miReleases = 0;
    AudioTest::ScriptedReaderFactory firstFactory(&first);
    AudioTest::ScriptedReaderFactory secondFactory(&second);

    {
        AudioTest::Engine engine;
        Check(engine.Start(), "the engine starts");
        System* system = engine.mpSystem;
        system->Lock();
        system->GetDecoderRegistry()->RegisterDecoder(&Xas1Dec::sDecoderDesc);
        system->GetDecoderRegistry()->RegisterDecoder(&PcmDec::sPcm16LeDesc);
        system->GetDecoderRegistry()->RegisterDecoder(&PcmDec::sFloatDesc);
        system->Unlock();
        AudioTest::ProbeSink sink(16, 2);
        Param probe = Param::Pointer(&sink);
        Param queue = Param::Int(1 + (config >> 5));
        Voice* voice =
            engine.CreateVoice(0, {{&queue, engine.Type("SaP0"), 2}, {&probe, engine.Type("TPr0"), 2}});
        Check(voice != nullptr, "a sample-player voice");

        if (events & 1)
            Event(engine, voice, SamplePlayer::EVENT_DELAY, float(events >> 4) / 4000.0f);
        Play(engine, voice, &firstFactory, (events & 2) ? float(events) / 22050.0f : 0.0f);
        if (events & 4)
            Play(engine, voice, &secondFactory, 0.0f);
        for (int mix = 0; mix < 12; ++mix) {
            if (mix == 3 && (events & 8))
                Event(engine, voice, SamplePlayer::EVENT_STOP, 0.0f);
            if (mix == 2 && (events & 16))
                Event(engine, voice, SamplePlayer::EVENT_MODIFYSTARTTIME, 0.0f, float(1 + (events & 1)));
            if (mix == 5 && (events & 32))
                Event(engine, voice, SamplePlayer::EVENT_EXPEL, 0.0f);
            engine.Mix(1);
        }
        for (int block = 0; block < sink.miBlocks.load(); ++block)
            for (const std::vector<float>& channel : sink.maChannels)
                for (int i = 0; i < AudioTest::K_MIX_FRAMES; ++i)
                    Check(std::isfinite(channel[size_t(block) * AudioTest::K_MIX_FRAMES + size_t(i)]),
                          "finite samples");
        system->Lock();
        Check(voice->Release(), "the voice's release is queued");
        system->Unlock();
        engine.Mix(1);
        engine.Stop();
        Check(engine.mMemory.miLive.load() == 0, "nothing left allocated");
    }
    Check(first.miReleases == first.miCreated && second.miReleases == second.miCreated,
          "every reader released");
    return 0;
}
