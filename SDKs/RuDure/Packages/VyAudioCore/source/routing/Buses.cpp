/*
 * Mixes signals from different places into shared buses. Send and Route add their input into the
 * buffer of the connected SubMix and raise its contribution count; SubMix::Process then outputs
 * the sum and clears both for the next block. Both sides touch the buffer under its lock during
 * processing. BusSender gives the two senders their common fade decisions and remembers the last
 * value sent, which goes into the bus's declick state when a connection ends, so that SubMix can
 * pass it to DeClick. The tables ahead of the methods describe the three plug-ins' parameters,
 * events and signals.
 */
#include "VyAudioCore/routing/Buses.h"

#include <algorithm>
#include <cstring>

#include "VyAudioCore/core/System.h"
#include "decoders/DeClick.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "output/ChannelConversion.h"
#include "VyThread/Futex.h"

namespace Vy::Audio::Core {
namespace {

// The low 31 bits of a bus's contribution word count the passes mixed in since the last clear. The
// declick flag is masked apart from them, so a count that overflows wraps to 0 without touching
// the flag.
constexpr uint32_t K_COUNT_MASK = 0x7FFFFFFFu;

const ChannelMap kSubMixMaps[] = {{0, -3}, {-1, -1}};
const ChannelMap kSendMaps[] = {{-3, -4}, {-1, -1}};
const ChannelMap kRouteMaps[] = {{-2, -4}, {-1, -1}};

constexpr uint32_t kPointer = ParamFlags(PARAMTYPE_POINTER);
constexpr uint32_t kBusesPointerOut = ParamFlags(PARAMTYPE_POINTER, PARAMUNIT_NONE, true);

ParameterDescRunTime sSubMixParameters[] = {
    {ParamFlags(PARAMTYPE_STRING), Param::Double(0.0), 0.0, 0.0, nullptr},
    {kBusesPointerOut, Param::Double(0.0), 0.0, 0.0, nullptr},
};
const ParameterDescToolSide kSubMixToolSide[] = {
    {"CONSTRUCTORPARAMETER_NAME", "Name", "Unique name a send connects to.", 0.0, 0.0, nullptr, 1},
    {"GETSUBMIXCONNECTORPARAM_CONNECTOR", "Submix Connector", nullptr, 0.0, 0.0, nullptr, 1},
};
EventDescRunTime sSubMixEvents[] = {{1, nullptr}};
const EventDescToolSide kSubMixEventToolSide[] = {
    {"EVENT_GETSUBMIXCONNECTOR", "GetSubmixConnectorParam", "Get Submix Connector", nullptr, 1}};
SignalDescRunTime sSubMixSignals[] = {{nullptr, SIGNALKIND_BUS}};
const SignalDescToolSide kSubMixSignalToolSide[] = {{"SIGNAL_INPUT", "Input", nullptr, 1}};

// Attributes come first, then the parameters of each event in event order: here one gain, then one
// entry for each of the three events in sSendEvents. The tool-side table has to keep the same
// order.
ParameterDescRunTime sSendParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {ParamFlags(PARAMTYPE_STRING), Param::Double(0.0), 0.0, 0.0, nullptr},
    {kPointer, Param::Double(0.0), 0.0, 0.0, nullptr},
    {kBusesPointerOut, Param::Double(0.0), 0.0, 0.0, nullptr},
};
const ParameterDescToolSide kSendToolSide[] = {
    {"ATTRIBUTE_SETGAIN", "Gain", "Linear gain of the send level.", 0.0, 4.0, nullptr, 1},
    {"CONNECTBYNAMEPARAM_NAME", "Name", nullptr, 0.0, 0.0, nullptr, 1},
    {"CONNECTBYSUBMIXCONNECTORPARAM_SUBMIXCONNECTOR", "Submix Connector", nullptr, 0.0, 0.0, nullptr, 1},
    {"GETSUBMIXCONNECTORPARAM_CONNECTOR", "Submix Connector", nullptr, 0.0, 0.0, nullptr, 1},
};
EventDescRunTime sSendEvents[] = {{1, nullptr}, {1, nullptr}, {1, nullptr}};
const EventDescToolSide kSendEventToolSide[] = {
    {"EVENT_CONNECTBYNAME", "ConnectByNameParam", "Connect", nullptr, 1},
    {"EVENT_CONNECTBYSUBMIXCONNECTOR", "ConnectBySubmixConnectorParam", "Connect", nullptr, 1},
    {"EVENT_GETSUBMIXCONNECTOR", "GetSubmixConnectorParam", "Get Submix Connector", nullptr, 1},
};
SignalDescRunTime sSenderSignals[] = {{nullptr, SIGNALKIND_FEEDER}};
const SignalDescToolSide kSenderSignalToolSide[] = {{"SIGNAL_OUTPUT", "Output", nullptr, 1}};

constexpr uint32_t kInt = ParamFlags(PARAMTYPE_INT);
// Four attributes, then the four parameters of the connect event, then the one of the get event,
// which agrees with the counts 4 and 1 in sRouteEvents.
ParameterDescRunTime sRouteParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kInt, Param::Double(0.0), 0.0, 63.0, nullptr},
    {kInt, Param::Double(0.0), 0.0, 7.0, nullptr},
    {kInt, Param::Double(0.0), 0.0, 8.0, nullptr},
    {kPointer, Param::Double(0.0), 0.0, 0.0, nullptr},
    {kInt, Param::Double(0.0), 0.0, 63.0, nullptr},
    {kInt, Param::Double(0.0), 0.0, 7.0, nullptr},
    {kInt, Param::Double(0.0), 0.0, 8.0, nullptr},
    {kBusesPointerOut, Param::Double(0.0), 0.0, 0.0, nullptr},
};
const ParameterDescToolSide kRouteToolSide[] = {
    {"ATTRIBUTE_SETGAIN", "Gain", nullptr, 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETSOURCECHANNEL", "Source Channel", nullptr, 0.0, 63.0, nullptr, 1},
    {"ATTRIBUTE_SETTARGETCHANNEL", "Target Channel", nullptr, 0.0, 7.0, nullptr, 1},
    {"ATTRIBUTE_SETNUMCHANNELS", "Channels", nullptr, 0.0, 8.0, nullptr, 1},
    {"CONNECTBYSUBMIXCONNECTORPARAM_SUBMIXCONNECTOR", "Submix Connector", nullptr, 0.0, 0.0, nullptr, 1},
    {"CONNECTBYSUBMIXCONNECTORPARAM_SOURCECHANNEL", "Source Channel", nullptr, 0.0, 63.0, nullptr, 1},
    {"CONNECTBYSUBMIXCONNECTORPARAM_TARGETCHANNEL", "Target Channel", nullptr, 0.0, 7.0, nullptr, 1},
    {"CONNECTBYSUBMIXCONNECTORPARAM_NUMCHANNELS", "Channels", nullptr, 0.0, 8.0, nullptr, 1},
    {"GETSUBMIXCONNECTORPARAM_CONNECTOR", "Submix Connector", nullptr, 0.0, 0.0, nullptr, 1},
};
EventDescRunTime sRouteEvents[] = {{4, nullptr}, {1, nullptr}};
const EventDescToolSide kRouteEventToolSide[] = {
    {"EVENT_CONNECTBYSUBMIXCONNECTOR", "ConnectBySubmixConnectorParam", "Connect", nullptr, 1},
    {"EVENT_GETSUBMIXCONNECTOR", "GetSubmixConnectorParam", "Get Submix Connector", nullptr, 1},
};

const PlugInDescToolSide kSubMixTool = {"Submix", "Outputs the sum of what was mixed into it."};
const PlugInDescToolSide kSendTool = {"Send", "Mixes the signal into a sub-mix."};
const PlugInDescToolSide kRouteTool = {"Route", "Adds a run of channels into a sub-mix's channels."};

const PlugInModule kSubMixModule = {nullptr, nullptr, &SubMix::Process, nullptr};
const PlugInModule kSendModule = {nullptr, nullptr, &Send::Process, nullptr};
const PlugInModule kRouteModule = {nullptr, nullptr, &Route::Process, nullptr};

// Limits the count to K_MAX_CHANNELS, the size of the senders' local arrays, so it can serve as a
// loop bound for them.
unsigned BusChannels(const Signal& feeder)
{
    return std::min<unsigned>(feeder.mMixBuffer.mNumChannels, BusSender::K_MAX_CHANNELS);
}

} // namespace

