#pragma once
// Free space of a file system, standing in for the platform's file-system attributes.

#include <cstdint>
#include <string>

namespace Platform {
namespace DiskSpace {

// Bytes available to the user on the file system holding the path; 0 when it cannot be read.
uint64_t GetFreeDiskSpace(const std::string& path);

} // namespace DiskSpace
} // namespace Platform
