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

int AsyncOp::Issue(Device* device)
{
    mpDevice = device;
    mpQueueDevice = nullptr;
    mpPrevious = mpNext = nullptr;
    mQueueState = kQueueNone;
    mbCancelRequested.store(false);
    mbCallbackDone.store(false);
    muIssue.fetch_add(1);
    miBytesDone = 0;
    if (!device) {
        mbCallbackDone.store(true); // refused here: no callback will come
        miStatus.store(kStatusFailed);
        return kStatusFailed;
    }
    miStatus.store(kStatusPending);
    const int result = device->InsertOp(this, false);
    if (result != 0) {
        mbCallbackDone.store(true);
        miStatus.store(result);
    }
    return result;
}

int AsyncOp::Open(const char* path, uint32_t openFlags, Callback callback, void* userData, int priority)
{
    mbIsRead = false;
    miPriority = priority;
    mpHandle = nullptr;
    mpUserData = userData;
    mpCallback = callback;
    mNextStep = kStepOpen;
    if (!path || Vy::StdC::Strlcpy(mPath, path, sizeof(mPath)) >= sizeof(mPath)) {
        mPath[0] = '\0';
        mbCallbackDone.store(true);
        miStatus.store(kStatusFailed); // a truncated name could open another file
        return kStatusFailed;
    }
    if (Manager* manager = Manager::GetInstance())
        if (OpenHook hook = manager->GetOpenHook())
            hook(kErrorOpen, mPath, &openFlags);
    muOpenFlags = openFlags;
    ProfileEventData data;
    data.mpText = mPath;
    Profile(kEventOpenQueued, "", data);
    return Issue(Device::GetInstance(mPath));
}

int AsyncOp::Read(Handle* handle, void* buffer, int64_t position, int64_t size, Callback callback, void* userData,
                  int priority)
{
    mbIsRead = true;
    miPriority = priority;
    mpHandle = handle;
    mpUserData = userData;
    mpCallback = callback;
    mNextStep = kStepRead;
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
    mbIsRead = false;
    miPriority = priority;
    mpHandle = handle;
    mpUserData = userData;
    mpCallback = callback;
    mNextStep = kStepClose;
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
        miStatus.store(kStatusDone);
        RunCallback();
        mbCallbackDone.store(true);
        return kStatusDone;
    }
    return Issue(device);
}

int AsyncOp::GetStatus(const Vy::Thread::ThreadTime& deadline)
{
    const int status = miStatus.load(std::memory_order_acquire);
    if (deadline == Vy::Thread::kTimeoutImmediate || !mpDevice || status == kStatusNeverStarted ||
        (status != kStatusPending && mbCallbackDone.load(std::memory_order_acquire)))
        return status;
    if (status == kStatusPending && mpDevice->IsStopping())
        return kStatusFailed;
    return mpDevice->Wait(this, deadline);
}

void AsyncOp::RunCallback()
{
    if (!mpCallback)
        return;
    mCallbackThread.store(Vy::Thread::GetThreadId(), std::memory_order_relaxed);
    mpCallback(this);
    mCallbackThread.store(Vy::Thread::kThreadIdInvalid, std::memory_order_relaxed);
}

void AsyncOp::WaitForFinalStatus()
{
    if (!mpDevice)
        return;
    const bool bInCallback = mCallbackThread.load(std::memory_order_relaxed) == Vy::Thread::GetThreadId();
    const int status = miStatus.load(std::memory_order_acquire);
    if (status == kStatusPending || (!bInCallback && !mbCallbackDone.load(std::memory_order_acquire)))
        mpDevice->Wait(this, Vy::Thread::kTimeoutNone, !bInCallback);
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
