#pragma once
// The platform's answer to the game's save-game hooks: whole-file reads and writes in the
// user's documents folder, and fixed answers for everything that consoles needed (storage
// devices, owners, system messages). The bytes are never interpreted: the game serialises its
// profile into one block that becomes the whole file, and a load hands the whole file back to
// the game's deserialiser through the host.
//
// One manager lives inside the platform game object; everything runs on the main thread and
// completes before it returns, so IsBusy is always false.
//
// Loading: only a missing file (no entry of the name at all) is "no save". Anything else that is
// there but cannot be loaded (an empty file, one longer than the maximum the game passes, a
// folder, a link to nothing, a file that cannot be read) is renamed to "<name>.unloaded" (or
// ".unloaded.<n>"), and a file the deserialiser refuses to "<name>.corrupt" (".corrupt.<n>"), each
// named once in the log with the reason, so that the game's next save cannot overwrite it. The
// backup "<name>.bak" is then loaded and deserialised in its place (also when the file itself is
// missing, which tells no save lost when the game reads it); when the game reads it, it becomes
// "<name>" again, and when it cannot be loaded either it is kept aside the same way. Only when both fail does the game get nothing (size 0, never an
// earlier load's bytes) and start afresh; IsSaveFileCorrupt then tells it that a save was lost,
// and GetLoadOutcome whether the backup took its place.
//
// Saving replaces the file atomically (see AtomicFile.h), the file it replaces staying as
// "<name>.bak": a failed save keeps the old file, is logged, and returns false. A file that failed
// to load and could not be moved aside never becomes the backup. Initialise removes the
// temporaries of saves that a killed process never finished.

#include <cstdint>
#include <set>
#include <string>

#include "QxMalloc/GeneralAllocator.h"
#include "VySTL/string.h"

namespace CSSystem {

class SaveGameManager2 {
public:
    // The host's deserialising step, run at the end of every Load: it fetches the held data with
    // GetSaveDataSize and GetSaveData and hands a copy to the game, answering whether the game
    // could read it.
    using DeserialiseFunction = bool (*)();

    SaveGameManager2() = default;
    ~SaveGameManager2();
    SaveGameManager2(const SaveGameManager2&) = delete;
    SaveGameManager2& operator=(const SaveGameManager2&) = delete;

    // Construct makes this the manager GetSaveGameManager returns; both drop any held data.
    void Construct();
    void Destruct();
    bool Release() { return true; }
    void Update() { }

    static SaveGameManager2* GetSaveGameManager();
    // Bound by the host; none by default (then a load deserialises nothing).
    static void setDeserialiseFunction(DeserialiseFunction function);

    // What the last Load found.
    enum ELoadOutcome : int32_t {
        E_LOAD_NO_SAVE = 0, // neither the file nor its backup is there
        E_LOAD_LOADED = 1, // the file, read by the game
        E_LOAD_BACKUP_LOADED = 2, // the file could not be loaded; its backup took its place
        E_LOAD_NOTHING_LOADED = 3, // a save was there, but neither it nor its backup loaded
        // The file was missing and its backup, which the game reads, took its place: nothing
        // was damaged, so no save counts as lost.
        E_LOAD_BACKUP_RESTORED = 4,
    };

    // Lets the manager's own heap take memory from the system as loads need it, and removes the
    // temporaries of unfinished saves from the documents folder (each named in the log). The
    // player index and the texts are not used on this platform.
    void Initialise(int32_t playerIndex, const vystl::wstring& localeFileName, const vystl::wstring& title,
                    const vystl::wstring& description, const vystl::wstring& extra);

    // Reads the named file of the documents folder whole, if it holds at most maximumSize
    // bytes, then runs the deserialising step whether or not it was read.
    void Load(const vystl::wstring& fileName, uint32_t maximumSize);
    // Replaces the named file with size bytes of data. False (and logged) when it failed; the
    // old file is then unchanged.
    bool Save(const vystl::wstring& fileName, const void* data, uint32_t size);
    // Whether there is anything under the name or its backup's (a file that cannot be read
    // counts: its load recovers what it can); FoundEntry answers afterwards.
    void FindEntry(const vystl::wstring& fileName);
    ELoadOutcome GetLoadOutcome() const { return meLoadOutcome; }

    // Bytes held from the last load (0 after a failed one).
    uint32_t GetSaveDataSize() const { return muSaveDataSize; }
    // Copies the first n held bytes (never more than are held) to destination.
    void GetSaveData(void* destination, uint32_t n) const;

    void SaveCheck(const vystl::wstring&, uint32_t) { }
    void ShowDeviceSelector(bool) { }
    void EnableAutosave(bool) { }

    bool IsBusy() const { return false; }
    bool FoundEntry() const { return mbFoundEntry; }
    bool StorageDeviceConnected() const { return true; }
    // False once a save could not be written (a full disk, a folder that cannot be written),
    // until a save is written again: the game then tells the player.
    bool IsEnoughSpaceForSaveGame() const { return !mbLastSaveFailed; }
    // The last load found a save it could not load: the backup took its place, or nothing did.
    bool IsSaveFileCorrupt() const
    {
        return meLoadOutcome == E_LOAD_BACKUP_LOADED || meLoadOutcome == E_LOAD_NOTHING_LOADED;
    }
    bool IsSaveFileOwnedByAnotherUser() const { return false; }
    bool HasDeviceJustBeenRemoved() const { return false; }
    bool WantsToShowMessage() const { return false; }
    vystl::wstring GetMessage() const { return vystl::wstring(); }
    int32_t GetMessageOptionCount() const { return 0; }
    vystl::wstring GetMessageOption(int32_t) const { return vystl::wstring(); }
    void SetMessageResponse(int32_t) { }

private:
    enum class ERead { E_MISSING, E_READ, E_REFUSED };

    // The resource service's documents root (the platform's documents folder until the shell
    // registers it).
    static std::string DocumentsFolder();
    // The documents folder, "/", then the name in UTF-8.
    static std::string BuildPath(const vystl::wstring& fileName);
    // Renames a file that cannot be loaded so that no later save overwrites it, and says so once
    // with the reason. False (logged) when it could not be moved.
    static bool MoveAside(const std::string& path, const char* suffix, const std::string& reason);
    // Holds the whole file when it is a regular file of 1 to maximumSize bytes that reads whole.
    // E_REFUSED, with the reason, for anything else there; nothing is held unless E_READ.
    ERead ReadHeldData(const std::string& path, uint32_t maximumSize, std::string* reason);
    // Runs the deserialising step on what is held; true without one.
    static bool Deserialise();
    static void FreeSaveData();

    // The load buffers come from here.
    Vy::Allocator::GeneralAllocator mAllocator;
    ELoadOutcome meLoadOutcome = E_LOAD_NO_SAVE;
    // Files that failed to load and are still under their names: never kept as a backup.
    std::set<std::string> mUnmovedPaths;
    // The last save could not be written.
    bool mbLastSaveFailed = false;

    static SaveGameManager2* spManager;
    static DeserialiseFunction sDeserialise;
    // The heap that holds mpSaveData.
    static Vy::Allocator::GeneralAllocator* spSaveDataAllocator;
    static uint8_t* mpSaveData;
    static uint32_t muSaveDataSize;
    static bool mbFoundEntry;
};

} // namespace CSSystem
