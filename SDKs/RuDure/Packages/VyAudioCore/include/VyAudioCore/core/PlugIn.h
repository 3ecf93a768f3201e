#pragma once
// The contract every plug-in type is written against, and that voices and the mixer use to drive
// them: the base record PlugIn, attributes (per-instance Params the caller reads at once and
// writes through the command buffer), events, and signals (connection points between a feeding
// plug-in and a bus of a later stage).
//
// A plug-in instance lives inside its voice's block. The voice builds a bare PlugIn there and
// fills the base fields; the type's CreateInstance then calls Initialize<T>, which turns the
// instance into a T (keeping the base fields), and InitializeAttributes / InitializeSignals.
// Caller-side entries (GetAttributeFloat, SetAttributeFloat, Event1, Signal::Connect,
// InitEventParams) run under the system lock; command handlers and timers run on the mixer side
// under the lock; PreProcess and Process run inside mix jobs.

#include <cstdint>
#include <new>
#include <type_traits>

#include "VyAudioCore/core/Command.h"
#include "VyAudioCore/core/Param.h"
#include "VyAudioCore/core/PlugInDesc.h"
#include "VyAudioCore/core/MixBuffer.h"

namespace Vy::Audio::Core {

class System;
class Voice;
class PlugIn;
struct TimerHandle;

using DisconnectCallback = void (*)(PlugIn* owner, struct Signal* signal);

struct Signal {
    // Queues a connection of this signal with `other` (a feeder with a bus of a later stage's
    // voice), or a disconnection when `other` is null. Signals of the same kind, or a bus whose
    // voice's stage is not above the feeder's, queue nothing. A refused record is dropped.
    void Connect(Signal* other);
    // A bus disconnects all its feeders (most recently connected first); a connected feeder
    // calls its disconnect callback and leaves its bus's list.
    void DisconnectImmediate();
    PlugIn* GetOwner() const;

    static uint32_t ConnectHandler(const Command* command);
    static uint32_t DisconnectHandler(const Command* command);

    Signal* mpNext = nullptr; // a feeder's link in its bus's list; a bus's first feeder
    Signal* mpPrevious = nullptr;
    Signal* mpConnectedTo = nullptr; // a feeder's bus
    DisconnectCallback mpDisconnectCallback = nullptr;
    MixBuffer mMixBuffer; // the bus's buffer; a connected feeder copies its pointer and channels
    uint8_t mbBusy = 0;
    uint8_t mbWritten = 0;
    uint8_t mbFeeder = 0;
    int32_t mOwnerOffset = 0; // the plug-in is at this signal's address plus this (negative)
    int32_t mKind = SIGNALKIND_BUS;
};

struct SignalConnectCommand : Command {
    Signal* mpFeeder;
    Signal* mpBus;
};

struct SetAttributeCommand : Command {
    PlugIn* mpPlugIn;
    int32_t mIndex;
    union {
        float mFloat;
        int32_t mInt;
    };
};
static_assert(sizeof(SetAttributeCommand) == 24);

class PlugIn {
public:
    // Called after every attribute write made through a command.
    using AttributeCallback = void (*)(PlugIn* plugIn, int index, Param* attribute);

    PlugIn() = default;
    // Frees what the instance allocated and unregisters its timers.
    virtual void ReleaseEvent() { }
    // Performs event `index` (on the caller's thread, under the system lock).
    virtual void EventEvent(unsigned index, Param* params);
    virtual uint32_t GetPpuTicksEvent() const { return 0; }
    // Ticks the instance spent in its timer in the last frame (profiling only).
    virtual uint32_t GetSystemCpuTicksEvent() const { return 0; }
    virtual ~PlugIn() = default;

    // Constructs T over the instance, keeping the base fields the voice filled in.
    template <class T>
    static T* Initialize(PlugIn* instance)
    {
        const PlugIn base(*instance);
        instance->~PlugIn();
        T* typed = new (instance) T();
        static_cast<PlugIn&>(*typed) = base;
        return typed;
    }
    // Points mpAttributes at the instance's attribute array and copies the type's defaults in.
    void InitializeAttributes(Param* attributes);
    // Points mpSignals at the instance's signals and sets each one up from the type's signal
    // descriptors.
    void InitializeSignals(Signal* signals, DisconnectCallback callback);

    // Attribute `index` read as a float (Param::GetFloat); 0.0 for an index beyond the type's
    // attributes.
    float GetAttributeFloat(int index) const;
    // Queue a write of attribute `index`, converted to its type (float) or stored as 32 bits
    // (int). An index beyond the type's attributes, or a record the full command buffer refuses,
    // changes nothing.
    void SetAttributeFloat(int index, float value);
    void SetAttributeInt(int index, int32_t value);
    template <class V, void (Param::*Setter)(V)>
    static uint32_t SetAttributeHandler(const Command* command);

    void Event1(unsigned index, Param* params) { EventEvent(index, params); }
    // Signal `index`, or null beyond the type's signals.
    Signal* GetSignal(unsigned index);
    // Disconnects every signal and frees the buffers buses still hold.
    void ReleaseSignalsImmediate();

    // Sets how many frames of silence the instance needs to ring out, adding the change to its
    // voice's decay length.
    void SetDecayContribution(float frames);

    AttributeCallback mAttributeCallback = nullptr;
    System* mpSystem = nullptr;
    Voice* mpVoice = nullptr;
    Param* mpAttributes = nullptr;
    Signal* mpSignals = nullptr;
    const PlugInDescRunTime* mpDesc = nullptr;
    TimerHandle* mpTimer = nullptr;
    float mLatencyFrames = 0.0f; // reporting only
    float mDecayContribution = 0.0f;
    uint32_t mTicks = 0; // ticks in PreProcess and Process this mix
    uint8_t mNumInputChannels = 0;
    uint8_t mNumOutputChannels = 0;
    uint8_t mNumTimers = 0;

protected:
    PlugIn(const PlugIn&) = default;
    PlugIn& operator=(const PlugIn&) = default;
};

// Write the defaults of the type's constructor parameters, or of event `event`'s parameters,
// into `params` in order. An event beyond the type's events writes nothing.
void InitConstructorParams(System* system, const PlugInDescRunTime* desc, Param* params);
void InitEventParams(System* system, const PlugInDescRunTime* desc, unsigned event, Param* params);

template <class V, void (Param::*Setter)(V)>
uint32_t PlugIn::SetAttributeHandler(const Command* command)
{
    const SetAttributeCommand* record = static_cast<const SetAttributeCommand*>(command);
    PlugIn* plugIn = record->mpPlugIn;
    Param* attribute = &plugIn->mpAttributes[record->mIndex];
    if constexpr (std::is_floating_point_v<V>)
        (attribute->*Setter)(record->mFloat);
    else
        (attribute->*Setter)(record->mInt);
    if (plugIn->mAttributeCallback)
        plugIn->mAttributeCallback(plugIn, record->mIndex, attribute);
    return sizeof(SetAttributeCommand);
}

} // namespace Vy::Audio::Core
