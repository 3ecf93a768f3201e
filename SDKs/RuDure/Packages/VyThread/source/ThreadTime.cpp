/*
 * Reads the wall clock and sleeps for relative durations.
 */
#include "VyThread/ThreadTime.h"

#include <cerrno>
#include <sched.h>
#include <sys/time.h>

namespace Vy {
namespace Thread {

ThreadTime GetThreadTime()
{
    timeval now;
    gettimeofday(&now, nullptr);
    return ThreadTime(now.tv_sec, static_cast<long>(now.tv_usec) * 1000L);
}

void ThreadSleep(const ThreadTime& duration)
{
    if (duration.tv_sec == 0 && duration.tv_nsec == 0) {
        sched_yield();
        return;
    }
    timespec remaining = duration;
    // nanosleep writes back the time left when a signal interrupts it, so the loop sleeps only the
    // rest; any other error ends it.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) { }
}

} // namespace Thread
} // namespace Vy
