#pragma once
// The real-time budget of loading work spread over frames. A step starts its budget from the
// game's stopwatch (View::GetRealElapsedTime) when its work begins, asks after each item whether
// the budget is spent (so every call handles at least one item, and finishes the item that
// crosses the budget), and returns once it is; it is called again on a later frame.

#include "XnaSystem/TimeSpan.h"

namespace ZarvoLib {

class LoadBudget {
public:
    // Seconds of real time one call may spend: the single-precision 0.2.
    static constexpr float KF_LOAD_INTERVAL = 0.2f;

    // Reads the stopwatch: the work begins now.
    void Start();
    // Reads the stopwatch: whether more than KF_LOAD_INTERVAL seconds have passed since Start
    // (ticks over ticks per second, in double precision, against the float widened as it is).
    bool IsSpent() const;

private:
    System::TimeSpan mStart;
};

} // namespace ZarvoLib
