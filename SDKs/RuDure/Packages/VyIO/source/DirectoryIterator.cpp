/*
 * Lists a directory through the EntryFind search, either one level deep or down its whole tree.
 * Read turns search records into entries and adds "./" and "../" on request. ReadRecursive resets
 * the counters that the walk shares, lets Walk call Read for the files and subdirectories of each
 * level, then cuts the base prefix from the names unless full paths are wanted. Directory names
 * keep the trailing "/" that the search gives them, and the code here relies on it.
 */
#include "VyIO/DirectoryIterator.h"

#include "VyIO/FileDirectory.h"
#include "VyIO/FnMatch.h"
#include "VyIO/Path.h"

namespace Vy {
namespace IO {
namespace {

// The search ends directory names in "/", so the dot entries arrive as "./" and "../".
bool IsDots(const char16_t* name)
{
    return (name[0] == u'.' && name[1] == u'/' && name[2] == 0) ||
           (name[0] == u'.' && name[1] == u'.' && name[2] == u'/' && name[3] == 0);
}

DirectoryIterator::Entry MakeDirectoryEntry(const char16_t* name)
{
    DirectoryIterator::Entry entry;
    entry.meType = E_DIRECTORY_ENTRY_DIRECTORY;
    entry.msName = name;
    return entry;
}

} // namespace

size_t DirectoryIterator::Read(const char16_t* directory, EntryList& entryList, const char16_t* pattern,
                               int entryTypes, size_t maxCount)
{
    size_t added = 0;
    // The search takes its record from the package allocator: it is large, and the tree walk
    // recurses through here.
    EntryFindData* found = EntryFindFirst(directory, pattern, nullptr);
    // EntryFindNext returns null at the end without releasing the record, so the first pointer is
    // kept for EntryFindFinish, which accepts null too.
    EntryFindData* search = found;
    for (; found && added < maxCount; found = EntryFindNext(found)) {
        if (IsDots(found->maEntryName))
            continue;
        const EDirectoryEntry type =
            found->mbIsDirectory ? E_DIRECTORY_ENTRY_DIRECTORY : E_DIRECTORY_ENTRY_FILE;
        if (!(entryTypes & type))
            continue;
        Entry entry;
        entry.meType = type;
        entry.msName = found->maEntryName;
        entry.muCreationTime = found->muCreationTime;
        entry.muModificationTime = found->muModificationTime;
        entry.muSize = found->muSize;
        entryList.push_back(std::move(entry));
        ++added;
    }
    EntryFindFinish(search);

    // These two bypass the pattern and get only the room the search left under maxCount. Both go
    // to the front, ahead of anything the list already held; the parent is pushed last, so the
    // order is "../", "./", then the rest.
    if ((entryTypes & E_DIRECTORY_ENTRY_CURRENT) && added < maxCount) {
        entryList.push_front(MakeDirectoryEntry(u"./"));
        ++added;
    }
    if ((entryTypes & E_DIRECTORY_ENTRY_PARENT) && added < maxCount) {
        entryList.push_front(MakeDirectoryEntry(u"../"));
        ++added;
    }
    return added;
}

void DirectoryIterator::Walk(const vystl::wstring& directory, EntryList& entryList, const char16_t* pattern,
                             int entryTypes, bool includeBaseDirectory, size_t maxCount)
{
    ++muRecursionDepth;
    const bool isBase = muRecursionDepth == 1;

    if ((entryTypes & E_DIRECTORY_ENTRY_FILE) && (!isBase || includeBaseDirectory) && muListSize < maxCount) {
        EntryList files;
        // The test above keeps maxCount - muListSize from wrapping below zero.
        muListSize += Read(directory.c_str(), files, pattern, E_DIRECTORY_ENTRY_FILE, maxCount - muListSize);
        for (Entry& file : files) {
            vystl::wstring path = directory;
            Path::Append(path, file.msName.c_str());
            file.msName = std::move(path);
        }
        entryList.splice(entryList.end(), files);
    }

    if (muListSize < maxCount) {
        EntryList subdirectories;
        // No pattern is passed, because a subdirectory whose own name does not match may still
        // hold matching entries. Nothing is counted yet: only directories that reach entryList use
        // up maxCount.
        Read(directory.c_str(), subdirectories, nullptr, E_DIRECTORY_ENTRY_DIRECTORY);
        for (Entry& subdirectory : subdirectories) {
            if (muListSize >= maxCount)
                break;
            vystl::wstring path = directory;
            Path::Append(path, subdirectory.msName.c_str());
            if (entryTypes & E_DIRECTORY_ENTRY_DIRECTORY) {
                // Match the bare name, without the trailing "/".
                vystl::wstring bareName(subdirectory.msName, 0, subdirectory.msName.size() - 1);
                if (!pattern || FnMatch(pattern, bareName.c_str(), E_FNM_CASE_FOLD)) {
                    Entry entry = subdirectory;
                    entry.msName = path;
                    entryList.push_back(std::move(entry));
                    ++muListSize;
                }
            }
            Walk(path, entryList, pattern, entryTypes, includeBaseDirectory, maxCount);
        }
    }
    --muRecursionDepth;
}

size_t DirectoryIterator::ReadRecursive(const char16_t* directory, EntryList& entryList,
                                        const char16_t* pattern, int entryTypes, bool includeBaseDirectory,
                                        bool fullPaths, size_t maxCount)
{
    muListSize = 0;
    muRecursionDepth = 0;
    msBaseDirectory = directory;
    muBaseDirectoryLength = msBaseDirectory.size();
    // Append puts a "/" after a base that lacks one, so the prefix to cut is one longer: "data"
    // gives 5, and "data/sub/x" becomes "sub/x". A base of "data/" has size 5 already.
    if (msBaseDirectory.empty() || msBaseDirectory.back() != u'/')
        ++muBaseDirectoryLength;

    // Remember where this call's entries begin, so only they lose the base prefix.
    EntryList added;
    Walk(msBaseDirectory, added, pattern, entryTypes, includeBaseDirectory, maxCount);
    if (!fullPaths) {
        for (Entry& entry : added)
            entry.msName.erase(0, muBaseDirectoryLength < entry.msName.size() ? muBaseDirectoryLength
                                                                              : entry.msName.size());
    }
    entryList.splice(entryList.end(), added);
    return muListSize;
}

} // namespace IO
} // namespace Vy