SubMix* SubMix::sSubMixList = nullptr;
SubMix* SubMix::spSubMixNextNode = nullptr;

// The closing numbers follow the tables: one constructor parameter, no attributes, one event and
// one signal. They have to change together with the tables.
PlugInDescRunTime SubMix::sPlugInDescRunTime =
    MakePlugInDesc("SubMix", &SubMix::GetSize, &SubMix::CreateInstance, &kSubMixModule, kSubMixMaps,
                   sSubMixParameters, sSubMixEvents, sSubMixSignals, "Sub0", PLUGINTYPE_STANDARD, 1, 0, 1, 1);
const PlugInRegistration SubMix::sRegistration = {&sPlugInDescRunTime,
                                                  &kSubMixTool,
                                                  kSubMixToolSide,
                                                  kSubMixEventToolSide,
                                                  kSubMixSignalToolSide,
                                                  true,
                                                  true};

PlugInDescRunTime Send::sPlugInDescRunTime =
    MakePlugInDesc("Send", &Send::GetSize, &Send::CreateInstance, &kSendModule, kSendMaps, sSendParameters,
                   sSendEvents, sSenderSignals, "Sen0", PLUGINTYPE_STANDARD, 0, 1, 3, 1);
const PlugInRegistration Send::sRegistration = {
    &sPlugInDescRunTime, &kSendTool, kSendToolSide, kSendEventToolSide, kSenderSignalToolSide, true, true};

