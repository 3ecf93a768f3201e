/*
 * Runs queued tasks one at a time, in order, on a worker thread that lives as long as its
 * executor. A single lock and condition variable carry new work, idleness and stopping between the
 * callers and run().
 */
#include "fnd/OperationQueue.h"

namespace fnd {

Executor::~Executor() = default;

// The thread starts in the initializer list, so the members run() uses must be declared ahead of
// mWorker.
ThreadExecutor::ThreadExecutor() : mWorker([this] { run(); }) { }

ThreadExecutor::~ThreadExecutor()
{
    {
        std::lock_guard<std::mutex> lock(mLock);
        mbStopping = true;
        // Tasks not yet started are dropped; one already running is waited for by the join.
        mTasks.clear();
    }
    mChanged.notify_all();
    mWorker.join();
}

void ThreadExecutor::execute(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(mLock);
        mTasks.push_back(std::move(task));
    }
    mChanged.notify_all();
}

void ThreadExecutor::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(mLock);
    // A task must not wait here, since mbBusy stays set until it returns.
    mChanged.wait(lock, [this] { return mTasks.empty() && !mbBusy; });
}

void ThreadExecutor::run()
{
    std::unique_lock<std::mutex> lock(mLock);
    for (;;) {
        mChanged.wait(lock, [this] { return mbStopping || !mTasks.empty(); });
        if (mbStopping)
            return;
        std::function<void()> task = std::move(mTasks.front());
        mTasks.pop_front();
        mbBusy = true;
        // Unlocked during the task, so it can call execute() itself.
        lock.unlock();
        task();
        lock.lock();
        mbBusy = false;
        mChanged.notify_all();
    }
}

OperationQueue::OperationQueue(RunLoop& mainLoop, std::shared_ptr<Executor> executor)
    : mLoop(mainLoop), mpExecutor(std::move(executor)), mpState(std::make_shared<State>())
{
}

OperationQueue::~OperationQueue()
{
    mpState->cancel();
}

} // namespace fnd
