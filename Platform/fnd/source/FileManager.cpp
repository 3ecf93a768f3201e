#include "fnd/FileManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Platform/AtomicFile.h"
#include "Platform/DiskSpace.h"
#include "Platform/Paths.h"
#include "SetError.h"

namespace fnd {
namespace {

namespace fs = std::filesystem;

std::string Join(const std::string& folder, const char* name)
{
    return (fs::path(folder) / name).string();
}

} // namespace

Sandbox::Sandbox(std::string root) : mRoot(std::move(root)) { }

Sandbox Sandbox::fromHome()
{
    return Sandbox(Platform::Paths::GetHomeDirectory());
}

std::string Sandbox::documentsDirectory() const
{
    return Join(mRoot, "Documents");
}

std::string Sandbox::libraryDirectory() const
{
    return Join(mRoot, "Library");
}

std::string Sandbox::cachesDirectory() const
{
    return Join(libraryDirectory(), "Caches");
}

std::string Sandbox::preferencesDirectory() const
{
    return Join(libraryDirectory(), "Preferences");
}

std::string Sandbox::temporaryDirectory() const
{
    return Join(mRoot, "tmp");
}

FileManager::FileManager(Sandbox sandbox) : mSandbox(std::move(sandbox))
{
    // Writes killed part-way left their temporaries; the files they meant to replace are whole.
    for (const std::string& folder : {mSandbox.documentsDirectory(), mSandbox.cachesDirectory(),
                                      mSandbox.preferencesDirectory(), mSandbox.libraryDirectory()})
        Platform::AtomicFile::RemoveLeftovers(folder);
}

bool FileManager::fileExists(const std::string& path) const
{
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileManager::isDirectory(const std::string& path) const
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileManager::createDirectory(const std::string& path, std::string* error) const
{
    return Platform::Paths::MakePrivateFolders(path, error);
}

std::optional<Bytes> FileManager::contentsAtPath(const std::string& path, std::string* error) const
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        SetError(error, "cannot open '" + path + "': " + std::strerror(errno));
        return std::nullopt;
    }
    Bytes data;
    uint8_t buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.insert(data.end(), buffer, buffer + got);
    const bool failed = std::ferror(file) != 0;
    const int reason = errno;
    std::fclose(file);
    if (failed) {
        SetError(error, "cannot read '" + path + "': " + std::strerror(reason));
        return std::nullopt;
    }
    return data;
}

bool FileManager::writeAtomically(const std::string& path, const Bytes& data, std::string* error) const
{
    const std::string folder = fs::path(path).parent_path().string();
    if (!folder.empty() && !createDirectory(folder, error))
        return false;
    return Platform::AtomicFile::Write(path, data.data(), data.size(), error);
}

bool FileManager::removeItem(const std::string& path, std::string* error) const
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        SetError(error, "cannot remove '" + path + "': no such file or folder");
        return false;
    }
    fs::remove_all(path, ec);
    if (ec) {
        SetError(error, "cannot remove '" + path + "': " + ec.message());
        return false;
    }
    return true;
}

bool FileManager::moveItem(const std::string& from, const std::string& to, std::string* error) const
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        SetError(error, "cannot move '" + from + "' to '" + to + "': " + ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> FileManager::contentsOfDirectory(const std::string& path) const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool FileManager::archiveToFile(const Value& root, const std::string& path, std::string* error) const
{
    const std::optional<Bytes> data = KeyedArchiver::archivedData(root, error);
    return data && writeAtomically(path, *data, error);
}

std::optional<Value> FileManager::unarchiveFile(const std::string& path, const ClassRegistry& registry,
                                                std::string* error) const
{
    const std::optional<Bytes> data = contentsAtPath(path, error);
    if (!data)
        return std::nullopt;
    std::string reason;
    std::optional<Value> value = KeyedUnarchiver::unarchive(*data, registry, &reason);
    if (!value)
        SetError(error, "'" + path + "': " + reason);
    return value;
}

Dictionary FileManager::loadDictionaryFile(const std::string& path, const ClassRegistry& registry,
                                           std::string* error) const
{
    if (!fileExists(path))
        return Dictionary();
    std::string reason;
    std::optional<Value> value = unarchiveFile(path, registry, &reason);
    if (value && value->asDictionary())
        return std::move(*value->asDictionary());
    if (value)
        reason = "'" + path + "': the archive holds no dictionary";
    std::string moved, moveError;
    if (moveAside(path, &moved, &moveError))
        SetError(error, reason + "; kept as '" + moved + "'");
    else
        SetError(error, reason + "; " + moveError);
    return Dictionary();
}

bool FileManager::moveAside(const std::string& path, std::string* moved, std::string* error) const
{
    return Platform::AtomicFile::MoveAside(path, moved, error);
}

uint64_t FileManager::freeSpace() const
{
    const std::string documents = mSandbox.documentsDirectory();
    // The folder is made first, so the figure is of the file system the documents go to.
    createDirectory(documents);
    return mFreeSpace ? mFreeSpace(documents) : Platform::DiskSpace::GetFreeDiskSpace(documents);
}

uint64_t FileManager::usableFreeSpace() const
{
    const uint64_t bytes = freeSpace();
    return bytes < K_MIN_USABLE_FREE_SPACE ? 0 : bytes;
}

void FileManager::setFreeSpaceSource(FreeSpaceSource source)
{
    mFreeSpace = std::move(source);
}

} // namespace fnd
