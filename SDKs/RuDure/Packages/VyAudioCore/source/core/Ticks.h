#pragma once
// The engine's tick clock for its CPU-time figures: the low 32 bits of the platform's absolute
// time counter. A measurement class is on while its bit of the system's mCpuTimingDisableMask is
// clear; readings of a class that is off are 0.

#include <cstdint>

#include "Platform/TimeBase.h"

namespace Vy::Audio::Core {

enum CpuTimingClass : uint32_t {
    CPUTIMING_PLUGINS = 1u << 0, // PreProcess and Process calls
    CPUTIMING_TIMERS = 1u << 1, // timer callbacks
    CPUTIMING_VOICES = 1u << 2, // per-voice mix time
    CPUTIMING_SYSTEM = 1u << 3, // command execution, mix jobs, load balancer
};

inline uint32_t ReadTicks(uint32_t disableMask, uint32_t timingClass)
{
    if (disableMask & timingClass)
        return 0;
    return static_cast<uint32_t>(Platform::TimeBase::GetTicks());
}

} // namespace Vy::Audio::Core
