/*
 * Runs one or two impulse responses over a voice's signal through a shared convolution engine.
 * Events only queue commands; the command handlers check the file, allocate engine memory and put
 * the response in a slot's pending record. The next Process call moves pending records to active,
 * configures the engine, and filters the current buffer into the spare one. A slot goes from idle
 * to applied to running, and through stopping when the other slot plays on. Each record that holds
 * a buffer reference owns one use count, which Release gives back.
 */
#include "convolution/ReverbIR1.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

constexpr const char* K_ENVELOPE_NAME = "Envelope Buffer";
constexpr uint16_t K_NO_GENERATION = 0xFF;

const ChannelMap kReverbIR1ChannelMaps[] = {{-3, -4}, {1, 2}, {1, 4}, {1, 6}, {1, 8}, {-1, -1}};

const EnumMemberDesc kUseEnvelopeMembers[] = {
    {"ENVELOPINGMODEPARAM_DISABLE", "Disabled", nullptr, 0},
    {"ENVELOPINGMODEPARAM_ENABLE", "Enabled", nullptr, 1},
};
const EnumDesc kUseEnvelopeEnum = {"UseEnvelope", nullptr, 2, kUseEnvelopeMembers};
const EnumMemberDesc kEnvelopeTypeMembers[] = {
    {"ENVELOPETYPEPARAM_NONE", "No Envelope", nullptr, 0},
    {"ENVELOPETYPEPARAM_LINEAR", "Linear Envelope", nullptr, 1},
    {"ENVELOPETYPEPARAM_EXPONENTIAL", "Exponential Envelope", nullptr, 2},
};
const EnumDesc kEnvelopeTypeEnum = {"EnvelopeType", nullptr, 3, kEnvelopeTypeMembers};
const EnumMemberDesc kStopMembers[] = {
    {"STOPREVERB1NUMBER_ALLREVERBS", "All Reverbs", nullptr, -1},
    {"STOPREVERB1NUMBER_REVERB0", "Reverb 0", nullptr, 0},
    {"STOPREVERB1NUMBER_REVERB1", "Reverb 1", nullptr, 1},
};
const EnumDesc kStopEnum = {"StopReverb1Number", nullptr, 3, kStopMembers};

// Rows are in index order: two constructor parameters, eight attributes, four apply parameters and
// one stop parameter. The gain defaults are 1 for slot 0 and 0 for slot 1, so a response in slot 1
// is not heard until its gain is raised.
ParameterDescRunTime sReverbIR1Parameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 100.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(0.0), -100000.0, 100000.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 2.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(1.0), 0.0, 10.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(1.0), 0.0, 100.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 2.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(1.0), 0.0, 100.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(1.0), 0.0, 100.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_INT), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_UNSIGNED, PARAMUNIT_BYTES), Param::Double(0.0), 0.0, 4294967295.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(-1.0), -1.0, 1.0, nullptr},
};

