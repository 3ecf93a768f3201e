/*
 * Ties an open driver handle to the lifetime of an object: the constructor finds a device that can
 * open the path and the destructor closes what was opened. A path given with the default device is
 * tried along the manager's search path, while other devices are asked directly. OpenOn does the
 * opening in both cases and fills the fields only on success, so a failed try leaves the handle
 * free for the next location.
 */
#include "qmfilesystem/Handle.h"

#include <cstring>
#include <string>

#include "VyStdC/String.h"
#include "qmfilesystem/Device.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/FilePaths.h"
#include "qmfilesystem/Manager.h"

namespace qm {
namespace core {
namespace filesys {

Handle::Handle(const char* path, uint32_t openFlags, Device* device) : mpOwner(this), mpDevice(device)
{
    Manager* manager = Manager::GetInstance();
    if (!path || !device || !manager)
        return;
    if (path[0] == '.' && IsPathSeparator(path[1]))
        path += 2;
    if (device != manager->GetDefaultDevice()) {
        OpenOn(device, path, openFlags);
        return;
    }
    manager->ForEachLocation([&](const char* location, Device* locationDevice) {
        if (!locationDevice || locationDevice == manager->GetDefaultDevice())
            return false;
        if (!locationDevice->IsStarted())
            locationDevice->Start();
        // A path that starts with a separator is tried as it stands; "a.txt" at the location
        // "/data" becomes "/data/a.txt".
        const std::string full =
            IsPathSeparator(path[0]) ? std::string(path) : std::string(location) + "/" + path;
        return OpenOn(locationDevice, full.c_str(), openFlags);
    });
}

Handle::~Handle()
{
    if (mpDriverHandle && mpDriver)
        mpDriver->Close(mpDriverHandle);
    mpDriverHandle = nullptr;
}

bool Handle::OpenOn(Device* device, const char* path, uint32_t openFlags)
{
    DeviceDriver* driver = device->GetDriver();
    Handle* other = nullptr;
    void* driverHandle = driver->Open(path, openFlags, &other);
    if (!driverHandle)
        return false;
    mpDriverHandle = driverHandle;
    mpDriver = driver;
    mpDevice = device;
    const char* colon = strchr(path, ':');
    // The bound leaves room for the colon and the terminator: "null:x" is stored as "null:".
    if (colon && colon - path < int(sizeof(mDeviceName)) - 1) {
        memcpy(mDeviceName, path, size_t(colon - path + 1));
        mDeviceName[colon - path + 1] = '\0';
    } else {
        Vy::StdC::Strlcpy(mDeviceName, "/", sizeof(mDeviceName));
    }
    miSize = driver->GetSize(driverHandle);
    // A driver may name another handle as the real owner; this one then reports that handle's
    // device.
    if (other) {
        mpOwner = other;
        mpDevice = other->GetDevice();
    }
    return true;
}

} // namespace filesys
} // namespace core
} // namespace qm
