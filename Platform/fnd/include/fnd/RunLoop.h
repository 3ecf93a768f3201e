#pragma once
// The SDK's main run loop, standing in for the platform's: timers and work posted to the main
// thread. It has no thread of its own: the host turns it once a frame with runDue(), and a turn
// runs, in this order, the work posted before the turn (in posting order), then the timers due
// by the clock's time (earliest first, then in the order they were made). Work and timers made
// during a turn wait for a later turn, so nothing runs inside the call that asked for it.
// A repeating timer that fell behind fires once and then keeps to its schedule (its next time is
// the first of start + k * interval after now), as the platform's timers do. Timer times are
// counted from the timer's start in whole nanoseconds, so six ticks of 1/6 s end exactly at 1 s.
// The clock is injectable: tests give a VirtualClock and advance() it, which turns the loop at
// every moment something falls due on the way, as a host pumping fast enough would.
// performOnMain may be called from any thread; everything else only on the main thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace fnd {

class Clock {
public:
    virtual ~Clock();
    // Monotonic time in nanoseconds from an arbitrary start.
    virtual int64_t nowNanoseconds() const = 0;
};

// CLOCK_MONOTONIC.
class SystemClock : public Clock {
public:
    int64_t nowNanoseconds() const override;
};

// Time moves only when a test says so.
class VirtualClock : public Clock {
public:
    int64_t nowNanoseconds() const override { return miNow.load(); }
    // Seconds, rounded to the nanosecond.
    void advance(double seconds);
    void advanceNanoseconds(int64_t nanoseconds) { miNow += nanoseconds; }

private:
    std::atomic<int64_t> miNow{0};
};

class Timer {
public:
    // Stops the timer for good; its work never runs again. Safe inside its own work.
    void invalidate() { mbValid = false; }
    bool isValid() const { return mbValid; }
    bool repeats() const { return mbRepeats; }
    // Seconds between fires.
    double interval() const { return mfInterval; }

private:
    friend class RunLoop;
    Timer(double interval, bool repeats, std::function<void()> work, int64_t start, uint64_t order);

    double mfInterval;
    bool mbRepeats;
    bool mbValid = true;
    std::function<void()> mWork;
    int64_t miStart; // clock time of scheduling
    int64_t miFires = 1; // the index k of the next fire, at start + k * interval
    int64_t miNext; // clock time of the next fire
    uint64_t miOrder;
};

using TimerRef = std::shared_ptr<Timer>;

class RunLoop {
public:
    // The shortest interval a timer takes, in seconds (the platform's 0.1 ms): shorter ones,
    // zero and negative ones are raised to it.
    static constexpr double K_MIN_TIMER_INTERVAL = 0.0001;

    // The process's main loop, on the system clock until a test sets another.
    static RunLoop& main();

    RunLoop();
    explicit RunLoop(std::shared_ptr<Clock> clock);
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Null restores the system clock. Timers keep their clock times, so set it before making any.
    void setClock(std::shared_ptr<Clock> clock);
    int64_t nowNanoseconds() const { return mpClock->nowNanoseconds(); }

    // The first fire is interval seconds from now. The loop holds the timer until it is
    // invalidated (one-shot timers are, just before their work runs).
    TimerRef scheduleTimer(double interval, bool repeats, std::function<void()> work);
    // Starts a timer this loop made again, with its work and repeat as made, its first fire
    // interval seconds from now (a running one starts over). The loop holds it again until it is
    // invalidated. A timer kept and restarted so makes no heap call, where a new one makes two.
    void restartTimer(const TimerRef& timer, double interval);
    // Runs the work at the start of the next turn. Any thread.
    void performOnMain(std::function<void()> work);

    // One turn at the clock's time; answers how many pieces of work and timers ran.
    int runDue();
    // With a VirtualClock: moves it forward by the seconds, turning the loop at every timer time
    // on the way and once at the end. Answers what ran. Without one, nothing moves.
    int advance(double seconds);

    size_t timerCount() const;
    // Drops every timer and queued work and restores the system clock (tests).
    void reset();

private:
    // The earliest fire time of a valid timer, or false when none.
    bool nextFireTime(int64_t* time) const;

    std::shared_ptr<Clock> mpClock;
    std::vector<TimerRef> mTimers;
    // The storage of a turn's list of due timers, kept from turn to turn.
    std::vector<TimerRef> mDueScratch;
    uint64_t miTimerOrder = 0;
    mutable std::mutex mPostedLock;
    std::vector<std::function<void()>> mPosted;
};

} // namespace fnd
