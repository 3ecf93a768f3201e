#pragma once
// How the C library's heap keeps the memory the game frees. Left to itself it keeps much of it:
// a large block, once one has been freed, raises the size from which blocks get mappings of their
// own to that block's, so the next texture file, decoded image or texture storage of the GL
// driver comes from a heap and stays there when freed; and freed pages inside a heap stay
// resident until the heap's top is free. After a few plays of a level the resident size held 60
// to 85 MB of freed memory, a different amount after each play (which threads freed what, and
// when). Main thread; at the start of the run, then at the game's quiet points.

#include <cstddef>
#include <string>

namespace Platform {

// Blocks of this size and more get mappings of their own, handed back to the system as they are
// freed, whichever thread frees them.
constexpr size_t K_HEAP_OWN_MAPPING_BYTES = 1024 * 1024;

// The C library keeps a few freed blocks of each small size in a cache of each thread, for that
// thread's next calls. Those blocks stay in use as far as the heap is concerned: they hold their
// pages when the heap's free pages are handed back, and the next blocks of their sizes land where
// the last ones were freed, scattered over the heap. After a level's end, when the game frees
// thousands of small blocks at once, the main heap kept about 0.4 MB more pages resident with the
// caches, and its pages spread by 0.1 to 0.2 MB more over 13 plays. The game makes no heap call
// while it plays, so the caches' speed is not needed. The library reads the setting that turns
// them off only as a process starts, from its environment: the program starts a second time,
// which costs about 25 ms once.
constexpr const char* K_HEAP_SETTINGS_VARIABLE = "GLIBC_TUNABLES";
constexpr const char* K_HEAP_NO_THREAD_CACHES = "glibc.malloc.tcache_count=0";

// The value the settings variable needs for the caches to be off, given its value now (null when
// it is not set): false when the caches' setting is in it already, whatever its value, so that a
// setting given to the program is kept.
bool HeapSettingsToStartWith(const char* current, std::string* value);

// Called first in a program's main, before any thread: when the caches' setting is missing, sets
// it and runs `program` again in this process with the same arguments (the game passes
// "/proc/self/exe"). Returns only when the setting was there already, or the program could not be
// run again, in which case it goes on with the caches.
void StartWithHeapSettings(const char* program, char** argv);

// Fixes the size above, for the whole process; once, at the start, before the game's threads.
void SetUpHeap();

// Hands the free pages of every heap of the process back to the system: where the game has just
// freed a screen's or a level's memory. It walks every free block, under each heap's lock.
void ReturnFreeHeapPages();

} // namespace Platform
