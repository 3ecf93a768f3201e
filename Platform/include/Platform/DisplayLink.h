#pragma once
// The display link, standing in for the platform's: a timer tied to the display's refresh (60 Hz)
// that calls its target every frameInterval refreshes while it is valid. The pump drives every
// link: each Tick is one refresh, run either on the real clock (it sleeps until the refresh is
// due) or on a stepped clock (it moves the time base's override on by exactly one refresh, so a
// run is the same every time, after the audio outputs that keep that clock's pace have written
// the refresh's sound). Before the links fire, the run loop's pending work runs.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

class DisplayLink {
public:
    static constexpr int KI_REFRESH_RATE = 60;

    // Creates a valid link on the run loop; the target runs on the pump's ticks.
    explicit DisplayLink(std::function<void()> target);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    // Refreshes between calls; values below 1 are taken as 1.
    void setFrameInterval(int interval) { miFrameInterval = interval < 1 ? 1 : interval; }
    int getFrameInterval() const { return miFrameInterval; }
    // Removes the link from the run loop; its target is never called again.
    void invalidate();
    bool isValid() const { return mbValid; }

private:
    friend class DisplayLinkPump;
    std::shared_ptr<const std::function<void()>> mpTarget;
    int miFrameInterval = 1;
    int miRefreshes = 0;
    bool mbValid = true;
};

class DisplayLinkPump {
public:
    enum class EClock { RealTime, Stepped };

    // Stepped: the time base's override is set (from the real counter) and every tick moves it
    // on by one refresh. RealTime: the override is cleared and ticks wait for the real clock.
    static void SetClock(EClock clock);
    static EClock GetClock();
    // One refresh: wait or step the clock, run the run loop's pending work, then call every
    // valid link whose interval has elapsed. Returns how many link targets ran.
    static int Tick();
    // Refreshes since the pump started (or was reset).
    static std::uint64_t GetRefreshCount();
    // Forgets the links and the count; back to the real clock (tests).
    static void Reset();
};

} // namespace Platform
