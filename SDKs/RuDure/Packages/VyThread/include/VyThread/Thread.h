#pragma once
// A thread object over POSIX threads. Begin starts the thread; the object and the running thread
// share one record (a fixed pool of 32 serves the first threads before any heap is touched) that
// lives until both have let go of it. Destroying the object does not stop the thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <pthread.h>

#include "VyThread/ThreadTime.h"

namespace Vy {
namespace Allocator {
class ICoreAllocator;
}

namespace Thread {

using ThreadId = pthread_t;
inline constexpr ThreadId kThreadIdInvalid = 0;

// The calling thread's id (inline: the glyph cache's locks ask it for every glyph).
inline ThreadId GetThreadId()
{
    return pthread_self();
}

using RunnableFunction = intptr_t (*)(void* context);
// Called instead of the function when given; it must call function(context) and return its result.
using RunnableFunctionUserWrapper = intptr_t (*)(RunnableFunction function, void* context);

struct ThreadParameters {
    void* mpStack = nullptr; // null: the system chooses
    size_t mnStackSize = 0; // bytes; 0: the system default
    int miPriority = 0; // relative to the middle of the real-time range; 0: default
    int miProcessor = -1; // kept for callers; this platform does not pin threads
    intptr_t miReserved = 0; // kept for callers; threads here are always joinable
    const char* mpName = ""; // kept in the thread's record only (at most 31 characters)
};

// Allocator for thread records beyond the pool of 32; null uses the global operator new.
extern Allocator::ICoreAllocator* gpAllocator;

namespace Detail {
struct ThreadDynamicData;
}

class Thread {
public:
    enum Status { kStatusNone = 0, kStatusRunning = 1, kStatusEnded = 2 };

    // Stored at start-up for other platforms; nothing here reads them.
    static int sDefaultProcessor;
    static uint64_t sDefaultProcessorMask;

    // The wrapper every thread of the process runs through; never set on this platform.
    static RunnableFunctionUserWrapper GetGlobalRunnableFunctionUserWrapper();

    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread; returns its id, or 0 when the system refuses it.
    ThreadId Begin(RunnableFunction function, void* context = nullptr,
                   const ThreadParameters* parameters = nullptr,
                   RunnableFunctionUserWrapper wrapper = nullptr);

    // Waits until the thread has ended or the absolute deadline passes; returns the status.
    // The return value is delivered only when the thread is joined (kTimeoutNone) or was joined.
    Status WaitForEnd(const ThreadTime& deadline = kTimeoutNone, intptr_t* pReturnValue = nullptr);

private:
    std::atomic<Detail::ThreadDynamicData*> mpData{nullptr};
};

} // namespace Thread
} // namespace Vy
