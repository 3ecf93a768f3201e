#pragma once
// A second thread that waits, doing nothing, for as long as the object lives. glibc takes its
// locks without atomic instructions (and its heap skips its arena locks) while a process has one
// thread. The game always runs several (device and audio threads), so benchmarks against glibc
// keep one of these alive to compare with glibc's threaded paths.

#include <condition_variable>
#include <mutex>
#include <thread>

class ParkedThread {
public:
    ParkedThread()
        : mThread([this] {
              std::unique_lock<std::mutex> lock(mMutex);
              mCondition.wait(lock, [this] { return mbDone; });
          })
    {
    }
    ~ParkedThread()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mbDone = true;
        }
        mCondition.notify_one();
        mThread.join();
    }
    ParkedThread(const ParkedThread&) = delete;
    ParkedThread& operator=(const ParkedThread&) = delete;

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mbDone = false;
    std::thread mThread;
};
