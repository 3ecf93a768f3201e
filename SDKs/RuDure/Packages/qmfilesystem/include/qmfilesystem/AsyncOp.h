#pragma once
// One asynchronous file operation (open, read or close), owned by the caller. It is queued on a
// device by priority (larger runs first) and carried out by the device's thread, which calls the
// callback there and wakes the waiters. A callback may queue further operations, including on
// the same AsyncOp, but must not wait for them.

#include <atomic>
#include <cstdint>

#include "VyThread/ThreadTime.h"

namespace qm {
namespace core {
namespace filesys {

class Device;
class Handle;

class AsyncOp {
public:
    using Callback = void (*)(AsyncOp* op);

    enum Status : int {
        kStatusNeverStarted = -3,
        kStatusFailed = -2, // failed, or the device is stopping
        kStatusCancelled = -1,
        kStatusPending = 0,
        kStatusDone = 1,
    };

    AsyncOp() = default;
    AsyncOp(const AsyncOp&) = delete;
    AsyncOp& operator=(const AsyncOp&) = delete;

    // Each returns the status: 0 queued, -2 when the device is stopping.
    int Open(const char* path, uint32_t openFlags, Callback callback = nullptr, void* userData = nullptr,
             int priority = 0);
    int Read(Handle* handle, void* buffer, int64_t position, int64_t size, Callback callback = nullptr,
             void* userData = nullptr, int priority = 0);
    // When the device is stopping, the handle is destroyed at once.
    int Close(Handle* handle, Callback callback = nullptr, void* userData = nullptr, int priority = 0);

    // kTimeoutImmediate answers the current status without blocking; otherwise waits until the
    // operation has finished and its callback has returned, or the absolute deadline passes (-2
    // at once when the device is stopping).
    int GetStatus(const Vy::Thread::ThreadTime& deadline = Vy::Thread::kTimeoutNone);
    // Both wait without limit for the final status. Asked on any thread but the one running the
    // operation's callback, they also wait until the callback has returned, after which the
    // device thread no longer touches the operation; the callback itself may ask.
    int64_t GetResultSize();
    Handle* GetResultHandle(); // null when the open failed

    // A queued operation is taken off its queue and its callback called with status -1; a
    // running step finishes and is then reported as -1.
    void Cancel();
    // Moves a still-queued operation to its place for the new priority.
    void SetPriority(int priority);

    int GetPriority() const { return miPriority; }
    void* GetUserData() const { return mpUserData; }
    Device* GetDevice() const { return mpDevice.load(std::memory_order_acquire); }
    bool IsRead() const { return mbIsRead; }
    const char* GetPath() const { return mPath; }

private:
    friend class Device;

    enum Step : uint8_t { kStepOpen, kStepRead, kStepPostProcess, kStepClose };
    enum QueueState : uint8_t { kQueueNone, kQueueQueued, kQueueRunning };

    int Issue(Device* device);
    // Calls the callback; true when the callback issued the operation again (the new issue then
    // owns the operation, and the caller must not touch it any more).
    bool RunCallback();
    // Called first by every issue. From inside the operation's own callback the issue is noted
    // there; from anywhere else it waits until the last completion no longer touches the
    // operation. Then takes what every issue sets: the first step, the handle (null for an
    // open), the callback and its data, and the priority.
    void BeginIssue(Step step, Handle* handle, Callback callback, void* userData, int priority);
    void WaitForFinalStatus();

    // Queue links, kept by the device that holds the operation.
    AsyncOp* mpPrevious = nullptr;
    AsyncOp* mpNext = nullptr;
    std::atomic<int> miStatus{kStatusNeverStarted};
    std::atomic<bool> mbCallbackDone{false}; // the final status's callback has returned
    bool mbIsRead = false;
    std::atomic<int> miPriority{0}; // changed under the queue's mutex, read by the running step
    Handle* mpHandle = nullptr;
    void* mpUserData = nullptr;
    Callback mpCallback = nullptr;
    uint32_t muOpenFlags = 0;
    int64_t miFilePosition = 0;
    int64_t miBytesRemaining = 0;
    uint8_t* mpBufferPosition = nullptr;
    int64_t miBytesDone = 0;
    // The device the operation was issued to; a callback that issues it again may change it
    // while another thread waits.
    std::atomic<Device*> mpDevice{nullptr};
    std::atomic<Device*> mpQueueDevice{nullptr}; // the device whose queue holds or runs it now
    Step mNextStep = kStepOpen;
    QueueState mQueueState = kQueueNone; // changed under the queue device's mutex
    std::atomic<bool> mbCancelRequested{false};
    int64_t miLastChunk = 0; // bytes asked of the driver by the last read step
    void* mpProcessingContext = nullptr;
    Device* mpProcessingDevice = nullptr;
    bool mbStampTime = true;
    int64_t miPhysicalLocation = 0;
    Vy::Thread::ThreadTime mCompletionTime;
    char mPath[256] = {};
};

} // namespace filesys
} // namespace core
} // namespace qm
