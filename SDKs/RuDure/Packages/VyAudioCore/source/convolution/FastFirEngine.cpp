/*
 * Convolves blocks of audio with one or two long impulse responses, stored as 16-bit spectra cut
 * into equal partitions, by overlap-add in the frequency domain. While Filter gathers one
 * partition of input, it spreads the work on the previous one over the same calls: forward
 * transforms, products with the delay line of past spectra, then inverse transforms.
 * LoadDistributionCalc plans how much each call does, and the last call of a partition finishes
 * the rest. AllocateMemory comes first, then a full Configure, then LoadDistributionCalc, since
 * nothing else writes the table Filter reads. Buffer pairs swap roles at each partition's end.
 */
#include "VyAudioCore/convolution/FastFirEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/convolution/Fft.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

constexpr const char* K_WORK_AREA_NAME = "Reverb IR Buffer";
constexpr const char* K_DELAY_LINE_NAME = "Signal IR Buffer";
constexpr const char* K_FAST_FIR_ENGINE_FFT_NAME = "FFT instance";
constexpr unsigned K_BUFFER_ALIGNMENT = 16;

// Takes 64-bit values so that adding the divisor cannot overflow. 1025 samples in partitions of
// 1024 need 2, and a length of 0 needs none.
int32_t CeilDiv(int64_t value, int64_t divisor)
{
    return int32_t((value + divisor - 1) / divisor);
}

// Floats per channel of the input and accumulator buffers: 2B + 2 rounded up to 16.
int32_t SpectrumStride(int32_t partitionLength)
{
    return (2 * partitionLength + 17) & ~15;
}

// Clears the caller's pointer, so freeing again does nothing.
template <typename T>
void FreeBuffer(Allocator::ICoreAllocator* allocator, T*& buffer)
{
    if (buffer)
        allocator->Free(buffer, 0);
    buffer = nullptr;
}

} // namespace

FastFirEngine::~FastFirEngine()
{
    Reset();
}

// The partition must be a power of two no shorter than a block; 1024 passes and 1536 does not. k
// counts floats in real and imaginary pairs and is therefore even, up to the B + 1 bins of a full
// spectrum, which is 2050 floats for B = 1024.
bool FastFirEngine::IsValidLayout(int partitionLength, int k)
{
    return partitionLength >= K_BLOCK_LENGTH && partitionLength <= K_MAX_PARTITION_LENGTH &&
           (partitionLength & (partitionLength - 1)) == 0 && k >= 2 && k % 2 == 0 &&
           k <= 2 * partitionLength + 2;
}

// First region of the work area: two sets of input buffers, one being filled while the other is
// transformed. The accumulators, the two sets of output halves and the load table follow in that
// order. Each accessor builds on the region before it, so a change of layout must also reach the
// size computed in AllocateMemory.
float* FastFirEngine::InputBuffer(int selector, int channel) const
{
    return mpWorkArea + size_t(selector * mInputChannels + channel) * size_t(mSpectrumStride);
}

float* FastFirEngine::Accumulator(int channel) const
{
    return mpWorkArea + size_t(2 * mInputChannels + channel) * size_t(mSpectrumStride);
}

float* FastFirEngine::OutputHalf(int selector, int channel) const
{
    return Accumulator(mOutputChannels) +
           size_t(selector * mOutputChannels + channel) * size_t(mPartitionLength);
}

// Asks for a third set of output halves, which does not exist, to get the address just behind the
// second. The table has three counts per phase: partitions, forward transforms, inverse
// transforms.
int32_t* FastFirEngine::LoadTable() const
{
    return reinterpret_cast<int32_t*>(OutputHalf(2, 0));
}

// A slot holds one partition of input for all input channels, with only the k floats that the
// responses also keep.
float* FastFirEngine::DelaySlot(int slot, int channel) const
{
    return mpDelayLine + (size_t(slot) * size_t(mInputChannels) + size_t(channel)) * size_t(mSpectrumFloats);
}

