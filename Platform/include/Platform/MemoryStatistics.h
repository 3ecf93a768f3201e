#pragma once
// The virtual-memory statistics of the host, standing in for the platform's (page size and page
// counts), read from /proc/meminfo: free pages are MemFree, active and inactive pages Active and
// Inactive, wired pages Unevictable (memory the system cannot page out).

#include <cstdint>

namespace Platform {

struct MemoryStatistics {
    uint64_t muPageSize = 0; // bytes
    uint64_t muFreePages = 0;
    uint64_t muActivePages = 0;
    uint64_t muInactivePages = 0;
    uint64_t muWiredPages = 0;
};

// False (statistics zero) when they cannot be read.
bool GetMemoryStatistics(MemoryStatistics* statistics);

} // namespace Platform
