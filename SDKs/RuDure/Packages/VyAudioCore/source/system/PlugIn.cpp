/*
 * Shared base behaviour of plug-ins: attribute defaults and access, and the signals through which
 * one voice feeds another. Setters and Signal::Connect only queue commands; the handlers make the
 * change later, so a value or connection is not in place when the call returns. A bus signal holds
 * the mix buffer and heads a doubly linked list of the feeders that borrow it. Functions with
 * Immediate in their name edit that list directly.
 */
#include "VyAudioCore/core/PlugIn.h"

#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {

void PlugIn::EventEvent(unsigned, Param*) { }

// The parameter table lists constructor parameters first, so attribute 0 of a plug-in with 4 of
// them takes its default from row 4. The array stays the caller's and must outlive the plug-in's
// use of it.
void PlugIn::InitializeAttributes(Param* attributes)
{
    mpAttributes = attributes;
    const ParameterDescRunTime* defaults = mpDesc->mpParameters + mpDesc->mNumConstructorParams;
    for (int i = 0; i < mpDesc->mNumAttributes; ++i)
        attributes[i] = defaults[i].mDefault;
}

void PlugIn::InitializeSignals(Signal* signals, DisconnectCallback callback)
{
    mpSignals = signals;
    for (int i = 0; i < mpDesc->mNumSignals; ++i) {
        Signal& signal = signals[i];
        signal.mpDisconnectCallback = callback;
        signal.mKind = mpDesc->mpSignals[i].mKind;
        const bool feeder = signal.mKind == SIGNALKIND_FEEDER;
        signal.mMixBuffer.mpExternal = nullptr;
        // A feeder has no buffer or channels of its own until ConnectHandler lends it those of a
        // bus.
        signal.mMixBuffer.mNumChannels = feeder ? 0 : mNumOutputChannels;
        signal.mbBusy = 0;
        signal.mbWritten = 0;
        signal.mbFeeder = feeder ? 1 : 0;
        // Stores the distance back to the plug-in, which GetOwner adds to the signal's address. A
        // signal 200 bytes into its plug-in stores -200, so signals must keep their place relative
        // to the owner.
        signal.mOwnerOffset =
            int32_t(reinterpret_cast<const uint8_t*>(this) - reinterpret_cast<const uint8_t*>(&signal));
    }
}

// Reads the attribute directly, so a value just queued by SetAttributeFloat may not show yet. A
// bad index gives 0, which looks the same as a real zero.
float PlugIn::GetAttributeFloat(int index) const
{
    if (index < 0 || index >= mpDesc->mNumAttributes)
        return 0.0f;
    return mpAttributes[index].GetFloat();
}

// The change is dropped silently when the index is out of range or no command record can be had.
void PlugIn::SetAttributeFloat(int index, float value)
{
    if (index < 0 || index >= mpDesc->mNumAttributes)
        return;
    SetAttributeCommand* record = mpSystem->QueueCommand<SetAttributeCommand>();
    if (!record)
        return;
    record->mpHandler = &PlugIn::SetAttributeHandler<float, &Param::SetFloat>;
    record->mpPlugIn = this;
    record->mIndex = index;
    record->mFloat = value;
}

void PlugIn::SetAttributeInt(int index, int32_t value)
{
    if (index < 0 || index >= mpDesc->mNumAttributes)
        return;
    SetAttributeCommand* record = mpSystem->QueueCommand<SetAttributeCommand>();
    if (!record)
        return;
    // The handler's type must match the record field filled in below, here mInt.
    record->mpHandler = &PlugIn::SetAttributeHandler<int32_t, &Param::SetInt>;
    record->mpPlugIn = this;
    record->mIndex = index;
    record->mInt = value;
}

Signal* PlugIn::GetSignal(unsigned index)
{
    return index < mpDesc->mNumSignals ? &mpSignals[index] : nullptr;
}

// Disconnecting comes first: it clears a feeder's borrowed buffer pointer, so only a bus still has
// one to release and the shared buffer is released once.
void PlugIn::ReleaseSignalsImmediate()
{
    for (int i = 0; i < mpDesc->mNumSignals && mpSignals; ++i) {
        Signal& signal = mpSignals[i];
        signal.DisconnectImmediate();
        if (signal.mMixBuffer.mpExternal)
            signal.mMixBuffer.Release(mpSystem);
    }
}

void PlugIn::SetDecayContribution(float frames)
{
    // Replaces this plug-in's share of the voice's total: going from 480 to 200 frames lowers the
    // total by 280. The old share must still be stored at this point.
    if (mpVoice)
        mpVoice->mDecayFrames += frames - mDecayContribution;
    mDecayContribution = frames;
}

void InitConstructorParams(System*, const PlugInDescRunTime* desc, Param* params)
{
    for (int i = 0; i < desc->mNumConstructorParams; ++i)
        params[i] = desc->mpParameters[i].mDefault;
}

