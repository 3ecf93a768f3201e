#pragma once
// The input in a file that lives in memory only, for readers that take a path: Path() names it
// while the object lives.

#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace FuzzSupport {

class MemoryFile {
public:
    MemoryFile(const char* name, const uint8_t* data, size_t size) : miFd(::memfd_create(name, MFD_CLOEXEC))
    {
        for (size_t written = 0; miFd >= 0 && written < size;) {
            const ssize_t count = ::write(miFd, data + written, size - written);
            if (count <= 0) {
                ::close(miFd);
                miFd = -1;
            } else {
                written += size_t(count);
            }
        }
    }
    ~MemoryFile()
    {
        if (miFd >= 0)
            ::close(miFd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // False when the file could not be made or written whole.
    bool IsOpen() const { return miFd >= 0; }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(miFd); }

private:
    int miFd;
};

} // namespace FuzzSupport
