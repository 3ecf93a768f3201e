#pragma once
// The application's sandbox and the file operations the SDK makes in it, standing in for the
// platform's file manager. The sandbox root is injectable (tests give a temporary folder; the
// program gives its home folder) and holds:
//   Documents/            files kept and backed up (the SDK's state archive)
//   Library/Caches/       files that can be made again (pictures, the social cache)
//   Library/Preferences/  the user defaults
//   Library/Credentials   the credential store (CredentialStore.h)
//   tmp/                  temporary files
// Folders are made on demand, readable by their owner only. Every write replaces its file
// atomically (Platform::AtomicFile): the bytes go to a temporary beside it, flushed and read back,
// then renamed over the old file, so a write killed half-way leaves the old file; the file is
// readable and writable by the user only (mode 0600). The temporaries that killed writes leave are
// removed when a FileManager is made for the sandbox. Errors say what failed and why, with the
// path; no file contents reach a message. Main thread, or one thread at a time.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"

namespace fnd {

// The least free space the SDK works with: below it, free space reads as 0 and nothing is sent.
constexpr uint64_t K_MIN_USABLE_FREE_SPACE = 5u * 1024u * 1024u;

class Sandbox {
public:
    explicit Sandbox(std::string root);
    // The run's home folder (Platform::Paths).
    static Sandbox fromHome();

    const std::string& root() const { return mRoot; }
    std::string documentsDirectory() const;
    std::string cachesDirectory() const;
    std::string preferencesDirectory() const;
    std::string libraryDirectory() const;
    std::string temporaryDirectory() const;

private:
    std::string mRoot;
};

class FileManager {
public:
    // Free bytes on the file system holding a path; by default statvfs's blocks available to
    // the user times its fragment size (Platform::DiskSpace).
    using FreeSpaceSource = std::function<uint64_t(const std::string& path)>;

    explicit FileManager(Sandbox sandbox);

    const Sandbox& sandbox() const { return mSandbox; }

    bool fileExists(const std::string& path) const;
    bool isDirectory(const std::string& path) const;
    // Makes the folder and the missing ones above it, readable by the owner only.
    bool createDirectory(const std::string& path, std::string* error = nullptr) const;
    // The whole file, or nothing (with the reason) when it is missing or cannot be read.
    std::optional<Bytes> contentsAtPath(const std::string& path, std::string* error = nullptr) const;
    // Replaces the file atomically with mode 0600, making its folder first.
    bool writeAtomically(const std::string& path, const Bytes& data, std::string* error = nullptr) const;
    // Removes a file or a folder with everything in it; false with the reason when there is
    // nothing at the path or it cannot be removed.
    bool removeItem(const std::string& path, std::string* error = nullptr) const;
    bool moveItem(const std::string& from, const std::string& to, std::string* error = nullptr) const;
    // Keeps a file that could not be loaded out of the way of the next write: renamed to
    // "<path>.unloaded" (or "<path>.unloaded.<n>" when earlier ones are there). True with the new
    // path in *moved.
    bool moveAside(const std::string& path, std::string* moved, std::string* error = nullptr) const;
    // The names in the folder, sorted; empty when it cannot be read.
    std::vector<std::string> contentsOfDirectory(const std::string& path) const;

    // The keyed archive of the value, written atomically.
    bool archiveToFile(const Value& root, const std::string& path, std::string* error = nullptr) const;
    // The value of the archive file, or nothing with the reason (missing, unreadable, refused).
    std::optional<Value> unarchiveFile(const std::string& path, const ClassRegistry& registry,
                                       std::string* error = nullptr) const;

    // The dictionary archived in the file: empty when there is no file; also empty, with the
    // reason in *error, when the file cannot be read or holds no archived dictionary, and then the
    // file is moved aside ("<path>.unloaded"), so the next write does not destroy it.
    Dictionary loadDictionaryFile(const std::string& path, const ClassRegistry& registry,
                                  std::string* error = nullptr) const;

    // Free bytes on the file system of the Documents folder.
    uint64_t freeSpace() const;
    // The free space the SDK may use: freeSpace(), or 0 when that is below
    // K_MIN_USABLE_FREE_SPACE.
    uint64_t usableFreeSpace() const;
    // Tests give a fixed figure; null restores statvfs.
    void setFreeSpaceSource(FreeSpaceSource source);

private:
    Sandbox mSandbox;
    FreeSpaceSource mFreeSpace;
};

} // namespace fnd