// Keeps the row order of sReverbIR1Parameters. The ranges may be narrower here, as with the gains:
// 0 to 4 against -100000 to 100000.
const ParameterDescToolSide kReverbIR1ParameterToolSide[] = {
    {"CONSTRUCTORPARAM_MAXREVERBLENGTH", "Maximum Reverb Length",
     "Longest response expected; sizes the delay line of spectra.", 0.0, 100.0, nullptr, 1},
    {"CONSTRUCTORPARAM_ENVELOPINGMODE", "Envelope Mode", "Whether envelopes can be used.", 0.0, 1.0,
     &kUseEnvelopeEnum, 1},
    {"ATTRIBUTE_REVERB0GAIN", "Reverb 0 Gain", "Linear gain of slot 0.", 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_REVERB1GAIN", "Reverb 1 Gain", "Linear gain of slot 1.", 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_REVERB0ENVELOPETYPE", "Reverb 0 Envelope Type", "Envelope shape of slot 0.", 0.0, 2.0,
     &kEnvelopeTypeEnum, 1},
    {"ATTRIBUTE_REVERB0ENVELOPESTARTLEVEL", "Reverb 0 Envelope Start Level", "Envelope start gain of slot 0.",
     0.0, 2.0, nullptr, 1},
    {"ATTRIBUTE_REVERB0ENVELOPELENGTH", "Reverb 0 Envelope Length",
     "Envelope length of slot 0, as a fraction of its partitions.", 0.0, 10.0, nullptr, 1},
    {"ATTRIBUTE_REVERB1ENVELOPETYPE", "Reverb 1 Envelope Type", "Envelope shape of slot 1.", 0.0, 2.0,
     &kEnvelopeTypeEnum, 1},
    {"ATTRIBUTE_REVERB1ENVELOPESTARTLEVEL", "Reverb 1 Envelope Start Level", "Envelope start gain of slot 1.",
     0.0, 2.0, nullptr, 1},
    {"ATTRIBUTE_REVERB1ENVELOPELENGTH", "Reverb 1 Envelope Length",
     "Envelope length of slot 1, as a fraction of its partitions.", 0.0, 10.0, nullptr, 1},
    {"APPLYREVERBPARAM_REVERBFILE", "Impulse Response",
     "The impulse-response file in memory (an offset when a reference is given).", 0.0, 0.0, nullptr, 1},
    {"APPLYREVERBPARAM_REVERBNUMBER", "Reverb Number", "Slot to play it in.", 0.0, 1.0, nullptr, 1},
    {"APPLYREVERBPARAM_REVERBFILEREFERENCE", "Reverb Reference",
     "Optional buffer reference holding the file.", 0.0, 0.0, nullptr, 1},
    {"APPLYREVERBPARAM_REVERBFILESIZE", "Impulse Response Size", "Bytes of the impulse-response file.", 0.0,
     0.0, nullptr, 1},
    {"STOPREVERB1PARAM_REVERBNUMBER", "Reverb Number", "Slot to stop, or all.", -1.0, 1.0, &kStopEnum, 1},
};

EventDescRunTime sReverbIR1Events[] = {{4, nullptr}, {1, nullptr}};
const EventDescToolSide kReverbIR1EventToolSide[] = {
    {"EVENT_APPLYREVERB", "ApplyReverbParam", "Apply Reverb", nullptr, 1},
    {"EVENT_STOPREVERB1", "StopReverb1Param", "Stop Reverb", nullptr, 1},
};

const PlugInDescToolSide kReverbIR1ToolSide = {
    "Reverb (Impulse Response)", "Convolves the signal with one or two prepared impulse responses."};

const PlugInModule kReverbIR1Module = {nullptr, nullptr, &ReverbIR1::Process, nullptr};

// Empties a record without giving back its use count. That makes it the second half of a move,
// after the record has been copied elsewhere; to drop a response, use Release.
void ClearRecord(ReverbIR1::SlotRecord& record)
{
    record = ReverbIR1::SlotRecord();
    record.mHandle.mGeneration = K_NO_GENERATION;
}

// Pins the handle; a reference asked to be marked is marked as in use.
const uint8_t* PinRecord(BufferHandle& handle, uintptr_t offset)
{
    // With a reference, offset counts from the start of its buffer. Without one, offset is already
    // the full address, and the sum relies on PinData giving null.
    const auto base = reinterpret_cast<uintptr_t>(handle.PinData());
    if (BufferReference* reference = handle.mpReference) {
        // The request bit is cleared and the marked bit set in one atomic step. A failed exchange
        // reloads state, so the loop tries again or ends if another thread has already answered
        // the request.
        uint32_t state = reference->mState.load();
        while ((state & BufferReference::K_MARK_REQUESTED) &&
               !reference->mState.compare_exchange_weak(state, (state & ~BufferReference::K_MARK_REQUESTED) |
                                                                   BufferReference::K_MARKED)) { }
    }
    return reinterpret_cast<const uint8_t*>(base + offset);
}

// Both slots run in one engine with one partition layout. Length and kept bins are left out
// because they may differ between the slots.
bool SameLayout(const ImpulseResponseHeader& a, const ImpulseResponseHeader& b)
{
    return a.PartitionLength() == b.PartitionLength() && a.SpectrumValues() == b.SpectrumValues() &&
           a.Channels() == b.Channels();
}

} // namespace

PlugInDescRunTime ReverbIR1::sPlugInDescRunTime = MakePlugInDesc(
    "ReverbIR1", &ReverbIR1::GetSize, &ReverbIR1::CreateInstance, &kReverbIR1Module, kReverbIR1ChannelMaps,
    sReverbIR1Parameters, sReverbIR1Events, nullptr, "RIR1", PLUGINTYPE_STANDARD, 2, 8, 2, 0);
