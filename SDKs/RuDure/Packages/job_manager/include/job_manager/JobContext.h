#pragma once
// The context a job runs in. Jobs whose entry point takes the context receive it and may run
// further queued jobs through it.

#include <cstdint>

namespace Vy {
namespace Jobs {

class JobScheduler;

class JobContext {
public:
    // Runs one queued job on the calling thread with the context's own affinity; returns
    // whether one ran.
    bool RunOneJob();
    // The same with the given affinity mask for this one call.
    bool RunOneJob(uint32_t affinity);

    JobScheduler* GetScheduler() const;

protected:
    JobContext() = default;
    ~JobContext() = default;
    JobContext(const JobContext&) = delete;
    JobContext& operator=(const JobContext&) = delete;
};

} // namespace Jobs
} // namespace Vy
