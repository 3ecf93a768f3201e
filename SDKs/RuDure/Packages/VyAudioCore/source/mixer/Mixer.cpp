/*
 * Runs a batch of voices through their plug-in chains, one block of K_MIX_FRAMES frames per voice,
 * and takes CPU timings on the way. Execute sets up three sample buffers and walks the voices;
 * where a voice has input plug-ins, ProcessInputPlugIns first gathers a full block from them, and
 * the remaining plug-ins then work on it in turn. Plug-ins receive the Mixer itself, so the
 * current buffer, mFrames, mChannels and mTime are the state passed along the chain. Construct has
 * to come first, as it lays out the buffers and the scratch area in the caller's memory.
 */
#include "VyAudioCore/mixer/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "../core/Ticks.h"
#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

// The alignment must be a power of two for the mask to work: at 16, address 0x1009 becomes 0x1010
// and 0x1010 stays as it is.
uint8_t* MixerAlignUp(uint8_t* pointer, uintptr_t alignment)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    return pointer + (((address + alignment - 1) & ~(alignment - 1)) - address);
}

uint8_t* AlignDown(uint8_t* pointer, uintptr_t alignment)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    return pointer - (address & (alignment - 1));
}

} // namespace

// Allocates nothing: the Mixer is built in mixerMemory, and sampleMemory must hold three blocks of
// sampleBlockBytes followed by three SampleBuffer records. With 4096-byte blocks the samples start
// at 0, 4096 and 8192, and the records at 12288.
Mixer* Mixer::Construct(System* system, void* mixerMemory, void* sampleMemory, uint32_t sampleBlockBytes)
{
    Mixer* mixer = new (mixerMemory) Mixer;
    mixer->mChannels = 0;
    mixer->mFrames = 0;
    mixer->mContentSampleRate = 0.0f;
    uint8_t* samples = static_cast<uint8_t*>(sampleMemory);
    for (int k = 0; k < 3; ++k)
        mixer->mpSampleData[k] = reinterpret_cast<float*>(samples + size_t(k) * sampleBlockBytes);
    for (int k = 0; k < 3; ++k)
        mixer->mpSampleBuffers[k] =
            new (samples + size_t(3) * sampleBlockBytes + sizeof(SampleBuffer) * size_t(k)) SampleBuffer();
    uint8_t* base = static_cast<uint8_t*>(mixerMemory);
    // Scratch lies inside the Mixer's own memory, from at least one alignment unit past its base
    // up to at most mTime, so filling it leaves mTime and the members after it intact.
    mixer->mpScratchStart = MixerAlignUp(base + K_SCRATCH_ALIGNMENT, K_SCRATCH_ALIGNMENT);
    mixer->mpScratchEnd = AlignDown(reinterpret_cast<uint8_t*>(&mixer->mTime), K_SCRATCH_ALIGNMENT);
    mixer->mpScratchTop = mixer->mpScratchStart;
    mixer->mpSystem = system;
    return mixer;
}

// Hands out memory by moving mpScratchTop forward. Sizes are rounded up so that the next piece
// starts aligned too: with an alignment of 16, a request for 20 bytes would use 32.
void* Mixer::TakeScratch(uint32_t bytes)
{
    uint8_t* memory = mpScratchTop;
    mpScratchTop += (bytes + K_SCRATCH_ALIGNMENT - 1) & ~(K_SCRATCH_ALIGNMENT - 1);
    assert(mpScratchTop <= mpScratchEnd && "a plug-in took more scratch memory than the mixer has");
    return memory;
}

// Exchanges pointers, not samples. mpAccumBuffer takes no part, so frames gathered there survive a
// swap made between passes.
void Mixer::SwapBuffers()
{
    std::swap(mpCurrentBuffer, mpSpareBuffer);
}

void Mixer::ZeroCurrent(int frames, unsigned channels)
{
    // A negative count would become a huge size once cast to size_t for memset.
    if (frames <= 0)
        return;
    channels = std::min<unsigned>(channels, mpCurrentBuffer->mMaxChannels);
    for (unsigned channel = 0; channel < channels; ++channel)
        std::memset(mpCurrentBuffer->Channel(channel), 0, sizeof(float) * size_t(frames));
}

