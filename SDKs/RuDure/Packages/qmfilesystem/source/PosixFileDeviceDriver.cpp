/*
 * Implements the driver operations on POSIX files and directories. Open returns a PosixFile that
 * the other file calls take back and Close frees; FindBegin, FindNext and FindEnd do the same with
 * a PosixFind. Failed reads and writes go to the manager's error handler, which decides whether to
 * try again after a growing pause. A failed read also reopens the file at the position kept in the
 * PosixFile, so that position must follow each successful transfer and seek.
 */
#include "qmfilesystem/PosixFileDeviceDriver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "Profile.h"
#include "VyStdC/String.h"
#include "VyThread/ThreadTime.h"
#include "qmfilesystem/FilePaths.h"
#include "qmfilesystem/Manager.h"

namespace qm {
namespace core {
namespace filesys {

PosixFileDeviceDriver gDeviceDriverImpl;

namespace {

struct PosixFile {
    // Is -1 after a failed read that could not reopen the file; the operations check for this
    // before they use it.
    int miDescriptor;
    char mPath[Manager::kMaxPath];
    int miFlags;
    mode_t mMode;
    // Mirrors the descriptor's own position, which is lost when Read closes and reopens the file.
    int64_t miPosition;
};

struct PosixFind {
    DIR* mpDirectory;
    char mDirectory[Manager::kMaxPath];
    char mPattern[Manager::kMaxPath];
};

// Returns the handler's answer, where nonzero means try again. With no manager the answer is 0, so
// retrying stops.
int ReportError(int errorCode, int operation, DeviceDriver* driver, const char* path)
{
    Manager* manager = Manager::GetInstance();
    return manager ? manager->GetErrorHandler()(errorCode, operation, driver, path) : 0;
}

// Whether to try again after a failure: the handler must agree and the retries must not be used
// up. Waits 10 ms, then twice as long each time.
bool RetryAfter(int errorCode, int operation, DeviceDriver* driver, const char* path, int& retries)
{
    if (retries >= PosixFileDeviceDriver::kMaxRetries || !ReportError(errorCode, operation, driver, path))
        return false;
    // The shift doubles the wait: 10 ms at retries 0 and 80 ms at retries 3, which is passed on as
    // 0 seconds and 80,000,000 nanoseconds.
    const long milliseconds = long(PosixFileDeviceDriver::kFirstBackOffMilliseconds) << retries;
    ++retries;
    Vy::Thread::ThreadSleep(Vy::Thread::ThreadTime(milliseconds / 1000, (milliseconds % 1000) * 1000000L));
    return true;
}

void FillFindData(const char* directory, const char* name, FindData* findData)
{
    char full[2 * Manager::kMaxPath];
    snprintf(full, sizeof(full), "%s/%s", directory, name);
    *findData = FindData();
    Vy::StdC::Strlcpy(findData->mName, name, sizeof(findData->mName));
    struct stat status;
    // A name whose status cannot be read still counts as found; it keeps the name and default
    // values for the rest.
    if (stat(full, &status) != 0)
        return;
    uint32_t attributes = S_ISDIR(status.st_mode) ? FindData::kDirectory : FindData::kPlain;
    // This looks at the owner's write bit, not at whether this process may write.
    if (!(status.st_mode & S_IWUSR))
        attributes |= FindData::kReadOnly;
    findData->muAttributes = attributes;
    findData->miStatusChangeTime = status.st_ctime;
    findData->miAccessTime = status.st_atime;
    findData->miModificationTime = status.st_mtime;
    findData->miSize = status.st_size;
}

} // namespace

void* PosixFileDeviceDriver::Open(const char* path, uint32_t openFlags, Handle**)
{
    char converted[Manager::kMaxPath];
    // The length check keeps ReplaceSlashes, which knows no size, inside converted.
    if (!path || Vy::StdC::Strlen(path) >= sizeof(converted)) {
        ReportError(ENAMETOOLONG, kErrorOpen, this, path ? path : "");
        return nullptr;
    }
    ReplaceSlashes(converted, path);

    const bool bWrite = openFlags & kOpenWrite;
    int flags = bWrite ? O_RDWR : O_RDONLY;
    switch (openFlags & kOpenDispositionMask) {
    case kOpenCreateNew:
        flags |= O_CREAT | O_EXCL;
        break;
    case kOpenTruncateExisting: {
        struct stat status;
        // A file that cannot be found is reported here, before open, with ENOENT for a writer and
        // EACCES for a reader.
        if (stat(converted, &status) != 0) {
            ReportError(bWrite ? ENOENT : EACCES, kErrorOpen, this, converted);
            return nullptr;
        }
        flags |= O_TRUNC;
        break;
    }
    case kOpenCreateOrTruncate:
        flags |= O_CREAT | O_TRUNC;
        break;
    // Other dispositions neither create nor truncate, so the file must exist already.
    default:
        break;
    }
    const int descriptor = open(converted, flags | O_CLOEXEC, kCreationMode);
    if (descriptor < 0) {
        ReportError(errno, kErrorOpen, this, converted);
        return nullptr;
    }
    PosixFile* file = static_cast<PosixFile*>(Manager::Allocate(sizeof(PosixFile)));
    if (!file) {
        // The descriptor has no owner yet, so it would leak if it were not closed here.
        close(descriptor);
        return nullptr;
    }
    file->miDescriptor = descriptor;
    Vy::StdC::Strlcpy(file->mPath, converted, sizeof(file->mPath));
    // A reopen after an error must not create or truncate again.
    file->miFlags = flags & ~(O_CREAT | O_EXCL | O_TRUNC);
    file->mMode = kCreationMode;
    file->miPosition = 0;
    return file;
}

void PosixFileDeviceDriver::Close(void* driverHandle)
{
    PosixFile* file = static_cast<PosixFile*>(driverHandle);
    if (!file)
        return;
    if (file->miDescriptor >= 0)
        close(file->miDescriptor);
    Manager::Free(file);
}

// Returns the bytes read, which may be fewer than asked for, or kReadFailed once retrying has
// ended. The retry count covers the whole call, so repeated failures cannot make it wait without
// end.
int64_t PosixFileDeviceDriver::Read(void* driverHandle, void* buffer, int64_t size, DeviceDriver*, Device*)
{
    PosixFile* file = static_cast<PosixFile*>(driverHandle);
    if (!file || file->miDescriptor < 0)
        return 0;
    int retries = 0;
    bool bHadError = false;
    ssize_t result;
    for (;;) {
        int errorCode = EIO; // what an injected failure reports
        if (Manager::GetErrorInjectionFunction()(file->mPath)) {
            result = read(file->miDescriptor, buffer, size_t(size));
            if (result >= 0)
                break;
            errorCode = errno;
            // An interrupted call is not an error: it is repeated without a pause or a retry being
            // counted.
            if (errorCode == EINTR)
                continue;
        }
        bHadError = true;
        close(file->miDescriptor);
        file->miDescriptor = -1;
        // Reopen at the cached position, asking again while that fails.
        for (;;) {
            if (!RetryAfter(errorCode, kErrorRead, this, file->mPath, retries)) {
                ReportError(kErrorGivenUp, kErrorRead, this, file->mPath);
                return kReadFailed;
            }
            file->miDescriptor = open(file->mPath, file->miFlags | O_CLOEXEC, file->mMode);
            if (file->miDescriptor < 0) {
                errorCode = errno;
                continue;
            }
            if (lseek(file->miDescriptor, file->miPosition, SEEK_SET) != file->miPosition) {
                errorCode = errno;
                close(file->miDescriptor);
                file->miDescriptor = -1;
                continue;
            }
            break;
        }
    }
    // Tells the handler once that an error it was asked about has passed.
    if (bHadError)
        ReportError(kErrorRecovered, kErrorRead, this, file->mPath);
    file->miPosition += result;
    return result;
}

// Returns the bytes written, possibly fewer than asked for, or 0 once retrying has ended. Unlike
// Read it keeps the same descriptor and does not reopen the file.
int64_t PosixFileDeviceDriver::Write(void* driverHandle, const void* data, int64_t size, DeviceDriver*,
                                     Device*)
{
    PosixFile* file = static_cast<PosixFile*>(driverHandle);
    if (!file || file->miDescriptor < 0)
        return 0;
    int retries = 0;
    for (;;) {
        const ssize_t result = write(file->miDescriptor, data, size_t(size));
        if (result >= 0) {
            file->miPosition += result;
            return result;
        }
        const int errorCode = errno;
        if (errorCode == EINTR)
            continue;
        if (!RetryAfter(errorCode, kErrorWrite, this, file->mPath, retries)) {
            ReportError(kErrorGivenUp, kErrorWrite, this, file->mPath);
            return 0;
        }
    }
}

// The position counts from the start of the file, and the int argument is not used. The result is
// the position really held, so a failed seek shows as the old position.
int64_t PosixFileDeviceDriver::Seek(void* driverHandle, int64_t position, int, DeviceDriver*, Device*)
{
    PosixFile* file = static_cast<PosixFile*>(driverHandle);
    if (!file)
        return position;
    if (position != file->miPosition && file->miDescriptor >= 0) {
        ProfileEventData data;
        data.miValues[0] = file->miDescriptor;
        data.miValues[1] = file->miPosition;
        data.miValues[2] = position;
        Profile(kEventPosixSeek, "/", data);
        if (lseek(file->miDescriptor, position, SEEK_SET) == position)
            file->miPosition = position;
    }
    return file->miPosition;
}

int64_t PosixFileDeviceDriver::GetSize(void* driverHandle)
{
    PosixFile* file = static_cast<PosixFile*>(driverHandle);
    struct stat status;
    if (!file || file->miDescriptor < 0 || fstat(file->miDescriptor, &status) != 0)
        return 0;
    return status.st_size;
}

bool PosixFileDeviceDriver::Resize(void* driverHandle, int64_t size)
{
    PosixFile* file = static_cast<PosixFile*>(driverHandle);
    if (!file || file->miDescriptor < 0 || ftruncate(file->miDescriptor, size) != 0)
        return false;
    if (file->miPosition > size) {
        // After shrinking, a position past the end is brought back to it: position 100 with the
        // new size 40 becomes 40.
        lseek(file->miDescriptor, size, SEEK_SET);
        file->miPosition = size;
    }
    return true;
}

bool PosixFileDeviceDriver::Delete(const char* path)
{
    return path && remove(path) == 0;
}

bool PosixFileDeviceDriver::Move(const char* from, const char* to)
{
    // rename replaces an existing target file and fails across file systems.
    return from && to && rename(from, to) == 0;
}

bool PosixFileDeviceDriver::DirectoryCreate(const char* path)
{
    return path && mkdir(path, 0755) == 0;
}

bool PosixFileDeviceDriver::DirectoryRemove(const char* path)
{
    // remove takes away a directory only if it is empty.
    return path && remove(path) == 0;
}

bool PosixFileDeviceDriver::GetNameFromHandle(void* driverHandle, char* buffer, size_t size)
{
    PosixFile* file = static_cast<PosixFile*>(driverHandle);
    if (!file || !buffer || size == 0)
        return false;
    Vy::StdC::Strlcpy(buffer, file->mPath, size);
    return true;
}

void* PosixFileDeviceDriver::FindBegin(const char* pattern, FindData* findData)
{
    if (!pattern || !findData)
        return nullptr;
    const char* slash = strrchr(pattern, '/');
    const size_t directoryLength = slash ? size_t(slash - pattern) : 0;
    if (directoryLength >= Manager::kMaxPath ||
        Vy::StdC::Strlen(slash ? slash + 1 : pattern) >= Manager::kMaxPath)
        return nullptr;
    PosixFind* find = static_cast<PosixFind*>(Manager::Allocate(sizeof(PosixFind)));
    if (!find)
        return nullptr;
    if (slash) {
        memcpy(find->mDirectory, pattern, directoryLength);
        find->mDirectory[directoryLength] = '\0';
        if (directoryLength == 0)
            Vy::StdC::Strlcpy(find->mDirectory, "/", sizeof(find->mDirectory));
    } else {
        Vy::StdC::Strlcpy(find->mDirectory, ".", sizeof(find->mDirectory));
    }
    Vy::StdC::Strlcpy(find->mPattern, slash ? slash + 1 : pattern, sizeof(find->mPattern));
    find->mpDirectory = opendir(find->mDirectory);
    if (find->mpDirectory && FindNext(find, findData))
        return find;
    FindEnd(find);
    return nullptr;
}

// Entries come in the order readdir gives them, which is not sorted, and "*" also matches "." and
// "..".
bool PosixFileDeviceDriver::FindNext(void* findHandle, FindData* findData)
{
    PosixFind* find = static_cast<PosixFind*>(findHandle);
    if (!find || !find->mpDirectory || !findData)
        return false;
    while (dirent* entry = readdir(find->mpDirectory)) {
        if (NoCaseMatchesWildcardPattern(entry->d_name, find->mPattern)) {
            FillFindData(find->mDirectory, entry->d_name, findData);
            return true;
        }
    }
    return false;
}

void PosixFileDeviceDriver::FindEnd(void* findHandle)
{
    PosixFind* find = static_cast<PosixFind*>(findHandle);
    if (!find)
        return;
    if (find->mpDirectory)
        closedir(find->mpDirectory);
    Manager::Free(find);
}

} // namespace filesys
} // namespace core
} // namespace qm
