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
// Loading: a missing, unreadable or over-long file (longer than the maximum the game passes)
// leaves no data held, so the deserialiser is handed size 0, never an earlier load's bytes. A file
// that is there but cannot be loaded is renamed to "<name>.unloaded" (or ".unloaded.<n>"), so
// the game's next save cannot overwrite it. A file the deserialiser refuses is renamed to
// "<name>.corrupt" (or ".corrupt.<n>"), and the backup "<name>.bak" is loaded and deserialised
// in its place; when the game reads it, it becomes "<name>" again.
//
// Saving replaces the file atomically (see AtomicFile.h), the file it replaces staying as
// "<name>.bak": a failed save keeps the old file, is logged, and returns false.

#include <cstdint>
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

    // Lets the manager's own heap take memory from the system as loads need it. The player index
    // and the texts are not used on this platform.
    void Initialise(int32_t playerIndex, const vystl::wstring& localeFileName, const vystl::wstring& title,
                    const vystl::wstring& description, const vystl::wstring& extra);

    // Reads the named file of the documents folder whole, if it holds at most maximumSize
    // bytes, then runs the deserialising step whether or not it was read.
    void Load(const vystl::wstring& fileName, uint32_t maximumSize);
    // Replaces the named file with size bytes of data. False (and logged) when it failed; the
    // old file is then unchanged.
    bool Save(const vystl::wstring& fileName, const void* data, uint32_t size);
    // Whether the named file can be opened for reading; FoundEntry answers afterwards.
    void FindEntry(const vystl::wstring& fileName);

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
    bool IsEnoughSpaceForSaveGame() const { return true; }
    bool IsSaveFileCorrupt() const { return false; }
    bool IsSaveFileOwnedByAnotherUser() const { return false; }
    bool HasDeviceJustBeenRemoved() const { return false; }
    bool WantsToShowMessage() const { return false; }
    vystl::wstring GetMessage() const { return vystl::wstring(); }
    int32_t GetMessageOptionCount() const { return 0; }
    vystl::wstring GetMessageOption(int32_t) const { return vystl::wstring(); }
    void SetMessageResponse(int32_t) { }

private:
    // The resource service's documents root (the platform's documents folder until the shell
    // registers it), "/", then the name in UTF-8.
    static std::string BuildPath(const vystl::wstring& fileName);
    // Renames a file that cannot be loaded so that no later save overwrites it.
    static void MoveAside(const std::string& path, const char* suffix);
    // Holds the whole file if it holds at most maximumSize bytes. False when it is there but was
    // not read; nothing is held then, nor when there is no file.
    bool ReadHeldData(const std::string& path, uint32_t maximumSize);
    static void FreeSaveData();

    // The load buffers come from here.
    Vy::Allocator::GeneralAllocator mAllocator;

    static SaveGameManager2* spManager;
    static DeserialiseFunction sDeserialise;
    // The heap that holds mpSaveData.
    static Vy::Allocator::GeneralAllocator* spSaveDataAllocator;
    static uint8_t* mpSaveData;
    static uint32_t muSaveDataSize;
    static bool mbFoundEntry;
};

} // namespace CSSystem
