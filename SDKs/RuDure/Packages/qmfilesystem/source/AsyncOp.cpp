/*
 * Lets a caller issue an open, read or close through one reusable operation object and learn how
 * it ended. The public calls fill in the operation with BeginIssue, then Issue marks it pending
 * and hands it to a device, whose queue carries it out and finishes through RunCallback. The
 * caller may poll, wait, or ask for a result, which waits first. Two atomics carry the outcome
 * between threads: miStatus says how the operation ended, mbCallbackDone that the completion has
 * let go of the object.
 */
#include "qmfilesystem/AsyncOp.h"

#include <new>

#include "Profile.h"
#include "VyStdC/String.h"
#include "qmfilesystem/Device.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/Handle.h"
#include "qmfilesystem/Manager.h"

namespace qm {
namespace core {
namespace filesys {

namespace {

// The callbacks running on this thread, innermost first (a callback may cancel another
// operation, whose callback then runs inside it).
struct CallbackFrame {
    const AsyncOp* mpOp;
    CallbackFrame* mpOuter;
    // Kept on the stack rather than in the operation, which may already be running on another
    // thread once it is issued again.
    bool mbIssuedAgain;
};
// Per thread, so an issue from another thread during the callback is not mistaken for one made
// inside it.
thread_local CallbackFrame* tpCallbacks = nullptr;

CallbackFrame* FindCallback(const AsyncOp* op)
{
    CallbackFrame* frame = tpCallbacks;
    while (frame && frame->mpOp != op)
        frame = frame->mpOuter;
    return frame;
}

} // namespace

// Returns true when the callback issued this operation again; the caller must then leave the
// operation alone. After the callback only the local frame is read, for the same reason.
bool AsyncOp::RunCallback()
{
    if (!mpCallback)
        return false;
    CallbackFrame frame{this, tpCallbacks, false};
    tpCallbacks = &frame;
    mpCallback(this);
    tpCallbacks = frame.mpOuter;
    return frame.mbIssuedAgain;
}

void AsyncOp::BeginIssue(Step step, Handle* handle, Callback callback, void* userData, int priority)
{
    if (CallbackFrame* frame = FindCallback(this)) {
        frame->mbIssuedAgain = true;
    } else {
        // Issued from elsewhere, the operation may have been seen finished while its last
        // completion is still winding up on a device thread: the new issue waits until that one
        // is done with it.
        for (;;) {
            Device* device = GetDevice();
            if (!device || miStatus.load(std::memory_order_acquire) == kStatusPending ||
                mbCallbackDone.load(std::memory_order_acquire))
                break;
            device->Wait(this, Vy::Thread::kTimeoutNone);
            if (GetDevice() == device)
                break;
        }
    }
    mbIsRead = step == kStepRead;
    miPriority = priority;
    mpHandle = handle;
    mpUserData = userData;
    mpCallback = callback;
    mNextStep = step;
}

int AsyncOp::Issue(Device* device)
{
    mpDevice = device;
    mpQueueDevice = nullptr;
    mpPrevious = mpNext = nullptr;
    mQueueState = kQueueNone;
    mbCancelRequested.store(false);
    mbCallbackDone.store(false);
    miBytesDone = 0;
    if (!device) {
        mbCallbackDone.store(true); // refused here: no callback will come
        miStatus.store(kStatusFailed);
        return kStatusFailed;
    }
    // Pending must be stored before the insert: the device thread may finish the operation before
    // InsertOp returns, and a later store would overwrite its final status.
    miStatus.store(kStatusPending);
    const int result = device->InsertOp(this, false);
    // A refused operation never reached the queue, so its callback does not run. Marking it done
    // lets a later wait return at once.
    if (result != 0) {
        mbCallbackDone.store(true);
        miStatus.store(result);
    }
    return result;
}

int AsyncOp::Open(const char* path, uint32_t openFlags, Callback callback, void* userData, int priority)
{
    BeginIssue(kStepOpen, nullptr, callback, userData, priority);
    if (!path || Vy::StdC::Strlcpy(mPath, path, sizeof(mPath)) >= sizeof(mPath)) {
        mPath[0] = '\0';
        mbCallbackDone.store(true);
        miStatus.store(kStatusFailed); // a truncated name could open another file
        return kStatusFailed;
    }
    // The hook gets a pointer to the flags, so it runs before they are stored and may change them.
    if (Manager* manager = Manager::GetInstance())
        if (OpenHook hook = manager->GetOpenHook())
            hook(kErrorOpen, mPath, &openFlags);
    muOpenFlags = openFlags;
    ProfileEventData data;
    data.mpText = mPath;
    Profile(kEventOpenQueued, "", data);
    return Issue(Device::GetInstance(mPath));
}

int AsyncOp::Read(Handle* handle, void* buffer, int64_t position, int64_t size, Callback callback,
                  void* userData, int priority)
{
    BeginIssue(kStepRead, handle, callback, userData, priority);
    miFilePosition = position;
    miBytesRemaining = size;
    mpBufferPosition = static_cast<uint8_t*>(buffer);
    ProfileEventData data;
    data.mpSubject = handle;
    data.miValues[0] = position;
    data.miValues[1] = size;
    data.miValues[2] = priority;
    data.mpObject = buffer;
    Profile(kEventReadQueued, handle ? handle->GetDeviceName() : "", data);
    return Issue(handle ? handle->GetDevice() : nullptr);
}

int AsyncOp::Close(Handle* handle, Callback callback, void* userData, int priority)
{
    BeginIssue(kStepClose, handle, callback, userData, priority);
    ProfileEventData data;
    data.mpSubject = handle;
    Profile(kEventCloseQueued, "", data);
    Device* device = handle ? handle->GetDevice() : nullptr;
    if (device && device->IsStopping()) {
        // No thread will close it: close it here.
        handle->~Handle();
        Manager::Free(handle);
        mpDevice = device;
        mbCallbackDone.store(false);
        // Status first, then the callback, as in Device::Complete, so the callback can already ask
        // for the result.
        miStatus.store(kStatusDone);
        if (!RunCallback())
            mbCallbackDone.store(true);
        return kStatusDone;
    }
    return Issue(device);
}

int AsyncOp::GetStatus(const Vy::Thread::ThreadTime& deadline)
{
    for (;;) {
        Device* device = GetDevice();
        const int status = miStatus.load(std::memory_order_acquire);
        if (deadline == Vy::Thread::kTimeoutImmediate || !device || status == kStatusNeverStarted ||
            (status != kStatusPending && mbCallbackDone.load(std::memory_order_acquire)))
            return status;
        // Only the returned value is a failure here; miStatus stays pending until the device
        // completes the operation.
        if (status == kStatusPending && device->IsStopping())
            return kStatusFailed;
        const int result = device->Wait(this, deadline);
        if (GetDevice() == device)
            return result;
        // Its callback issued it again to another device: wait there.
    }
}

void AsyncOp::WaitForFinalStatus()
{
    // Inside its own callback mbCallbackDone is still false and turns true only after that
    // callback returns, so waiting for it there would never end. The final status is enough in
    // that case.
    const bool bInCallback = FindCallback(this) != nullptr;
    for (;;) {
        Device* device = GetDevice();
        if (!device)
            return;
        const int status = miStatus.load(std::memory_order_acquire);
        if (status != kStatusPending && (bInCallback || mbCallbackDone.load(std::memory_order_acquire)))
            return;
        device->Wait(this, Vy::Thread::kTimeoutNone, !bInCallback);
        if (GetDevice() == device)
            return;
    }
}

int64_t AsyncOp::GetResultSize()
{
    WaitForFinalStatus();
    return miBytesDone;
}

Handle* AsyncOp::GetResultHandle()
{
    WaitForFinalStatus();
    return mpHandle;
}

void AsyncOp::Cancel()
{
    // Null until a device has queued the current issue, and then there is nothing to cancel.
    if (Device* device = mpQueueDevice)
        device->CancelOp(this);
}

void AsyncOp::SetPriority(int priority)
{
    if (Device* device = mpQueueDevice)
        device->ChangeOpPriority(this, priority);
    else
        miPriority = priority;
}

} // namespace filesys
} // namespace core
} // namespace qm
