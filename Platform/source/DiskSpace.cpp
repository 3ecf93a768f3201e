/*
 * Multiplies the blocks open to unprivileged users by the fragment size, in 64 bits; a failed
 * statvfs gives 0.
 */
#include "Platform/DiskSpace.h"

#include <sys/statvfs.h>

namespace Platform {
namespace DiskSpace {

uint64_t GetFreeDiskSpace(const std::string& path)
{
    struct statvfs status;
    if (::statvfs(path.c_str(), &status) != 0)
        return 0;
    return uint64_t(status.f_bavail) * uint64_t(status.f_frsize);
}

} // namespace DiskSpace
} // namespace Platform
