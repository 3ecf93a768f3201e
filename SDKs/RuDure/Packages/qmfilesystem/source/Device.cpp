/*
 * Runs file operations step by step on a device's thread, from a queue sorted by priority.
 * InsertOp starts the device on demand and queues an operation; Run takes one out, lets RunStep do
 * one step, then queues it again or finishes it with Complete. A device that shares the default
 * thread uses the default device's queue, so an operation may run on one device while its waiters
 * sleep on another. mQueueMutex guards the queue links and states; mCompletionMutex covers the
 * finish, callback included. GetInstance finds the device for a path.
 */
#include "qmfilesystem/Device.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "Profile.h"
#include "VyStdC/String.h"
#include "qmfilesystem/AsyncOp.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/FilePaths.h"
#include "qmfilesystem/Handle.h"
#include "qmfilesystem/Manager.h"

namespace qm {
namespace core {
namespace filesys {
namespace {

using Vy::Thread::GetThreadTime;
using Vy::Thread::kTimeoutNone;
using Vy::Thread::ThreadTime;

constexpr ThreadTime kStartPoll(0, 1000000);
constexpr ThreadTime kStartLimit(5, 0);
// Counts the colon, so "null:" is 5. A colon further along does not make a prefix, and the path
// falls through to the separator and default rules.
constexpr size_t kMaxPrefix = 15;

ProfileEventData HandleEvent(const Handle* handle, int64_t a = 0, int64_t b = 0, int64_t c = 0, int64_t d = 0)
{
    ProfileEventData data;
    data.mpSubject = handle;
    data.miValues[0] = a;
    data.miValues[1] = b;
    data.miValues[2] = c;
    data.miValues[3] = d;
    return data;
}

} // namespace

Device* Device::GetInstance(const char* path, char* fullPath, size_t fullPathSize)
{
    Manager* manager = Manager::GetInstance();
    if (!manager || !path)
        return nullptr;
    const char* lookup = path;
    if (fullPath && fullPathSize) {
        // A single leading separator still takes the current directory's device prefix.
        const bool bRooted = PathIsRooted(path) && !(IsPathSeparator(path[0]) && !IsPathSeparator(path[1]));
        if (bRooted) {
            Vy::StdC::Strlcpy(fullPath, path, fullPathSize);
        } else {
            if (path[0] == '.' && IsPathSeparator(path[1]))
                path += 2;
            const char* current = manager->GetCurrentDirectory();
            // With the current directory "host:/data", "a/b" becomes "host:/data/a/b", "./a"
            // becomes "host:/data/a" and "/x" becomes "host:/x".
            std::string full;
            if (IsPathSeparator(path[0])) {
                // Only the current directory's device prefix stays.
                const char* colon = strchr(current, ':');
                full = colon ? std::string(current, colon + 1) + path : std::string(path);
            } else {
                full = std::string(current) + "/" + path;
            }
            Vy::StdC::Strlcpy(fullPath, full.c_str(), fullPathSize);
        }
        lookup = fullPath;
    }

    Device* found = nullptr;
    const char* colon = strchr(lookup, ':');
    // A prefix that no driver claims gives null, not the default device, so the operation is
    // refused instead of reaching the wrong driver.
    if (colon && size_t(colon - lookup) + 1 <= kMaxPrefix) {
        const size_t length = size_t(colon - lookup) + 1;
        manager->GetDeviceListFutex().Lock();
        for (Device* device = manager->GetFirstDevice(); device && !found; device = device->GetNext())
            if (device->GetDriver()->HasRoot(lookup, length))
                found = device;
        manager->GetDeviceListFutex().Unlock();
        return found;
    }
    if (IsPathSeparator(lookup[0]) || (lookup[0] == '.' && lookup[1] == '/')) {
        manager->GetDeviceListFutex().Lock();
        for (Device* device = manager->GetFirstDevice(); device && !found; device = device->GetNext())
            if (device != manager->GetDefaultDevice() && device->GetDriver()->GetRoots())
                found = device;
        manager->GetDeviceListFutex().Unlock();
        return found;
    }
    return manager->GetDefaultDevice();
}

Device::Device(DeviceDriver* driver, uint32_t flags)
    : mbSharesDefaultThread(flags & kSharesDefaultThread), mpDriver(driver)
{
}

Device::~Device()
{
    Stop();
}

// The device whose queue and thread serve this one: the default device when the thread is shared
// and a default exists, otherwise itself.
Device* Device::QueueDevice()
{
    Manager* manager = Manager::GetInstance();
    return mbSharesDefaultThread && manager && manager->GetDefaultDevice() ? manager->GetDefaultDevice()
                                                                           : this;
}

bool Device::Start()
{
    mQueueMutex.Lock();
    // While mbStopping is set nothing is started; the answer is then just the current mbStarted.
    if (mbStarted.load() || mbStopping.load()) {
        const bool started = mbStarted.load();
        mQueueMutex.Unlock();
        return started;
    }
    if (!mpDriver->Init()) {
        mQueueMutex.Unlock();
        return false;
    }
    // No thread of its own is needed; InsertOp starts the default device separately.
    if (mbSharesDefaultThread) {
        mbStarted.store(true);
        mQueueMutex.Unlock();
        return true;
    }
    Manager* manager = Manager::GetInstance();
    Vy::Thread::ThreadParameters parameters;
    if (manager)
        parameters = manager->GetDeviceThreadParameters();
    if ((!parameters.mpName || !parameters.mpName[0]) && mpDriver->GetName())
        parameters.mpName = mpDriver->GetName();
    // If an earlier call ran out of time, the thread already exists and this call only waits for
    // it again.
    if (!mbThreadBegun) {
        mbThreadBegun = mThread.Begin(ThreadEntry, this, &parameters,
                                      Vy::Thread::Thread::GetGlobalRunnableFunctionUserWrapper()) !=
                        Vy::Thread::kThreadIdInvalid;
    }
    const ThreadTime limit = GetThreadTime() + kStartLimit;
    // The queue mutex stays held during this poll, so the new thread must report itself before it
    // locks that mutex.
    while (mbThreadBegun && !mbStarted.load() && GetThreadTime() < limit)
        Vy::Thread::ThreadSleep(kStartPoll);
    const bool started = mbStarted.load();
    mQueueMutex.Unlock();
    return started;
}

void Device::Stop()
{
    mQueueMutex.Lock();
    // Set under the queue mutex, so Run cannot check the flag, miss the signal and then sleep for
    // good.
    mbStopping.store(true);
    mWorkCondition.Signal(true);
    mQueueMutex.Unlock();
    // Joined with the mutex released, because Run has to take it again to see the flag and leave
    // its loop.
    if (mbThreadBegun) {
        mThread.WaitForEnd(kTimeoutNone);
        mbThreadBegun = false;
    }
    // What is still queued will not run.
    mQueueMutex.Lock();
    AsyncOp* op = mpQueueHead;
    mpQueueHead = mpQueueTail = nullptr;
    // Marked as not queued while still locked, so a cancel or priority change from another thread
    // will not try to unlink an operation from a list that is gone.
    for (AsyncOp* o = op; o; o = o->mpNext)
        o->mQueueState = AsyncOp::kQueueNone;
    mQueueMutex.Unlock();
    while (op) {
        // Read before Complete, whose callback may issue the operation again and so rewrite its
        // links.
        AsyncOp* next = op->mpNext;
        op->mpPrevious = op->mpNext = nullptr;
        Complete(op, AsyncOp::kStatusFailed);
        op = next;
    }
    mbStarted.store(false);
}

intptr_t Device::ThreadEntry(void* context)
{
    static_cast<Device*>(context)->Run();
    return 0;
}

void Device::Run()
{
    // Must come before the lock: Start polls this flag while holding mQueueMutex, and the other
    // order would make it run into its time limit.
    mbStarted.store(true);
    mQueueMutex.Lock();
    while (!mbStopping.load()) {
        if (!mpQueueHead) {
            if (mWorkCondition.Wait(&mQueueMutex, kTimeoutNone) == -1)
                break;
            continue;
        }
        AsyncOp* op = CheckForOptimalReadOp(mpQueueHead);
        Unlink(op);
        // From here a cancel can only raise mbCancelRequested, since the operation is in no queue;
        // it is checked below before and after the step.
        op->mQueueState = AsyncOp::kQueueRunning;
        mQueueMutex.Unlock();

        Device* next = nullptr;
        bool bAtFront = false;
        int status =
            op->mbCancelRequested.load() ? int(AsyncOp::kStatusCancelled) : RunStep(op, &next, &bAtFront);
        // Cleared before the operation is inserted again, so that it does not overwrite the queued
        // state InsertOp sets.
        mQueueMutex.Lock();
        op->mQueueState = AsyncOp::kQueueNone;
        mQueueMutex.Unlock();
        if (status == AsyncOp::kStatusPending) {
            // Once accepted, the operation may already be running or finished on another device's
            // thread, so it is touched again only when refused.
            status = next->InsertOp(op, bAtFront); // refused when cancelled (-1) or stopping (-2)
            if (status != 0)
                Complete(op, status);
        } else {
            if (op->mbCancelRequested.load())
                status = AsyncOp::kStatusCancelled; // the step finished, but it was cancelled
            Complete(op, status);
        }
        mQueueMutex.Lock();
    }
    mQueueMutex.Unlock();
}

// Returns 0 when queued, otherwise the status the operation should end with; the caller has to
// record it, since nothing is completed here. Start is called with the queue mutex already held,
// so for a device with its own thread the same thread locks it twice.
int Device::InsertOp(AsyncOp* op, bool bAtFront)
{
    Device* queue = QueueDevice();
    queue->mQueueMutex.Lock();
    int result = 0;
    if (op->mbCancelRequested.load()) {
        result = AsyncOp::kStatusCancelled;
    } else if (mbStopping.load() || queue->mbStopping.load() || (!mbStarted.load() && !Start()) ||
               (!queue->mbStarted.load() && !queue->Start())) {
        result = AsyncOp::kStatusFailed;
    } else {
        // Worked out again for each chunk: a file located at 5000 and read from position 2048
        // sorts at 7048.
        if (op->mbIsRead && op->mNextStep == AsyncOp::kStepRead && op->mpHandle) {
            Handle* owner = op->mpHandle->GetOwner();
            op->miPhysicalLocation =
                owner->GetDriver()->QueryLocation(owner->GetDriverHandle()) + op->miFilePosition;
        }
        if (op->mbStampTime)
            queue->mLastInsertTime = GetThreadTime();
        // Cancel and SetPriority go to this device, which for a shared thread is not the one
        // GetDevice returns.
        op->mpQueueDevice = queue;
        queue->Enqueue(op, bAtFront);
        op->mQueueState = AsyncOp::kQueueQueued;
        queue->mWorkCondition.Signal(false);
    }
    queue->mQueueMutex.Unlock();
    return result;
}

// Keeps the list in descending priority, with the mutex held by the caller. Into priorities 5, 3,
// 3, 1 a new 3 goes behind both 3s, or ahead of them with bAtFront. In ordering mode 1
// equal-priority reads also sort by location: 200 goes between 100 and 300.
void Device::Enqueue(AsyncOp* op, bool bAtFront)
{
    const bool bOrdered = Manager::GetInstance() && Manager::GetInstance()->GetReadOrderingMode() == 1;
    AsyncOp* before = mpQueueHead;
    while (before && before->miPriority > op->miPriority)
        before = before->mpNext;
    if (!bAtFront) {
        while (before && before->miPriority == op->miPriority &&
               !(bOrdered && op->mbIsRead && before->mbIsRead &&
                 before->miPhysicalLocation > op->miPhysicalLocation))
            before = before->mpNext;
    }
    op->mpNext = before;
    op->mpPrevious = before ? before->mpPrevious : mpQueueTail;
    if (op->mpPrevious)
        op->mpPrevious->mpNext = op;
    else
        mpQueueHead = op;
    if (before)
        before->mpPrevious = op;
    else
        mpQueueTail = op;
}

void Device::Unlink(AsyncOp* op)
{
    if (op->mpPrevious)
        op->mpPrevious->mpNext = op->mpNext;
    else
        mpQueueHead = op->mpNext;
    if (op->mpNext)
        op->mpNext->mpPrevious = op->mpPrevious;
    else
        mpQueueTail = op->mpPrevious;
    op->mpPrevious = op->mpNext = nullptr;
}

// Takes the operation out without completing it: its status stays pending and no callback runs.
// False means it was not waiting in this queue, for instance because it is running.
bool Device::RemoveOp(AsyncOp* op)
{
    mQueueMutex.Lock();
    const bool queued = op->mQueueState == AsyncOp::kQueueQueued && op->mpQueueDevice == this;
    if (queued) {
        Unlink(op);
        op->mQueueState = AsyncOp::kQueueNone;
    }
    mQueueMutex.Unlock();
    return queued;
}

void Device::ChangeOpPriority(AsyncOp* op, int priority)
{
    mQueueMutex.Lock();
    if (op->mQueueState == AsyncOp::kQueueQueued && op->mpQueueDevice == this) {
        Unlink(op);
        op->miPriority = priority;
        // Linked in afresh, it goes behind those already waiting at its new priority, except where
        // read ordering puts it earlier.
        Enqueue(op, false);
    } else {
        op->miPriority = priority;
    }
    mQueueMutex.Unlock();
}

// With the last location at 500 and the head at 100, a read of the same priority at 700 is chosen.
// If none lies at or beyond 500 the head is taken and the sweep starts over from 100.
AsyncOp* Device::CheckForOptimalReadOp(AsyncOp* head)
{
    Manager* manager = Manager::GetInstance();
    if (!head || !head->mbIsRead || !manager || manager->GetReadOrderingMode() != 1)
        return head;
    AsyncOp* chosen = head;
    if (head->miPhysicalLocation < miLastLocation) {
        // Keep sweeping in one direction: the next equal-priority read at or beyond the last.
        for (AsyncOp* op = head->mpNext; op && op->miPriority == head->miPriority; op = op->mpNext) {
            if (op->mbIsRead && op->miPhysicalLocation >= miLastLocation) {
                chosen = op;
                break;
            }
        }
    }
    miLastLocation = chosen->miPhysicalLocation;
    return chosen;
}

// Returns the status as it stands on waking, so it is still kStatusPending when the deadline
// passed first. bCallbackToo also waits for the callback to end, which a caller inside that
// callback must not ask for.
int Device::Wait(AsyncOp* op, const ThreadTime& deadline, bool bCallbackToo)
{
    mCompletionMutex.Lock();
    // Issued again to another device, it finishes there: the caller then waits on that one.
    while (op->GetDevice() == this &&
           (op->miStatus.load(std::memory_order_acquire) == AsyncOp::kStatusPending ||
            (bCallbackToo && !op->mbCallbackDone.load(std::memory_order_acquire))) &&
           mCompletionCondition.Wait(&mCompletionMutex, deadline) == 0) { }
    mCompletionMutex.Unlock();
    return op->miStatus.load(std::memory_order_acquire);
}

// A queued operation is completed right here, with its callback on the calling thread. A running
// one is only flagged and ends as cancelled after its current step; one that is not pending is
// left alone.
void Device::CancelOp(AsyncOp* op)
{
    if (op->miStatus.load() != AsyncOp::kStatusPending)
        return;
    mQueueMutex.Lock();
    op->mbCancelRequested.store(true);
    const bool queued = op->mQueueState == AsyncOp::kQueueQueued && op->mpQueueDevice == this;
    if (queued) {
        Unlink(op);
        op->mQueueState = AsyncOp::kQueueNone;
    }
    mQueueMutex.Unlock();
    // Done after the queue mutex is released, so the callback does not run under it.
    if (queued)
        Complete(op, AsyncOp::kStatusCancelled);
}

void Device::Complete(AsyncOp* op, int status)
{
    Device* own = op->GetDevice(); // read before the callback, which may issue the operation again
    mCompletionMutex.Lock();
    op->mCompletionTime = GetThreadTime();
    // Stored before the callback so it can read the result; the release order makes the bytes and
    // handle written earlier visible to a thread that loads the status with acquire.
    op->miStatus.store(status, std::memory_order_release);
    // Waiters return once the callback is done; saying so is the last touch of the operation.
    // A callback that issued the operation again hands it to that issue, which may already be
    // finishing on another device: then it is not touched at all.
    if (!op->RunCallback())
        op->mbCallbackDone.store(true, std::memory_order_release);
    mCompletionCondition.Signal(true);
    mCompletionMutex.Unlock();
    // Waiters sleep on the operation's own device, which differs from this one for a shared thread
    // or a separate processing device.
    if (own && own != this)
        own->WakeWaiters();
}

void Device::WakeWaiters()
{
    // The status is already stored, so taking the mutex ensures that a waiter either sees it or is
    // asleep when the signal comes.
    mCompletionMutex.Lock();
    mCompletionCondition.Signal(true);
    mCompletionMutex.Unlock();
}

// Does one step and returns a final status, or kStatusPending with pNext naming the device for the
// next step and pbAtFront its place among equals.
int Device::RunStep(AsyncOp* op, Device** pNext, bool* pbAtFront)
{
    Manager* manager = Manager::GetInstance();
    switch (op->mNextStep) {
    case AsyncOp::kStepOpen: {
        void* block = Manager::Allocate(sizeof(Handle));
        // Built in memory from the manager's allocator, so the destructor has to be called by hand
        // before Manager::Free, here and wherever a handle is closed.
        Handle* handle = block ? new (block) Handle(op->mPath, op->muOpenFlags, op->GetDevice()) : nullptr;
        if (handle && !handle->IsOpen()) {
            handle->~Handle();
            Manager::Free(handle);
            handle = nullptr;
        }
        op->mpHandle = handle;
        ProfileEventData data = HandleEvent(handle);
        data.mpText = op->mPath;
        data.mpObject = handle ? handle->GetDriverHandle() : nullptr;
        Profile(kEventOpenDone, handle ? handle->GetDeviceName() : "", data);
        return handle ? AsyncOp::kStatusDone : AsyncOp::kStatusFailed;
    }
    case AsyncOp::kStepRead: {
        Handle* owner = op->mpHandle->GetOwner();
        DeviceDriver* driver = owner->GetDriver();
        void* driverHandle = owner->GetDriverHandle();
        const char* name = owner->GetDeviceName();
        Profile(kEventSeekBefore, name, HandleEvent(owner, op->miFilePosition));
        // Sought again for each chunk, because other operations on the same file may have run in
        // between and moved the position.
        owner->SetPosition(driver->Seek(driverHandle, op->miFilePosition, 0, driver, this));
        Profile(kEventSeekAfter, name, HandleEvent(owner, owner->GetPosition()));
        int64_t chunk = std::min<int64_t>(op->miBytesRemaining, driver->GetMaxReadSize());
        // A negative manager limit means none, leaving only the driver's own.
        if (manager && manager->GetMaxReadSize() >= 0)
            chunk = std::min(chunk, manager->GetMaxReadSize());
        // A stopping device reads nothing more, so a long read ends after its current chunk with
        // the bytes it has.
        if (mbStopping.load())
            chunk = 0;
        op->miLastChunk = chunk;
        Profile(kEventDriverReadBefore, name,
                HandleEvent(owner, chunk, op->miPhysicalLocation, op->miPriority));
        const int64_t bytes = driver->Read(driverHandle, op->mpBufferPosition, chunk, driver, this);
        Profile(kEventDriverReadAfter, name,
                HandleEvent(owner, bytes, op->miPhysicalLocation, op->miPriority));
        // The driver has read data that still needs work: the counters stay as they are until the
        // post-process step knows how many bytes came out.
        if (bytes == kReadNeedsProcessing) {
            op->mNextStep = AsyncOp::kStepPostProcess;
            op->mpProcessingContext = driver->GetReadProcessingContext(driverHandle);
            op->mpProcessingDevice = driver->ReadProcessDevice();
            *pNext = op->mpProcessingDevice ? op->mpProcessingDevice : this;
            *pbAtFront = false;
            return AsyncOp::kStatusPending;
        }
        if (bytes < 0) {
            Profile(kEventReadDone, name, HandleEvent(owner, op->miBytesRemaining, 0, op->miBytesDone));
            return AsyncOp::kStatusFailed; // the driver gave up
        }
        op->miBytesDone += bytes;
        op->miBytesRemaining -= bytes;
        op->mpBufferPosition += bytes;
        op->miFilePosition += bytes;
        // With 100 bytes wanted and a limit of 64, the first step reads 64 and goes on, the second
        // reads 36 and ends. A short chunk, such as 40 of 64, ends the read as done with what it
        // got. Without the chunk > 0 test a limit of zero would queue the read forever.
        if (op->miBytesRemaining > 0 && bytes == chunk && chunk > 0) {
            *pNext = op->GetDevice();
            *pbAtFront = true; // a continuing read keeps its place
            return AsyncOp::kStatusPending;
        }
        Profile(kEventReadDone, name, HandleEvent(owner, op->miBytesRemaining, 0, op->miBytesDone));
        return AsyncOp::kStatusDone;
    }
    case AsyncOp::kStepPostProcess: {
        Handle* owner = op->mpHandle->GetOwner();
        int64_t produced = 0;
        owner->GetDriver()->ExecuteProcessingFunction(op->mpProcessingContext, &produced);
        op->miBytesDone += produced;
        op->miBytesRemaining -= produced;
        op->mpBufferPosition += produced;
        op->miFilePosition += produced;
        // The same rule as for a plain read, measured against the chunk size saved by the read
        // step; the next chunk goes back to the operation's own device.
        if (op->miBytesRemaining > 0 && produced == op->miLastChunk && produced > 0) {
            op->mNextStep = AsyncOp::kStepRead;
            *pNext = op->GetDevice();
            *pbAtFront = true;
            return AsyncOp::kStatusPending;
        }
        return AsyncOp::kStatusDone;
    }
    case AsyncOp::kStepClose: {
        Handle* handle = op->mpHandle;
        if (handle) {
            handle->~Handle();
            Manager::Free(handle);
        }
        Profile(kEventCloseDone, "", HandleEvent(handle));
        return AsyncOp::kStatusDone;
    }
    }
    return AsyncOp::kStatusFailed;
}

} // namespace filesys
} // namespace core
} // namespace qm
