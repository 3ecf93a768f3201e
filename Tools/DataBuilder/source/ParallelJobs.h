#pragma once
// Runs jobs 0 to count - 1 on up to maxThreads threads, the calling thread among them; each job
// runs once, and the call returns when all have finished. Jobs must not share what they write.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace DataBuilder {

template <class Job>
void RunJobs(size_t count, unsigned maxThreads, const Job& job)
{
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < count; i = next++)
            job(i);
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, std::max(1u, maxThreads));
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace DataBuilder