const PlugInRegistration ReverbIR1::sRegistration = {&sPlugInDescRunTime,
                                                     &kReverbIR1ToolSide,
                                                     kReverbIR1ParameterToolSide,
                                                     kReverbIR1EventToolSide,
                                                     nullptr,
                                                     true,
                                                     false};

// The size does not depend on the configuration: spectra and envelopes are allocated when a
// response is applied, not as part of the instance.
uint32_t ReverbIR1::GetSize(const PlugInConfig1*)
{
    return sizeof(ReverbIR1);
}

bool ReverbIR1::CreateInstance(PlugIn* instance, const Param* constructorParams)
{
    ReverbIR1* reverb = Initialize<ReverbIR1>(instance);
    reverb->InitializeAttributes(reverb->mAttributes);
    if (constructorParams) {
        reverb->mMaxReverbLength =
            std::clamp(constructorParams[CONSTRUCTORPARAM_MAXREVERBLENGTH].GetFloat(), 0.0f, 100.0f);
        reverb->mbEnvelopingMode = constructorParams[CONSTRUCTORPARAM_ENVELOPINGMODE].mInt != 0;
    }
    for (int s = 0; s < 2; ++s) {
        ClearRecord(reverb->maActive[s]);
        ClearRecord(reverb->maPending[s]);
    }
    reverb->mEngine.mpAllocator = reverb->mpSystem->mpAllocator;
    // An input layout the engine cannot take leaves it with no input channels: every apply then
    // fails to allocate and the plug-in stays silent.
    const unsigned inputs = reverb->mNumInputChannels;
    // Mono feeds any number of outputs; otherwise the counts must match. So 1 into 6 and 6 into 6
    // are taken, 2 into 6 is not.
    const bool supported = inputs == 1 || inputs == reverb->mNumOutputChannels;
    reverb->mEngine.mInputChannels = supported ? int32_t(inputs) : 0;
    reverb->mEngine.mOutputChannels = reverb->mNumOutputChannels;
    return true;
}

void ReverbIR1::EventEvent(unsigned index, Param* params)
{
    if (index == EVENT_APPLYREVERB) {
        // An apply needs its parameters and is dropped without them, whereas a stop without
        // parameters stops both slots.
        if (!params)
            return;
        auto* record = mpSystem->QueueCommand<ApplyReverbCommand>();
        if (!record)
            return;
        auto* reference =
            static_cast<BufferReference*>(params[APPLYREVERBPARAM_REVERBFILEREFERENCE].mpPointer);
        // The count keeps the buffer in use while the command waits in the queue. It is taken only
        // after the command was obtained, so a full queue leaves nothing to give back. The handler
        // either returns it on refusal or passes it on to the slot's record.
        if (reference)
            reference->mUseCount.fetch_add(1);
        record->mpHandler = &ReverbIR1::ApplyReverbHandler;
        record->mpReverb = this;
        record->mpFile = params[APPLYREVERBPARAM_REVERBFILE].mpPointer;
        record->mSlot = params[APPLYREVERBPARAM_REVERBNUMBER].mInt;
        record->mSize = params[APPLYREVERBPARAM_REVERBFILESIZE].mUnsigned;
        record->mpReference = reference;
    } else if (index == EVENT_STOPREVERB1) {
        auto* record = mpSystem->QueueCommand<StopReverbCommand>();
        if (!record)
            return;
        record->mpHandler = &ReverbIR1::StopReverb1Handler;
        record->mpReverb = this;
        record->mSlot = params ? params[0].mInt : STOPREVERB1NUMBER_ALLREVERBS;
    }
}

// Gives back the record's use count and empties it. A second call finds no reference and does
// nothing, which lets FullReset and the destructor run over records that are already empty.
void ReverbIR1::Release(SlotRecord& record)
{
    if (record.mHandle.mpReference)
        record.mHandle.mpReference->mUseCount.fetch_sub(1);
    ClearRecord(record);
}

void ReverbIR1::FullReset()
{
    mEngine.Reset();
    // A zero capacity makes UpdateEnvelope return before writing, until AllocateEnvelope provides
    // a buffer again.
    maEnvelopeCapacity[0] = maEnvelopeCapacity[1] = 0;
    // From here Process writes silence until a response has been applied and configured.
    mEngineConfigured = 0;
    for (int s = 0; s < 2; ++s) {
        maSlotState[s] = SLOT_IDLE;
        Release(maActive[s]);
        Release(maPending[s]);
    }
}

