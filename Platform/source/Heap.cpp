#include "Platform/Heap.h"

#include <malloc.h>

namespace Platform {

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
