#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "SchedulerFixture.h"
#include "VyThread/Futex.h"
#include "VyThread/Thread.h"

using namespace Vy::Jobs;
using Vy::Thread::ThreadId;

// A random graph of 1,000 jobs, all added not ready, on a scheduler that runs jobs on the
// thread that makes them ready. Jobs with no predecessor are enabled by four threads at once;
// some jobs also wait on a gate that the main thread releases last. Each job checks, when it
// runs, that it runs for the first time, that every predecessor's handle reads as finished, and
// that it runs on the thread that released its last barrier.
namespace {

constexpr int kGraphJobs = 1000;
constexpr int kEnablers = 4;

struct Graph;

struct Edge {
    Graph* mpGraph;
    int miTarget;
    Event mBarrier;
};

struct Node {
    std::vector<int> mPredecessors;
    bool mbGate = false;
    // Watched nodes get their barriers through Release below, which records the releasing
    // thread under the node's futex; the others have the barrier events attached directly.
    bool mbWatched = false;
    JobInstanceHandle mHandle;
    Vy::Thread::Futex mFutex;
    ThreadId mLastReleaser = Vy::Thread::kThreadIdInvalid; // guarded by mFutex
    std::atomic<int> miRuns{0};
    std::atomic<ThreadId> mRanOn{Vy::Thread::kThreadIdInvalid};
    std::atomic<bool> mbPredecessorsDone{false};
    std::atomic<bool> mbReleaserMatched{false};
};

struct Graph {
    std::unique_ptr<Node[]> mNodes{new Node[kGraphJobs]};
    std::vector<std::unique_ptr<Edge>> mEdges;
};

void Release(uintptr_t edgeAddress)
{
    Edge* edge = reinterpret_cast<Edge*>(edgeAddress);
    Node& node = edge->mpGraph->mNodes[edge->miTarget];
    node.mFutex.Lock();
    node.mLastReleaser = Vy::Thread::GetThreadId();
    edge->mBarrier.Run(); // the last release runs the job right here
    node.mFutex.Unlock();
}

void RunNode(uintptr_t graphAddress, uintptr_t index, uintptr_t, uintptr_t)
{
    Graph* graph = reinterpret_cast<Graph*>(graphAddress);
    Node& node = graph->mNodes[index];
    node.miRuns.fetch_add(1);
    node.mRanOn.store(Vy::Thread::GetThreadId());
    bool done = true;
    for (int predecessor : node.mPredecessors)
        done = done && graph->mNodes[predecessor].mHandle.IsDone();
    node.mbPredecessorsDone.store(done);
    // The futex is held by the releasing thread while the job runs inside its release.
    if (node.mbWatched)
        node.mbReleaserMatched.store(node.mLastReleaser == Vy::Thread::GetThreadId());
}

} // namespace

using JobGraph = SchedulerFixture;

TEST_F(JobGraph, EveryJobRunsOnceAfterItsPredecessorsOnTheReleasingThread)
{
    Start(true);
    Graph graph;
    std::mt19937 random(20240611);
    EntryPoint entry(kJobEnvironmentLocal, Code(RunNode));
    entry.SetName("graph node");

    for (int i = 0; i < kGraphJobs; ++i) {
        Node& node = graph.mNodes[i];
        const int predecessors = i == 0 ? 0 : int(random() % 4);
        for (int p = 0; p < predecessors; ++p) {
            const int candidate = std::max(0, i - 1 - int(random() % 100));
            if (std::find(node.mPredecessors.begin(), node.mPredecessors.end(), candidate) ==
                node.mPredecessors.end())
                node.mPredecessors.push_back(candidate);
        }
        node.mbGate = random() % 20 == 0;
        node.mbWatched = random() % 2 == 0 && (node.mbGate || !node.mPredecessors.empty());
        node.mHandle = mScheduler.AddNotReady(entry, reinterpret_cast<uintptr_t>(&graph), uintptr_t(i));
    }

    std::vector<Event> gates(kGraphJobs);
    for (int i = 0; i < kGraphJobs; ++i) {
        Node& node = graph.mNodes[i];
        const auto barrier = [&] {
            Event event = node.mHandle.AddBarrier();
            if (!node.mbWatched)
                return event;
            graph.mEdges.push_back(std::make_unique<Edge>(Edge{&graph, i, event}));
            return Event(Event::kTypeCallFunction, reinterpret_cast<uintptr_t>(&Release),
                         reinterpret_cast<uintptr_t>(graph.mEdges.back().get()));
        };
        for (int predecessor : node.mPredecessors)
            graph.mNodes[predecessor].mHandle.AddEvent(barrier(), Event::kWhenFinished);
        if (node.mbGate)
            gates[i] = barrier();
    }

    std::vector<std::thread> enablers;
    std::vector<ThreadId> enablerIds(kEnablers);
    std::atomic<int> arrived{0};
    for (int t = 0; t < kEnablers; ++t)
        enablers.emplace_back([&, t] {
            enablerIds[t] = Vy::Thread::GetThreadId();
            arrived.fetch_add(1);
            while (arrived.load() < kEnablers) // start together so that releases overlap
                std::this_thread::yield();
            for (int i = t; i < kGraphJobs; i += kEnablers)
                if (graph.mNodes[i].mPredecessors.empty() && !graph.mNodes[i].mbGate)
                    graph.mNodes[i].mHandle.Enable();
        });
    for (auto& enabler : enablers)
        enabler.join();
    for (int i = 0; i < kGraphJobs; ++i)
        if (graph.mNodes[i].mbGate)
            gates[i].Run();

    int watched = 0;
    int spread = 0;
    for (int i = 0; i < kGraphJobs; ++i) {
        Node& node = graph.mNodes[i];
        SCOPED_TRACE(i);
        ASSERT_EQ(node.miRuns.load(), 1);
        EXPECT_TRUE(node.mHandle.IsDone());
        EXPECT_TRUE(node.mbPredecessorsDone.load());
        if (node.mbWatched) {
            ++watched;
            EXPECT_TRUE(node.mbReleaserMatched.load());
        }
        // Whoever released the last barrier ran a predecessor, enabled the job or opened a gate.
        const ThreadId ranOn = node.mRanOn.load();
        bool plausible = node.mbGate || node.mPredecessors.empty();
        for (int predecessor : node.mPredecessors)
            plausible = plausible || graph.mNodes[predecessor].mRanOn.load() == ranOn;
        EXPECT_TRUE(plausible);
        spread += std::find(enablerIds.begin(), enablerIds.end(), ranOn) != enablerIds.end();
    }
    EXPECT_GT(watched, kGraphJobs / 4);
    EXPECT_GT(spread, 0);
}
