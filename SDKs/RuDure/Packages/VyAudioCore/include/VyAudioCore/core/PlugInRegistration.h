#pragma once
// What PlugInRegistry::RegisterAllPlugIns needs of each plug-in type: its run-time descriptor,
// its tool-side records, and whether it belongs to the standard run-time set. Every type
// publishes one as its static sRegistration.

#include "VyAudioCore/core/PlugInDesc.h"

namespace Vy::Audio::Core {

struct PlugInRegistration {
    PlugInDescRunTime* mpDesc;
    const PlugInDescToolSide* mpToolSide;
    // Linked by RegisterParameterDescToolSide when mbLinkParameters is set.
    const ParameterDescToolSide* mpParams;
    const EventDescToolSide* mpEvents;
    const SignalDescToolSide* mpSignals;
    bool mbLinkParameters;
    bool mbStandard; // registered by RegisterStandardRunTimePlugIns too
};

// Every plug-in type in registration order.
const PlugInRegistration* const* GetAllPlugInRegistrations(int* count);

} // namespace Vy::Audio::Core
