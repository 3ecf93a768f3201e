#pragma once
// Buses: how the output of one voice reaches another.
//   SubMix ("Sub0")  the first plug-in of its voice: each mix it outputs the sum of what was
//                    mixed into its bus since its last output, then empties the bus. A sub-mix
//                    of a stage below 255 with nothing to output ends its pass (returns 0); the
//                    master (stage 255) always outputs, silence included.
//   Send ("Sen0")    mixes every channel of the passing signal, times its gain, into one
//                    sub-mix, folded to the sub-mix's layout; the signal passes on unchanged.
//   Route ("Rou0")   adds a run of its channels, times its gain, into a run of the sub-mix's
//                    channels one to one.
// Gain changes ramp over 64 frames. A sender that goes away hands its last values to the
// sub-mix, which fades them out over its next 16 samples (DeClick) instead of cutting them off.
// Senders add under the bus's lock; the sub-mix reads and empties its bus under the same lock,
// so a sender of the same stage (connected by name) can never race it: its block lands in this
// mix or the next.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

class SubMix : public PlugIn {
public:
    enum Event { EVENT_GETSUBMIXCONNECTOR = 0 };
    static constexpr unsigned K_NAME_BYTES = 64; // longer names are cut to 63 characters

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    // Allocates the bus and enters the sub-mix in the name list (the creating caller holds the
    // system lock); fails when the bus cannot be allocated.
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    // 0 writes the connector (the bus signal) into parameter 0.
    void EventEvent(unsigned index, Param* params) override;
    void ReleaseEvent() override;

    // The registered sub-mix of that exact name, newest first; null when none.
    static SubMix* FindByName(const char* name);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;
    // Every registered sub-mix, newest first, and the cursor of a walk.
    static SubMix* sSubMixList;
    static SubMix* spSubMixNextNode;

    Signal mBus;
    SubMix* mpNextSubMix = nullptr;
    SubMix* mpPrevSubMix = nullptr;
    char mName[K_NAME_BYTES] = {};
    uint8_t mbRegistered = 0;
    uint8_t mStage = 0;
};

// What Send and Route share: the feeding signal, the last values handed over at a disconnect,
// and the gain state of the block just mixed.
class BusSender : public PlugIn {
public:
    static constexpr unsigned K_MAX_CHANNELS = 8;
    enum Action { ACTION_NONE, ACTION_FADE_OUT, ACTION_FADE_IN, ACTION_NORMAL };

    // What to mix this block, from the voice's silenced and pause states and the faded flag
    // (which this updates); a fade out is skipped on the voice's first block.
    Action ChooseAction(bool firstCall);
    // Adds the last values (one per bus channel) into the bus's de-click values when this
    // sender wrote into it, marks the de-click pending and clears the last values.
    void HandOverLastValues(const float* perBusChannel);

    Signal mOutput;
    float mLastValues[K_MAX_CHANNELS] = {};
    float mPreviousGain = 1.0f;
    uint8_t mbSnap = 0;
    uint8_t mbFaded = 0;
};

class Send : public BusSender {
public:
    enum Attribute { ATTRIBUTE_SETGAIN = 0 };
    enum Event { EVENT_CONNECTBYNAME = 0, EVENT_CONNECTBYSUBMIXCONNECTOR = 1, EVENT_GETSUBMIXCONNECTOR = 2 };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static uint32_t ConnectByNameHandler(const Command* command);
    static void OnSignalDisconnect(PlugIn* owner, Signal* signal);

    void EventEvent(unsigned index, Param* params) override;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[1];
};

class Route : public BusSender {
public:
    enum Attribute {
        ATTRIBUTE_SETGAIN = 0,
        ATTRIBUTE_SETSOURCECHANNEL = 1,
        ATTRIBUTE_SETTARGETCHANNEL = 2,
        ATTRIBUTE_SETNUMCHANNELS = 3
    };
    enum Event { EVENT_CONNECTBYSUBMIXCONNECTOR = 0, EVENT_GETSUBMIXCONNECTOR = 1 };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static void OnSignalDisconnect(PlugIn* owner, Signal* signal);
    static void AttributeCallback(PlugIn* plugIn, int index, Param* attribute);

    void EventEvent(unsigned index, Param* params) override;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[4];
};

} // namespace Vy::Audio::Core
