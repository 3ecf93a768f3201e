#pragma once
// "RIR1": convolution reverb. Convolves the signal with impulse responses that arrive as
// prepared files in memory (ImpulseResponseFile.h) through the "Apply Reverb" event; two slots
// can hold responses at once, each with its own gain and optional per-partition envelope, so one
// space can be cross-faded into another or two blended, the second costing only its
// multiply-adds. "Stop Reverb" stops one slot or both. While no response plays the plug-in
// outputs silence: it is meant for a parallel path, the dry signal travels elsewhere. The output
// is twice the convolution (the engine's scale) and lags the input by B - 256 + B frames.
//
// Layouts: the input has 1 channel or as many as the output (others stay silent); a file has 1
// channel or as many as the output. Files used in both slots at once must share B, K and the channel count.
//
// An apply names the file's buffer and its size in bytes (the file has no size field of its
// own); a header that announces records past the buffer, a slot other than 0 or 1, a layout the
// engine cannot run or one that differs from the slot already playing is refused: the slot stays
// as it was. Allocation failures leave the slot idle (silent). The file must stay valid until
// the slot has been stopped or replaced; with a BufferReference (its use count raised when the
// apply is queued and lowered when the plug-in lets go) it may move while not pinned.
//
// Events run on the caller's thread under the system lock and only queue commands; the handlers
// and Process run on the mixer side.

#include "VyAudioCore/convolution/FastFirEngine.h"
#include "VyAudioCore/convolution/ImpulseResponseFile.h"
#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "mixer/BufferReference.h"

namespace Vy::Audio::Core {

class ReverbIR1 : public PlugIn {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_MAXREVERBLENGTH = 0, CONSTRUCTORPARAM_ENVELOPINGMODE };
    enum Attribute {
        ATTRIBUTE_REVERB0GAIN = 0,
        ATTRIBUTE_REVERB1GAIN,
        ATTRIBUTE_REVERB0ENVELOPETYPE,
        ATTRIBUTE_REVERB0ENVELOPESTARTLEVEL,
        ATTRIBUTE_REVERB0ENVELOPELENGTH,
        ATTRIBUTE_REVERB1ENVELOPETYPE,
        ATTRIBUTE_REVERB1ENVELOPESTARTLEVEL,
        ATTRIBUTE_REVERB1ENVELOPELENGTH,
    };
    enum Event { EVENT_APPLYREVERB = 0, EVENT_STOPREVERB1 };
    enum ApplyReverbParam {
        APPLYREVERBPARAM_REVERBFILE = 0,
        APPLYREVERBPARAM_REVERBNUMBER,
        APPLYREVERBPARAM_REVERBFILEREFERENCE,
        APPLYREVERBPARAM_REVERBFILESIZE,
    };
    enum UseEnvelope { ENVELOPINGMODEPARAM_DISABLE = 0, ENVELOPINGMODEPARAM_ENABLE };
    enum EnvelopeType { ENVELOPETYPEPARAM_NONE = 0, ENVELOPETYPEPARAM_LINEAR, ENVELOPETYPEPARAM_EXPONENTIAL };
    enum StopReverb1Number {
        STOPREVERB1NUMBER_ALLREVERBS = -1,
        STOPREVERB1NUMBER_REVERB0 = 0,
        STOPREVERB1NUMBER_REVERB1 = 1
    };
    enum SlotState { SLOT_IDLE = 0, SLOT_APPLIED = 1, SLOT_STOPPING = 2, SLOT_RUNNING = 3 };

    struct ApplyReverbCommand : Command {
        ReverbIR1* mpReverb;
        void* mpFile; // an offset from the reference's data when a reference is given
        int32_t mSlot;
        uint32_t mSize;
        BufferReference* mpReference;
    };
    struct StopReverbCommand : Command {
        ReverbIR1* mpReverb;
        int32_t mSlot;
    };

    struct SlotRecord {
        BufferHandle mHandle;
        uintptr_t mDataOffset = 0; // the first IR record, relative to the handle's base
        uintptr_t mHeaderOffset = 0;
        ImpulseResponseHeader mHeader = {};
    };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static uint32_t ApplyReverbHandler(const Command* command);
    static uint32_t StopReverb1Handler(const Command* command);

    void EventEvent(unsigned index, Param* params) override;
    void ReleaseEvent() override;
    ~ReverbIR1() override;

    // Sizes slot n's envelope for its pending response; false when the allocation fails.
    bool AllocateEnvelope(int slot);
    // Recomputes slot n's envelope from its attributes when they changed.
    void UpdateEnvelope(int slot);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    float mMaxReverbLength = 0.0f; // seconds
    int32_t maSlotState[2] = {};
    int32_t maCachedEnvelopeType[2] = {-1, -1};
    float maCachedEnvelopeStart[2] = {};
    float maCachedEnvelopeLength[2] = {};
    bool mbFullConfigurationNeeded = true;
    bool mbEnvelopingMode = false;
    SlotRecord maActive[2];
    SlotRecord maPending[2];
    FastFirEngine mEngine;
    int32_t maEnvelopeCapacity[2] = {};
    Param mAttributes[8];
    int32_t mEngineConfigured = 0;

private:
    void Release(SlotRecord& record);
    void FullReset();
    int32_t LengthInUse(int slot) const;
    void EstimateCost(int32_t keptBins);
    void SilenceOutputs(Mixer* mixer) const;
};

} // namespace Vy::Audio::Core