// Returns the result of the last voice in the range, or 1 when the range is empty.
int Mixer::Execute(MixerExecuteParams* params)
{
    const uint32_t mask = mpSystem->mCpuTimingDisableMask;
    const uint32_t start = ReadTicks(mask, CPUTIMING_SYSTEM);
    mpParams = params;
    // The buffers are described afresh on each call, so a change to the system's channel count
    // takes effect here, and earlier swaps don't carry over into the roles given below.
    for (int k = 0; k < 3; ++k) {
        SampleBuffer* buffer = mpSampleBuffers[k];
        buffer->mpSystem = mpSystem;
        buffer->mpSamples = mpSampleData[k];
        buffer->mOffset = 0;
        buffer->mStride = K_MIX_FRAMES;
        buffer->mMaxChannels = uint8_t(std::clamp<int32_t>(mpSystem->mMaxChannels, 0, K_MAX_CHANNELS));
    }
    mpCurrentBuffer = mpSampleBuffers[0];
    mpSpareBuffer = mpSampleBuffers[1];
    mpAccumBuffer = mpSampleBuffers[2];

    int result = 1;
    for (unsigned v = params->mFirstVoice; v < unsigned(params->mFirstVoice) + params->mNumVoices; ++v) {
        Voice* voice = params->mpVoiceList[v].mpVoice;
        const uint32_t voiceStart = ReadTicks(mask, CPUTIMING_VOICES);
        mPitch = 1.0f;
        // Solo mode silences the voices that are neither soloed nor solo-safe; mute applies with
        // or without it.
        voice->mSilenced = voice->mMute || (params->mbSolo && !voice->mSolo && !voice->mSoloSafe);
        mTime = params->mStreamTime;
        mFrames = K_MIX_FRAMES;

        unsigned first = 0;
        result = 1;
        bool done = false;
        // 255 marks a voice without input plug-ins, whose chain then starts at index 0.
        if (voice->mLastInputPlugIn != 255) {
            result = ProcessInputPlugIns(voice->mpLocationDescs, nullptr, voice);
            // Gathering moved mTime forward pass by pass; the rest of the chain works on the whole
            // block, so it needs the block's start time again.
            mTime = params->mStreamTime;
            done = result != 1;
            first = voice->mLastInputPlugIn + 1u;
        }
        for (unsigned i = first; !done && i < voice->mNumPlugIns; ++i) {
            PlugIn* plugIn = voice->mpPlugIns[i];
            const uint32_t plugInStart = ReadTicks(mask, CPUTIMING_PLUGINS);
            // The last argument is true for plug-ins beyond mNumReady. After a full run mNumReady
            // equals mNumPlugIns, which makes it false for the whole chain; after it drops to 0,
            // it is true from index 1 up.
            int r = voice->mpLocationDescs[i].mpModule->mpProcess(plugIn, this, i > voice->mNumReady);
            plugIn->mTicks = ReadTicks(mask, CPUTIMING_PLUGINS) - plugInStart;
            // A plug-in returning 0 has no more output, but the voice goes on with zeros until the
            // silence covers the longest decay seen. With a decay of 2.5 blocks and one such
            // return per block, silence counts of 0, 1 and 2 blocks continue and 3 ends the voice.
            // With no decay it ends at once.
            if (r == 0) {
                if (voice->mMaxDecayFrames < voice->mDecayFrames)
                    voice->mMaxDecayFrames = voice->mDecayFrames;
                if (voice->mMaxDecayFrames <= voice->mSilentFrames) {
                    voice->mNumReady = 0;
                    result = 0;
                    done = true;
                    break;
                }
                voice->mSilentFrames += K_MIX_FRAMES;
                ZeroCurrent(K_MIX_FRAMES, plugIn->mNumOutputChannels);
                mFrames = K_MIX_FRAMES;
                r = 1;
            } else if (i == 0) {
                // Sound from the first plug-in restarts the silence count, so a later tail gets
                // its full length.
                voice->mSilentFrames = 0.0f;
            }
            result = r;
        }
        if (!done)
            voice->mNumReady = voice->mNumPlugIns;

        const uint32_t ticks = ReadTicks(mask, CPUTIMING_VOICES) - voiceStart;
        voice->mTicks = ticks;
        constexpr float K_THIRD = 0.33333334f;
        // Mean of this block and the two before it: 900 ticks after 300 and 600 gives about 600.
        // It must be computed before the history is written, because the write replaces the older
        // value.
        voice->mCpuAverage =
            float(ticks) * K_THIRD + voice->mCpuHistory[0] * K_THIRD + voice->mCpuHistory[1] * K_THIRD;
        voice->mCpuHistory[voice->mCpuHistoryIndex] = float(ticks);
        voice->mCpuHistoryIndex ^= 1u;
    }
    mTicks = int32_t(ReadTicks(mask, CPUTIMING_SYSTEM) - start);
    if (params->mpTicks)
        *params->mpTicks = mTicks;
    return result;
}

