#include "ZarvoLibResources/LoadBudget.h"

#include "ZarvoLibView/View.h"

namespace ZarvoLib {

void LoadBudget::Start()
{
    mStart = View::GetRealElapsedTime();
}

bool LoadBudget::IsSpent() const
{
    const double elapsed = static_cast<double>((View::GetRealElapsedTime() - mStart).getTicks()) /
                           static_cast<double>(System::TimeSpan::TicksPerSecond);
    return elapsed > static_cast<double>(KF_LOAD_INTERVAL);
}

} // namespace ZarvoLib