// Here the closing numbers stand for no constructor parameters, four attributes, two events and
// one signal.
PlugInDescRunTime Route::sPlugInDescRunTime =
    MakePlugInDesc("Route", &Route::GetSize, &Route::CreateInstance, &kRouteModule, kRouteMaps,
                   sRouteParameters, sRouteEvents, sSenderSignals, "Rou0", PLUGINTYPE_STANDARD, 0, 4, 2, 1);
const PlugInRegistration Route::sRegistration = {
    &sPlugInDescRunTime,   &kRouteTool, kRouteToolSide, kRouteEventToolSide,
    kSenderSignalToolSide, true,        false};

// ---------------------------------------------------------------------------------------------

uint32_t SubMix::GetSize(const PlugInConfig1*)
{
    return sizeof(SubMix);
}

bool SubMix::CreateInstance(PlugIn* instance, const Param* params)
{
    SubMix* subMix = Initialize<SubMix>(instance);
    subMix->InitializeSignals(&subMix->mBus, nullptr);
    // The name is optional: missing parameters or another type leave the sub-mix without one from
    // here, and it can still be reached through its connector.
    const char* name = params && params[0].GetType() == PARAMTYPE_STRING ? params[0].mpString : nullptr;
    if (name)
        std::strncpy(subMix->mName, name, K_NAME_BYTES - 1);
    // A failure returns before the sub-mix is linked, so the list never holds one without a
    // buffer.
    if (!subMix->mBus.mMixBuffer.Init(subMix->mpSystem))
        return false;
    subMix->mStage = subMix->mpVoice ? subMix->mpVoice->mStage : 0;
    // New sub-mixes go to the head of the list, so of two with the same name FindByName returns
    // the later one.
    subMix->mpNextSubMix = sSubMixList;
    if (sSubMixList)
        sSubMixList->mpPrevSubMix = subMix;
    sSubMixList = subMix;
    subMix->mbRegistered = 1;
    return true;
}

