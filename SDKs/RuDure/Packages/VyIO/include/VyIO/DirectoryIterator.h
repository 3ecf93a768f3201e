#pragma once
// Listing a directory, or a directory tree, into a list of entries.

#include <cstddef>
#include <cstdint>

#include "VySTL/list.h"
#include "VySTL/string.h"

namespace Vy {
namespace IO {

enum EDirectoryEntry {
    E_DIRECTORY_ENTRY_DIRECTORY = 1,
    E_DIRECTORY_ENTRY_FILE = 2,
    E_DIRECTORY_ENTRY_CURRENT = 4, // a "./" entry at the front of the list
    E_DIRECTORY_ENTRY_PARENT = 8, // a "../" entry at the front of the list
};

class DirectoryIterator {
public:
    struct Entry {
        EDirectoryEntry meType = E_DIRECTORY_ENTRY_FILE; // directory or file
        vystl::wstring msName; // directories end with "/"
        uint32_t muCreationTime = 0; // seconds
        uint32_t muModificationTime = 0; // seconds
        uint64_t muSize = 0; // bytes
    };
    using EntryList = vystl::list<Entry>;

    static constexpr size_t K_MAX_ENTRY_COUNT = size_t(-1);

    // Appends, in directory order, the entries that match the pattern (FnMatch, no flags) and the
    // asked types (EDirectoryEntry), up to maxCount; then "./" and "../" at the front when asked
    // for and room is left. Returns the number of entries added.
    size_t Read(const char16_t* directory, EntryList& entryList, const char16_t* pattern = nullptr,
                int entryTypes = E_DIRECTORY_ENTRY_DIRECTORY | E_DIRECTORY_ENTRY_FILE,
                size_t maxCount = K_MAX_ENTRY_COUNT);

    // Walks the tree: in each directory the matching files (each named directory + "/" + name),
    // then for each subdirectory a directory entry when asked for and its name matches the
    // pattern without regard to case, then the walk goes into it. The base directory's files are
    // listed only with includeBaseDirectory; without fullPaths the base directory's prefix is cut
    // from every name added. Returns the number of entries added.
    size_t ReadRecursive(const char16_t* directory, EntryList& entryList, const char16_t* pattern = nullptr,
                         int entryTypes = E_DIRECTORY_ENTRY_DIRECTORY | E_DIRECTORY_ENTRY_FILE,
                         bool includeBaseDirectory = true, bool fullPaths = true,
                         size_t maxCount = K_MAX_ENTRY_COUNT);

private:
    void Walk(const vystl::wstring& directory, EntryList& entryList, const char16_t* pattern, int entryTypes,
              bool includeBaseDirectory, size_t maxCount);

    size_t muListSize = 0; // results of the current walk
    size_t muRecursionDepth = 0;
    vystl::wstring msBaseDirectory;
    size_t muBaseDirectoryLength = 0; // plus one for the separator when the base lacks it
};

} // namespace IO
} // namespace Vy
