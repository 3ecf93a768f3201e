/*
 * Three plug-ins accept and store their parameters, while their Process callbacks return at once
 * without touching the mixer. HwGain holds one attribute, HwFxReturn a bus number, and
 * WiiRemoteSpeaker a list of remotes placed in memory directly behind the object. GetSize and
 * CreateInstance of the last one must agree on the selector bits, because the first reserves the
 * bytes that the second fills. Its timer is registered at creation and removed in ReleaseEvent.
 */
#include "routing/HardwareVoice.h"

#include <bit>

#include "VyAudioCore/core/System.h"
#include "delays/PlugInTimer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "core/RoundUp.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kHwGainMaps[] = {{1, 1}, {2, 2}, {4, 4}, {6, 6}, {-1, -1}};
// No input and one output: a source.
const ChannelMap kHwFxReturnMaps[] = {{0, 1}, {-1, -1}};
// One input and no output: a sink.
const ChannelMap kRemoteSpeakerMaps[] = {{1, 0}, {-1, -1}};

ParameterDescRunTime sHwGainParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(1.0), -100000.0, 100000.0, nullptr},
};
const ParameterDescToolSide kHwGainToolSide[] = {
    {"ATTRIBUTE_SETGAIN", "Gain", "Gain applied to the hardware voice's dry and wet send levels.", -100000.0,
     100000.0, nullptr, 1},
};

ParameterDescRunTime sHwFxReturnParameters[] = {
    {ParamFlags(PARAMTYPE_INT), Param::Double(0.0), 0.0, 7.0, nullptr},
};
const ParameterDescToolSide kHwFxReturnToolSide[] = {
    {"CONSTRUCTORPARAM_FXBUS", "Effects Bus", "Which hardware wet bus to return.", 0.0, 7.0, nullptr, 1},
};

// The values are bits, not indices, so they can be combined: a selector of 5 picks remotes 0 and
// 2, and 15 picks all four.
const EnumMemberDesc kRemoteMembers[] = {
    {"REMOTE_0", "Remote 0", nullptr, WiiRemoteSpeaker::REMOTE_0},
    {"REMOTE_1", "Remote 1", nullptr, WiiRemoteSpeaker::REMOTE_1},
    {"REMOTE_2", "Remote 2", nullptr, WiiRemoteSpeaker::REMOTE_2},
    {"REMOTE_3", "Remote 3", nullptr, WiiRemoteSpeaker::REMOTE_3},
};
const EnumMemberDesc kOnControlMembers[] = {
    {"ONCONTROL_OFF", "Off", nullptr, WiiRemoteSpeaker::ONCONTROL_OFF},
    {"ONCONTROL_ON", "On", nullptr, WiiRemoteSpeaker::ONCONTROL_ON},
};

// The constructor parameter comes first and the attribute second, in the order of the tool records
// and of the 1, 1 counts in the descriptor. The default of 1 selects remote 0 alone.
ParameterDescRunTime sRemoteSpeakerParameters[] = {
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(1.0), 1.0, 15.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
};
const ParameterDescToolSide kRemoteSpeakerToolSide[] = {
    {"CONSTRUCTORPARAM_REMOTESELECTOR", "Wii Remote", "Which remotes receive the audio (a bit mask).", 1.0,
     15.0, &WiiRemoteSpeaker::sRemoteSelectorEnumDesc, 1},
    {"ATTRIBUTE_SETONCONTROL", "Control", "Turns the selected remote speakers on or off.", 0.0, 1.0,
     &WiiRemoteSpeaker::sOnControlEnumDesc, 1},
};

const PlugInDescToolSide kHwGainTool = {"Hardware Gain", "Send-level gain of a hardware voice."};
const PlugInDescToolSide kHwFxReturnTool = {"Hardware Effects Return",
                                            "Returns a hardware effects bus into a software voice."};
const PlugInDescToolSide kRemoteSpeakerTool = {"Wii Remote Speaker",
                                               "Sends its input to the speakers of the selected remotes."};

const PlugInModule kHwGainModule = {nullptr, nullptr, &HwGain::Process, nullptr};
const PlugInModule kHwFxReturnModule = {nullptr, nullptr, &HwFxReturn::Process, nullptr};
const PlugInModule kRemoteSpeakerModule = {nullptr, nullptr, &WiiRemoteSpeaker::Process, nullptr};

// The selector's low four bits, or remote 0 alone without constructor parameters.
uint32_t SelectorBits(const Param* params)
{
    // GetSize and CreateInstance share this fallback, so with no parameters both arrive at a list
    // of one byte.
    if (!params)
        return WiiRemoteSpeaker::REMOTE_0;
    // Higher bits are dropped: 0x1B becomes 0xB, remotes 0, 1 and 3. A selector whose low four
    // bits are clear yields an empty list.
    return uint32_t(params[WiiRemoteSpeaker::CONSTRUCTORPARAM_REMOTESELECTOR].mInt) & 0xFu;
}

} // namespace

// The counts here and in the next description must equal the lengths of the member arrays, which
// carry no end marker.
const EnumDesc WiiRemoteSpeaker::sRemoteSelectorEnumDesc = {"Remote", nullptr, 4, kRemoteMembers};
const EnumDesc WiiRemoteSpeaker::sOnControlEnumDesc = {"Control", nullptr, 2, kOnControlMembers};

PlugInDescRunTime HwGain::sPlugInDescRunTime =
    MakePlugInDesc("HwGain", &HwGain::GetSize, &HwGain::CreateInstance, &kHwGainModule, kHwGainMaps,
                   sHwGainParameters, nullptr, nullptr, "HGa0", PLUGINTYPE_STANDARD, 0, 1, 0, 0);