// Does nothing for an instance that was never linked or has already been unlinked, which
// mbRegistered records.
void SubMix::ReleaseEvent()
{
    if (!mbRegistered)
        return;
    // A walk keeps its next node in this static. If that node is the one leaving, the walk has to
    // continue with its successor instead of a removed sub-mix.
    if (spSubMixNextNode == this)
        spSubMixNextNode = mpNextSubMix;
    if (mpPrevSubMix)
        mpPrevSubMix->mpNextSubMix = mpNextSubMix;
    else
        sSubMixList = mpNextSubMix;
    if (mpNextSubMix)
        mpNextSubMix->mpPrevSubMix = mpPrevSubMix;
    mpNextSubMix = mpPrevSubMix = nullptr;
    mbRegistered = 0;
}

SubMix* SubMix::FindByName(const char* name)
{
    // The next node is stored before the current one is looked at, and the static is reset on both
    // ways out so that no stale pointer stays behind.
    for (SubMix* subMix = sSubMixList; subMix; subMix = spSubMixNextNode) {
        spSubMixNextNode = subMix->mpNextSubMix;
        if (std::strcmp(subMix->mName, name) == 0) {
            spSubMixNextNode = nullptr;
            return subMix;
        }
    }
    spSubMixNextNode = nullptr;
    return nullptr;
}

void SubMix::EventEvent(unsigned index, Param* params)
{
    // The connector is simply the address of the bus signal. Send and Route take the same pointer
    // in their connect events, so it is of use only while this sub-mix exists.
    if (index == EVENT_GETSUBMIXCONNECTOR && params)
        params[0] = Param::Pointer(&mBus);
}

// Returns 0 when it has no output for this block and 1 after filling the mixer's current buffer.
// The lock is held from reading the count until the buffer is cleared, so no contribution can land
// between the copy and the clear and be lost.
int SubMix::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    SubMix* subMix = static_cast<SubMix*>(plugIn);
    MixBuffer& buffer = subMix->mBus.mMixBuffer;
    const unsigned channels = buffer.mNumChannels;
    Thread::Futex* lock = buffer.GetLock();
    lock->Lock();
    subMix->mBus.mbBusy = 1;
    uint32_t& word = *buffer.ContributionWord();
    const uint32_t count = word & K_COUNT_MASK;
    const bool declick = (word & MixBuffer::K_DECLICK_PENDING) != 0;
    // With nothing mixed in and no declick waiting, the block is skipped. Stage 255 is the
    // exception and puts out silence even then.
    if (count == 0 && !declick && subMix->mStage != 255) {
        subMix->mBus.mbBusy = 0;
        lock->Unlock();
        return 0;
    }
    mixer->SwapBuffers();
    const float* samples = buffer.Samples();
    for (unsigned c = 0; c < channels; ++c) {
        float* out = mixer->mpCurrentBuffer->Channel(c);
        // A count of 0 gets here for a waiting declick or for stage 255, and the output then
        // starts from silence.
        if (count > 0)
            std::memcpy(out, samples + size_t(c) * K_MIX_FRAMES, sizeof(float) * K_MIX_FRAMES);
        else
            std::memset(out, 0, sizeof(float) * K_MIX_FRAMES);
    }
    if (declick) {
        DeClick(mixer->mpCurrentBuffer, buffer.DeClickState(), channels);
        word &= ~MixBuffer::K_DECLICK_PENDING;
    }
    // Senders add to what is there, so without this clear the next block would repeat this one.
    std::memset(buffer.Samples(), 0, sizeof(float) * K_MIX_FRAMES * channels);
    // Drops the count to 0 for the next round of senders.
    word &= MixBuffer::K_DECLICK_PENDING;
    subMix->mBus.mbBusy = 0;
    lock->Unlock();
    mixer->mChannels = uint8_t(channels);
    mixer->mFrames = K_MIX_FRAMES;
    return 1;
}