int32_t ReverbIR1::LengthInUse(int slot) const
{
    // An applied response has not reached the active record yet, so its header is read from the
    // pending one. Idle and stopping slots count as 0.
    if (maSlotState[slot] == SLOT_APPLIED)
        return maPending[slot].mHeader.Length();
    if (maSlotState[slot] == SLOT_RUNNING)
        return maActive[slot].mHeader.Length();
    return 0;
}

// Lets the load balancer see the cost of the new response before it has been measured.
void ReverbIR1::EstimateCost(int32_t keptBins)
{
    if (!mpVoice)
        return;
    const float longest = float(std::max(LengthInUse(0), LengthInUse(1)));
    const float shortest = float(std::min(LengthInUse(0), LengthInUse(1)));
    // Also keeps the division by longest below from dividing by zero.
    if (!(longest > 0.0f))
        return;
    const float b = float(mEngine.mPartitionLength);
    const float kept = float(keptBins);
    const float inputs = float(mNumInputChannels), outputs = float(mNumOutputChannels);
    // The first term grows with the transforms (B log2 B per channel), the second with the
    // partitions multiplied, the third with the output samples. A second response adds 0.97 of its
    // own length to the second term. With B = 1024, two channels in and out, one response of 48000
    // samples and all bins kept, the terms are about 83558 + 450240 + 3891 = 537690, which is then
    // spread over the engine's phases.
    const float cost =
        (2.04f * b * std::log2(b) * (inputs + outputs) +
         4.69f * longest * (1.0f + 0.97f * shortest / longest) * outputs * (kept / b) + 1.9f * b * outputs) /
        float(mEngine.mPhases);
    // The estimate only raises the average; a higher figure already there is kept.
    if (mpVoice->mCpuAverage < cost) {
        mpVoice->mCpuAverage = cost;
        mpVoice->mCpuHistory[0] = mpVoice->mCpuHistory[1] = cost;
    }
}

