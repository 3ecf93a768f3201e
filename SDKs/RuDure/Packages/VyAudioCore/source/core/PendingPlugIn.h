#pragma once
// Plug-in types whose processing is not built yet. Each is registered under its real id, name,
// type code, counts, channel maps and signal kinds, so that the registry lists every type; an
// instance holds its attributes and signals and passes the signal through (a source gives
// nothing). Their parameter records hold untyped zero defaults, and their events no parameters
// unless listed, until each type gets its own descriptor tables.

#include <array>
#include <cstddef>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

class PendingPlugIn : public PlugIn {
public:
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcessPassThrough(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int PreProcessSource(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int ProcessPassThrough(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static int ProcessSource(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static const PlugInModule sPassThroughModule;
    static const PlugInModule sInputPassThroughModule;
    static const PlugInModule sSourceModule;
};

// Storage of one pending type's descriptor tables, all zero defaults of untyped (double) values.
template <size_t NumParams, size_t NumEvents, size_t NumSignals>
struct PendingTables {
    std::array<ParameterDescRunTime, (NumParams ? NumParams : 1)> mParams = MakeParams();
    std::array<EventDescRunTime, (NumEvents ? NumEvents : 1)> mEvents{};
    std::array<SignalDescRunTime, (NumSignals ? NumSignals : 1)> mSignals{};

    static constexpr std::array<ParameterDescRunTime, (NumParams ? NumParams : 1)> MakeParams()
    {
        std::array<ParameterDescRunTime, (NumParams ? NumParams : 1)> params{};
        for (ParameterDescRunTime& param : params) {
            param.mFlags = ParamFlags(PARAMTYPE_DOUBLE);
            param.mDefault.mDouble = 0.0;
        }
        return params;
    }
};

} // namespace Vy::Audio::Core