// ---------------------------------------------------------------------------------------------

BusSender::Action BusSender::ChooseAction(bool firstCall)
{
    const uint8_t pause = mpVoice ? mpVoice->mPauseState : uint8_t(PAUSESTATE_RUNNING);
    const bool silenced = mpVoice && mpVoice->mSilenced;
    Action action;
    if (silenced) {
        if (!mbFaded) {
            mbFaded = 1;
            action = ACTION_FADE_OUT;
        } else {
            action = pause == PAUSESTATE_PAUSE_REQUESTED ? ACTION_FADE_OUT : ACTION_NONE;
        }
    } else if (mbFaded) {
        mbFaded = 0;
        action = pause == PAUSESTATE_PAUSE_REQUESTED ? ACTION_FADE_OUT
                 : pause == PAUSESTATE_PAUSED        ? ACTION_NONE
                                                     : ACTION_FADE_IN;
    } else {
        action = pause == PAUSESTATE_PAUSE_REQUESTED     ? ACTION_FADE_OUT
                 : pause == PAUSESTATE_UNPAUSE_REQUESTED ? ACTION_FADE_IN
                                                         : ACTION_NORMAL;
    }
    // On the first call nothing has been sent yet, so there is no sound to fade out. mbFaded may
    // already be set by then, and the sender will still fade in later.
    if (action == ACTION_FADE_OUT && firstCall)
        action = ACTION_NONE;
    return action;
}

// Leaves the sender's last output value for each bus channel in the bus's declick state, for
// SubMix::Process to use on its next run. The caller supplies the values already arranged by bus
// channel.
void BusSender::HandOverLastValues(const float* perBusChannel)
{
    MixBuffer& buffer = mOutput.mMixBuffer;
    mOutput.mbBusy = 1;
    // A connection that was never mixed into has left no level behind, so there is nothing to hand
    // over.
    if (mOutput.mbWritten && buffer.mpExternal) {
        float* declick = buffer.DeClickState();
        // Added rather than stored, since several senders may leave the same bus before it is next
        // processed: 0.2 and 0.1 on one channel make 0.3.
        for (unsigned c = 0; c < BusChannels(mOutput); ++c)
            declick[c] += perBusChannel[c];
        *buffer.ContributionWord() |= MixBuffer::K_DECLICK_PENDING;
    }
    mOutput.mbBusy = 0;
    // Cleared so that a second hand-over cannot add the same values again.
    std::fill(std::begin(mLastValues), std::end(mLastValues), 0.0f);
}

uint32_t Send::GetSize(const PlugInConfig1*)
{
    return sizeof(Send);
}

bool Send::CreateInstance(PlugIn* instance, const Param*)
{
    Send* send = Initialize<Send>(instance);
    send->InitializeAttributes(send->mAttributes);
    send->InitializeSignals(&send->mOutput, &Send::OnSignalDisconnect);
    return true;
}

void Send::EventEvent(unsigned index, Param* params)
{
    if (!params)
        return;
    switch (index) {
    case EVENT_CONNECTBYNAME:
        // A search by name is put off to the command handler, whereas a connector pointer goes
        // straight to Connect.
        mpSystem->QueueStringCommand(&Send::ConnectByNameHandler, this, params[0].mpString);
        break;
    case EVENT_CONNECTBYSUBMIXCONNECTOR:
        mOutput.Connect(static_cast<Signal*>(params[0].mpPointer));
        break;
    case EVENT_GETSUBMIXCONNECTOR:
        // Gives null when the send is not connected.
        params[0] = Param::Pointer(mOutput.mpConnectedTo);
        break;
    default:
        break;
    }
}

