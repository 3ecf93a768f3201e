#pragma once
// The static description of a plug-in type: the run-time descriptor with its functions, counts
// and parameter defaults, and the tool-side records (names, help texts, suggested ranges and
// enumerations) that only the authoring tool reads. Descriptors are static and live for the
// whole program; registration links the tool side, converts the defaults once and links the
// descriptor into the registry.

#include <cstdint>

#include "VyAudioCore/core/Param.h"

namespace Vy::Audio::Core {

class PlugIn;
class Mixer;
struct PlugInConfig1;

// A four-character id as a 32-bit value, its first character in the most significant byte.
constexpr uint32_t FourCC(const char* text)
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

// Plug-ins of types 0 to 3 stand at the top of a voice and form its input section, where frame
// counts can change from plug-in to plug-in; type 4 plug-ins take and give whole 256-frame blocks.
enum PlugInType : uint8_t {
    PLUGINTYPE_INPUT_SOURCE = 0,
    PLUGINTYPE_INPUT_RECHANNEL = 1,
    PLUGINTYPE_INPUT_RESAMPLE = 2,
    PLUGINTYPE_INPUT_PROCESS = 3,
    PLUGINTYPE_STANDARD = 4,
};

// Units of parameters, for tools; the run time does not read them.
enum ParamUnit : uint8_t {
    PARAMUNIT_NONE = 0,
    PARAMUNIT_GAIN = 1,
    PARAMUNIT_PITCH = 2,
    PARAMUNIT_RATIO = 3,
    PARAMUNIT_DECIBELS = 4,
    PARAMUNIT_SECONDS = 5,
    PARAMUNIT_MILLISECONDS = 6,
    PARAMUNIT_HERTZ = 7,
    PARAMUNIT_METRES = 8,
    PARAMUNIT_DEGREES = 9,
    PARAMUNIT_BYTES = 10,
    PARAMUNIT_BPM = 11,
};

// Flags of a parameter record: bit 0 marks an output (read-only) parameter, the second byte is
// the value's type code, the third its unit.
constexpr uint32_t ParamFlags(ParamType type, ParamUnit unit = PARAMUNIT_NONE, bool output = false)
{
    return (output ? 1u : 0u) | (uint32_t(type) << 8) | (uint32_t(unit) << 16);
}
constexpr ParamType ParamFlagsType(uint32_t flags)
{
    return ParamType((flags >> 8) & 0xFF);
}

// The module functions: Process for every type, PreProcess for input-section types only.
using GetSizeFunction = uint32_t (*)(const PlugInConfig1* config);
using CreateInstanceFunction = bool (*)(PlugIn* instance, const Param* constructorParams);
// Returns the input frames the plug-in needs to give `frames` frames of output.
using PreProcessFunction = int (*)(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
// Returns 1 to go on, 0 when finished or nothing to give.
using ProcessFunction = int (*)(PlugIn* plugIn, Mixer* mixer, bool firstCall);

struct PlugInModule {
    const void* mpReserved0;
    PreProcessFunction mpPreProcess;
    ProcessFunction mpProcess;
    const void* mpReserved1;
};

struct EnumMemberDesc {
    const char* mpIdName;
    const char* mpDisplayName;
    const char* mpHelpText;
    int32_t mValue;
};

struct EnumDesc {
    const char* mpDisplayName;
    const char* mpHelpText;
    uint32_t mNumMembers;
    const EnumMemberDesc* mpMembers;
};

struct ParameterDescToolSide {
    const char* mpIdName; // "ATTRIBUTE_SETGAIN"
    const char* mpDisplayName;
    const char* mpHelpText;
    double mSuggestedMinimum;
    double mSuggestedMaximum;
    const EnumDesc* mpEnum; // enumeration parameters only
    uint32_t mFlags; // 1: offered by the tool by default
};

struct EventDescToolSide {
    const char* mpIdName; // "EVENT_PLAY"
    const char* mpParamStructName; // "PlayParam"; null without parameters
    const char* mpDisplayName;
    const char* mpHelpText;
    uint32_t mFlags;
};

struct SignalDescToolSide {
    const char* mpIdName; // "SIGNAL_INPUT"
    const char* mpDisplayName;
    const char* mpHelpText;
    uint32_t mFlags;
};

struct PlugInDescToolSide {
    const char* mpDisplayName;
    const char* mpHelpText;
};

struct ParameterDescRunTime {
    uint32_t mFlags;
    Param mDefault; // a double in the static data, a Param of the parameter's type once registered
    double mMinimum;
    double mMaximum;
    const ParameterDescToolSide* mpToolSide;
};

struct EventDescRunTime {
    int32_t mNumParams;
    const EventDescToolSide* mpToolSide;
};

enum SignalKind : int32_t {
    SIGNALKIND_FEEDER = 0, // feeds a bus of a later stage ("SIGNAL_OUTPUT" of Send and Route)
    SIGNALKIND_BUS = 1, // receives feeders into its mix buffer
};

struct SignalDescRunTime {
    const SignalDescToolSide* mpToolSide;
    int32_t mKind;
};

// (input channels, output channels) pairs ended by (-1, -1); -2, -3 and -4 are wildcards that
// only the authoring tool interprets.
struct ChannelMap {
    int8_t mInput;
    int8_t mOutput;
};

struct PlugInDescRunTime {
    const char* mpName; // the type's class name
    GetSizeFunction mpGetSize;
    CreateInstanceFunction mpCreateInstance;
    const PlugInModule* mpModule;
    const ChannelMap* mpChannelMaps;
    // Constructor parameters, then attributes, then the parameters of event 0, 1, ...
    ParameterDescRunTime* mpParameters;
    EventDescRunTime* mpEvents;
    SignalDescRunTime* mpSignals;
    const PlugInDescToolSide* mpToolSide;
    PlugInDescRunTime* mpNext; // the registry link
    uint32_t mId;
    uint8_t mPlugInType;
    uint8_t mNumConstructorParams;
    uint8_t mNumAttributes;
    uint8_t mNumEvents;
    uint8_t mNumSignals;
    uint8_t mFlags[2]; // not read by the run time
    uint8_t mbDefaultsConverted;
    uint32_t mReserved;

    // Parameters of every event together.
    int NumEventParams() const;
    // Index of the first parameter of the event in mpParameters.
    int FirstEventParam(unsigned event) const;
};

// A run-time descriptor with the fields a plug-in type fills; the registry link, tool side and
// flag bytes start empty.
inline PlugInDescRunTime MakePlugInDesc(const char* name, GetSizeFunction getSize,
                                        CreateInstanceFunction create, const PlugInModule* module,
                                        const ChannelMap* maps, ParameterDescRunTime* params,
                                        EventDescRunTime* events, SignalDescRunTime* signals, const char* id,
                                        uint8_t plugInType, uint8_t numConstructorParams,
                                        uint8_t numAttributes, uint8_t numEvents, uint8_t numSignals)
{
    return {name,
            getSize,
            create,
            module,
            maps,
            params,
            events,
            signals,
            nullptr,
            nullptr,
            FourCC(id),
            plugInType,
            numConstructorParams,
            numAttributes,
            numEvents,
            numSignals,
            {0, 0},
            0,
            0};
}

} // namespace Vy::Audio::Core
