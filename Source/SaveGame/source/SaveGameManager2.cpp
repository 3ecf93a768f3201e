#include "SaveGame/SaveGameManager2.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
constexpr const char* K_BACKUP_SUFFIX = ".bak";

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
}

std::string SaveGameManager2::BuildPath(const vystl::wstring& fileName)
{
    const vystl::string name = Vy::StdC::Strlcpy<vystl::string>(fileName);
    const char* root = CsResource::CsResources::macDocRootPath;
    const std::string folder = root[0] ? std::string(root) : Platform::Paths::GetDocumentsDirectory();
    return folder + "/" + std::string(name.begin(), name.end());
}

void SaveGameManager2::FreeSaveData()
{
    if (mpSaveData)
        spSaveDataAllocator->Free(mpSaveData);
    mpSaveData = nullptr;
    spSaveDataAllocator = nullptr;
    muSaveDataSize = 0;
}

void SaveGameManager2::MoveAside(const std::string& path, const char* suffix)
{
    std::string target;
    std::string error;
    if (Platform::AtomicFile::MoveAside(path, &target, &error, suffix))
        std::fprintf(stderr, "Save file '%s' moved aside to '%s'\n", path.c_str(), target.c_str());
    else
        std::fprintf(stderr, "Can't move save file aside: %s\n", error.c_str());
}

bool SaveGameManager2::ReadHeldData(const std::string& path, uint32_t maximumSize)
{
    FreeSaveData();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT)
            return true;
        std::fprintf(stderr, "Can't open save file '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    bool readable = false;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    std::rewind(file);
    if (length < 0) {
        std::fprintf(stderr, "Can't read save file '%s': %s\n", path.c_str(), std::strerror(errno));
    } else if (uint64_t(length) > maximumSize) {
        // It cannot be a save of this game, and a cut one would not read either.
        std::fprintf(stderr, "Save file '%s' holds %ld bytes, more than the %u expected; not loaded\n",
                     path.c_str(), length, maximumSize);
    } else {
        // A buffer of the largest size the game may ask for, as the game's save layer expects.
        auto* buffer = static_cast<uint8_t*>(
            mAllocator.MallocAligned(std::max<size_t>(maximumSize, 1), K_LOAD_BUFFER_ALIGNMENT));
        if (!buffer) {
            std::fprintf(stderr, "No memory to load save file '%s'\n", path.c_str());
        } else if (std::fread(buffer, 1, size_t(length), file) != size_t(length)) {
            std::fprintf(stderr, "Can't read save file '%s' whole\n", path.c_str());
            mAllocator.Free(buffer);
        } else {
            mpSaveData = buffer;
            spSaveDataAllocator = &mAllocator;
            muSaveDataSize = uint32_t(length);
            readable = true;
        }
    }
    std::fclose(file);
    return readable;
}

void SaveGameManager2::Load(const vystl::wstring& fileName, uint32_t maximumSize)
{
    // Whatever happens below, nothing of an earlier load (perhaps another account's profile) may
    // reach the deserialiser.
    const std::string path = BuildPath(fileName);
    if (!ReadHeldData(path, maximumSize)) {
        // The file is there but cannot be loaded. The game is then handed nothing, starts afresh
        // and saves over the name, so the file is moved out of the way to keep it.
        FreeSaveData();
        MoveAside(path, ".unloaded");
    }
    if (!sDeserialise)
        return;
    if (sDeserialise() || muSaveDataSize == 0)
        return;

    // The game could not read the bytes. They are kept aside before any save can replace them, and
    // the save made before them (kept by Save) is tried in their place. When that reads it becomes
    // the save file again, so a later start finds it even if no save is made before then.
    MoveAside(path, ".corrupt");
    const std::string backup = path + K_BACKUP_SUFFIX;
    if (!ReadHeldData(backup, maximumSize) || muSaveDataSize == 0) {
        FreeSaveData();
        return;
    }
    std::fprintf(stderr, "Trying the backup save file '%s'\n", backup.c_str());
    if (!sDeserialise()) {
        std::fprintf(stderr, "The backup save file '%s' cannot be read either\n", backup.c_str());
        FreeSaveData();
        return;
    }
    std::string error;
    if (!Platform::AtomicFile::Write(path, mpSaveData, muSaveDataSize, &error))
        std::fprintf(stderr, "Can't put the backup save file back: %s\n", error.c_str());
}

bool SaveGameManager2::Save(const vystl::wstring& fileName, const void* data, uint32_t size)
{
    const std::string path = BuildPath(fileName);
    std::string error;
    // The file being replaced stays as the backup, for a load that cannot read the new one.
    if (!Platform::AtomicFile::KeepBackup(path, path + K_BACKUP_SUFFIX, &error))
        std::fprintf(stderr, "Save goes on without a backup: %s\n", error.c_str());
    if (!Platform::AtomicFile::Write(path, data, size, &error)) {
        std::fprintf(stderr, "Save failed; any earlier save file is kept: %s\n", error.c_str());
        return false;
    }
    return true;
}

void SaveGameManager2::FindEntry(const vystl::wstring& fileName)
{
    std::FILE* file = std::fopen(BuildPath(fileName).c_str(), "rb");
    mbFoundEntry = file != nullptr;
    if (file)
        std::fclose(file);
}

void SaveGameManager2::GetSaveData(void* destination, uint32_t n) const
{
    const uint32_t count = std::min(n, muSaveDataSize);
    if (count > 0)
        std::memcpy(destination, mpSaveData, count);
}

} // namespace CSSystem