// The old connection ends before the search, so a name that matches no sub-mix leaves the send
// unconnected.
uint32_t Send::ConnectByNameHandler(const Command* command)
{
    const StringCommand* record = static_cast<const StringCommand*>(command);
    Send* send = static_cast<Send*>(record->mpObject);
    if (send->mOutput.mpConnectedTo)
        send->mOutput.DisconnectImmediate();
    if (SubMix* subMix = SubMix::FindByName(record->Text())) {
        // The stage rule does not apply on this path; the bus lock keeps a same-stage sender safe.
        SignalConnectCommand connect;
        connect.mpHandler = &Signal::ConnectHandler;
        connect.mpFeeder = &send->mOutput;
        connect.mpBus = &subMix->mBus;
        Signal::ConnectHandler(&connect);
    }
    // The record carries its text, so its size varies and is read from the record instead of taken
    // with sizeof.
    return record->mSize;
}

// Adds the input to the bus and only reads the mixer's buffer, so the signal passes on unchanged.
// Returns 1 whether or not it is connected.
int Send::Process(PlugIn* plugIn, Mixer* mixer, bool firstCall)
{
    Send* send = static_cast<Send*>(plugIn);
    const float gain = send->mAttributes[ATTRIBUTE_SETGAIN].GetFloat();
    // With no earlier gain to come from, the previous gain is set to the present one, which avoids
    // a ramp from a stale value.
    if (firstCall || send->mbSnap) {
        send->mPreviousGain = gain;
        send->mbSnap = 0;
    }
    if (!send->mOutput.mpConnectedTo) {
        // Makes the first block after a connection start at the gain then set, however much it
        // changed in between.
        send->mbSnap = 1;
        return 1;
    }
    const Action action = send->ChooseAction(firstCall);
    if (action != ACTION_NONE) {
        // The ramp runs from the last block's gain to the present one. With 0.5 before and 0.8
        // now, a normal block goes from 0.5 to 0.8, a fade out from 0.5 to 0 and a fade in from 0
        // to 0.8.
        float start = send->mPreviousGain;
        float end = gain;
        if (action == ACTION_FADE_OUT)
            end = 0.0f;
        else if (action == ACTION_FADE_IN)
            start = 0.0f;
        MixBuffer& buffer = send->mOutput.mMixBuffer;
        const unsigned inputs = std::min<unsigned>(send->mNumInputChannels, K_MAX_CHANNELS);
        const unsigned outputs = BusChannels(send->mOutput);
        const float* in[K_MAX_CHANNELS];
        float* out[K_MAX_CHANNELS];
        for (unsigned c = 0; c < inputs; ++c)
            in[c] = mixer->mpCurrentBuffer->Channel(c);
        for (unsigned c = 0; c < outputs; ++c)
            out[c] = buffer.Samples() + size_t(c) * K_MIX_FRAMES;
        Thread::Futex* lock = buffer.GetLock();
        lock->Lock();
        send->mOutput.mbBusy = 1;
        uint32_t& word = *buffer.ContributionWord();
        // Raises the count by one and carries the declick flag over unchanged. A count above 0 is
        // what makes SubMix::Process copy the samples.
        word = (word & MixBuffer::K_DECLICK_PENDING) | ((word + 1) & K_COUNT_MASK);
        send->mOutput.mbWritten = 1;
        if (start == end)
            ReChannelGainMix(out, in, end, outputs, inputs, K_MIX_FRAMES);
        else
            ReChannelGainMixRamp(out, in, end, start, outputs, inputs, K_MIX_FRAMES);
        // Remembers each input channel at the level where this block ended. After a fade out these
        // are 0, so a later disconnect adds nothing.
        for (unsigned c = 0; c < inputs; ++c)
            send->mLastValues[c] = in[c][K_MIX_FRAMES - 1] * end;
        send->mOutput.mbBusy = 0;
        lock->Unlock();
    }
    // Updated even when nothing was mixed, so the next normal block does not ramp from an old
    // gain.
    send->mPreviousGain = gain;
    return 1;
}

