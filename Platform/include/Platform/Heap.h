#pragma once
// How the C library's heap keeps the memory the game frees. Left to itself it keeps much of it:
// a large block, once one has been freed, raises the size from which blocks get mappings of their
// own to that block's, so the next texture file, decoded image or texture storage of the GL
// driver comes from a heap and stays there when freed; and freed pages inside a heap stay
// resident until the heap's top is free. After a few plays of a level the resident size held 60
// to 85 MB of freed memory, a different amount after each play (which threads freed what, and
// when). Main thread; at the start of the run, then at the game's quiet points.

#include <cstddef>

namespace Platform {

// Blocks of this size and more get mappings of their own, handed back to the system as they are
// freed, whichever thread frees them.
constexpr size_t K_HEAP_OWN_MAPPING_BYTES = 1024 * 1024;

// Fixes the size above, for the whole process; once, at the start, before the game's threads.
void SetUpHeap();

// Hands the free pages of every heap of the process back to the system: where the game has just
// freed a screen's or a level's memory. It walks every free block, under each heap's lock.
void ReturnFreeHeapPages();

} // namespace Platform
