#include "XnaSystem/FileStream.h"

#include <cerrno>

#include "Platform/MissingFiles.h"

namespace System {
namespace IO {
namespace {

// Standard I/O open modes by file mode (1-6) and access (1-3).
const char* const KA_OPEN_MODES[6][3] = {
    {"rb", "wb", "w+b"}, // CreateNew
    {"rb", "wb", "w+b"}, // Create
    {"rb", "r+b", "w+b"}, // Open
    {"r+b", "w+b", "w+b"}, // OpenOrCreate
    {"w+b", "wb", "w+b"}, // Truncate
    {"ab", "ab", "a+b"}, // Append
};

const char* OpenMode(FileMode::EFileMode mode, FileAccess::EFileAccess access)
{
    if (mode < FileMode::CreateNew || mode > FileMode::Append || access < FileAccess::Read ||
        access > FileAccess::ReadWrite)
        return nullptr;
    return KA_OPEN_MODES[mode - 1][access - 1];
}

} // namespace

FileStream::FileStream(const vystl::wstring& name, FileMode::EFileMode mode, FileAccess::EFileAccess access)
    : msName(name)
{
    char path[K_FILE_PATH_SIZE];
    const char* openMode = OpenMode(mode, access);
    if (openMode && BuildDataFilePath(name, path)) {
        mpFile = std::fopen(path, openMode);
        // Only a read of an existing file fails for want of the file.
        if (!mpFile && openMode[0] == 'r')
            Platform::ReportIfMissing(path, errno);
    }
}

FileStream::~FileStream()
{
    if (mpFile)
        std::fclose(mpFile);
}

int FileStream::Read(uint8_t* buffer, int offset, int count)
{
    if (!mpFile || !buffer || offset < 0 || count <= 0)
        return 0;
    return int(std::fread(buffer + offset, 1, size_t(count), mpFile));
}

namespace File {

bool Exists(const vystl::wstring& name)
{
    char path[K_FILE_PATH_SIZE];
    if (!BuildDataFilePath(name, path))
        return false;
    FILE* file = std::fopen(path, "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

} // namespace File

} // namespace IO
} // namespace System