// The remembered values are per input channel, while the declick state is per bus channel, so they
// have to go through the same channel conversion as the audio.
void Send::OnSignalDisconnect(PlugIn* owner, Signal* signal)
{
    Send* send = static_cast<Send*>(owner);
    const unsigned inputs = std::min<unsigned>(send->mNumInputChannels, K_MAX_CHANNELS);
    const unsigned outputs = BusChannels(*signal);
    float folded[K_MAX_CHANNELS] = {};
    const float* in[K_MAX_CHANNELS];
    float* out[K_MAX_CHANNELS];
    // Each stored float acts as a channel one frame long, which lets the conversion run with a
    // frame count of 1. Its gain is 1 because the send gain is already in the values.
    for (unsigned c = 0; c < K_MAX_CHANNELS; ++c) {
        in[c] = &send->mLastValues[c];
        out[c] = &folded[c];
    }
    ReChannelGainWrite(out, in, 1.0f, outputs, inputs, 1);
    send->HandOverLastValues(folded);
}

// ---------------------------------------------------------------------------------------------

uint32_t Route::GetSize(const PlugInConfig1*)
{
    return sizeof(Route);
}

bool Route::CreateInstance(PlugIn* instance, const Param*)
{
    Route* route = Initialize<Route>(instance);
    route->InitializeAttributes(route->mAttributes);
    route->InitializeSignals(&route->mOutput, &Route::OnSignalDisconnect);
    route->mAttributeCallback = &Route::AttributeCallback;
    return true;
}

void Route::EventEvent(unsigned index, Param* params)
{
    if (!params)
        return;
    if (index == EVENT_CONNECTBYSUBMIXCONNECTOR) {
        // The channel run is set before connecting, in the order of the event's parameters, with
        // the connector itself in params[0].
        SetAttributeInt(ATTRIBUTE_SETSOURCECHANNEL, params[1].mInt);
        SetAttributeInt(ATTRIBUTE_SETTARGETCHANNEL, params[2].mInt);
        SetAttributeInt(ATTRIBUTE_SETNUMCHANNELS, params[3].mInt);
        mOutput.Connect(static_cast<Signal*>(params[0].mpPointer));
    } else if (index == EVENT_GETSUBMIXCONNECTOR) {
        params[0] = Param::Pointer(mOutput.mpConnectedTo);
    }
}

