#include "Platform/DisplayLink.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "Platform/AudioOutput.h"
#include "Platform/RunLoop.h"
#include "Platform/TimeBase.h"

namespace Platform {
namespace {

struct PumpState {
    std::vector<DisplayLink*> mLinks;
    // The links of the refresh being fired, kept between refreshes so that a steady run
    // allocates nothing.
    std::vector<DisplayLink*> mFiring;
    bool mbFiring = false;
    DisplayLinkPump::EClock meClock = DisplayLinkPump::EClock::RealTime;
    std::uint64_t muRefreshes = 0;
    // Clock time at which the refresh schedule starts.
    std::uint64_t muStartTicks = 0;
    bool mbStarted = false;
};

PumpState& GetPump()
{
    static PumpState pump;
    return pump;
}

// Ticks from the start of the schedule to the end of refresh n.
std::uint64_t RefreshTime(std::uint64_t refresh)
{
    return refresh * TimeBase::K_TICKS_PER_SECOND / DisplayLink::KI_REFRESH_RATE;
}

void SleepUntil(std::uint64_t ticks)
{
    for (;;) {
        const std::uint64_t now = TimeBase::GetTicks();
        if (now >= ticks)
            return;
        const std::uint64_t wait = ticks - now;
        timespec delay{static_cast<time_t>(wait / 1000000), static_cast<long>(wait % 1000000) * 1000};
        nanosleep(&delay, nullptr);
    }
}

} // namespace

DisplayLink::DisplayLink(std::function<void()> target)
    : mpTarget(std::make_shared<const std::function<void()>>(std::move(target)))
{
    GetPump().mLinks.push_back(this);
}

DisplayLink::~DisplayLink()
{
    invalidate();
}

void DisplayLink::invalidate()
{
    mbValid = false;
    std::vector<DisplayLink*>& links = GetPump().mLinks;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

void DisplayLinkPump::SetClock(EClock clock)
{
    PumpState& pump = GetPump();
    pump.meClock = clock;
    if (clock == EClock::Stepped)
        TimeBase::SetOverride(TimeBase::GetTicks());
    else
        TimeBase::ClearOverride();
    pump.mbStarted = false;
}

DisplayLinkPump::EClock DisplayLinkPump::GetClock()
{
    return GetPump().meClock;
}

int DisplayLinkPump::Tick()
{
    PumpState& pump = GetPump();
    if (!pump.mbStarted) {
        pump.mbStarted = true;
        pump.muStartTicks = TimeBase::GetTicks();
        pump.muRefreshes = 0;
    }
    ++pump.muRefreshes;
    // Length of this refresh: refresh n ends n * 1,000,000 / 60 ticks after the start (rounded
    // down), so two refreshes last 1/30 s on average without drifting.
    const std::uint64_t length = RefreshTime(pump.muRefreshes) - RefreshTime(pump.muRefreshes - 1);
    if (pump.meClock == EClock::Stepped) {
        // Exactly one refresh later, whatever else moved the clock meanwhile (a test's stall).
        TimeBase::AdvanceOverride(length);
        // The sound written for the game's time keeps pace with it: the refresh's frames are
        // written before the refresh's work runs.
        AudioOutput::KeepPaceWithClock();
    } else {
        std::uint64_t due = pump.muStartTicks + RefreshTime(pump.muRefreshes);
        const std::uint64_t now = TimeBase::GetTicks();
        if (now > due + length) {
            // Far behind (a long frame): the display does not catch missed refreshes up; the
            // schedule starts again from now.
            pump.muStartTicks = now;
            pump.muRefreshes = 0;
            due = now;
        }
        SleepUntil(due);
    }

    RunLoop::RunPending();

    // A target may invalidate links (its own or others) or create new ones: work on a copy and
    // check each link is still registered before calling it. The pump's own copy is reused; a
    // target that ticks the pump itself gets a copy of its own.
    std::vector<DisplayLink*> nested;
    std::vector<DisplayLink*>& links = pump.mbFiring ? nested : pump.mFiring;
    links.assign(pump.mLinks.begin(), pump.mLinks.end());
    const bool outermost = !pump.mbFiring;
    pump.mbFiring = true;
    int fired = 0;
    for (DisplayLink* link : links) {
        if (std::find(pump.mLinks.begin(), pump.mLinks.end(), link) == pump.mLinks.end())
            continue;
        if (++link->miRefreshes < link->miFrameInterval)
            continue;
        link->miRefreshes = 0;
        ++fired;
        // A second owner of the target: the target may delete its own link while it runs.
        const std::shared_ptr<const std::function<void()>> target = link->mpTarget;
        (*target)();
    }
    if (outermost)
        pump.mbFiring = false;
    return fired;
}

std::uint64_t DisplayLinkPump::GetRefreshCount()
{
    return GetPump().muRefreshes;
}

void DisplayLinkPump::Reset()
{
    PumpState& pump = GetPump();
    for (DisplayLink* link : pump.mLinks)
        link->mbValid = false;
    pump.mLinks.clear();
    pump.muRefreshes = 0;
    pump.mbStarted = false;
    pump.meClock = EClock::RealTime;
    TimeBase::ClearOverride();
}

} // namespace Platform
