/*
 * Carries whole units out of a float accumulator, so the fraction stays small and keeps its
 * precision over a long run.
 */
#include "HgxSystem/Timer.h"

namespace HgxSystem {

bool Timer::Prepare(float interval)
{
    miUpdateCount = 0;
    miWholeUnits = 0;
    mfFraction = 0.0f;
    mfInterval = interval;
    mfCurrentScale = 1.0f;
    mfRequestedScale = 1.0f;
    mbRunning = false;
    return true;
}

void Timer::Update()
{
    if (!mbRunning)
        return;
    mfCurrentScale = mfRequestedScale;
    ++miUpdateCount;
    mfFraction += mfInterval * mfCurrentScale;
    if (mfFraction >= 1.0f) {
        // An interval of 0.25 at scale 2 adds 0.5, so the second update carries 1 and leaves 0.
        const int whole = static_cast<int>(mfFraction);
        miWholeUnits += whole;
        mfFraction -= static_cast<float>(whole);
    }
}

} // namespace HgxSystem
