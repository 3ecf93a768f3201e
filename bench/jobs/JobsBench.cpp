// The scheduler against oneTBB on the same work (ratio: see bench/common/Ratio.h). The scheduler
// runs jobs on the calling thread (it starts no threads); TBB is held to one thread as well
// (OneThread), so both sides do the same work on one core.
#include <benchmark/benchmark.h>

#include <oneapi/tbb/flow_graph.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <vector>

#include "Ratio.h"
#include "HgxMemory/HgxCoreAllocator.h"
#include "job_manager/JobScheduler.h"

namespace {

using namespace Vy::Jobs;

void Count(uintptr_t counter, uintptr_t, uintptr_t, uintptr_t)
{
    reinterpret_cast<std::atomic<int>*>(counter)->fetch_add(1, std::memory_order_relaxed);
}

// A scheduler on the shared default allocator, an entry point counting into counter.
struct Setup {
    explicit Setup(bool bImmediate)
    {
        JobScheduler::Parameters parameters;
        parameters.mpAllocator = HgxMemory::HgxCoreAllocator::GetDefaultAllocator();
        parameters.SetCallingThreadMayRunJobsDeferred(true);
        parameters.SetCallingThreadMayRunJobsImmediate(bImmediate);
        scheduler.Initialize(parameters);
    }
    uintptr_t Word() { return reinterpret_cast<uintptr_t>(&counter); }

    JobScheduler scheduler;
    EntryPoint entry{kJobEnvironmentLocal, reinterpret_cast<const void*>(&Count)};
    std::atomic<int> counter{0};
};

// While it lives, TBB runs every task on the thread that waits for it: no worker threads.
struct OneThread {
    oneapi::tbb::global_control mControl{oneapi::tbb::global_control::max_allowed_parallelism, 1};
};

// Adds n jobs to the queues, runs them on the calling thread, and waits until none runs.
void BM_AddRunWait(benchmark::State& state)
{
    const int n = int(state.range(0));
    const OneThread oneThread;
    Setup setup(false);
    oneapi::tbb::task_group group;
    RunRatio(
        state,
        [&] {
            for (int i = 0; i < n; ++i)
                setup.scheduler.Add(setup.entry, setup.Word());
            while (setup.scheduler.JoinLocalQueueForOneJob()) { }
            setup.scheduler.WaitOnAllJobs();
        },
        [&] {
            for (int i = 0; i < n; ++i)
                group.run([&setup] { setup.counter.fetch_add(1, std::memory_order_relaxed); });
            group.wait();
        });
    benchmark::DoNotOptimize(setup.counter.load());
}
BENCHMARK(BM_AddRunWait)->Arg(64)->Arg(1024);

// A root job, n children released by the root's finish, and a join job released by all of
// them; built and run once per iteration.
void BM_FanOutFanIn(benchmark::State& state)
{
    const int n = int(state.range(0));
    const OneThread oneThread;
    Setup setup(true);
    JobScheduler& scheduler = setup.scheduler;
    const EntryPoint& entry = setup.entry;
    std::atomic<int>& counter = setup.counter;
    const uintptr_t word = setup.Word();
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
            const auto body = [&counter](flow::continue_msg) {
                counter.fetch_add(1, std::memory_order_relaxed);
            };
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
    const OneThread oneThread;
    Setup setup(true);
    oneapi::tbb::task_group group;
    RunRatio(
        state,
        [&] {
            for (int i = 0; i < 64; ++i)
                benchmark::DoNotOptimize(setup.scheduler.Add(setup.entry, setup.Word()).IsDone());
        },
        [&] {
            for (int i = 0; i < 64; ++i)
                group.run_and_wait([&setup] { setup.counter.fetch_add(1, std::memory_order_relaxed); });
        });
}
BENCHMARK(BM_AddImmediate);

} // namespace

BENCHMARK_MAIN();
