// Each benchmark times the scheduler and its oneTBB reference on the same work in the same
// iteration and reports ours / reference as "ratio" (below 1: ours is faster). The scheduler runs
// jobs on the calling thread (it starts no threads); TBB uses its worker threads.
#include <benchmark/benchmark.h>

#include <oneapi/tbb/flow_graph.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "HgxMemory/HgxCoreAllocator.h"
#include "job_manager/JobScheduler.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Vy::Jobs;

template <class Ours, class Reference>
void RunRatio(benchmark::State& state, Ours ours, Reference reference)
{
    Clock::duration oursTime{};
    Clock::duration referenceTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        referenceTime += t2 - t1;
    }
    const double oursNs = std::chrono::duration<double, std::nano>(oursTime).count();
    const double referenceNs = std::chrono::duration<double, std::nano>(referenceTime).count();
    state.counters["ours_ns"] = benchmark::Counter(oursNs, benchmark::Counter::kAvgIterations);
    state.counters["reference_ns"] = benchmark::Counter(referenceNs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = referenceNs > 0 ? oursNs / referenceNs : 0;
}

void Count(uintptr_t counter, uintptr_t, uintptr_t, uintptr_t)
{
    reinterpret_cast<std::atomic<int>*>(counter)->fetch_add(1, std::memory_order_relaxed);
}

JobScheduler::Parameters SchedulerParameters(bool bImmediate)
{
    JobScheduler::Parameters parameters;
    parameters.mpAllocator = HgxMemory::HgxCoreAllocator::GetDefaultAllocator();
    parameters.SetCallingThreadMayRunJobsDeferred(true);
    parameters.SetCallingThreadMayRunJobsImmediate(bImmediate);
    return parameters;
}

// Adds n jobs to the queues, runs them on the calling thread, and waits until none runs.
void BM_AddRunWait(benchmark::State& state)
{
    const int n = int(state.range(0));
    JobScheduler scheduler;
    scheduler.Initialize(SchedulerParameters(false));
    EntryPoint entry(kJobEnvironmentLocal, reinterpret_cast<const void*>(&Count));
    std::atomic<int> counter{0};
    oneapi::tbb::task_group group;
    RunRatio(
        state,
        [&] {
            for (int i = 0; i < n; ++i)
                scheduler.Add(entry, reinterpret_cast<uintptr_t>(&counter));
            while (scheduler.JoinLocalQueueForOneJob()) {
            }
            scheduler.WaitOnAllJobs();
        },
        [&] {
            for (int i = 0; i < n; ++i)
                group.run([&counter] { counter.fetch_add(1, std::memory_order_relaxed); });
            group.wait();
        });
    benchmark::DoNotOptimize(counter.load());
}
BENCHMARK(BM_AddRunWait)->Arg(64)->Arg(1024);

// A root job, n children released by the root's finish, and a join job released by all of
// them; built and run once per iteration.
void BM_FanOutFanIn(benchmark::State& state)
{
    const int n = int(state.range(0));
    JobScheduler scheduler;
    scheduler.Initialize(SchedulerParameters(true));
    EntryPoint entry(kJobEnvironmentLocal, reinterpret_cast<const void*>(&Count));
    std::atomic<int> counter{0};
    const uintptr_t word = reinterpret_cast<uintptr_t>(&counter);
    RunRatio(
        state,
        [&] {
            JobInstanceHandle root = scheduler.AddNotReady(entry, word);
            JobInstanceHandle join = scheduler.AddNotReady(entry, word);
            for (int i = 0; i < n; ++i) {
                JobInstanceHandle child = scheduler.AddNotReady(entry, word);
                root.AddEvent(child.AddBarrier(), Event::kWhenFinished);
                child.AddEvent(join.AddBarrier(), Event::kWhenFinished);
            }
            root.Enable(); // the whole graph runs here, depth-first
            benchmark::DoNotOptimize(join.IsDone());
        },
        [&] {
            namespace flow = oneapi::tbb::flow;
            flow::graph graph;
            const auto body = [&counter](flow::continue_msg) { counter.fetch_add(1, std::memory_order_relaxed); };
            flow::continue_node<flow::continue_msg> root(graph, body);
            flow::continue_node<flow::continue_msg> join(graph, body);
            std::vector<flow::continue_node<flow::continue_msg>> children;
            children.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                children.emplace_back(graph, body);
                flow::make_edge(root, children.back());
                flow::make_edge(children.back(), join);
            }
            root.try_put(flow::continue_msg());
            graph.wait_for_all();
        });
}
BENCHMARK(BM_FanOutFanIn)->Arg(16)->Arg(256);

// Jobs made ready one at a time, each run at once on the adding thread, against TBB running one
// task and waiting for it.
void BM_AddImmediate(benchmark::State& state)
{
    JobScheduler scheduler;
    scheduler.Initialize(SchedulerParameters(true));
    EntryPoint entry(kJobEnvironmentLocal, reinterpret_cast<const void*>(&Count));
    std::atomic<int> counter{0};
    oneapi::tbb::task_group group;
    RunRatio(
        state,
        [&] {
            for (int i = 0; i < 64; ++i)
                benchmark::DoNotOptimize(scheduler.Add(entry, reinterpret_cast<uintptr_t>(&counter)).IsDone());
        },
        [&] {
            for (int i = 0; i < 64; ++i)
                group.run_and_wait([&counter] { counter.fetch_add(1, std::memory_order_relaxed); });
        });
}
BENCHMARK(BM_AddImmediate);

} // namespace

BENCHMARK_MAIN();
