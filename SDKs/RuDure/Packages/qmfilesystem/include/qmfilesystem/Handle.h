#pragma once
// An open file: the driver's handle with the device and driver that serve it. Made and freed
// by the device threads (open and close operations) from the manager's allocator.

#include <cstdint>

namespace qm {
namespace core {
namespace filesys {

class Device;
class DeviceDriver;

class Handle {
public:
    // Opens the path on the device; on the default device each search-path location is tried.
    Handle(const char* path, uint32_t openFlags, Device* device);
    // Closes the driver handle when open.
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool IsOpen() const { return mpDriverHandle != nullptr; }
    Handle* GetOwner() { return mpOwner; }
    void* GetDriverHandle() const { return mpDriverHandle; }
    Device* GetDevice() const { return mpDevice; }
    DeviceDriver* GetDriver() const { return mpDriver; }
    int64_t GetSize() const { return miSize; }
    int64_t GetPosition() const { return miPosition; }
    void SetPosition(int64_t position) { miPosition = position; }
    // The path's prefix through ":" (at most 15 characters), or "/".
    const char* GetDeviceName() const { return mDeviceName; }

private:
    bool OpenOn(Device* device, const char* path, uint32_t openFlags);

    Handle* mpOwner;
    void* mpDriverHandle = nullptr;
    Device* mpDevice;
    DeviceDriver* mpDriver = nullptr;
    int64_t miSize = 0;
    int64_t miPosition = 0;
    char mDeviceName[16] = {};
};

} // namespace filesys
} // namespace core
} // namespace qm
