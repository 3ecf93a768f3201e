#pragma once
// The record one started thread shares with its Thread object.

#include <atomic>

#include "VyThread/Thread.h"

namespace Vy {
namespace Thread {
namespace Detail {

struct ThreadDynamicData {
    ThreadId mThreadId; // 0 once joined
    std::atomic<int> miStatus; // Thread::Status
    intptr_t miReturnValue;
    RunnableFunction mpFunction;
    void* mpContext;
    RunnableFunctionUserWrapper mpWrapper;
    std::atomic<int> miRefCount; // the Thread object and the running thread
    char mName[32];
};

inline constexpr int kThreadDynamicDataPoolSize = 32;

// The pool and its claim flags (a claimed slot holds 1).
extern ThreadDynamicData gThreadDynamicData[kThreadDynamicDataPoolSize];
extern std::atomic<int> gThreadDynamicDataAllocated[kThreadDynamicDataPoolSize];

} // namespace Detail
} // namespace Thread
} // namespace Vy
