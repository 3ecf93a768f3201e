#include "Platform/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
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

// What a temporary's name carries after the name of the file it stands in for.
constexpr const char K_PARTIAL[] = ".partial-";
constexpr const char K_PARTIAL_LINK[] = "link";
constexpr size_t K_TEMPLATE_LENGTH = 6;

bool IsLeftoverName(const std::string& name)
{
    const size_t at = name.rfind(K_PARTIAL);
    if (at == std::string::npos || at == 0)
        return false;
    const std::string tail = name.substr(at + sizeof K_PARTIAL - 1);
    if (tail == K_PARTIAL_LINK)
        return true;
    if (tail.size() != K_TEMPLATE_LENGTH)
        return false;
    for (char c : tail) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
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
    std::string temporary = path + K_PARTIAL + std::string(K_TEMPLATE_LENGTH, 'X');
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
    // The failure names the file being saved: its temporary goes away here.
    if (failedStep) {
        SetReason(error, failedStep, path);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        SetReason(error, "cannot close", path);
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
    const std::string temporary = backup + K_PARTIAL + K_PARTIAL_LINK;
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
    // When the backup already is the file (the save after it failed), the two names are links to
    // one file and the rename leaves both in place: the temporary name goes here.
    ::unlink(temporary.c_str());
    return true;
}

std::vector<std::string> RemoveLeftovers(const std::string& folder)
{
    std::vector<std::string> removed;
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return removed;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (!IsLeftoverName(name))
            continue;
        const std::string path = folder + "/" + name;
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        // Each is named, so a person who finds progress missing can see what went.
        if (::unlink(path.c_str()) == 0) {
            removed.push_back(path);
            std::fprintf(stderr, "Removed '%s', left by a save that did not finish\n", path.c_str());
        } else {
            std::fprintf(stderr, "'%s', left by a save that did not finish, cannot be removed: %s\n",
                         path.c_str(), std::strerror(errno));
        }
    }
    ::closedir(entries);
    return removed;
}

} // namespace AtomicFile
} // namespace Platform