// An event index out of range leaves params untouched, so the caller cannot count on them being
// filled.
void InitEventParams(System*, const PlugInDescRunTime* desc, unsigned event, Param* params)
{
    if (event >= desc->mNumEvents)
        return;
    const ParameterDescRunTime* defaults = desc->mpParameters + desc->FirstEventParam(event);
    for (int i = 0; i < desc->mpEvents[event].mNumParams; ++i)
        params[i] = defaults[i].mDefault;
}

PlugIn* Signal::GetOwner() const
{
    return reinterpret_cast<PlugIn*>(const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(this)) +
                                     mOwnerOffset);
}

// Works from either end of the pair; a null argument queues a disconnect. Two signals of the same
// kind are ignored. Both owners need a voice, because the stages are compared here, and both
// signals must still exist when the handler runs. Equal stages are refused too, so feeds can never
// form a loop.
void Signal::Connect(Signal* other)
{
    System* system = GetOwner()->mpSystem;
    if (!other) {
        ObjectCommand* record = system->QueueCommand<ObjectCommand>();
        if (record) {
            record->mpHandler = &Signal::DisconnectHandler;
            record->mpObject = this;
        }
        return;
    }
    if (mKind == other->mKind)
        return;
    Signal* feeder = mKind == SIGNALKIND_FEEDER ? this : other;
    Signal* bus = feeder == this ? other : this;
    // A feeder may only feed a bus of a later stage.
    if (bus->GetOwner()->mpVoice->mStage <= feeder->GetOwner()->mpVoice->mStage)
        return;
    SignalConnectCommand* record = system->QueueCommand<SignalConnectCommand>();
    if (!record)
        return;
    record->mpHandler = &Signal::ConnectHandler;
    record->mpFeeder = feeder;
    record->mpBus = bus;
}

uint32_t Signal::ConnectHandler(const Command* command)
{
    const SignalConnectCommand* record = static_cast<const SignalConnectCommand*>(command);
    Signal* feeder = record->mpFeeder;
    Signal* bus = record->mpBus;
    // Linking the same feeder again would corrupt the list, and a feeder has only one pair of
    // links, so it must leave its old bus first.
    if (feeder->mpConnectedTo == bus)
        return sizeof(SignalConnectCommand);
    if (feeder->mpConnectedTo)
        feeder->DisconnectImmediate();
    // The bus gets its buffer when its first feeder arrives. If that fails, the feeder stays
    // unconnected, having already left any earlier bus.
    if (!bus->mMixBuffer.mpExternal)
        bus->mMixBuffer.Init(bus->GetOwner()->mpSystem);
    if (!bus->mMixBuffer.mpExternal)
        return sizeof(SignalConnectCommand);
    feeder->mpConnectedTo = bus;
    feeder->mMixBuffer = bus->mMixBuffer;
    // Inserts at the head: with A already linked, adding B gives bus, B, A. The head has a null
    // mpPrevious; the bus is not recorded there.
    feeder->mpNext = bus->mpNext;
    feeder->mpPrevious = nullptr;
    if (bus->mpNext)
        bus->mpNext->mpPrevious = feeder;
    bus->mpNext = feeder;
    return sizeof(SignalConnectCommand);
}

uint32_t Signal::DisconnectHandler(const Command* command)
{
    static_cast<Signal*>(static_cast<const ObjectCommand*>(command)->mpObject)->DisconnectImmediate();
    return sizeof(ObjectCommand);
}

void Signal::DisconnectImmediate()
{
    if (mKind == SIGNALKIND_BUS) {
        // Each call unlinks the current head, which moves mpNext on until the list is empty. The
        // bus keeps its buffer.
        while (mpNext)
            mpNext->DisconnectImmediate();
        return;
    }
    Signal* bus = mpConnectedTo;
    if (!bus)
        return;
    // Called while the feeder is still linked, so the callback can still see the bus and the
    // buffer.
    if (mpDisconnectCallback)
        mpDisconnectCallback(GetOwner(), this);
    // The head has no mpPrevious to update, so the bus's own pointer has to be moved instead.
    if (bus->mpNext == this)
        bus->mpNext = mpNext;
    if (mpPrevious)
        mpPrevious->mpNext = mpNext;
    if (mpNext)
        mpNext->mpPrevious = mpPrevious;
    mpNext = nullptr;
    mpPrevious = nullptr;
    // Only the borrowed pointer is dropped; the buffer belongs to the bus and may serve other
    // feeders.
    mMixBuffer.mpExternal = nullptr;
    mMixBuffer.mNumChannels = 0;
    mbWritten = 0;
    mpConnectedTo = nullptr;
}

} // namespace Vy::Audio::Core
