/*
 * A file stream over a POSIX descriptor, with the path stored as 8-bit text in a local buffer or,
 * when too long for it, in an allocated block. The path is set first, then Open obtains the
 * descriptor that the reading, writing and seeking methods work on. A negative miFileDescriptor
 * means closed. Failed system calls in these methods leave their errno in miState, while Close
 * sets it to K_STATE_NOT_OPEN and keeps the path, so the stream can be opened again.
 */
#include "VyIO/FileStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VyStdC/String.h"
#include "Platform/MissingFiles.h"
#include "VyIO/Allocator.h"

namespace Vy {
namespace IO {

FileStream::FileStream(const char16_t* path)
{
    if (path)
        SetPath(path);
}

FileStream::~FileStream()
{
    Close();
    if (mpPath != maPathLocal)
        GetAllocator()->Free(mpPath, muPathCapacity);
}

int FileStream::AddRef()
{
    return ++miRefCount;
}

// The last release deletes the object, so a stream that is reference-counted to its end must come
// from new.
int FileStream::Release()
{
    if (miRefCount > 1)
        return --miRefCount;
    delete this;
    return 0;
}

// Makes room for length characters and a terminator. The old text is not carried over, so callers
// write the whole path afterwards. When allocation fails, the old buffer and path stay as they
// were.
bool FileStream::ReservePath(size_t length)
{
    if (length + 1 <= muPathCapacity)
        return true;
    auto* block = static_cast<char*>(GetAllocator()->Alloc(length + 1, "VyIO/FileStream/path", 0));
    if (!block)
        return false;
    // Freed before muPathCapacity changes, because the allocator is given the size of the old
    // block.
    if (mpPath != maPathLocal)
        GetAllocator()->Free(mpPath, muPathCapacity);
    mpPath = block;
    muPathCapacity = length + 1;
    return true;
}

void FileStream::SetPath(const char* path)
{
    // The path is fixed while the file is open; a call then changes nothing.
    if (miFileDescriptor >= 0 || !path)
        return;
    const size_t length = std::strlen(path);
    if (ReservePath(length))
        std::memcpy(mpPath, path, length + 1);
}

template <class C>
void FileStream::SetPathWide(const C* path)
{
    if (miFileDescriptor >= 0 || !path)
        return;
    // The first pass has no destination and only measures the converted length; the second writes
    // into the reserved buffer.
    const size_t length = size_t(Vy::StdC::Strlcpy(static_cast<char*>(nullptr), path, 0));
    if (ReservePath(length))
        Vy::StdC::Strlcpy(mpPath, path, length + 1);
}

void FileStream::SetPath(const char16_t* path)
{
    SetPathWide(path);
}

void FileStream::SetPath(const char32_t* path)
{
    SetPathWide(path);
}

// Returns the full length even when the copy is cut, so a result of capacity or more means
// truncation: "data" with capacity 4 stores "dat" and returns 4. A null path only measures.
size_t FileStream::GetPath(char* path, size_t capacity) const
{
    const size_t length = std::strlen(mpPath);
    if (path && capacity > 0) {
        const size_t count = length < capacity - 1 ? length : capacity - 1;
        std::memcpy(path, mpPath, count);
        path[count] = 0;
    }
    return length;
}

size_t FileStream::GetPath(char16_t* path, size_t capacity) const
{
    const int length = Vy::StdC::Strlcpy(path, mpPath, capacity);
    return length < 0 ? 0 : size_t(length);
}

size_t FileStream::GetPath(char32_t* path, size_t capacity) const
{
    const int length = Vy::StdC::Strlcpy(path, mpPath, capacity);
    return length < 0 ? 0 : size_t(length);
}

bool FileStream::Open(int accessFlags, int creationDisposition, int sharing, int usageHints)
{
    if (miFileDescriptor >= 0 || accessFlags == 0)
        return false;

    int flags;
    if (accessFlags == E_ACCESS_FLAG_READ_WRITE)
        flags = O_RDWR;
    else if (accessFlags == E_ACCESS_FLAG_WRITE)
        flags = O_WRONLY;
    else
        flags = O_RDONLY;

    // By default, write access creates a missing file and keeps the contents of an existing one,
    // while read-only access needs the file to exist.
    if (creationDisposition == E_CD_DEFAULT)
        creationDisposition = (accessFlags & E_ACCESS_FLAG_WRITE) ? E_CD_OPEN_ALWAYS : E_CD_OPEN_EXISTING;
    switch (creationDisposition) {
    case E_CD_CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case E_CD_CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case E_CD_OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case E_CD_TRUNCATE_EXISTING:
        flags |= O_TRUNC;
        break;
    default:
        break;
    }

    int fd;
    // A signal can interrupt open before it finishes; only that failure is retried.
    do {
        fd = ::open(mpPath, flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        miState = errno;
        // Only opens that could not create the file are reported as possibly missing.
        if (!(flags & O_CREAT))
            Platform::ReportIfMissing(mpPath, miState);
        return false;
    }
    miFileDescriptor = fd;
    miAccessFlags = accessFlags;
    miCreationDisposition = creationDisposition;
    miSharing = sharing;
    miUsageHints = usageHints;
    miState = 0;
    return true;
}

bool FileStream::Close()
{
    if (miFileDescriptor >= 0)
        ::close(miFileDescriptor);
    miFileDescriptor = -1;
    miAccessFlags = 0;
    miCreationDisposition = 0;
    miSharing = 0;
    miUsageHints = 0;
    miState = K_STATE_NOT_OPEN;
    return true;
}

// Measures by seeking to the end and back, so the shared file offset moves for a moment and
// another thread must not read or write meanwhile. Files that cannot seek, such as pipes, give
// K_SIZE_TYPE_ERROR.
size_type FileStream::GetSize() const
{
    if (miFileDescriptor < 0)
        return K_SIZE_TYPE_ERROR;
    const off_t position = ::lseek(miFileDescriptor, 0, SEEK_CUR);
    const off_t end = position < 0 ? -1 : ::lseek(miFileDescriptor, 0, SEEK_END);
    if (end < 0) {
        miState = errno;
        return K_SIZE_TYPE_ERROR;
    }
    ::lseek(miFileDescriptor, position, SEEK_SET);
    return size_type(end);
}

bool FileStream::SetSize(size_type size)
{
    if (miFileDescriptor < 0)
        return false;
    if (::ftruncate(miFileDescriptor, off_t(size)) != 0) {
        miState = errno;
        return false;
    }
    miState = 0;
    return true;
}

off_type FileStream::GetPosition(EPositionType positionType) const
{
    // The distance from the current position to itself is 0, with no need for an open file.
    if (positionType == E_POSITION_TYPE_CURRENT)
        return 0;
    if (miFileDescriptor < 0)
        return off_type(K_SIZE_TYPE_ERROR);
    const off_t position = ::lseek(miFileDescriptor, 0, SEEK_CUR);
    if (position < 0) {
        miState = errno;
        return off_type(K_SIZE_TYPE_ERROR);
    }
    // Counted back from the end, as SetPosition takes it: position 30 in a file of 100 bytes gives
    // -70.
    if (positionType == E_POSITION_TYPE_END)
        return off_type(position) - off_type(GetSize());
    return off_type(position);
}

bool FileStream::SetPosition(off_type position, EPositionType positionType)
{
    if (miFileDescriptor < 0)
        return false;
    int whence = SEEK_SET;
    if (positionType == E_POSITION_TYPE_CURRENT)
        whence = SEEK_CUR;
    else if (positionType == E_POSITION_TYPE_END)
        whence = SEEK_END;
    if (::lseek(miFileDescriptor, off_t(position), whence) < 0) {
        miState = errno;
        return false;
    }
    miState = 0;
    return true;
}

size_type FileStream::GetAvailable() const
{
    const size_type size = GetSize();
    const off_type position = GetPosition(E_POSITION_TYPE_BEGIN);
    if (size == K_SIZE_TYPE_ERROR || position < 0)
        return K_SIZE_TYPE_ERROR;
    // The position may lie beyond the end, where the unsigned subtraction would wrap: size 100
    // gives 70 at position 30, and 0 at position 120.
    return size > size_type(position) ? size - size_type(position) : 0;
}

// Makes one successful read call at most, so the count may be below size before the end of the
// file; 0 means the end when size is not 0.
size_type FileStream::Read(void* data, size_type size)
{
    if (miFileDescriptor < 0)
        return K_SIZE_TYPE_ERROR;
    ssize_t count;
    do {
        count = ::read(miFileDescriptor, data, size);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        miState = errno;
        return K_SIZE_TYPE_ERROR;
    }
    miState = 0;
    return size_type(count);
}

bool FileStream::Flush()
{
    // The class holds no buffer of its own; this asks the system to bring written data to the
    // device.
    if (miFileDescriptor >= 0)
        ::fsync(miFileDescriptor);
    return true;
}

bool FileStream::Write(const void* data, size_type size)
{
    if (miFileDescriptor < 0)
        return miState == 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_type written = 0;
    // write may take only part of the data: if 6 of 10 bytes go out, the next round sends 4 from
    // offset 6. On failure, the bytes already written stay in the file.
    while (written < size) {
        const ssize_t count = ::write(miFileDescriptor, bytes + written, size - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            miState = errno;
            return false;
        }
        written += size_type(count);
    }
    miState = 0;
    return true;
}

} // namespace IO
} // namespace Vy
