#pragma once
// Searching a directory entry by entry, with an optional glob pattern (FnMatch, no flags).

#include <cstdint>

namespace Vy {
namespace IO {

constexpr int K_MAX_PATH_LENGTH = 1024; // wide characters, terminator included

// The state of one directory search.
struct EntryFindData {
    char16_t maEntryName[K_MAX_PATH_LENGTH]; // directory names end with "/"
    bool mbIsDirectory;
    bool mbTakenBySearch; // the search allocated this record
    uint32_t muCreationTime; // seconds; the status-change time
    uint32_t muModificationTime; // seconds
    // The low 32 bits of the file size; 0xFFFFFFFF when the size cannot be read.
    uint64_t muSize;
    char16_t maDirectoryPath[K_MAX_PATH_LENGTH];
    char16_t maEntryFilterPattern[K_MAX_PATH_LENGTH]; // "*" when none was given
    void* mpPlatformHandle;
};

// Opens the directory and returns the first entry other than "." and ".." that matches the
// pattern. Without a find data one is taken from the package allocator, owned by the search.
// Null when the directory cannot be opened or nothing matches (the search is then ended).
EntryFindData* EntryFindFirst(const char16_t* directory, const char16_t* pattern, EntryFindData* findData);
// The next matching entry; unlike the first call this also returns "./" and "../".
// Null at the end.
EntryFindData* EntryFindNext(EntryFindData* findData);
// Closes the directory and gives back a find data that the search took.
void EntryFindFinish(EntryFindData* findData);

} // namespace IO
} // namespace Vy
