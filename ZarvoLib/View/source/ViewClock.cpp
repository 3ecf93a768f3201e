// The view's clocks: the game clock's total time and the real-time stopwatch.
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using HI = Microsoft::Xna::Framework::HardwareInterface;

View::RealClock View::mpRealClock = nullptr;
uint64_t View::mStopwatch = 0;

namespace {

bool gbStopwatchStarted = false;

// The platform's free-running real-time count and its counts per second, through the host's
// hooks.
void ReadRealTime(uint64_t& counts, uint64_t& frequency)
{
    counts = HI::GetRealTimeFunction();
    frequency = HI::GetRealTimeFrequencyFunction();
}

} // namespace

void View::StartStopwatch()
{
    uint64_t frequency = 0;
    ReadRealTime(mStopwatch, frequency);
    gbStopwatchStarted = true;
}

void View::ResetStopwatch()
{
    mStopwatch = 0;
    gbStopwatchStarted = false;
}

System::TimeSpan View::GetRealElapsedTime()
{
    if (mpRealClock)
        return mpRealClock();
    if (!gbStopwatchStarted)
        StartStopwatch();
    uint64_t now = 0;
    uint64_t frequency = 0;
    ReadRealTime(now, frequency);
    if (frequency == 0 || now < mStopwatch)
        return System::TimeSpan(0);
    const uint64_t counts = now - mStopwatch;
    const auto perSecond = static_cast<uint64_t>(System::TimeSpan::TicksPerSecond);
    // Whole seconds and the rest apart: exact, and the product never leaves 64 bits.
    const uint64_t ticks = counts / frequency * perSecond + counts % frequency * perSecond / frequency;
    return System::TimeSpan(static_cast<int64_t>(ticks));
}

float View::GetGameTime()
{
    return static_cast<float>(static_cast<double>(mGameTime.getTotalGameTime().getTicks()) /
                              static_cast<double>(System::TimeSpan::TicksPerSecond));
}

} // namespace ZarvoLib
