#include "Platform/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace AtomicFile {
namespace {

void SetReason(std::string* error, const char* step, const std::string& path)
{
    if (error)
        *error = std::string(step) + " '" + path + "': " + std::strerror(errno);
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

// Reads the file back from the start and compares it with what was meant to be written.
bool ReadsBackTheSame(int fd, const uint8_t* bytes, size_t size)
{
    std::vector<uint8_t> buffer(64 * 1024);
    size_t done = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), off_t(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        if (done + size_t(got) > size || std::memcmp(buffer.data(), bytes + done, size_t(got)) != 0) {
            errno = EIO;
            return false;
        }
        done += size_t(got);
    }
    if (done != size) {
        errno = EIO;
        return false;
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool Write(const std::string& path, const void* data, size_t size, std::string* error)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::string temporary = path + ".XXXXXX";
    // The file is created readable and writable by the user only.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        SetReason(error, "cannot create a temporary file beside", path);
        return false;
    }

    const char* failedStep = nullptr;
    if (!WriteAll(fd, bytes, size))
        failedStep = "cannot write";
    else if (::fsync(fd) != 0)
        failedStep = "cannot flush";
    else if (!ReadsBackTheSame(fd, bytes, size))
        failedStep = "cannot read back";
    if (failedStep) {
        SetReason(error, failedStep, temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        SetReason(error, "cannot close", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        SetReason(error, "cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is in the folder's entries: flush them too so it survives a power cut. The new
    // file is in place by now, so a failure here is not a failed write.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool MoveAside(const std::string& path, std::string* moved, std::string* error, const std::string& suffix)
{
    // Any entry counts as taken, a dangling symbolic link too.
    auto taken = [](const std::string& name) {
        struct stat status;
        return ::lstat(name.c_str(), &status) == 0;
    };
    std::string target = path + suffix;
    for (int n = 1; taken(target); ++n) {
        if (n > 999) {
            if (error)
                *error = "cannot move '" + path + "' aside: 1000 earlier ones are there";
            return false;
        }
        target = path + suffix + "." + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        SetReason(error, "cannot move aside", path);
        return false;
    }
    if (moved)
        *moved = target;
    return true;
}

bool KeepBackup(const std::string& path, const std::string& backup, std::string* error)
{
    // The new name appears under a temporary name first, then replaces the old backup in one step.
    const std::string temporary = backup + ".tmp";
    ::unlink(temporary.c_str());
    if (::link(path.c_str(), temporary.c_str()) != 0) {
        if (errno == ENOENT)
            return true;
        SetReason(error, "cannot keep a backup of", path);
        return false;
    }
    if (::rename(temporary.c_str(), backup.c_str()) != 0) {
        SetReason(error, "cannot keep a backup of", path);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace AtomicFile
} // namespace Platform
