/*
 * Searches one directory for entries whose names match a pattern, on top of opendir, readdir and
 * stat. EntryFindFirst sets up a record and finds the first match, EntryFindNext refills the same
 * record, and EntryFindFinish closes the handle and frees the record if the search allocated it.
 * Each step overwrites the previous entry, so callers copy what they want to keep.
 */
#include "VyIO/FileDirectory.h"

#include <cstring>
#include <dirent.h>
#include "VySTL/string.h"
#include <sys/stat.h>

#include "VyStdC/String.h"
#include "VyIO/Allocator.h"
#include "VyIO/FnMatch.h"

namespace Vy {
namespace IO {
namespace {

// Fails rather than truncates: the text and its terminator must fit in K_MAX_PATH_LENGTH units.
bool CopyWide(char16_t* dest, const char16_t* source)
{
    const size_t length = Vy::StdC::Strlen(source);
    if (length >= size_t(K_MAX_PATH_LENGTH))
        return false;
    std::memcpy(dest, source, (length + 1) * sizeof(char16_t));
    return true;
}

// Reads entries until one matches; fills the record from it.
EntryFindData* FindMatching(EntryFindData* findData, bool skipDots)
{
    auto* directory = static_cast<DIR*>(findData->mpPlatformHandle);
    if (!directory)
        return nullptr;

    // One UTF-16 unit takes at most three bytes in UTF-8, hence the factor.
    char directoryUtf8[K_MAX_PATH_LENGTH * 3];
    Vy::StdC::Strlcpy(directoryUtf8, findData->maDirectoryPath, sizeof directoryUtf8);

    while (const dirent* entry = ::readdir(directory)) {
        const char* name = entry->d_name;
        const bool isDots = std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
        if (isDots && skipDots)
            continue;

        char16_t wideName[K_MAX_PATH_LENGTH];
        // One unit less than the buffer is offered, which leaves room for the "/" added to a
        // directory name below.
        const int length = Vy::StdC::Strlcpy(wideName, name, K_MAX_PATH_LENGTH - 1);
        if (length < 0 || length >= K_MAX_PATH_LENGTH - 1)
            continue; // not representable as a wide name
        // The pattern sees the bare name, without the "/", and runs before stat so that rejected
        // names cost no file system call.
        if (!FnMatch(findData->maEntryFilterPattern, wideName, E_FNM_NONE))
            continue;

        vystl::string path(directoryUtf8);
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += name;
        struct stat status;
        // stat follows symbolic links, so a link to a directory counts as a directory. When it
        // fails, as for a dangling link, the type comes from readdir, the times are 0 and the size
        // is 0xFFFFFFFF.
        const bool haveStatus = ::stat(path.c_str(), &status) == 0;
        const bool isDirectory = haveStatus ? S_ISDIR(status.st_mode) : entry->d_type == DT_DIR;

        std::memcpy(findData->maEntryName, wideName, size_t(length + 1) * sizeof(char16_t));
        if (isDirectory) {
            findData->maEntryName[length] = u'/';
            findData->maEntryName[length + 1] = 0;
        }
        findData->mbIsDirectory = isDirectory;
        findData->muCreationTime = haveStatus ? uint32_t(status.st_ctime) : 0;
        findData->muModificationTime = haveStatus ? uint32_t(status.st_mtime) : 0;
        findData->muSize = haveStatus ? uint64_t(uint32_t(status.st_size)) : uint64_t(0xFFFFFFFFu);
        return findData;
    }
    return nullptr;
}

} // namespace

EntryFindData* EntryFindFirst(const char16_t* directory, const char16_t* pattern, EntryFindData* findData)
{
    if (!directory)
        return nullptr;
    const bool taken = !findData;
    if (taken) {
        findData = static_cast<EntryFindData*>(
            GetAllocator()->Alloc(sizeof(EntryFindData), "VyIO/VyFileDirectory/EntryFindData", 0));
        if (!findData)
            return nullptr;
    }
    // Clearing also nulls the handle, so EntryFindFinish can run on the failure path before
    // opendir was reached.
    std::memset(findData, 0, sizeof *findData);
    findData->mbTakenBySearch = taken;

    if (!CopyWide(findData->maDirectoryPath, directory) ||
        !CopyWide(findData->maEntryFilterPattern, (pattern && *pattern) ? pattern : u"*")) {
        EntryFindFinish(findData);
        return nullptr;
    }

    char directoryUtf8[K_MAX_PATH_LENGTH * 3];
    Vy::StdC::Strlcpy(directoryUtf8, directory, sizeof directoryUtf8);
    findData->mpPlatformHandle = ::opendir(directoryUtf8);
    if (findData->mpPlatformHandle && FindMatching(findData, true))
        return findData;
    // A null result has already been cleaned up; the caller has nothing to finish.
    EntryFindFinish(findData);
    return nullptr;
}

EntryFindData* EntryFindNext(EntryFindData* findData)
{
    if (!findData)
        return nullptr;
    // Dot entries are not skipped here, so callers must expect "./" and "../". At the end the
    // record stays open until EntryFindFinish.
    return FindMatching(findData, false);
}

void EntryFindFinish(EntryFindData* findData)
{
    if (!findData)
        return;
    if (findData->mpPlatformHandle)
        ::closedir(static_cast<DIR*>(findData->mpPlatformHandle));
    findData->mpPlatformHandle = nullptr;
    if (findData->mbTakenBySearch)
        GetAllocator()->Free(findData, sizeof(EntryFindData));
}

} // namespace IO
} // namespace Vy
