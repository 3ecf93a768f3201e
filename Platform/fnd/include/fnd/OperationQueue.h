#pragma once
// Work off the main thread whose result comes back on the main run loop, standing in for the
// platform's operation queue. The work runs on an Executor: ThreadExecutor's one worker thread
// (in order, one at a time, as the SDK's picture loads), or InlineExecutor, which runs it at once
// on the calling thread (tests). Either way the completion runs on the run loop at a later turn,
// never inside addOperation. cancelAllOperations skips work not started yet and drops every
// completion not delivered yet. The run loop must outlive the queue's work (the main loop does).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "fnd/RunLoop.h"

namespace fnd {

class Executor {
public:
    virtual ~Executor();
    virtual void execute(std::function<void()> task) = 0;
};

class InlineExecutor : public Executor {
public:
    void execute(std::function<void()> task) override { task(); }
};

class ThreadExecutor : public Executor {
public:
    ThreadExecutor();
    // Tasks not started are dropped; a running one is waited for.
    ~ThreadExecutor() override;
    void execute(std::function<void()> task) override;
    // Blocks until every task given so far has run (tests, shutdown).
    void waitUntilIdle();

private:
    void run();

    std::mutex mLock;
    std::condition_variable mChanged;
    std::deque<std::function<void()>> mTasks;
    bool mbStopping = false;
    bool mbBusy = false;
    std::thread mWorker;
};

class OperationQueue {
public:
    OperationQueue(RunLoop& mainLoop, std::shared_ptr<Executor> executor);
    // Pending completions are dropped.
    ~OperationQueue();

    template <class Result>
    void addOperation(std::function<Result()> work, std::function<void(Result)> done)
    {
        auto state = mpState;
        const uint64_t generation = state->generation();
        RunLoop* loop = &mLoop;
        mpExecutor->execute([state, generation, loop, work = std::move(work), done = std::move(done)]() {
            if (state->cancelledSince(generation))
                return;
            auto result = std::make_shared<Result>(work());
            loop->performOnMain([state, generation, result, done]() {
                if (!state->cancelledSince(generation))
                    done(std::move(*result));
            });
        });
    }

    void cancelAllOperations() { mpState->cancel(); }

private:
    // Shared with the work in flight, which may outlive the queue.
    class State {
    public:
        uint64_t generation() const { return miGeneration.load(); }
        bool cancelledSince(uint64_t generation) const { return miGeneration.load() != generation; }
        void cancel() { ++miGeneration; }

    private:
        std::atomic<uint64_t> miGeneration{0};
    };

    RunLoop& mLoop;
    std::shared_ptr<Executor> mpExecutor;
    std::shared_ptr<State> mpState;
};

} // namespace fnd
