/*
 * Drives timers and posted work from whichever thread calls runDue(), taking time from a
 * replaceable clock. Each turn first runs the work posted through performOnMain(), then the timers
 * due at that moment in order of fire time. advance() steps a virtual clock from one fire time to
 * the next and takes a turn at each. Only the posted list is locked, so scheduling, restarting and
 * running timers belong to the loop's own thread.
 */
#include "fnd/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "Platform/LogText.h"

namespace fnd {
namespace {

int64_t ToNanoseconds(double seconds)
{
    return std::llround(seconds * 1e9);
}

} // namespace

Clock::~Clock() = default;

// The monotonic clock is used because setting the system's date does not move it, so timers
// neither jump nor stall.
int64_t SystemClock::nowNanoseconds() const
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void VirtualClock::advance(double seconds)
{
    miNow += ToNanoseconds(seconds);
}

Timer::Timer(double interval, bool repeats, std::function<void()> work, int64_t start, uint64_t order)
    : mfInterval(interval), mbRepeats(repeats), mWork(std::move(work)), miStart(start),
      miNext(start + ToNanoseconds(interval)), miOrder(order)
{
}

RunLoop& RunLoop::main()
{
    static RunLoop sMain;
    return sMain;
}

RunLoop::RunLoop() : mpClock(std::make_shared<SystemClock>()) { }

RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : mpClock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
}

void RunLoop::setClock(std::shared_ptr<Clock> clock)
{
    // Timers already scheduled keep the fire times worked out from the former clock.
    mpClock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

TimerRef RunLoop::scheduleTimer(double interval, bool repeats, std::function<void()> work)
{
    // The test is written as a negation so that NaN, which fails every comparison, is raised to
    // the minimum too.
    if (!(interval >= K_MIN_TIMER_INTERVAL))
        interval = K_MIN_TIMER_INTERVAL;
    TimerRef timer(new Timer(interval, repeats, std::move(work), nowNanoseconds(), miTimerOrder++));
    mTimers.push_back(timer);
    return timer;
}

void RunLoop::restartTimer(const TimerRef& timer, double interval)
{
    if (!(interval >= K_MIN_TIMER_INTERVAL))
        interval = K_MIN_TIMER_INTERVAL;
    timer->mfInterval = interval;
    // Makes a stopped or spent timer live again, on the same object its holders already have. It
    // counts from now and takes a new order number, so it goes behind others with an equal fire
    // time.
    timer->mbValid = true;
    timer->miStart = nowNanoseconds();
    timer->miFires = 1;
    timer->miNext = timer->miStart + ToNanoseconds(interval);
    timer->miOrder = miTimerOrder++;
    // An invalidated timer may still be on the list until the end of the turn that saw it go.
    if (std::find(mTimers.begin(), mTimers.end(), timer) == mTimers.end())
        mTimers.push_back(timer);
}

void RunLoop::performOnMain(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(mPostedLock);
    mPosted.push_back(std::move(work));
}

int RunLoop::runDue()
{
    int ran = 0;
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(mPostedLock);
        // The list is taken whole and run unlocked, so posted work may post more; that waits for
        // the next turn.
        posted.swap(mPosted);
    }
    for (auto& work : posted) {
        work();
        ++ran;
    }

    const int64_t now = nowNanoseconds();
    // The list of due timers reuses the storage of the turn before, so a steady turn of the loop
    // makes no heap call (a turn inside a timer's work takes a fresh list).
    std::vector<TimerRef> due;
    // The entries are references of their own, so a timer's work may change mTimers without
    // disturbing this walk.
    due.swap(mDueScratch);
    due.clear();
    for (const TimerRef& timer : mTimers)
        if (timer->mbValid && timer->miNext <= now)
            due.push_back(timer);
    std::sort(due.begin(), due.end(), [](const TimerRef& a, const TimerRef& b) {
        return a->miNext != b->miNext ? a->miNext < b->miNext : a->miOrder < b->miOrder;
    });
    for (const TimerRef& timer : due) {
        // An earlier timer's work may have stopped this one.
        if (!timer->mbValid)
            continue;
        if (timer->mbRepeats) {
            // The first scheduled time after now: missed fires are dropped, not run late.
            const double step = timer->mfInterval * 1e9;
            // Fire times are multiples of the interval from the start, so lateness does not add
            // up. With a start of 0, a 1 s interval and now at 3.5 s, k begins at 3, steps to 4,
            // and the next fire is at 4 s. The while below also settles a division that rounded
            // low.
            int64_t k = std::max<int64_t>(timer->miFires + 1, int64_t(double(now - timer->miStart) / step));
            while (timer->miStart + std::llround(double(k) * step) <= now)
                ++k;
            timer->miFires = k;
            timer->miNext = timer->miStart + std::llround(double(k) * step);
        } else {
            // Cleared before the work runs, so work that restarts its own timer sets the flag
            // again and the timer survives the clean-up after the loop.
            timer->mbValid = false;
        }
        // A copy: the work may drop the last other reference to its timer.
        const std::function<void()> work = timer->mWork;
        work();
        ++ran;
    }
    std::erase_if(mTimers, [](const TimerRef& timer) { return !timer->mbValid; });
    // Emptied before it is stored, or the scratch list would keep finished timers alive.
    due.clear();
    if (due.capacity() > mDueScratch.capacity())
        mDueScratch.swap(due);
    return ran;
}

// Leaves *time untouched when it returns false.
bool RunLoop::nextFireTime(int64_t* time) const
{
    bool found = false;
    for (const TimerRef& timer : mTimers) {
        if (timer->mbValid && (!found || timer->miNext < *time)) {
            *time = timer->miNext;
            found = true;
        }
    }
    return found;
}

int RunLoop::advance(double seconds)
{
    auto* clock = dynamic_cast<VirtualClock*>(mpClock.get());
    if (!clock) {
        Platform::LogOnce("run loop: advance() needs a virtual clock; the loop turns once");
        return runDue();
    }
    const int64_t end = clock->nowNanoseconds() + ToNanoseconds(seconds);
    int ran = runDue();
    int64_t next = 0;
    while (nextFireTime(&next) && next <= end) {
        // The clock stops at each fire time, so the work sees the time it was scheduled for. With
        // timers at 1 s and 2 s, advance(3) turns at 0, 1, 2 and 3 s. A timer already overdue does
        // not move the clock back.
        if (next > clock->nowNanoseconds())
            clock->advanceNanoseconds(next - clock->nowNanoseconds());
        ran += runDue();
    }
    clock->advanceNanoseconds(end - clock->nowNanoseconds());
    // This last turn also runs what the timers before it posted.
    return ran + runDue();
}

size_t RunLoop::timerCount() const
{
    return size_t(
        std::count_if(mTimers.begin(), mTimers.end(), [](const TimerRef& t) { return t->mbValid; }));
}

void RunLoop::reset()
{
    for (const TimerRef& timer : mTimers)
        timer->invalidate();
    // Timers are invalidated as well as dropped, so one still waiting in a turn under way is
    // skipped.
    mTimers.clear();
    {
        std::lock_guard<std::mutex> lock(mPostedLock);
        mPosted.clear();
    }
    setClock(nullptr);
}

} // namespace fnd