// The channel counts must be set beforehand. Starts with Reset, so earlier buffers, envelopes and
// configuration are lost even when the new layout is refused.
int FastFirEngine::AllocateMemory(int blockLength, int partitionLength, int k, int irLength, int maxLength)
{
    Reset();
    if (!mpAllocator || blockLength != K_BLOCK_LENGTH || !IsValidLayout(partitionLength, k) || irLength < 0 ||
        maxLength < 0 || mInputChannels < 1 || mOutputChannels < 1)
        return 0;
    // At least one slot, even for an empty response, because the ring index is taken modulo the
    // capacity.
    const int32_t capacity =
        std::max(1, std::max(CeilDiv(irLength, partitionLength), CeilDiv(maxLength, partitionLength)));
    const int32_t stride = SpectrumStride(partitionLength);
    // In bytes: the output accumulators, 12 for each phase's table row, then the two sets of
    // output halves and of input buffers, all rounded up to 16.
    const size_t workBytes =
        (15 + 4 * size_t(stride) * size_t(mOutputChannels) + 12 * size_t(partitionLength / blockLength) +
         8 * (size_t(mOutputChannels) * size_t(partitionLength) + size_t(stride) * size_t(mInputChannels))) &
        ~size_t(15);
    const size_t lineBytes = sizeof(float) * size_t(capacity) * size_t(mInputChannels) * size_t(k);
    mFftBytes = FftInstanceBytes(partitionLength);
    mpDelayLine =
        static_cast<float*>(mpAllocator->Alloc(lineBytes, K_DELAY_LINE_NAME, 0, K_BUFFER_ALIGNMENT, 0));
    mpWorkArea =
        static_cast<float*>(mpAllocator->Alloc(workBytes, K_WORK_AREA_NAME, 0, K_BUFFER_ALIGNMENT, 0));
    mpFft = mpAllocator->Alloc(mFftBytes, K_FAST_FIR_ENGINE_FFT_NAME, 0, K_FFT_INSTANCE_ALIGNMENT, 0);
    // All three or none: a single failure releases the others. The contents are not cleared here;
    // FirstCall clears the work buffers, and maActivePartitions keeps Multiply away from delay
    // slots not yet written.
    if (!mpDelayLine || !mpWorkArea || !mpFft) {
        Reset();
        return 0;
    }
    FftWriteHeader(mpFft, partitionLength);
    mCapacity = capacity;
    mPartitionLength = partitionLength;
    mSpectrumFloats = k;
    mSpectrumStride = stride;
    mPhases = partitionLength / blockLength;
    return 1;
}

// Only ever grows the delay line, and returns 1 at once when the present one is long enough. If
// memory runs out, the old line is untouched and stays in use.
int FastFirEngine::ReAllocateMemory(int partitionLength, int k, int irLength)
{
    if (!mpDelayLine || partitionLength != mPartitionLength || k != mSpectrumFloats || irLength < 0)
        return 0;
    const int32_t needed = CeilDiv(irLength, partitionLength);
    if (needed <= mCapacity)
        return 1;
    const size_t slotFloats = size_t(mInputChannels) * size_t(k);
    auto* line = static_cast<float*>(mpAllocator->Alloc(sizeof(float) * size_t(needed) * slotFloats,
                                                        K_DELAY_LINE_NAME, 0, K_BUFFER_ALIGNMENT, 0));
    if (!line)
        return 0;
    // Slots before the write slot stay put, the rest move to the end, and the new slots in
    // between are zero: the ring keeps its order from the newest block backwards.
    const int32_t inserted = needed - mCapacity;
    // With 4 slots, a write slot of 1 and 6 slots needed, slot 0 stays, 1 to 3 move to 3 to 5, and
    // 1 and 2 become zero. Stepping back from slot 0 then wraps to 5, which holds what slot 3
    // held.
    std::memcpy(line, mpDelayLine, sizeof(float) * size_t(mWriteSlot) * slotFloats);
    std::memcpy(line + size_t(mWriteSlot + inserted) * slotFloats,
                mpDelayLine + size_t(mWriteSlot) * slotFloats,
                sizeof(float) * size_t(mCapacity - mWriteSlot) * slotFloats);
    std::memset(line + size_t(mWriteSlot) * slotFloats, 0, sizeof(float) * size_t(inserted) * slotFloats);
    mpAllocator->Free(mpDelayLine, 0);
    mpDelayLine = line;
    mCapacity = needed;
    return 1;
}