// Input plug-ins may consume and produce different frame counts, so one block can take several
// passes. Returns 0 if the voice ended without giving a frame; otherwise the current buffer holds
// a full block.
int Mixer::ProcessInputPlugIns(PlugInLocationDesc* locations, VoiceListNode*, Voice* voice)
{
    const uint32_t mask = mpSystem->mCpuTimingDisableMask;
    const unsigned last = voice->mLastInputPlugIn;
    const double secondsPerFrame = mpParams->mSampleRate > 0.0f ? 1.0 / mpParams->mSampleRate : 0.0;
    int gathered = 0;
    int pass = 0;
    int emptyPasses = 0;
    bool direct = false;
    bool finished = false;
    int result = 1;
    uint8_t gatheredChannels = 0;
    float gatheredRate = 0.0f;

    while (gathered < K_MIX_FRAMES) {
        ++pass;
        mPitch = 1.0f;
        int request = K_MIX_FRAMES - gathered;
        // Walks backwards because each plug-in's answer is the number of frames it wants from the
        // one before it. Afterwards request holds what is asked of plug-in 0, whose own answer is
        // not used.
        for (int j = int(last); j >= 0; --j) {
            PlugIn* plugIn = voice->mpPlugIns[j];
            const PreProcessFunction preProcess = locations[j].mpModule->mpPreProcess;
            const uint32_t plugInStart = ReadTicks(mask, CPUTIMING_PLUGINS);
            int n = preProcess ? preProcess(plugIn, this, unsigned(j) > voice->mNumReady, request) : request;
            const uint32_t ticks = ReadTicks(mask, CPUTIMING_PLUGINS) - plugInStart;
            plugIn->mTicks = pass == 1 ? ticks : plugIn->mTicks + ticks;
            n = std::min(n, K_MIX_FRAMES);
            if (j != 0)
                request = n;
        }

        for (unsigned k = 0; k <= last; ++k) {
            PlugIn* plugIn = voice->mpPlugIns[k];
            const uint32_t plugInStart = ReadTicks(mask, CPUTIMING_PLUGINS);
            int r = locations[k].mpModule->mpProcess(plugIn, this, k > voice->mNumReady);
            plugIn->mTicks += ReadTicks(mask, CPUTIMING_PLUGINS) - plugInStart;
            // A pass that asks plug-in 0 for no frames during the tail is handled as silence too;
            // otherwise it would reset mSilentFrames and start the tail over.
            if (r == 0 || (k == 0 && voice->mSilentFrames > 0.0f && request == 0)) {
                if (voice->mMaxDecayFrames < voice->mDecayFrames)
                    voice->mMaxDecayFrames = voice->mDecayFrames;
                if (voice->mMaxDecayFrames <= voice->mSilentFrames) {
                    voice->mNumReady = 0;
                    finished = true;
                    break;
                }
                // The decay tail: zeros in place of what the finished plug-in would have given.
                voice->mSilentFrames += float(request);
                ZeroCurrent(request, plugIn->mNumOutputChannels);
                mChannels = plugIn->mNumOutputChannels;
                mFrames = request;
                r = 1;
            } else if (k == 0) {
                voice->mSilentFrames = 0.0f;
            }
            result = r;
        }
        if (finished)
            break;

        const int frames = mFrames;
        if (gathered == 0 && frames == K_MIX_FRAMES)
            direct = true; // the pass gave the whole block: nothing is copied
        if (frames > 0) {
            // The last pass may give more than is still needed; the surplus is not copied.
            const int copied = std::min(frames, K_MIX_FRAMES - gathered);
            if (!direct)
                for (unsigned channel = 0; channel < mChannels; ++channel)
                    std::memcpy(mpAccumBuffer->Channel(channel) + gathered, mpCurrentBuffer->Channel(channel),
                                sizeof(float) * size_t(copied));
            mTime += double(copied) * secondsPerFrame;
            gatheredChannels = mChannels;
            gatheredRate = mContentSampleRate;
            gathered += copied;
            emptyPasses = 0;
        } else if (++emptyPasses >= K_MAX_EMPTY_PASSES) {
            finished = true;
            break;
        }
    }

    // A voice that ends partway still delivers what it gave, padded with zeros. The channel count
    // and rate come from the last pass with frames, as the ending pass may have changed them.
    if (finished) {
        if (gathered == 0)
            return 0;
        for (unsigned channel = 0; channel < gatheredChannels; ++channel)
            std::memset(mpAccumBuffer->Channel(channel) + gathered, 0,
                        sizeof(float) * size_t(K_MIX_FRAMES - gathered));
        mChannels = gatheredChannels;
        mContentSampleRate = gatheredRate;
        result = 1;
    }
    // Later plug-ins read the current buffer, so the gathered block goes through the spare one and
    // a swap. This keeps mpAccumBuffer out of the swapped pair.
    if (!direct) {
        for (unsigned channel = 0; channel < mChannels; ++channel)
            std::memcpy(mpSpareBuffer->Channel(channel), mpAccumBuffer->Channel(channel),
                        sizeof(float) * K_MIX_FRAMES);
        SwapBuffers();
    }
    mFrames = K_MIX_FRAMES;
    return result;
}

} // namespace Vy::Audio::Core
