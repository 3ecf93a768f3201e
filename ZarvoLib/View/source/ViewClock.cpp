// The game's stopwatch: real time for work spread over frames under a budget.
#include "HgxSystem/SystemTimer.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

View::RealClock View::mpRealClock = nullptr;

System::TimeSpan View::GetRealElapsedTime()
{
    if (mpRealClock)
        return mpRealClock();
    static const std::uint64_t sStart = HgxSystem::GetSystemTimerBaseTime();
    const std::uint64_t counts = HgxSystem::GetSystemTimerBaseTime() - sStart;
    const auto frequency = static_cast<std::uint64_t>(HgxSystem::GetSystemTimerFrequency());
    const auto perSecond = static_cast<std::uint64_t>(System::TimeSpan::TicksPerSecond);
    // Whole seconds and the rest apart, so that the product never leaves 64 bits.
    const std::uint64_t ticks = counts / frequency * perSecond + counts % frequency * perSecond / frequency;
    return System::TimeSpan(static_cast<std::int64_t>(ticks));
}

} // namespace ZarvoLib