// Sets the length of one of the two responses. A full call also fixes the layout both share; a
// later partial call may only replace a response with the same number of channels. A response has
// either one channel, used for every output, or one per output.
bool FastFirEngine::Configure(int blockLength, int partitionLength, int keptBins, int k, int irChannels,
                              int irLength, int slot, bool full)
{
    if (!mpWorkArea || slot < 0 || slot > 1 || blockLength != mBlockLength ||
        partitionLength != mPartitionLength || k != mSpectrumFloats || irLength < 0 ||
        CeilDiv(irLength, partitionLength) > mCapacity)
        return false;
    if (irChannels != 1 && irChannels != mOutputChannels)
        return false;
    if (!full && (!mbConfigured || irChannels != mIrChannels))
        return false;
    maPartitions[slot] = CeilDiv(irLength, partitionLength);
    if (full) {
        mTransformLength = 2 * partitionLength + 2;
        mRecordWords = k + K_RECORD_HEADER_WORDS;
        mIrChannels = irChannels;
        keptBins = std::clamp(keptBins, 0, partitionLength);
        // Used only to weigh the products in LoadDistributionCalc; the bins really processed
        // follow from k. Keeping 768 of 1024 gives a cut of 25 percent.
        mCutPercent = 100.0f * float(partitionLength - keptBins) / float(partitionLength);
        mbConfigured = true;
    }
    return true;
}

// Plans a partition's work in units of one transform. It depends on the partition counts, so it
// should run again after Configure changes them; until then the old plan shifts load but loses no
// work, as the last phase takes what remains.
void FastFirEngine::LoadDistributionCalc(Mixer*)
{
    if (!IsRunnable())
        return;
    int32_t* table = LoadTable();
    std::memset(table, 0, sizeof(int32_t) * 3 * size_t(mPhases));
    const int32_t most = std::max(maPartitions[0], maPartitions[1]);
    const int32_t least = std::min(maPartitions[0], maPartitions[1]);
    const float keep = 1.0f - mCutPercent / 100.0f;
    const float transform = 2.04f * std::log2(float(mPartitionLength));
    const float inputs = float(mInputChannels);
    const float outputs = float(mOutputChannels);
    // A partition present in both responses costs 1.97 times one present in a single response. The
    // total is then averaged, so every partition is planned at the same cost.
    const float macTotal = most > 0 ? 4.69f * float(most) * outputs * keep *
                                          (1.0f + 0.97f * float(least) / float(most)) / transform
                                    : 0.0f;
    const float perPartition = most > 0 ? macTotal / float(most) : 0.0f;
    float remaining = inputs + macTotal + outputs + 1.9f * outputs / transform;
    int32_t forwards = 0, partitions = 0, inverses = 0;
    for (int32_t phase = 0; phase < mPhases; ++phase) {
        // Each phase gets an equal share of what is still to do, so an earlier overdraft or
        // shortfall is spread over the phases left.
        float budget = remaining / float(mPhases - phase);
        const float start = budget;
        int32_t* row = table + 3 * phase;
        // Items go in a fixed order; the next is taken while half its cost fits the budget left.
        auto take = [&budget](int32_t& done, int32_t total, float cost, int32_t& count) {
            // With 0.5 left, a transform of cost 1 is still taken and the budget ends at -0.5. The
            // full cost then comes off the remaining total, which leaves less for later phases.
            while (done < total && 0.5f * cost <= budget) {
                ++done;
                ++count;
                budget -= cost;
            }
            return done == total;
        };
        // The order is a dependency. Partition 0 needs the newest spectrum of every input channel,
        // and an inverse transform overwrites its accumulator, which must by then contain all
        // products. A kind of work therefore starts only once the one before it is complete.
        if (take(forwards, mInputChannels, 1.0f, row[1]) && take(partitions, most, perPartition, row[0]))
            take(inverses, mOutputChannels, 1.0f, row[2]);
        remaining -= start - budget;
    }
    // Whatever the model left over falls in the last phase, so every block completes.
    int32_t* last = table + 3 * (mPhases - 1);
    last[1] += mInputChannels - forwards;
    last[0] += most - partitions;
    last[2] += mOutputChannels - inverses;
}

void FastFirEngine::MultiplyAccumulateComplex(const float* signal, const int16_t* ir0, const int16_t* ir1,
                                              float* acc, float gain0, float gain1) const
{
    const int32_t bins = mSpectrumFloats / 2;
    const int16_t* records[2] = {ir0, ir1};
    const float gains[2] = {gain0, gain1};
    for (int r = 0; r < 2; ++r) {
        // A first word of 0 marks a record that adds nothing, and skipping it also avoids the
        // division below.
        if (!records[r] || gains[r] == 0.0f || records[r][0] == 0)
            continue;
        // The first word is the record's scale: with 16384 there and a gain of 1, a stored 8192
        // counts as 0.5. Folding the gain in here costs nothing per bin.
        const float f = gains[r] / float(records[r][0]);
        const int16_t* h = records[r] + K_RECORD_HEADER_WORDS;
        for (int32_t k = 0; k < bins; ++k) {
            const float hr = f * float(h[2 * k]);
            const float hi = f * float(h[2 * k + 1]);
            const float sr = signal[2 * k];
            const float si = signal[2 * k + 1];
            // Adds to what is there, so both responses and all partitions sum up in one spectrum.
            // Bins beyond k are never touched and stay zero for the inverse transform.
            acc[2 * k] += sr * hr - si * hi;
            acc[2 * k + 1] += sr * hi + si * hr;
        }
    }
}

