#pragma once
// What a job runs: a function with a name, a priority and an affinity mask. The caller's entry
// point must outlive every job made from it.

#include <cstdint>

namespace Vy {
namespace Jobs {

class JobContext;

enum JobEnvironment : int32_t {
    kJobEnvironmentLocal = 0, // code runs in this process; other environments keep no code
};

// The two forms of job code; the second is used when the entry point takes the context.
using JobFunction = void (*)(uintptr_t, uintptr_t, uintptr_t, uintptr_t);
using JobFunctionWithContext = void (*)(JobContext*, uintptr_t, uintptr_t, uintptr_t, uintptr_t);

class EntryPoint {
public:
    static constexpr int32_t kDefaultPriority = 128;
    static constexpr uint32_t kAffinityAll = 63;

    // Empty name, priority 128, affinity 63, no flags; the code is kept for the local
    // environment only. size is the code's size in bytes and is not needed here.
    explicit EntryPoint(JobEnvironment environment = kJobEnvironmentLocal, const void* code = nullptr,
                        int size = 0);

    void SetCode(JobEnvironment environment, const void* code, int size);
    // Keeps at most 15 characters.
    void SetName(const char* name);
    const char* GetName() const { return mName; }

    char mName[16];
    int32_t miPriority = kDefaultPriority; // smaller is more urgent
    uint32_t muAffinity = kAffinityAll; // job-thread classes the job may run on; low 8 bits kept
    bool mbDebugBreak = false; // raise the interrupt signal before the job runs
    bool mbTakesContext = false; // the code is a JobFunctionWithContext
    uint8_t mSpare[2] = {0, 0};
    const void* mpCode = nullptr;
};

} // namespace Jobs
} // namespace Vy
