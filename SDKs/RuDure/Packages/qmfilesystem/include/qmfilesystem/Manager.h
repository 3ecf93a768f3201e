#pragma once
// The asynchronous file-system manager: the devices (one thread per device used), the search
// path tried for relative names, the error handler, and the allocator behind every record of the
// file system. One instance per process, from CreateInstance to DestroyInstance.

#include <cstddef>
#include <cstdint>

#include "VyThread/Futex.h"
#include "VyThread/Thread.h"
#include "qmfilesystem/Profiler.h"

namespace Vy {
namespace Allocator {
class ICoreAllocator;
}
} // namespace Vy

namespace qm {
namespace core {
namespace filesys {

class Device;
class DeviceDriver;

// Answers non-zero to retry. errorCode: the system error number, kErrorGivenUp (-1) or
// kErrorRecovered (0); operation: kErrorOpen, kErrorRead or kErrorWrite.
using ErrorHandler = int (*)(int errorCode, int operation, DeviceDriver* driver, const char* path);
// Called before an open is queued (operation kErrorOpen); it may change the open flags.
using OpenHook = void (*)(int operation, const char* path, uint32_t* openFlags);
// Consulted before each posix read; 0 makes the read fail as if the system had refused it.
using ErrorInjectionFunction = int (*)(const char* path);
using IdleFunction = void (*)();

struct Options {
    explicit Options(Vy::Allocator::ICoreAllocator* allocator = nullptr) : mpAllocator(allocator)
    {
        mDeviceThreadParameters.miPriority = 2;
    }

    Vy::Allocator::ICoreAllocator* mpAllocator;
    Vy::Thread::ThreadParameters mDeviceThreadParameters;
    // Start-up makes the bundle the process's working directory; tests turn that off.
    bool mbChangeWorkingDirectory = true;
};

class Manager {
public:
    static constexpr size_t kMaxPath = 256;

    // Creates the manager: the "null:" device as the default, the platform start-up (the bundle as
    // current directory, the posix driver on "/"), and the search path. Returns the existing
    // instance when there is one; null when the allocator fails.
    static Manager* CreateInstance(const Options& options);
    // Stops every device, joins its thread and frees the manager; queued operations end with -2.
    static void DestroyInstance();
    static Manager* GetInstance() { return sInstance; }

    static Vy::Allocator::ICoreAllocator* GetAllocator() { return sAllocator; }
    static void* Allocate(size_t size);
    static void Free(void* block);
    static void Idle();
    static DefaultProfiler* GetEventProfiler() { return sFileSysProfiler; }
    static void* GetEventProfilerContext() { return sFileSysProfilerContext; }
    static ErrorInjectionFunction GetErrorInjectionFunction() { return sFileSysErrorInjectionFunc; }
    static int DefaultErrorHandler(int errorCode, int operation, DeviceDriver* driver, const char* path);
    static int DefaultErrorInjectionFunction(const char* path);

    static Vy::Allocator::ICoreAllocator* sAllocator;
    static DefaultProfiler* sFileSysProfiler;
    static void* sFileSysProfilerContext;
    static ErrorInjectionFunction sFileSysErrorInjectionFunc;
    static IdleFunction sIdleFunction;

    // Creates a device for the driver and appends it; with kSharesDefaultThread it starts at
    // once and uses the default device's thread.
    Device* RegisterDevice(DeviceDriver* driver, uint32_t flags);
    // One location per ";"-separated part, in order.
    void InternalSetSearchPath(const char* text);
    void InternalClearSearchPath();
    // The platform start-up: current directory = the bundle, the posix driver on "/".
    void PlatformInit(bool bChangeWorkingDirectory);

    const char* GetCurrentDirectory() const { return mCurrentDirectory; }
    Device* GetDefaultDevice() const { return mpDefaultDevice; }
    Device* GetFirstDevice() const { return mpDevices; }
    Vy::Thread::Futex& GetDeviceListFutex() { return mDeviceListFutex; }
    const Vy::Thread::ThreadParameters& GetDeviceThreadParameters() const { return mDeviceThreadParameters; }
    int64_t GetMaxReadSize() const { return miMaxReadSize; }
    int GetReadOrderingMode() const { return miReadOrderingMode; }
    void SetReadOrderingMode(int mode) { miReadOrderingMode = mode; }
    ErrorHandler GetErrorHandler() const { return mpErrorHandler; }
    void SetErrorHandler(ErrorHandler handler) { mpErrorHandler = handler ? handler : DefaultErrorHandler; }
    OpenHook GetOpenHook() const { return mpOpenHook; }
    void SetOpenHook(OpenHook hook) { mpOpenHook = hook; }

    // Calls visit for each location in order, under the search-path futex, until it answers true.
    template <class Visit>
    bool ForEachLocation(Visit visit)
    {
        mSearchPathFutex.Lock();
        bool found = false;
        for (Location* location = mpSearchPath; location && !found; location = location->mpNext)
            found = visit(location->mPath, location->mpDevice);
        mSearchPathFutex.Unlock();
        return found;
    }

private:
    struct Location {
        Location* mpNext;
        Device* mpDevice;
        size_t mnLength;
        char mPath[kMaxPath];
    };

    explicit Manager(const Options& options);
    ~Manager();

    static Manager* sInstance;

    Location* mpSearchPath = nullptr;
    Vy::Thread::Futex mSearchPathFutex;
    Device* mpDevices = nullptr;
    Vy::Thread::Futex mDeviceListFutex;
    Vy::Thread::ThreadParameters mDeviceThreadParameters;
    char mDeviceThreadName[32] = {};
    int64_t miMaxReadSize = -1;
    Device* mpDefaultDevice = nullptr;
    char mCurrentDirectory[kMaxPath] = {};
    int miReadOrderingMode = 0;
    ErrorHandler mpErrorHandler = DefaultErrorHandler;
    OpenHook mpOpenHook = nullptr;
};

} // namespace filesys
} // namespace core
} // namespace qm
