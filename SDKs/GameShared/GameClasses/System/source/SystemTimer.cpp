/*
 * Forwards to the platform: ticks come from TimeBase, the frequency from Stopwatch, converted to a
 * signed 64-bit value.
 */
#include "HgxSystem/SystemTimer.h"

#include "Platform/TimeBase.h"
#include "VyStdC/Stopwatch.h"

namespace HgxSystem {

std::uint64_t GetSystemTimerBaseTime()
{
    return Platform::TimeBase::GetTicks();
}

std::int64_t GetSystemTimerFrequency()
{
    return static_cast<std::int64_t>(Vy::StdC::Stopwatch::GetCPUFrequency());
}

} // namespace HgxSystem
