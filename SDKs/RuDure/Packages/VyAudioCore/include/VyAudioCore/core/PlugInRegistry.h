#pragma once
// The system's registry of plug-in types, found by four-character id. The list is singly linked
// through the descriptors and new descriptors go to its head, so lookups meet the most recently
// registered types first. A second descriptor with an id already present is not registered: the
// first is kept and returned.

#include <cstdint>

#include "VyAudioCore/core/PlugInDesc.h"

namespace Vy::Audio::Core {

class System;

class PlugInRegistry {
public:
    explicit PlugInRegistry(System* system) : mpSystem(system) { }

    // Registers the descriptor (converting its defaults) unless its id is present; returns the
    // registered descriptor for the id.
    PlugInDescRunTime* RegisterPlugInRunTime(PlugInDescRunTime* desc);
    // The registered descriptor with the id, or null.
    PlugInDescRunTime* GetPlugInHandle(uint32_t id) const;
    // Turns each parameter default into a Param of its type, once per descriptor.
    static void OptimizeDefaultValues(PlugInDescRunTime* desc);
    // Links parameter record i to params + i (constructor parameters, attributes, then each
    // event's parameters), event k to events + k and signal k to signals + k.
    static void RegisterParameterDescToolSide(PlugInDescRunTime* desc, const ParameterDescToolSide* params,
                                              const EventDescToolSide* events,
                                              const SignalDescToolSide* signals);
    // Links the tool side of every plug-in type and registers them all.
    void RegisterAllPlugIns();
    // Registers the standard run-time types without their tool side.
    void RegisterStandardRunTimePlugIns();

    PlugInDescRunTime* mpHead = nullptr;
    PlugInDescRunTime* mpTail = nullptr;
    int32_t mCount = 0;
    uint32_t mSpare = 0;
    System* mpSystem;
};

} // namespace Vy::Audio::Core