// Clears the input buffer about to be transformed, since no partition precedes the first. The
// other one needs no clearing, because Filter fills all of it before it is used.
void FastFirEngine::FirstCall()
{
    const size_t stride = size_t(mSpectrumStride);
    for (int32_t c = 0; c < mInputChannels; ++c)
        std::memset(InputBuffer(1 - mInputSelector, c), 0, sizeof(float) * stride);
    std::memset(Accumulator(0), 0, sizeof(float) * stride * size_t(mOutputChannels));
    std::memset(OutputHalf(0, 0), 0, sizeof(float) * 2 * size_t(mPartitionLength) * size_t(mOutputChannels));
    FftFillTables(mpFft);
}

void FastFirEngine::SilenceOutput(SampleBuffer* out) const
{
    for (int32_t c = 0; c < mOutputChannels; ++c)
        std::memset(out->Channel(unsigned(c)), 0, sizeof(float) * K_BLOCK_LENGTH);
}

void FastFirEngine::ForwardTransforms(int count)
{
    const int32_t b = mPartitionLength;
    for (; count > 0 && mForwardDone < mInputChannels; --count) {
        const int32_t c = mForwardDone++;
        float* buffer = InputBuffer(1 - mInputSelector, c);
        // The B samples are padded with zeros to the transform's length, so the convolution's tail
        // lands in the second half instead of wrapping onto the start. The in-place transform also
        // left an old spectrum here.
        std::memset(buffer + b, 0, sizeof(float) * size_t(b + 2));
        // Before the first call the buffer holds zeros, whose spectrum is zero.
        if (mbInitialised)
            FFT_ForwardReal(mpFft, buffer);
        std::memcpy(DelaySlot(mWriteSlot, c), buffer, sizeof(float) * size_t(mSpectrumFloats));
        // Counted once all channels are in. After three partitions of input, only the first three
        // partitions of a response are applied, however long it is.
        if (mForwardDone == mInputChannels)
            for (int r = 0; r < 2; ++r)
                maActivePartitions[r] = std::min(maActivePartitions[r] + 1, maPartitions[r]);
    }
}

void FastFirEngine::Multiply(int count, const int16_t* ir0, const int16_t* ir1, float gain0, float gain1,
                             const bool* envelopes)
{
    const int16_t* responses[2] = {ir0, ir1};
    const float gains[2] = {gain0, gain1};
    const int32_t most = std::max(maPartitions[0], maPartitions[1]);
    for (; count > 0 && mMultiplied < most; --count) {
        const int32_t p = mMultiplied++;
        // Partition p meets the input from p partitions ago. With a capacity of 4, a write slot of
        // 1 and p = 3, the remainder is -2 and the added capacity makes it slot 2.
        const int32_t slot = ((mWriteSlot - p) % mCapacity + mCapacity) % mCapacity;
        for (int32_t c = 0; c < mOutputChannels; ++c) {
            const int16_t* records[2] = {nullptr, nullptr};
            float weights[2] = {0.0f, 0.0f};
            const int32_t irChannel = mIrChannels == 1 ? 0 : c;
            for (int r = 0; r < 2; ++r) {
                if (!responses[r] || p >= maPartitions[r] || p >= maActivePartitions[r])
                    continue;
                records[r] = responses[r] +
                             (size_t(p) * size_t(mIrChannels) + size_t(irChannel)) * size_t(mRecordWords);
                // An envelope gives each partition its own gain on top of the response's.
                // Partitions past its end use the plain gain.
                const bool enveloped = envelopes && envelopes[r] && mapEnvelope[r] && p < maEnvelopeLength[r];
                weights[r] = enveloped ? gains[r] * mapEnvelope[r][p] : gains[r];
            }
            const float* signal = DelaySlot(slot, mInputChannels == 1 ? 0 : c);
            MultiplyAccumulateComplex(signal, records[0], records[1], Accumulator(c), weights[0], weights[1]);
        }
    }
}

