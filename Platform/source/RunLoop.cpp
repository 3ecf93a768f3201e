/*
 * Queues work and runs it in the order posted when RunPending is called.
 */
#include "Platform/RunLoop.h"

#include <utility>
#include <vector>

namespace Platform {
namespace RunLoop {
namespace {

std::vector<std::function<void()>>& Queue()
{
    static std::vector<std::function<void()>> queue;
    return queue;
}

} // namespace

void Post(std::function<void()> work)
{
    Queue().push_back(std::move(work));
}

int RunPending()
{
    std::vector<std::function<void()>> batch;
    // Emptying the queue first lets work call Post while the batch is walked; such additions wait
    // for the next call.
    batch.swap(Queue());
    for (std::function<void()>& work : batch)
        work();
    return static_cast<int>(batch.size());
}

void Clear()
{
    Queue().clear();
}

} // namespace RunLoop
} // namespace Platform
