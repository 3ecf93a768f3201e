#include "VyStdC/Stopwatch.h"

#include "Platform/TimeBase.h"

namespace Vy {
namespace StdC {
namespace {

std::uint64_t ComputeFrequency()
{
    const Platform::TimeBase::Ratio ratio = Platform::TimeBase::GetRatio();
    if (ratio.numer == 0 || ratio.denom == 0)
        return 1;
    return 1000000000ull * ratio.denom / ratio.numer;
}

// Computed on first use, so a caller in another file's static initialiser also sees the real
// frequency.
std::uint64_t Frequency()
{
    static const std::uint64_t frequency = ComputeFrequency();
    return frequency;
}

} // namespace

std::uint64_t Stopwatch::GetCPUFrequency()
{
    return Frequency();
}

std::uint64_t Stopwatch::GetStopwatchFrequency()
{
    return Frequency();
}

} // namespace StdC
} // namespace Vy