// Runs in three stages: check the file without changing anything, replace the slot's records, then
// get memory. Each path returns the command's size, refusals included.
uint32_t ReverbIR1::ApplyReverbHandler(const Command* command)
{
    const auto* record = static_cast<const ApplyReverbCommand*>(command);
    ReverbIR1* reverb = record->mpReverb;
    const int n = record->mSlot;
    // A refused apply lets go of its reference at once and leaves both slots as they were.
    auto refuse = [record] {
        if (record->mpReference)
            record->mpReference->mUseCount.fetch_sub(1);
        return uint32_t(sizeof(ApplyReverbCommand));
    };
    // Comes before any use of n, since n and 1 - n index the slot arrays below.
    if (n != 0 && n != 1)
        return refuse();
    const int o = 1 - n;

    SlotRecord incoming;
    ClearRecord(incoming);
    // Takes over the use count added by EventEvent, so no further count is added here.
    incoming.mHandle.mpReference = record->mpReference;
    const auto file = reinterpret_cast<uintptr_t>(record->mpFile);
    const uint8_t* bytes = PinRecord(incoming.mHandle, file);
    const bool readable = ReadImpulseResponseHeader(bytes, record->mSize, &incoming.mHeader);
    // The header has been copied by now, so the file need not stay pinned. The reference header
    // below points into the local incoming record, which is why it can still be read after the
    // slot records are released and moved.
    incoming.mHandle.UnpinData();
    const ImpulseResponseHeader& header = incoming.mHeader;
    // A single-channel response fits any output layout; otherwise it needs one channel per output.
    if (!readable || (header.Channels() != 1 && header.Channels() != reverb->mNumOutputChannels))
        return refuse();
    const bool otherPlays = reverb->maSlotState[o] == SLOT_APPLIED || reverb->maSlotState[o] == SLOT_RUNNING;
    // When the other slot does not play, this names a record that may be empty, and the test of
    // otherPlays below keeps it from being read.
    const SlotRecord& other =
        reverb->maSlotState[o] == SLOT_APPLIED ? reverb->maPending[o] : reverb->maActive[o];
    if (otherPlays && !SameLayout(header, other.mHeader))
        return refuse();
    // Offsets are stored instead of pointers because the base of a referenced buffer is asked for
    // again at each pin.
    incoming.mDataOffset = file + K_IR_RECORDS_OFFSET;
    incoming.mHeaderOffset = file + K_IR_HEADER_BYTES;

    // The last refusal lies above, so the slot's earlier responses can go now.
    reverb->Release(reverb->maPending[n]);
    reverb->maPending[n] = incoming;
    reverb->Release(reverb->maActive[n]);
    FastFirEngine& engine = reverb->mEngine;
    bool prepared = true;
    if (!otherPlays) {
        if (reverb->maSlotState[0] != SLOT_IDLE || reverb->maSlotState[1] != SLOT_IDLE) {
            // FullReset releases the pending records as well and would give back the new
            // response's use count. The record is therefore moved out first, cleared without
            // touching the count, and put back afterwards.
            SlotRecord keep = reverb->maPending[n];
            ClearRecord(reverb->maPending[n]);
            reverb->FullReset();
            reverb->maPending[n] = keep;
        }
        engine.Reset();
        reverb->maEnvelopeCapacity[0] = reverb->maEnvelopeCapacity[1] = 0;
        // Seconds to samples, rounded up: 1.5 s at 48000 Hz gives 72000.
        const int maxLength =
            int(std::ceil(double(reverb->mMaxReverbLength) * double(reverb->mpSystem->mSampleRate)));
        prepared = engine.AllocateMemory(FastFirEngine::K_BLOCK_LENGTH, header.PartitionLength(),
                                         header.SpectrumValues(), header.Length(), maxLength) == 1;
        // Makes the next Process configure the whole engine for the first slot it takes up; that
        // success clears the flag, so a second slot joins the configuration already made.
        reverb->mbFullConfigurationNeeded = true;
    } else {
        // The other slot is playing and its layout was found equal above, so the engine's memory
        // is extended under it instead of being reset.
        prepared =
            engine.ReAllocateMemory(header.PartitionLength(), header.SpectrumValues(), header.Length()) == 1;
        engine.maActivePartitions[n] = 0;
    }
    // Must follow the engine's allocation, because the envelope is sized from the engine's
    // capacity.
    if (prepared && reverb->mbEnvelopingMode)
        prepared = reverb->AllocateEnvelope(n);
    if (!prepared) {
        // Out of memory: this slot stays silent; a slot still playing goes on.
        reverb->Release(reverb->maPending[n]);
        reverb->maSlotState[n] = SLOT_IDLE;
        engine.maPartitions[n] = 0;
        return sizeof(ApplyReverbCommand);
    }
    // Set before the estimate and the decay below, since LengthInUse goes by the slot's state.
    reverb->maSlotState[n] = SLOT_APPLIED;
    reverb->EstimateCost(header.KeptBins());
    const float b = float(header.PartitionLength());
    // Zero when the partition is as long as one block, and longer by each sample the partition
    // exceeds it.
    reverb->mLatencyFrames = b - float(FastFirEngine::K_BLOCK_LENGTH);
    // The tail lasts for this latency plus the longer of the responses in use.
    reverb->SetDecayContribution(b - float(FastFirEngine::K_BLOCK_LENGTH) +
                                 float(std::max(header.Length(), reverb->LengthInUse(o))));
    return sizeof(ApplyReverbCommand);
}

uint32_t ReverbIR1::StopReverb1Handler(const Command* command)
{
    const auto* record = static_cast<const StopReverbCommand*>(command);
    ReverbIR1* reverb = record->mpReverb;
    const int n = record->mSlot;
    const bool single = n == 0 || n == 1;
    // The test of single comes first so that 1 - n stays a valid index. A single slot is stopped
    // alone only while the other one plays; stopping the last playing slot, or any other slot
    // number such as -1, resets everything.
    if (single &&
        (reverb->maSlotState[1 - n] == SLOT_APPLIED || reverb->maSlotState[1 - n] == SLOT_RUNNING)) {
        // The engine's partition counts are left for Process to clear. The records can go at once,
        // because Process pins the files of running slots only.
        if (reverb->maSlotState[n] != SLOT_IDLE)
            reverb->maSlotState[n] = SLOT_STOPPING;
        reverb->Release(reverb->maActive[n]);
        reverb->Release(reverb->maPending[n]);
    } else {
        reverb->FullReset();
    }
    return sizeof(StopReverbCommand);
}