// Adds a run of input channels to an equally long run of bus channels, one to one and without any
// channel conversion. Like Send, it leaves the mixer's buffer as it was.
int Route::Process(PlugIn* plugIn, Mixer* mixer, bool firstCall)
{
    Route* route = static_cast<Route*>(plugIn);
    const float gain = route->mAttributes[ATTRIBUTE_SETGAIN].GetFloat();
    if (firstCall || route->mbSnap) {
        route->mPreviousGain = gain;
        route->mbSnap = 0;
    }
    if (!route->mOutput.mpConnectedTo) {
        route->mbSnap = 1;
        return 1;
    }
    const int source = route->mAttributes[ATTRIBUTE_SETSOURCECHANNEL].mInt;
    const int target = route->mAttributes[ATTRIBUTE_SETTARGETCHANNEL].mInt;
    const int inputs = route->mNumInputChannels;
    const int busChannels = int(BusChannels(route->mOutput));
    // Cuts the run to what both sides have. With 8 channels asked for, 6 inputs from source 4 and
    // 2 bus channels from target 1, n goes from 8 to 2 and then to 1. A negative count or a start
    // outside either side gives 0.
    int n = std::max(route->mAttributes[ATTRIBUTE_SETNUMCHANNELS].mInt, 0);
    n = std::min(n, source >= 0 && source < inputs ? inputs - source : 0);
    n = std::min(n, target >= 0 && target < busChannels ? busChannels - target : 0);
    if (n == 0) {
        // An empty run counts as not sending, so the gain starts afresh when the run becomes
        // valid.
        route->mbSnap = 1;
        return 1;
    }
    const Action action = route->ChooseAction(firstCall);
    if (action != ACTION_NONE) {
        float start = route->mPreviousGain;
        // Gain changes are spread over the first 64 frames, 0.015625 being 1/64. From 0.5 to 1.0
        // the step is 0.0078125: frame 0 uses 0.5, frame 63 uses 0.9921875, and frame 64 onward
        // holds 1.0. A step of 0 means no ramp.
        float step = 0.0f;
        if (action == ACTION_FADE_OUT) {
            step = -start * 0.015625f;
        } else if (action == ACTION_FADE_IN) {
            start = 0.0f;
            step = gain * 0.015625f;
        } else if (gain != start) {
            step = (gain - start) * 0.015625f;
        }
        MixBuffer& buffer = route->mOutput.mMixBuffer;
        Thread::Futex* lock = buffer.GetLock();
        lock->Lock();
        route->mOutput.mbBusy = 1;
        uint32_t& word = *buffer.ContributionWord();
        word = (word & MixBuffer::K_DECLICK_PENDING) | ((word + 1) & K_COUNT_MASK);
        route->mOutput.mbWritten = 1;
        // Computed directly rather than taken from the running sum, so all channels hold the same
        // gain without the rounding of 64 additions.
        const float end = start + 64.0f * step;
        for (int i = 0; i < n; ++i) {
            const float* in = mixer->mpCurrentBuffer->Channel(unsigned(source + i));
            float* out = buffer.Samples() + size_t(target + i) * K_MIX_FRAMES;
            float g = start;
            int f = 0;
            // Writes 64 frames whatever the block length, so K_MIX_FRAMES must not be less than
            // 64.
            if (step != 0.0f)
                for (; f < 64; ++f, g += step)
                    out[f] += in[f] * g;
            // At a steady gain of 1 the multiplication is left out.
            if (step == 0.0f && g == 1.0f) {
                for (; f < K_MIX_FRAMES; ++f)
                    out[f] += in[f];
            } else {
                const float hold = step != 0.0f ? end : g;
                for (; f < K_MIX_FRAMES; ++f)
                    out[f] += in[f] * hold;
            }
            // Indexed by bus channel, unlike in Send. The cut of n keeps target + i below
            // BusChannels and so inside the array.
            route->mLastValues[target + i] = in[K_MIX_FRAMES - 1] * (step != 0.0f ? end : start);
        }
        route->mOutput.mbBusy = 0;
        lock->Unlock();
    }
    route->mPreviousGain = gain;
    return 1;
}

// The values already sit at their bus channels, so they are handed over without conversion.
void Route::OnSignalDisconnect(PlugIn* owner, Signal*)
{
    Route* route = static_cast<Route*>(owner);
    float values[K_MAX_CHANNELS];
    std::copy(std::begin(route->mLastValues), std::end(route->mLastValues), values);
    route->HandOverLastValues(values);
}

// Moving the run ends the sound on its old bus channels as a disconnect would, so their last
// values are handed over. If the target moves from 0 to 1, channel 0's last value goes into the
// declick state. Gain is left out because Process ramps it. The range test needs the three channel
// attributes to stay next to each other.
void Route::AttributeCallback(PlugIn* plugIn, int index, Param*)
{
    Route* route = static_cast<Route*>(plugIn);
    if (index >= ATTRIBUTE_SETSOURCECHANNEL && index <= ATTRIBUTE_SETNUMCHANNELS &&
        route->mOutput.mpConnectedTo)
        OnSignalDisconnect(route, &route->mOutput);
}

} // namespace Vy::Audio::Core
