/*
 * Measures the real time since Start against a fixed limit; reaching it exactly is not yet spent.
 */
#include "ZarvoLibResources/LoadBudget.h"

#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

void LoadBudget::Start()
{
    mStart = FrameClock::GetRealElapsedTime();
}

bool LoadBudget::IsSpent() const
{
    // Divided as doubles, because whole-number division would drop fractions of a second.
    const double elapsed = static_cast<double>((FrameClock::GetRealElapsedTime() - mStart).getTicks()) /
                           static_cast<double>(System::TimeSpan::TicksPerSecond);
    return elapsed > static_cast<double>(KF_LOAD_INTERVAL);
}

} // namespace ZarvoLib
