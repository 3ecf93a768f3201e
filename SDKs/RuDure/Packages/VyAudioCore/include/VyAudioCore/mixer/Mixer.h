#pragma once
// The processing context of one mix job. Mixer::Execute runs a run of active voices in array
// (stage) order; each voice's plug-ins run in chain order on the mixer's three planar float
// buffers of 64 channels x 256 frames: the current buffer holds the voice's signal, a plug-in
// that does not work in place writes the spare buffer and exchanges the two, and the accumulator
// gathers the passes of the input section into one whole block.
//
// The input section (plug-ins 0 to the voice's mLastInputPlugIn: players, channel changers,
// resamplers, pause) may deliver fewer than 256 frames per pass; passes are gathered until the
// block is full. When the source reports that it finished, the rest of the chain is fed zeros
// until the voice's decay length has played. Nothing is allocated during a mix: temporary memory
// comes from the mixer's scratch area in 128-byte pieces.

#include <cstddef>
#include <cstdint>

namespace Vy::Audio::Core {

class System;
class Voice;
struct VoiceListNode;
struct PlugInLocationDesc;

inline constexpr int K_MIX_FRAMES = 256;
inline constexpr int K_MAX_CHANNELS = 64;

struct SampleBuffer {
    float* Channel(unsigned channel) const { return mpSamples + mOffset + size_t(channel) * mStride; }

    System* mpSystem = nullptr;
    float* mpSamples = nullptr; // sample f of channel c at c x mStride + f
    void* mpReserved = nullptr;
    uint16_t mOffset = 0;
    uint16_t mStride = K_MIX_FRAMES;
    uint8_t mMaxChannels = K_MAX_CHANNELS;
};

struct MixerExecuteParams {
    double mStreamTime; // the system's mix time at the start of this mix, seconds
    VoiceListNode* mpVoiceList; // the system's active array
    int32_t* mpTicks; // receives this job's Execute ticks
    void* mpMixerMemory;
    void* mpSampleMemory; // three sample blocks, then three SampleBuffer records
    uint32_t mSampleBlockBytes; // 64 x 256 x 4
    uint32_t mSampleBufferBytes;
    float mSampleRate; // the mix rate in hertz
    uint32_t mMaxChannels;
    uint16_t mNumVoices;
    uint16_t mFirstVoice;
    uint16_t mStage; // 0 for a job that mixes all stages
    uint16_t mJobIndex;
    uint8_t mbSolo; // some active voice is soloed
};

class Mixer {
public:
    // The bytes a Mixer occupies; mixers lie this far apart, each on a 128-byte boundary.
    static constexpr uint32_t K_SIZE = 30976;
    static constexpr uint32_t K_SCRATCH_ALIGNMENT = 128;
    // At most this many passes of the input section in a row may yield no frame; then the
    // voice counts as finished for this mix, so a source that answers "go on" with nothing can
    // never hold the mix job.
    static constexpr int K_MAX_EMPTY_PASSES = 16;

    // Builds a mixer over its memory and the job's sample memory (the mix job's set-up).
    static Mixer* Construct(System* system, void* mixerMemory, void* sampleMemory, uint32_t sampleBlockBytes);

    // Mixes the job's run of voices; returns the result of the last voice (1 or 0).
    int Execute(MixerExecuteParams* params);
    // Runs one voice's input section until a whole block is gathered; 1 with a full block in
    // the current buffer, 0 when the voice finished with nothing gathered.
    int ProcessInputPlugIns(PlugInLocationDesc* locations, VoiceListNode* node, Voice* voice);

    // Scratch memory: a plug-in takes bytes (rounded up to 128) and gives them back before its
    // Process returns.
    void* TakeScratch(uint32_t bytes);
    void GiveBackScratch(void* top) { mpScratchTop = static_cast<uint8_t*>(top); }
    void SwapBuffers();

    float* mpSampleData[3];
    SampleBuffer* mpSampleBuffers[3];
    uint8_t* mpScratchEnd;
    uint8_t* mpScratchStart;
    uint8_t* mpScratchTop;

    // The scratch area lies between these fields and the tail below; see Construct.
    alignas(128) uint8_t mArea[K_SIZE - 256];

    double mTime; // stream time of the current buffer's first frame, seconds
    System* mpSystem;
    SampleBuffer* mpCurrentBuffer;
    SampleBuffer* mpSpareBuffer;
    SampleBuffer* mpAccumBuffer;
    MixerExecuteParams* mpParams;
    int32_t mTicks;
    int32_t mFrames; // valid frames in the current buffer
    float mContentSampleRate; // rate of the current buffer's content, set by the source
    float mPitch; // product of the input section's rate ratios, 1.0 before every pass
    uint8_t mChannels; // channels of the current buffer's content

private:
    void ZeroCurrent(int frames, unsigned channels);
};

static_assert(sizeof(Mixer) == Mixer::K_SIZE, "mixers are laid out K_SIZE bytes apart");

} // namespace Vy::Audio::Core
