#include "Platform/Heap.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace Platform {

bool HeapSettingsToStartWith(const char* current, std::string* value)
{
    if (current != nullptr && std::strstr(current, "glibc.malloc.tcache_count=") != nullptr)
        return false;
    *value = current != nullptr && *current != '\0' ? std::string(current) + ":" + K_HEAP_NO_THREAD_CACHES
                                                    : std::string(K_HEAP_NO_THREAD_CACHES);
    return true;
}

void StartWithHeapSettings(const char* program, char** argv)
{
    // The sanitizers' allocators stand in for the C library's and read none of its settings.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    std::string value;
    if (!HeapSettingsToStartWith(std::getenv(K_HEAP_SETTINGS_VARIABLE), &value))
        return;
    // Set before the attempt: should the library ignore the variable (a program run with raised
    // rights), the program run again finds the setting there and goes on.
    if (setenv(K_HEAP_SETTINGS_VARIABLE, value.c_str(), 1) != 0)
        return;
    execv(program, argv);
#else
    (void)program;
    (void)argv;
#endif
}

void SetUpHeap()
{
#if defined(__GLIBC__)
    // A threshold that is set stays where it is: the C library no longer raises it, nor the trim
    // threshold with it, as large blocks are freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(K_HEAP_OWN_MAPPING_BYTES));
#endif
}

void ReturnFreeHeapPages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Platform
