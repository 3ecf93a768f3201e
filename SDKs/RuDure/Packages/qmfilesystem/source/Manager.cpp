/*
 * Creates and destroys the single file system manager, and keeps its list of devices and its
 * search path. CreateInstance sets the allocator, registers the null device as the default, lets
 * PlatformInit add the platform's device and directory, and then builds the search path from that
 * directory. DestroyInstance undoes this with the devices stopped first. The device list and the
 * search path are each guarded by a futex of their own.
 */
#include "qmfilesystem/Manager.h"

#include <cstring>
#include <new>

#include "QxMalloc/ICoreAllocator.h"
#include "VyStdC/String.h"
#include "qmfilesystem/Device.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/FilePaths.h"
#include "qmfilesystem/NullFileDriver.h"

namespace qm {
namespace core {
namespace filesys {
namespace {

DefaultProfiler gDefaultProfiler;

constexpr const char* kAllocationName = "qm::core::filesystem::Manager::Allocate";

} // namespace

Manager* Manager::sInstance = nullptr;
Vy::Allocator::ICoreAllocator* Manager::sAllocator = nullptr;
DefaultProfiler* Manager::sFileSysProfiler = &gDefaultProfiler;
void* Manager::sFileSysProfilerContext = nullptr;
ErrorInjectionFunction Manager::sFileSysErrorInjectionFunc = Manager::DefaultErrorInjectionFunction;
IdleFunction Manager::sIdleFunction = nullptr;

// Returns the existing manager if there is one, and then ignores options. Without an allocator, or
// when the first allocation fails, it returns null.
Manager* Manager::CreateInstance(const Options& options)
{
    if (sInstance)
        return sInstance;
    if (!options.mpAllocator)
        return nullptr;
    // Must come before the first Allocate, which returns null while no allocator is set.
    sAllocator = options.mpAllocator;
    void* block = Allocate(sizeof(Manager));
    if (!block)
        return nullptr;
    Manager* manager = new (block) Manager(options);
    sInstance = manager;

    NullFileDriverInst.AddRoot("null:");
    manager->mpDefaultDevice = manager->RegisterDevice(&NullFileDriverInst, 0);
    manager->PlatformInit(options.mbChangeWorkingDirectory);
    // Needs PlatformInit to have run, since that fills mCurrentDirectory.
    manager->InternalSetSearchPath(manager->mCurrentDirectory);
    return manager;
}

void Manager::DestroyInstance()
{
    Manager* manager = sInstance;
    if (!manager)
        return;
    // All devices are stopped before the first is freed, so none is still running while the list
    // is taken apart.
    for (Device* device = manager->mpDevices; device; device = device->GetNext())
        device->Stop();
    // The locations point at devices, so they go before the devices do.
    manager->InternalClearSearchPath();
    Device* device = manager->mpDevices;
    manager->mpDevices = nullptr;
    while (device) {
        Device* next = device->GetNext();
        // The driver is fetched while the device still exists. The driver itself is not freed,
        // only its roots, so it can be registered again with a later manager.
        DeviceDriver* driver = device->GetDriver();
        device->~Device();
        Free(device);
        driver->Restore();
        device = next;
    }
    manager->~Manager();
    Free(manager);
    sInstance = nullptr;
}

Manager::Manager(const Options& options) : mDeviceThreadParameters(options.mDeviceThreadParameters)
{
    if (mDeviceThreadParameters.mpName) {
        Vy::StdC::Strlcpy(mDeviceThreadName, mDeviceThreadParameters.mpName, sizeof(mDeviceThreadName));
        // The name now points at the manager's own copy, so the caller's options need not outlive
        // the constructor.
        mDeviceThreadParameters.mpName = mDeviceThreadName;
    }
}

Manager::~Manager() = default;

void* Manager::Allocate(size_t size)
{
    return sAllocator ? sAllocator->Alloc(size, kAllocationName, 0, alignof(std::max_align_t)) : nullptr;
}

void Manager::Free(void* block)
{
    if (block && sAllocator)
        sAllocator->Free(block, 0);
}

void Manager::Idle()
{
    if (sIdleFunction)
        sIdleFunction();
}

int Manager::DefaultErrorHandler(int, int, DeviceDriver*, const char*)
{
    return 1;
}

// Read asks this before touching the file: nonzero lets the real read go ahead, zero makes it act
// as if the read had failed with EIO.
int Manager::DefaultErrorInjectionFunction(const char*)
{
    return 1;
}

// Appends the device, so the list keeps the order of registration. A device without
// kSharesDefaultThread is not started here; a search in the Handle constructor starts it when
// first needed.
Device* Manager::RegisterDevice(DeviceDriver* driver, uint32_t flags)
{
    void* block = Allocate(sizeof(Device));
    if (!block)
        return nullptr;
    Device* device = new (block) Device(driver, flags);
    mDeviceListFutex.Lock();
    if (!mpDevices) {
        mpDevices = device;
    } else {
        Device* last = mpDevices;
        while (last->GetNext())
            last = last->GetNext();
        last->SetNext(device);
    }
    mDeviceListFutex.Unlock();
    if (flags & Device::kSharesDefaultThread)
        device->Start();
    return device;
}

// Replaces the search path with the pieces of text between semicolons: "/a/;;/b" gives "/a" and
// "/b". Empty pieces, and those of kMaxPath characters or more, are left out, as is a piece whose
// location cannot be allocated.
void Manager::InternalSetSearchPath(const char* text)
{
    // Called before the lock is taken, because it takes the same futex itself.
    InternalClearSearchPath();
    mSearchPathFutex.Lock();
    Location** tail = &mpSearchPath;
    while (text && *text) {
        const char* end = strchr(text, ';');
        size_t length = end ? size_t(end - text) : strlen(text);
        if (length > 0 && length < kMaxPath) {
            if (Location* location = static_cast<Location*>(Allocate(sizeof(Location)))) {
                memcpy(location->mPath, text, length);
                // A trailing separator goes, unless the path is only that separator.
                if (length > 1 && IsPathSeparator(location->mPath[length - 1]))
                    --length;
                location->mPath[length] = '\0';
                location->mnLength = length;
                location->mpNext = nullptr;
                location->mpDevice = Device::GetInstance(location->mPath);
                *tail = location;
                tail = &location->mpNext;
            }
        }
        text = end ? end + 1 : nullptr;
    }
    mSearchPathFutex.Unlock();
}

void Manager::InternalClearSearchPath()
{
    mSearchPathFutex.Lock();
    Location* location = mpSearchPath;
    mpSearchPath = nullptr;
    while (location) {
        Location* next = location->mpNext;
        Free(location);
        location = next;
    }
    mSearchPathFutex.Unlock();
}

} // namespace filesys
} // namespace core
} // namespace qm