bool ReverbIR1::AllocateEnvelope(int slot)
{
    const int32_t parts = maPending[slot].mHeader.Partitions();
    // An envelope that is already long enough is kept. Process marks its contents stale when it
    // configures the slot.
    if (mEngine.mapEnvelope[slot] && maEnvelopeCapacity[slot] >= parts)
        return true;
    // Rounds up to a multiple of four: 5 partitions with an engine capacity of 10 give (10 + 3) &
    // ~3 = 12 entries.
    const int32_t capacity = (std::max(parts, mEngine.mCapacity) + 3) & ~3;
    Allocator::ICoreAllocator* allocator = mpSystem->mpAllocator;
    auto* envelope =
        static_cast<float*>(allocator->Alloc(sizeof(float) * size_t(capacity), K_ENVELOPE_NAME, 0, 16, 0));
    if (!envelope)
        return false;
    // The old envelope is freed only once the new one exists, so a failed allocation leaves the
    // engine with a valid pointer.
    if (mEngine.mapEnvelope[slot])
        allocator->Free(mEngine.mapEnvelope[slot], 0);
    mEngine.mapEnvelope[slot] = envelope;
    mEngine.maEnvelopeLength[slot] = capacity;
    maEnvelopeCapacity[slot] = capacity;
    // No envelope type is -1, so the next UpdateEnvelope sees a change and fills the new memory,
    // which holds no envelope yet.
    maCachedEnvelopeType[slot] = -1;
    return true;
}

// The envelope weights one partition (B samples) per entry. Its length attribute is a fraction
// of the envelope's entries (above 1: all of them); entries past it are muted.
void ReverbIR1::UpdateEnvelope(int slot)
{
    // Type, start level and length form a group of three attributes per slot, so slot 1's lie
    // three further on.
    const int32_t type = mAttributes[ATTRIBUTE_REVERB0ENVELOPETYPE + 3 * slot].mInt;
    const float start = mAttributes[ATTRIBUTE_REVERB0ENVELOPESTARTLEVEL + 3 * slot].GetFloat();
    const float length = mAttributes[ATTRIBUTE_REVERB0ENVELOPELENGTH + 3 * slot].GetFloat();
    // Process calls this on every run with an envelope, so the entries are rewritten only when one
    // of the three values has changed.
    if (type == maCachedEnvelopeType[slot] && start == maCachedEnvelopeStart[slot] &&
        length == maCachedEnvelopeLength[slot])
        return;
    maCachedEnvelopeType[slot] = type;
    maCachedEnvelopeStart[slot] = start;
    maCachedEnvelopeLength[slot] = length;
    float* envelope = mEngine.mapEnvelope[slot];
    const int32_t capacity = maEnvelopeCapacity[slot];
    if (!envelope || capacity <= 0)
        return;
    // With 12 entries, a length of 0.5 gives 6 and a length of 1 gives 12. Negative lengths give
    // 0, which mutes the whole response.
    const int32_t n = length > 1.0f ? capacity : std::clamp(int32_t(float(capacity) * length), 0, capacity);
    if (type == ENVELOPETYPEPARAM_LINEAR) {
        float value = start;
        for (int32_t i = 0; i < n; ++i) {
            envelope[i] = value;
            // Falls by equal steps and stops one step above zero: a start of 1 over 4 entries
            // gives 1, 0.75, 0.5, 0.25.
            value -= start / float(n);
        }
    } else if (type == ENVELOPETYPEPARAM_EXPONENTIAL) {
        // When n is 0 the loop does not run and step is not used.
        const float step = 1.0f / float(n);
        for (int32_t i = 0; i < n; ++i) {
            // The curve is the square of a falling line: a start of 1 over 4 entries gives 1,
            // 0.5625, 0.25, 0.0625.
            const float fall = 1.0f - float(i) * step;
            envelope[i] = start * fall * fall;
        }
    }
    for (int32_t i = n; i < capacity; ++i)
        envelope[i] = 0.0f;
}

void ReverbIR1::SilenceOutputs(Mixer* mixer) const
{
    // Overwrites the input, so no dry signal passes while there is nothing to play. All output
    // channels are cleared because there may be more of them than input channels.
    for (unsigned c = 0; c < mNumOutputChannels; ++c)
        std::memset(mixer->mpCurrentBuffer->Channel(c), 0, sizeof(float) * K_MIX_FRAMES);
    mixer->mChannels = mNumOutputChannels;
}

