#pragma once
// Uniformly partitioned overlap-add convolution of a multi-channel signal with one or two impulse
// responses at once. The signal is cut into blocks of B samples whose spectra (zero-padded to 2B)
// are kept in a ring, the frequency-domain delay line; the responses arrive as spectra of
// B-sample partitions with 16-bit coefficients (IR records, below). Both responses are weighted
// and summed in the frequency domain, so the second costs only its multiply-adds. The work of one
// block is spread over the B/256 mixer calls that deliver it, following a load table.
//
// The output is twice the convolution of the input with the response (the inverse real
// transform's factor) and leaves 2B - 256 frames after its input entered.
//
// IR record: K + 8 signed 16-bit words for one partition of one response channel: word 0 the
// divisor d, words 1 to 7 unused, then K/2 complex coefficients (real, imaginary) for bins 0 to
// K/2 - 1, each worth value / d. Record (partition p, channel c) starts at word
// (p x IR channels + c) x (K + 8). A record with divisor 0 contributes nothing.
//
// Calling order: set the channel counts and the allocator, AllocateMemory, Configure with `full`
// for the first response (without `full` for a second one of the same layout, after
// ReAllocateMemory), LoadDistributionCalc, then Filter once per mixer call. Every call happens on
// the mixer side. An engine whose allocation or configuration failed outputs silence.

#include <cstdint>

namespace Vy::Allocator {
class ICoreAllocator;
}

namespace Vy::Audio::Core {

class Mixer;
class System;
struct SampleBuffer;

class FastFirEngine {
public:
    static constexpr int K_BLOCK_LENGTH = 256; // frames per mixer call
    static constexpr int K_MAX_PARTITION_LENGTH = 32768;
    static constexpr int K_RECORD_HEADER_WORDS = 8;

    FastFirEngine() = default;
    FastFirEngine(const FastFirEngine&) = delete;
    FastFirEngine& operator=(const FastFirEngine&) = delete;
    ~FastFirEngine();

    // True for a partition length and spectrum size the engine can run: B a power of two and a
    // multiple of the block length up to K_MAX_PARTITION_LENGTH, K even, from 2 to 2B + 2.
    static bool IsValidLayout(int partitionLength, int k);

    // Allocates the delay line for the longer of the two lengths (samples), the work area and
    // the transform record. 1 on success; 0 when the layout is invalid or an allocation fails,
    // leaving the engine empty (silent).
    int AllocateMemory(int blockLength, int partitionLength, int k, int irLength, int maxLength);
    // Grows the delay line for a second response of irLength samples while the first plays,
    // keeping the stored spectra in ring order. 1 on success (or when no growth is needed); 0
    // when the layout differs from the allocated one or the allocation fails (nothing changes).
    int ReAllocateMemory(int partitionLength, int k, int irLength);
    // Sets the partition count of `slot` (0 or 1) for a response of irLength samples; with
    // `full` also records the layout and lays out the work area. False, changing nothing, when
    // the engine is not allocated, the layout differs from the allocated one, the channel
    // layout is unsupported (IR channels 1 or the output count) or the response is longer than
    // the delay line.
    bool Configure(int blockLength, int partitionLength, int keptBins, int k, int irChannels, int irLength,
                   int slot, bool full);
    // Plans how the mixer calls of one block share the forward transforms, the partition
    // multiplications and the inverse transforms.
    void LoadDistributionCalc(Mixer* mixer);
    // One mixer call of 256 frames: input channels from `in`, output channels into `out`. The
    // mixer, system and two int pointers are not used; `envelopes` holds the two "use envelope"
    // flags.
    void Filter(Mixer* mixer, SampleBuffer* in, SampleBuffer* out, System* system, const int16_t* ir0,
                const int16_t* ir1, int* unused0, int* unused1, float gain0, float gain1,
                const bool* envelopes);
    // acc += signal x (g0 x ir0 + g1 x ir1) over K/2 complex bins; a null record, a gain of 0 or
    // a divisor of 0 leaves its response out.
    void MultiplyAccumulateComplex(const float* signal, const int16_t* ir0, const int16_t* ir1, float* acc,
                                   float gain0, float gain1) const;
    // Frees every buffer (the envelopes too) and returns to the empty state.
    void Reset();

    bool IsRunnable() const { return mpWorkArea && mpDelayLine && mpFft && mbConfigured; }
    float* InputBuffer(int selector, int channel) const;
    float* Accumulator(int channel) const;
    float* OutputHalf(int selector, int channel) const;
    int32_t* LoadTable() const;

    Allocator::ICoreAllocator* mpAllocator = nullptr;
    float* mpWorkArea = nullptr; // "Reverb IR Buffer"
    float* mpDelayLine = nullptr; // "Signal IR Buffer": capacity x input channels x K floats
    int32_t mSpectrumStride = 0; // S: floats per channel in the input and accumulator buffers
    int32_t mIrChannels = 0;
    int32_t maPartitions[2] = {};
    int32_t mCapacity = 0; // delay-line slots
    int32_t mWriteSlot = 0; // the slot of the newest block
    int32_t mBlockLength = K_BLOCK_LENGTH;
    int32_t mPartitionLength = 0; // B
    int32_t mTransformLength = 0; // 2B + 2
    int32_t mSpectrumFloats = 0; // K
    int32_t mPhases = 0; // P = B / 256
    int32_t mRecordWords = 0; // K + 8
    int32_t mPhase = 0;
    int32_t mOutputSelector = 0;
    int32_t mInputSelector = 0;
    int32_t maActivePartitions[2] = {};
    int32_t mForwardDone = 0;
    int32_t mMultiplied = 0;
    int32_t mInverseDone = 0;
    int32_t mInputChannels = 1;
    int32_t mOutputChannels = 1;
    float mCutPercent = 0.0f;
    float* mapEnvelope[2] = {}; // gains per partition, owned by the reverb plug-in
    int32_t maEnvelopeLength[2] = {};
    void* mpFft = nullptr; // "FFT instance" for 2B-sample real transforms
    uint32_t mFftBytes = 0;
    bool mbInitialised = false;
    bool mbConfigured = false;

private:
    float* DelaySlot(int slot, int channel) const;
    void FirstCall();
    void SilenceOutput(SampleBuffer* out) const;
    void ForwardTransforms(int count);
    void Multiply(int count, const int16_t* ir0, const int16_t* ir1, float gain0, float gain1,
                  const bool* envelopes);
    void InverseTransforms(int count);
    void FinishBlock();
};

} // namespace Vy::Audio::Core
