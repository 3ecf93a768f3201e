#pragma once
// The main thread's run loop, standing in for the platform's: work posted here (completion
// handlers of platform services, notifications) runs on the main thread at the start of the
// next display-link tick, never inside the call that posted it.

#include <functional>

namespace Platform {
namespace RunLoop {

// Queues work for the next RunPending. Main thread only.
void Post(std::function<void()> work);

// Runs the work queued before this call, in posting order; work posted while it runs waits for
// the next call. Returns how many items ran.
int RunPending();

// Drops everything queued (tests).
void Clear();

} // namespace RunLoop
} // namespace Platform
