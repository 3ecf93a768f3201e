#pragma once
// A device: one driver served by a thread of its own (or, when registered to share the default
// thread, by the default device's thread). Operations wait in a queue ordered by priority.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "VyThread/Condition.h"
#include "VyThread/Mutex.h"
#include "VyThread/Thread.h"
#include "VyThread/ThreadTime.h"

namespace qm {
namespace core {
namespace filesys {

class AsyncOp;
class DeviceDriver;

class Device {
public:
    enum RegisterFlags : uint32_t { kSharesDefaultThread = 1 };

    // The device that serves the path: a "prefix:" names a driver root; a path that begins with
    // "/", "\" or "./" goes to the first device with roots other than the default one; anything
    // else goes to the default device, which walks the search path. With a buffer, the path made
    // full against the manager's current directory is written there first and used.
    static Device* GetInstance(const char* path, char* fullPath = nullptr, size_t fullPathSize = 0);

    Device(DeviceDriver* driver, uint32_t flags);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Runs the driver's Init and begins the thread (waiting up to 5 s for it); returns started.
    bool Start();
    // Sets the stopping flag, ends and joins the thread, and fails what is still queued (-2).
    void Stop();

    // Queues the operation after every one of higher priority; among equal priorities at the
    // front when asked (a continuing read), else after them. Returns 0, -1 for a cancelled
    // operation, -2 when the device is stopping or cannot start.
    int InsertOp(AsyncOp* op, bool bAtFront);
    // Takes a queued operation off the queue; false when it was not queued here.
    bool RemoveOp(AsyncOp* op);
    void ChangeOpPriority(AsyncOp* op, int priority);
    // Waits until the operation has finished (and, with bCallbackToo, its callback has returned)
    // or the deadline passes; returns its status.
    int Wait(AsyncOp* op, const Vy::Thread::ThreadTime& deadline, bool bCallbackToo = true);
    // In read-ordering mode 1, the queued read that continues the sweep from the last location.
    AsyncOp* CheckForOptimalReadOp(AsyncOp* head);

    // Takes a queued operation off and reports it cancelled; marks a running one to be.
    void CancelOp(AsyncOp* op);

    bool IsStarted() const { return mbStarted.load(); }
    bool IsStopping() const { return mbStopping.load(); }
    bool SharesDefaultThread() const { return mbSharesDefaultThread; }
    DeviceDriver* GetDriver() const { return mpDriver; }
    Device* GetNext() const { return mpNext; }
    void SetNext(Device* next) { mpNext = next; }

private:
    static intptr_t ThreadEntry(void* context);
    void Run();
    // The device whose queue and thread serve this one.
    Device* QueueDevice();
    void Enqueue(AsyncOp* op, bool bAtFront);
    void Unlink(AsyncOp* op);
    // Runs the operation's next step. Answers 0 when the operation goes on (it is then to be
    // queued on *pNext, at the front when *pbAtFront), else its final status.
    int RunStep(AsyncOp* op, Device** pNext, bool* pbAtFront);
    // Sets the final status, calls the callback and wakes the waiters.
    void Complete(AsyncOp* op, int status);
    void WakeWaiters();

    Device* mpNext = nullptr;
    std::atomic<bool> mbStarted{false};
    std::atomic<bool> mbStopping{false};
    bool mbSharesDefaultThread;
    bool mbThreadBegun = false;
    AsyncOp* mpQueueHead = nullptr;
    AsyncOp* mpQueueTail = nullptr;
    Vy::Thread::Mutex mQueueMutex;
    Vy::Thread::Condition mWorkCondition;
    Vy::Thread::Thread mThread;
    Vy::Thread::Mutex mCompletionMutex;
    Vy::Thread::Condition mCompletionCondition;
    Vy::Thread::ThreadTime mLastInsertTime;
    DeviceDriver* mpDriver;
    int64_t miLastLocation = 0;
};

} // namespace filesys
} // namespace core
} // namespace qm
