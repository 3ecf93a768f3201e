#include "SaveGame/SaveGameManager2.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CSResources/CsResources.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "VyStdC/Strlcpy3Class.h"

namespace CSSystem {

SaveGameManager2* SaveGameManager2::spManager = nullptr;
SaveGameManager2::DeserialiseFunction SaveGameManager2::sDeserialise = nullptr;
Vy::Allocator::GeneralAllocator* SaveGameManager2::spSaveDataAllocator = nullptr;
uint8_t* SaveGameManager2::mpSaveData = nullptr;
uint32_t SaveGameManager2::muSaveDataSize = 0;
bool SaveGameManager2::mbFoundEntry = false;

namespace {

// The load buffer's alignment, in bytes.
constexpr size_t K_LOAD_BUFFER_ALIGNMENT = 128;
// Appended to a save file's path for the file it replaced.
constexpr const char* K_BACKUP_SUFFIX = Platform::AtomicFile::K_BACKUP_SUFFIX;

} // namespace

SaveGameManager2::~SaveGameManager2()
{
    if (spSaveDataAllocator == &mAllocator)
        FreeSaveData();
    if (spManager == this)
        spManager = nullptr;
}

void SaveGameManager2::Construct()
{
    FreeSaveData();
    spManager = this;
}

void SaveGameManager2::Destruct()
{
    FreeSaveData();
    if (spManager == this)
        spManager = nullptr;
}

SaveGameManager2* SaveGameManager2::GetSaveGameManager()
{
    return spManager;
}

void SaveGameManager2::setDeserialiseFunction(DeserialiseFunction function)
{
    sDeserialise = function;
}

void SaveGameManager2::Initialise(int32_t, const vystl::wstring&, const vystl::wstring&,
                                  const vystl::wstring&, const vystl::wstring&)
{
    mAllocator.SetOption(Vy::Allocator::GeneralAllocator::K_OPTION_MAY_GROW, 1);
    mAllocator.Init();
    // A save cut short by the end of the process left its temporary file; the save it would have
    // replaced is whole, so the temporary goes.
    Platform::AtomicFile::RemoveLeftovers(DocumentsFolder());
}

std::string SaveGameManager2::DocumentsFolder()
{
    const char* root = CsResource::CsResources::macDocRootPath;
    return root[0] ? std::string(root) : Platform::Paths::GetDocumentsDirectory();
}

std::string SaveGameManager2::BuildPath(const vystl::wstring& fileName)
{
    const vystl::string name = Vy::StdC::Strlcpy<vystl::string>(fileName);
    return DocumentsFolder() + "/" + std::string(name.begin(), name.end());
}

void SaveGameManager2::FreeSaveData()
{
    if (mpSaveData)
        spSaveDataAllocator->Free(mpSaveData);
    mpSaveData = nullptr;
    spSaveDataAllocator = nullptr;
    muSaveDataSize = 0;
}

bool SaveGameManager2::MoveAside(const std::string& path, const char* suffix, const std::string& reason)
{
    std::string target;
    std::string error;
    if (Platform::AtomicFile::MoveAside(path, &target, &error, suffix)) {
        std::fprintf(stderr, "Save file '%s' not loaded (%s); moved aside to '%s'\n", path.c_str(),
                     reason.c_str(), target.c_str());
        return true;
    }
    std::fprintf(stderr, "Save file '%s' not loaded (%s) and left where it is: %s\n", path.c_str(),
                 reason.c_str(), error.c_str());
    return false;
}

SaveGameManager2::ERead SaveGameManager2::ReadHeldData(const std::string& path, uint32_t maximumSize,
                                                       std::string* reason)
{
    FreeSaveData();
    struct stat entry;
    if (::lstat(path.c_str(), &entry) != 0) {
        if (errno == ENOENT)
            return ERead::E_MISSING;
        *reason = std::string("cannot be looked at: ") + std::strerror(errno);
        return ERead::E_REFUSED;
    }
    // Whatever the entry is, it is there: only a regular file of the right size can be a save.
    // Nothing is opened before that is known (a pipe would block the game).
    struct stat file;
    if (::stat(path.c_str(), &file) != 0) {
        *reason = errno == ENOENT ? std::string("a link to a file that is not there")
                                  : std::string("cannot be looked at: ") + std::strerror(errno);
        return ERead::E_REFUSED;
    }
    if (S_ISDIR(file.st_mode)) {
        *reason = "a folder, not a file";
        return ERead::E_REFUSED;
    }
    if (!S_ISREG(file.st_mode)) {
        *reason = "not a regular file";
        return ERead::E_REFUSED;
    }
    if (file.st_size == 0) {
        // A save always holds its version: an empty file is a save that was lost, not no save.
        *reason = "it is empty";
        return ERead::E_REFUSED;
    }
    if (uint64_t(file.st_size) > maximumSize) {
        // It cannot be a save of this game, and a cut one would not read either.
        *reason = "it holds " + std::to_string(uint64_t(file.st_size)) + " bytes, more than the " +
                  std::to_string(maximumSize) + " a save may hold";
        return ERead::E_REFUSED;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *reason = std::string("cannot be opened: ") + std::strerror(errno);
        return ERead::E_REFUSED;
    }
    // A buffer of the largest size the game may ask for, as the game's save layer expects.
    auto* buffer = static_cast<uint8_t*>(
        mAllocator.MallocAligned(std::max<size_t>(maximumSize, 1), K_LOAD_BUFFER_ALIGNMENT));
    size_t length = 0;
    bool readable = buffer != nullptr;
    if (!buffer)
        *reason = "no memory to load it";
    // Read to its end (at most the maximum), so a file that changed size since it was looked at
    // is judged by what it holds.
    while (readable && length <= maximumSize) {
        const size_t room = size_t(maximumSize) - length;
        uint8_t spare = 0;
        const ssize_t got = room > 0 ? ::read(fd, buffer + length, room) : ::read(fd, &spare, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *reason = std::string("cannot be read: ") + std::strerror(errno);
            readable = false;
        } else if (got == 0) {
            break;
        } else if (room == 0) {
            *reason = "it grew past the " + std::to_string(maximumSize) + " bytes a save may hold";
            readable = false;
        } else {
            length += size_t(got);
        }
    }
    ::close(fd);
    if (readable && length == 0) {
        *reason = "it is empty";
        readable = false;
    }
    if (!readable) {
        if (buffer)
            mAllocator.Free(buffer);
        return ERead::E_REFUSED;
    }
    mpSaveData = buffer;
    spSaveDataAllocator = &mAllocator;
    muSaveDataSize = uint32_t(length);
    return ERead::E_READ;
}

bool SaveGameManager2::Deserialise()
{
    return !sDeserialise || sDeserialise();
}

void SaveGameManager2::Load(const vystl::wstring& fileName, uint32_t maximumSize)
{
    // Whatever happens below, nothing of an earlier load (perhaps another account's profile) may
    // reach the deserialiser.
    const std::string path = BuildPath(fileName);
    const std::string backup = path + K_BACKUP_SUFFIX;
    meLoadOutcome = E_LOAD_NO_SAVE;
    mUnmovedPaths.erase(path);
    std::string reason;
    bool delivered = false;

    const ERead save = ReadHeldData(path, maximumSize, &reason);
    if (save == ERead::E_READ) {
        delivered = true;
        if (Deserialise()) {
            meLoadOutcome = E_LOAD_LOADED;
            return;
        }
        reason = "the game cannot read it";
    }
    // The file is there but holds no save the game can use. It is kept aside before any save can
    // replace it, and the save made before it (kept by Save) is tried in its place.
    bool moved = true;
    if (save != ERead::E_MISSING) {
        FreeSaveData();
        moved = MoveAside(path, save == ERead::E_READ ? ".corrupt" : ".unloaded", reason);
        // Left in place, it must never become the backup of the next save.
        if (!moved)
            mUnmovedPaths.insert(path);
    }

    const ERead earlier = ReadHeldData(backup, maximumSize, &reason);
    if (save == ERead::E_MISSING && earlier == ERead::E_MISSING) {
        // No save at all: the game starts afresh, told so by a load of no bytes.
        Deserialise();
        return;
    }
    meLoadOutcome = E_LOAD_NOTHING_LOADED;
    if (earlier == ERead::E_READ) {
        std::fprintf(stderr, "Trying the backup save file '%s'\n", backup.c_str());
        delivered = true;
        if (Deserialise()) {
            // Only a file that was there and could not be loaded is a save lost.
            meLoadOutcome = save == ERead::E_MISSING ? E_LOAD_BACKUP_RESTORED : E_LOAD_BACKUP_LOADED;
            // The backup becomes the save file again, so a later start finds it even if no save is
            // made before then; never over a damaged file that could not be moved aside.
            std::string error;
            if (!moved)
                std::fprintf(stderr, "The backup save file '%s' is kept as it is\n", backup.c_str());
            else if (!Platform::AtomicFile::Write(path, mpSaveData, muSaveDataSize, &error))
                std::fprintf(stderr, "Can't put the backup save file back: %s\n", error.c_str());
            return;
        }
        reason = "the game cannot read it";
    }
    if (earlier != ERead::E_MISSING) {
        FreeSaveData();
        MoveAside(backup, earlier == ERead::E_READ ? ".corrupt" : ".unloaded", reason);
    }
    // Neither could be loaded: the game starts afresh, with nothing held.
    FreeSaveData();
    if (!delivered)
        Deserialise();
}

bool SaveGameManager2::Save(const vystl::wstring& fileName, const void* data, uint32_t size)
{
    const std::string path = BuildPath(fileName);
    std::string error;
    // The file being replaced stays as the backup, for a load that cannot read the new one; a file
    // that could not be loaded never takes the backup's place.
    if (mUnmovedPaths.count(path) != 0)
        std::fprintf(stderr, "Save goes on without a backup: '%s' could not be loaded\n", path.c_str());
    else if (!Platform::AtomicFile::KeepBackup(path, path + K_BACKUP_SUFFIX, &error))
        std::fprintf(stderr, "Save goes on without a backup: %s\n", error.c_str());
    mbLastSaveFailed = !Platform::AtomicFile::Write(path, data, size, &error);
    if (mbLastSaveFailed) {
        std::fprintf(stderr, "Save failed; any earlier save file is kept: %s\n", error.c_str());
        return false;
    }
    mUnmovedPaths.erase(path);
    return true;
}

void SaveGameManager2::FindEntry(const vystl::wstring& fileName)
{
    // Anything under the name, or its backup, is a save to load (or to recover from): a file that
    // cannot be read is no reason to start afresh over it.
    const std::string path = BuildPath(fileName);
    struct stat entry;
    mbFoundEntry =
        ::lstat(path.c_str(), &entry) == 0 || ::lstat((path + K_BACKUP_SUFFIX).c_str(), &entry) == 0;
}

void SaveGameManager2::GetSaveData(void* destination, uint32_t n) const
{
    const uint32_t count = std::min(n, muSaveDataSize);
    if (count > 0)
        std::memcpy(destination, mpSaveData, count);
}

} // namespace CSSystem
