/*
 * Loads a whole file into a byte vector, sized beforehand by seeking to the end. Every failure
 * returned here goes through Fail, which empties the vector and, if asked, writes a message with
 * the path and the reason.
 */
#include "VyIO/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>

#include "Platform/MissingFiles.h"

namespace Vy {
namespace IO {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reason 0 stands for a file that ended early without a read error. Returning false lets callers
// fail in a single statement.
bool Fail(const char* what, const char* path, int reason, std::vector<std::uint8_t>* bytes,
          std::string* error)
{
    bytes->clear();
    if (error != nullptr)
        *error = std::string(what) + " '" + path + "': " + (reason ? std::strerror(reason) : "short read");
    return false;
}

} // namespace

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>* bytes, std::string* error)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        // Saved at once, since the report below may change errno.
        const int reason = errno;
        Platform::ReportIfMissing(path, reason);
        return Fail("cannot open", path, reason, bytes, error);
    }
    // A folder opens, but its length is no size to read.
    struct stat status;
    if (::fstat(::fileno(file.get()), &status) != 0)
        return Fail("cannot read", path, errno, bytes, error);
    if (S_ISDIR(status.st_mode))
        return Fail("cannot read", path, EISDIR, bytes, error);
    long length = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0)
        length = std::ftell(file.get());
    // Back to the start, or fread would begin at the end and get nothing. A failed ftell also
    // lands here, with length -1.
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return Fail("cannot read", path, errno, bytes, error);
    try {
        bytes->resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return Fail("cannot read", path, ENOMEM, bytes, error);
    }
    // Cleared so that an older error is not reported as the reason for a failed read. An empty
    // file reads 0 of 0 bytes and succeeds.
    errno = 0;
    if (std::fread(bytes->data(), 1, bytes->size(), file.get()) != bytes->size())
        return Fail("cannot read", path, std::ferror(file.get()) ? errno : 0, bytes, error);
    return true;
}

} // namespace IO
} // namespace Vy