const PlugInRegistration HwGain::sRegistration = {
    &sPlugInDescRunTime, &kHwGainTool, kHwGainToolSide, nullptr, nullptr, true, false};

PlugInDescRunTime HwFxReturn::sPlugInDescRunTime = MakePlugInDesc(
    "HwFxReturn", &HwFxReturn::GetSize, &HwFxReturn::CreateInstance, &kHwFxReturnModule, kHwFxReturnMaps,
    sHwFxReturnParameters, nullptr, nullptr, "HFx0", PLUGINTYPE_STANDARD, 1, 0, 0, 0);
const PlugInRegistration HwFxReturn::sRegistration = {
    &sPlugInDescRunTime, &kHwFxReturnTool, kHwFxReturnToolSide, nullptr, nullptr, true, false};

PlugInDescRunTime WiiRemoteSpeaker::sPlugInDescRunTime = MakePlugInDesc(
    "WiiRemoteSpeaker", &WiiRemoteSpeaker::GetSize, &WiiRemoteSpeaker::CreateInstance, &kRemoteSpeakerModule,
    kRemoteSpeakerMaps, sRemoteSpeakerParameters, nullptr, nullptr, "Wrs0", PLUGINTYPE_STANDARD, 1, 1, 0, 0);
const PlugInRegistration WiiRemoteSpeaker::sRegistration = {
    &sPlugInDescRunTime, &kRemoteSpeakerTool, kRemoteSpeakerToolSide, nullptr, nullptr, true, false};

// ---- HwGain ------------------------------------------------------------------------------------

uint32_t HwGain::GetSize(const PlugInConfig1*)
{
    return sizeof(HwGain);
}

bool HwGain::CreateInstance(PlugIn* instance, const Param*)
{
    // Only the attribute needs setting up, as Process keeps no state between blocks.
    HwGain* gain = Initialize<HwGain>(instance);
    gain->InitializeAttributes(gain->mAttributes);
    return true;
}

// The mixer is neither read nor changed, so the audio and its channel count pass on exactly as
// they came.
int HwGain::Process(PlugIn*, Mixer*, bool)
{
    return 1;
}

// ---- HwFxReturn --------------------------------------------------------------------------------

uint32_t HwFxReturn::GetSize(const PlugInConfig1*)
{
    return sizeof(HwFxReturn);
}

bool HwFxReturn::CreateInstance(PlugIn* instance, const Param* params)
{
    HwFxReturn* fx = Initialize<HwFxReturn>(instance);
    // Keeps the low byte of the parameter. Without parameters the bus is 0.
    fx->mFxBus = params ? uint8_t(params[CONSTRUCTORPARAM_FXBUS].mInt & 0xFF) : 0;
    return true;
}

int HwFxReturn::Process(PlugIn*, Mixer*, bool)
{
    return 1;
}

// ---- WiiRemoteSpeaker --------------------------------------------------------------------------

uint32_t WiiRemoteSpeaker::GetSize(const PlugInConfig1* config)
{
    // A missing config is handled like missing parameters and sizes the list for one remote.
    const uint32_t bits = SelectorBits(config ? config->mpParams : nullptr);
    // One byte is added per set bit, so a selector of 5 adds two bytes to the rounded object size.
    return RoundUp(uint32_t(sizeof(WiiRemoteSpeaker)), 8) + uint32_t(std::popcount(bits));
}

bool WiiRemoteSpeaker::CreateInstance(PlugIn* instance, const Param* params)
{
    WiiRemoteSpeaker* speaker = Initialize<WiiRemoteSpeaker>(instance);
    speaker->InitializeAttributes(speaker->mAttributes);
    // Repeats the rounding of GetSize, so the list starts where its bytes were reserved. The
    // pointer leads into the instance's own memory: it needs no freeing, but would be wrong if the
    // instance were moved.
    speaker->mpRemotes = reinterpret_cast<uint8_t*>(speaker) + RoundUp(uint32_t(sizeof(WiiRemoteSpeaker)), 8);
    const uint32_t bits = SelectorBits(params);
    speaker->mNumRemotes = 0;
    // Goes from the lowest bit upward, which sorts the list: selector 10 gives {1, 3} and a count
    // of 2.
    for (uint8_t remote = 0; remote < 4; ++remote)
        if (bits & (1u << remote))
            speaker->mpRemotes[speaker->mNumRemotes++] = remote;
    speaker->mOwnTicks = 0;
    // Comes last, so the remote list is complete before the timer exists. The result decides
    // whether creation succeeds, and the flag remembers the registration for ReleaseEvent.
    return AddPlugInTimer(speaker, &speaker->mTimer, &WiiRemoteSpeaker::TimerCallback, "WiiRemoteSpeaker",
                          &speaker->mbTimerRegistered);
}

// Undoes the registration made in CreateInstance, using the same handle and flag.
void WiiRemoteSpeaker::ReleaseEvent()
{
    RemovePlugInTimer(this, &mTimer, &mbTimerRegistered);
}

uint32_t WiiRemoteSpeaker::GetSystemCpuTicksEvent() const
{
    // The timer's count is cut to 32 bits before the addition, and the sum wraps on overflow.
    return uint32_t(mTimer.mTicks) + mOwnTicks;
}

int WiiRemoteSpeaker::Process(PlugIn*, Mixer*, bool)
{
    return 1;
}

// Registration needs a callback to point at. This one does no work, so mOwnTicks stays 0.
void WiiRemoteSpeaker::TimerCallback(void*, float) { }

} // namespace Vy::Audio::Core
