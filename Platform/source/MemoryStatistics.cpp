/*
 * Fills a set of page counts from the kernel's text report in /proc/meminfo, turning its kilobyte
 * figures into pages of the system's own page size. The call fails, leaving a default-constructed
 * result, when the report cannot be opened, the page size is unknown or none of the wanted lines
 * is found.
 */
#include "Platform/MemoryStatistics.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace Platform {

bool GetMemoryStatistics(MemoryStatistics* statistics)
{
    *statistics = MemoryStatistics();
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file || pageSize <= 0) {
        if (file)
            std::fclose(file);
        return false;
    }
    const struct {
        const char* name;
        uint64_t MemoryStatistics::*field;
    } fields[] = {
        {"MemFree:", &MemoryStatistics::muFreePages},
        {"Active:", &MemoryStatistics::muActivePages},
        {"Inactive:", &MemoryStatistics::muInactivePages},
        {"Unevictable:", &MemoryStatistics::muWiredPages},
    };
    int found = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        for (const auto& field : fields) {
            const size_t length = std::strlen(field.name);
            unsigned long long kilobytes = 0;
            // The colon in each name keeps "Active:" from matching a line such as "Active(anon):".
            if (std::strncmp(line, field.name, length) == 0 &&
                std::sscanf(line + length, "%llu", &kilobytes) == 1) {
                // With 4096-byte pages, 2048 kB becomes 2048 * 1024 / 4096 = 512 pages.
                statistics->*field.field = kilobytes * 1024 / uint64_t(pageSize);
                ++found;
            }
        }
    }
    std::fclose(file);
    if (found == 0) {
        *statistics = MemoryStatistics();
        return false;
    }
    statistics->muPageSize = uint64_t(pageSize);
    return true;
}

} // namespace Platform
