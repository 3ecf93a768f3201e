#include "HgxSystem/FrameRateManager.h"

#include "HgxSystem/SystemTimer.h"

namespace HgxSystem {

void FrameRateManager::Construct(float periodMs, float toleranceMs)
{
    // Single precision on purpose: the tick counts are those of the float products.
    const float frequency = static_cast<float>(GetSystemTimerFrequency());
    miPeriod = static_cast<std::int64_t>(frequency * periodMs / 1000.0f);
    miTolerance = static_cast<std::int64_t>(frequency * toleranceMs / 1000.0f);
    miTotalUpdates = -1;
    miExtraUpdates = 0;
    mbKeepingUp = true;
}

bool FrameRateManager::Prepare()
{
    meType = E_FRAME_RATE_MANAGER_FIXED;
    muLastTime = 0;
    miLag = 0;
    miUpdatesGiven = 0;
    miTotalUpdates = 0;
    miExtraUpdates = 0;
    mbKeepingUp = true;
    return true;
}

void FrameRateManager::StartUpdateFrame(EFrameRateManagerType type, bool noCatchUp)
{
    meType = type;
    mbNoCatchUp = noCatchUp;
}

int FrameRateManager::UpdatePostRenderWait(int minimum, int maximum)
{
    const std::uint64_t now = GetSystemTimerBaseTime();
    std::int64_t lead = -1;
    if (mbNoCatchUp) {
        muLastTime = now;
    } else {
        miTotalUpdates += miUpdatesGiven;
        if (miTotalUpdates < 1) {
            // The first call after Prepare only starts the clock.
            miUpdatesGiven = minimum;
            muLastTime = now;
            return minimum;
        }
        miLag += static_cast<std::int64_t>(now - muLastTime);
        lead = miLag - static_cast<std::int64_t>(miTotalUpdates) * miPeriod;
        muLastTime = now;
    }

    // 64-bit so that a long suspend cannot overflow the count before it is limited.
    std::int64_t wanted = minimum;
    if (lead > miTolerance && miPeriod > 0)
        wanted = minimum + (lead - miTolerance - 1 + miPeriod) / miPeriod;

    int count = minimum;
    if (wanted > maximum) {
        count = maximum;
        mbKeepingUp = false;
        // Keep exactly (maximum - minimum) periods of lead to catch up; drop the rest.
        if (meType != E_FRAME_RATE_MANAGER_CATCH_UP_ALL && !mbNoCatchUp)
            miLag += static_cast<std::int64_t>(maximum - minimum) * miPeriod - lead;
        if (!mbNoCatchUp)
            miUpdatesGiven = maximum;
    } else {
        count = static_cast<int>(wanted);
        mbKeepingUp = true;
        if (!mbNoCatchUp)
            miUpdatesGiven = count;
    }

    if (meType == E_FRAME_RATE_MANAGER_FIXED)
        return minimum;
    return count;
}

} // namespace HgxSystem
