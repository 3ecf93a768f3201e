#pragma once
// For tests of calls that block: a thread's kernel id, and a wait until that thread sleeps in the
// kernel, read from /proc. A check that a thread is still blocked is then made once it has really
// blocked, not after a guessed time that a loaded machine may not give it.

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace TestSupport {

// The calling thread's kernel id.
inline pid_t ThisThreadId()
{
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

// The state letter /proc gives the thread of this process (R running, S sleeping, ...); 0 for a
// thread that is gone.
inline char ThreadState(pid_t thread)
{
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces: the state follows the last closing one.
    const size_t close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size())
        return 0;
    return text[close + 2];
}

// Waits until the thread sleeps in the kernel (blocked in a wait); false when it has not within a
// minute, a limit that only keeps a fault from hanging the test.
inline bool WaitUntilAsleep(pid_t thread)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ThreadState(thread) != 'S') {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace TestSupport