int ReverbIR1::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    ReverbIR1* reverb = static_cast<ReverbIR1*>(plugIn);
    FastFirEngine& engine = reverb->mEngine;
    // Finishes a stop asked for since the last call. One slot at most can be stopping, since the
    // stop handler needs the other to be playing, hence the break.
    if (reverb->mEngineConfigured)
        for (int s = 0; s < 2; ++s)
            if (reverb->maSlotState[s] == SLOT_STOPPING) {
                reverb->maSlotState[s] = SLOT_IDLE;
                engine.maPartitions[s] = 0;
                engine.maActivePartitions[s] = 0;
                break;
            }
    bool applied = false;
    for (int s = 0; s < 2; ++s) {
        if (reverb->maSlotState[s] != SLOT_APPLIED)
            continue;
        applied = true;
        // Moves the response from pending to active. The pending record is cleared, not released,
        // because the use count now belongs to the active one.
        reverb->maActive[s] = reverb->maPending[s];
        ClearRecord(reverb->maPending[s]);
        const ImpulseResponseHeader& header = reverb->maActive[s].mHeader;
        if (engine.Configure(FastFirEngine::K_BLOCK_LENGTH, header.PartitionLength(), header.KeptBins(),
                             header.SpectrumValues(), header.Channels(), header.Length(), s,
                             reverb->mbFullConfigurationNeeded)) {
            reverb->maSlotState[s] = SLOT_RUNNING;
            // Forces the envelope to be filled again for the new response, even if its attributes
            // are the same as before.
            reverb->maCachedEnvelopeType[s] = -1;
            reverb->mbFullConfigurationNeeded = false;
        } else {
            // A response the engine does not accept is dropped here with its use count, and its
            // slot is idle again.
            reverb->Release(reverb->maActive[s]);
            reverb->maSlotState[s] = SLOT_IDLE;
        }
    }
    // Needed only when the set of responses has changed. It also runs after a failed Configure, so
    // that mEngineConfigured reflects what the engine can still run.
    if (applied) {
        engine.LoadDistributionCalc(mixer);
        reverb->mEngineConfigured = engine.IsRunnable() ? 1 : 0;
    }
    if (!reverb->mEngineConfigured) {
        reverb->SilenceOutputs(mixer);
        return 1;
    }
    bool envelopes[2] = {false, false};
    for (int s = 0; s < 2; ++s) {
        const bool playing = reverb->maSlotState[s] == SLOT_APPLIED || reverb->maSlotState[s] == SLOT_RUNNING;
        // With the type set to none the envelope buffer is left alone, so its cached values still
        // describe it if the same envelope is chosen again.
        envelopes[s] =
            reverb->mbEnvelopingMode && playing &&
            reverb->mAttributes[ATTRIBUTE_REVERB0ENVELOPETYPE + 3 * s].mInt != ENVELOPETYPEPARAM_NONE;
        if (envelopes[s])
            reverb->UpdateEnvelope(s);
    }
    // An entry stays null for a slot that is not running. The unpinning loop after the filter uses
    // the same test, which keeps pins and unpins in pairs.
    const int16_t* records[2] = {nullptr, nullptr};
    for (int s = 0; s < 2; ++s)
        if (reverb->maSlotState[s] == SLOT_RUNNING)
            records[s] = reinterpret_cast<const int16_t*>(
                PinRecord(reverb->maActive[s].mHandle, reverb->maActive[s].mDataOffset));
    // The files stay pinned for the length of this call, as the engine reads the spectra straight
    // from them.
    engine.Filter(mixer, mixer->mpCurrentBuffer, mixer->mpSpareBuffer, reverb->mpSystem, records[0],
                  records[1], nullptr, nullptr, reverb->mAttributes[ATTRIBUTE_REVERB0GAIN].GetFloat(),
                  reverb->mAttributes[ATTRIBUTE_REVERB1GAIN].GetFloat(), envelopes);
    for (int s = 0; s < 2; ++s)
        if (records[s])
            reverb->maActive[s].mHandle.UnpinData();
    // The result is in the spare buffer, and the swap makes it the current one. The channel count
    // follows because a mono input may have become several outputs.
    mixer->SwapBuffers();
    mixer->mChannels = reverb->mNumOutputChannels;
    return 1;
}

void ReverbIR1::ReleaseEvent()
{
    FullReset();
}

ReverbIR1::~ReverbIR1()
{
    // Gives back use counts still held if the instance goes away without ReleaseEvent; after it,
    // the records are empty and nothing is counted twice.
    for (int s = 0; s < 2; ++s) {
        Release(maActive[s]);
        Release(maPending[s]);
    }
}

} // namespace Vy::Audio::Core
