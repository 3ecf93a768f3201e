#pragma once
// The driver behind "/": POSIX files and directories. A read or write that fails asks the
// manager's error handler whether to retry; retries wait longer each time (10 ms doubling) and
// stop after kMaxRetries, so a file that keeps failing ends the operation instead of hanging
// the device thread.

#include "qmfilesystem/DeviceDriver.h"

namespace qm {
namespace core {
namespace filesys {

class PosixFileDeviceDriver : public DeviceDriver {
public:
    static constexpr int kMaxRetries = 5;
    static constexpr int kFirstBackOffMilliseconds = 10;
    static constexpr unsigned kCreationMode = 0744;

    void* Open(const char* path, uint32_t openFlags, Handle** pOtherHandle) override;
    void Close(void* driverHandle) override;
    int64_t Read(void* driverHandle, void* buffer, int64_t size, DeviceDriver* driver,
                 Device* device) override;
    int64_t Write(void* driverHandle, const void* data, int64_t size, DeviceDriver* driver,
                  Device* device) override;
    int64_t Seek(void* driverHandle, int64_t position, int seekMode, DeviceDriver* driver,
                 Device* device) override;
    int64_t GetSize(void* driverHandle) override;
    bool Resize(void* driverHandle, int64_t size) override;
    bool Delete(const char* path) override;
    bool Move(const char* from, const char* to) override;
    void* FindBegin(const char* pattern, FindData* findData) override;
    bool FindNext(void* findHandle, FindData* findData) override;
    void FindEnd(void* findHandle) override;
    bool DirectoryCreate(const char* path) override;
    bool DirectoryRemove(const char* path) override;
    bool GetNameFromHandle(void* driverHandle, char* buffer, size_t size) override;
};

extern PosixFileDeviceDriver gDeviceDriverImpl;

} // namespace filesys
} // namespace core
} // namespace qm
