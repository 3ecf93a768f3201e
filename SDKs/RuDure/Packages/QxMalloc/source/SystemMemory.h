#pragma once
// Where the general allocator gets its core blocks and large blocks: the process heap and
// anonymous private mappings. Tests swap the hooks to refuse or record requests.

#include <cstddef>

namespace Vy {
namespace Allocator {

struct SystemMemoryHooks {
    void* (*mpHeapAllocate)(size_t size);
    void (*mpHeapFree)(void* block);
    // Read-write, private, anonymous; null on failure.
    void* (*mpMap)(size_t size);
    void (*mpUnmap)(void* block, size_t size);
};

// The hooks in use; the defaults call malloc, free, mmap and munmap.
SystemMemoryHooks& GetSystemMemoryHooks();
const SystemMemoryHooks& GetDefaultSystemMemoryHooks();
size_t GetSystemPageSize();

} // namespace Allocator
} // namespace Vy
