#pragma once
// The driver behind "null:": nothing opens, reads give nothing.

#include "qmfilesystem/DeviceDriver.h"

namespace qm {
namespace core {
namespace filesys {

class NullFileDriver : public DeviceDriver {
public:
    void* Open(const char*, uint32_t, Handle**) override { return nullptr; }
    void Close(void*) override { }
    int64_t Read(void*, void*, int64_t, DeviceDriver*, Device*) override { return 0; }
    int64_t Seek(void*, int64_t, int, DeviceDriver*, Device*) override { return 0; }
    int64_t GetSize(void*) override { return 0; }
};

extern NullFileDriver NullFileDriverInst;

} // namespace filesys
} // namespace core
} // namespace qm