// Works in place, after which the accumulator holds 2B samples for FinishBlock.
void FastFirEngine::InverseTransforms(int count)
{
    for (; count > 0 && mInverseDone < mOutputChannels; --count)
        FFT_InverseReal(mpFft, Accumulator(mInverseDone++));
}

// Overlap-add: the head of the block's result completes the tail saved one block earlier, and
// its tail is saved for the next block. The accumulators start the next block at zero.
void FastFirEngine::FinishBlock()
{
    const int32_t b = mPartitionLength;
    for (int32_t c = 0; c < mOutputChannels; ++c) {
        const float* acc = Accumulator(c);
        float* head = OutputHalf(1 - mOutputSelector, c);
        float* tail = OutputHalf(mOutputSelector, c);
        for (int32_t i = 0; i < b; ++i) {
            // This half already holds the previous partition's tail. The other half has been
            // played out completely by now and can take the new tail.
            head[i] += acc[i];
            tail[i] = acc[b + i];
        }
    }
    std::memset(Accumulator(0), 0, sizeof(float) * size_t(mSpectrumStride) * size_t(mOutputChannels));
    // Moves on to the oldest slot, which the next forward transforms overwrite.
    mWriteSlot = (mWriteSlot + 1) % mCapacity;
    mOutputSelector ^= 1;
    mInputSelector ^= 1;
    mPhase = 0;
    mForwardDone = 0;
    mMultiplied = 0;
    mInverseDone = 0;
}

// Takes and returns one block per call. The input is copied before any output is written, so both
// may be the same buffer.
void FastFirEngine::Filter(Mixer*, SampleBuffer* in, SampleBuffer* out, System*, const int16_t* ir0,
                           const int16_t* ir1, int*, int*, float gain0, float gain1, const bool* envelopes)
{
    if (!IsRunnable()) {
        SilenceOutput(out);
        return;
    }
    if (!mbInitialised)
        FirstCall();
    for (int32_t c = 0; c < mInputChannels; ++c)
        std::memcpy(InputBuffer(mInputSelector, c) + mPhase * K_BLOCK_LENGTH, in->Channel(unsigned(c)),
                    sizeof(float) * K_BLOCK_LENGTH);
    const int32_t* row = LoadTable() + 3 * mPhase;
    const bool last = mPhase == mPhases - 1;
    // The last phase finishes whatever the table left, so a block always completes.
    ForwardTransforms(last ? mInputChannels : row[1]);
    Multiply(last ? K_MAX_PARTITION_LENGTH : row[0], ir0, ir1, gain0, gain1, envelopes);
    InverseTransforms(last ? mOutputChannels : row[2]);
    if (last)
        FinishBlock();
    else
        ++mPhase;
    // Read after the phase has advanced, so the call that completes a partition also delivers its
    // first block. The delay is 2 x mPhases - 1 blocks: with 4 phases, the block given in call 0
    // comes out in call 7.
    for (int32_t c = 0; c < mOutputChannels; ++c)
        std::memcpy(out->Channel(unsigned(c)), OutputHalf(mOutputSelector, c) + mPhase * K_BLOCK_LENGTH,
                    sizeof(float) * K_BLOCK_LENGTH);
    mbInitialised = true;
}

// May be called repeatedly and with nothing allocated. The channel counts and the last partition
// layout are kept, but Configure and Filter need a new AllocateMemory first.
void FastFirEngine::Reset()
{
    if (mpAllocator) {
        FreeBuffer(mpAllocator, mpWorkArea);
        FreeBuffer(mpAllocator, mpDelayLine);
        FreeBuffer(mpAllocator, mpFft);
        FreeBuffer(mpAllocator, mapEnvelope[0]);
        FreeBuffer(mpAllocator, mapEnvelope[1]);
    }
    maEnvelopeLength[0] = maEnvelopeLength[1] = 0;
    mFftBytes = 0;
    mCapacity = 0;
    mWriteSlot = 0;
    maPartitions[0] = maPartitions[1] = 0;
    maActivePartitions[0] = maActivePartitions[1] = 0;
    mbInitialised = false;
    mbConfigured = false;
    mPhase = 0;
    mOutputSelector = mInputSelector = 0;
    mForwardDone = mMultiplied = mInverseDone = 0;
}

} // namespace Vy::Audio::Core
