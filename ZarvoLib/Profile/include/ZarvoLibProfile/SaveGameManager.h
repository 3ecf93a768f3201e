#pragma once
// The game's only road to the platform's save storage. Every storage operation (find the save
// file, check that a save fits, load, save, choose a storage device, switch autosave) is a request
// that the manager queues and runs one at a time through the platform's save hooks
// (SaveGameInterface). Update is called once per game update and never blocks: a caller keeps the
// request it gets and polls getIsDone until it is done, then reads its outcome and deletes it
// (autosave requests belong to the manager). Besides the queue the manager relays the messages
// the platform wants to show through the pop-up system, and runs the recovery flow after the
// platform reports that the storage device was removed. Static; main thread only.
//
// A request the full queue cannot take is done at once with a failure outcome (it never runs); an
// autosave request that cannot be queued is dropped with its data, and null is returned. Refused
// saves are logged, never silent.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {

class SaveManagerRequest {
public:
    enum EKind : std::int32_t {
        E_KIND_LOAD = 1,
        E_KIND_AUTO_SAVE = 2,
        E_KIND_SAVE_CHECK = 3,
        E_KIND_FIND_ENTRY = 4,
        E_KIND_SET_AUTOSAVE = 5,
        E_KIND_SELECT_DEVICE = 6,
    };

    explicit SaveManagerRequest(EKind kind, bool releaseAfterClose = false)
        : mbReleaseAfterClose(releaseAfterClose), meKind(kind)
    {
    }
    virtual ~SaveManagerRequest() = default;
    SaveManagerRequest(const SaveManagerRequest&) = delete;
    SaveManagerRequest& operator=(const SaveManagerRequest&) = delete;

    // Starts the platform operation.
    virtual void Execute() = 0;
    // The platform operation has finished: reads its result and marks the request done.
    virtual void Close() { mbDone = true; }
    // Done without having run: the queue was full. The outcome keeps its construction value, a
    // failure for every kind.
    virtual void Refuse()
    {
        mbDone = true;
        mbRefused = true;
    }

    bool getIsDone() const { return mbDone; }
    // True when the request was never run because the queue was full.
    bool getWasRefused() const { return mbRefused; }
    bool getReleaseAfterClose() const { return mbReleaseAfterClose; }
    EKind getKind() const { return meKind; }

protected:
    // A kept request taken again: not done, not refused.
    void Reopen()
    {
        mbDone = false;
        mbRefused = false;
    }

private:
    bool mbDone = false;
    bool mbReleaseAfterClose;
    bool mbRefused = false;
    EKind meKind;
};

class LoadRequest : public SaveManagerRequest {
public:
    // The largest file any load accepts, whatever size the caller gives: a bigger file cannot be a
    // save of this game and is refused whole (never cut). Larger than every save the game makes.
    static constexpr std::uint32_t KU_HARD_SIZE_CAP = 1024 * 1024;

    LoadRequest(const vystl::wstring& fileName, std::uint32_t size)
        : SaveManagerRequest(E_KIND_LOAD), muSize(size), mFileName(fileName)
    {
    }
    void Execute() override;
    // Tells the player when the save file could not be read.
    void Close() override;

private:
    std::uint32_t muSize;
    vystl::wstring mFileName;
};

class AutoSaveRequest : public SaveManagerRequest {
public:
    // An empty save: the manager keeps two (one may be written while the next waits) and copies
    // each save's bytes and file name into one, whose buffers keep their room from save to save.
    // It is never released after closing.
    AutoSaveRequest() : SaveManagerRequest(E_KIND_AUTO_SAVE) { }
    void Execute() override;
    // Drops the bytes (their room is kept).
    void Close() override;
    // Takes a new save: a copy of size bytes and of the file name, the old ones replaced, and
    // the request not done again (as a save taken afresh).
    void CopyIn(const vystl::wstring& fileName, const std::uint8_t* bytes, std::int32_t size);
    // Room for a save of size bytes and its file name, kept.
    void Reserve(std::uint32_t size);

    const vystl::wstring& getFileName() const { return mFileName; }
    // Null once closed (or before a save is taken).
    const std::uint8_t* getData() const { return maData.empty() ? nullptr : maData.data(); }
    std::int32_t getSize() const { return static_cast<std::int32_t>(maData.size()); }

private:
    vystl::wstring mFileName;
    vystl::vector<std::uint8_t> maData;
};

class SaveCheckRequest : public SaveManagerRequest {
public:
    enum EResult : std::int32_t { E_RESULT_FITS = 0, E_RESULT_NO_DEVICE = 1, E_RESULT_NO_SPACE = 2 };

    SaveCheckRequest(const vystl::wstring& fileName, std::uint32_t size)
        : SaveManagerRequest(E_KIND_SAVE_CHECK), mFileName(fileName), muSize(size)
    {
    }
    void Execute() override;
    void Close() override;
    // Meaningful once done; no device until then.
    std::int32_t getResult() const { return miResult; }

private:
    vystl::wstring mFileName;
    std::uint32_t muSize;
    std::int32_t miResult = E_RESULT_NO_DEVICE;
};

class FindEntryRequest : public SaveManagerRequest {
public:
    enum EResult : std::int32_t {
        E_RESULT_FOUND = 0,
        E_RESULT_OTHER_USER = 1,
        E_RESULT_NOT_FOUND = 2,
        E_RESULT_NO_DEVICE = 3,
    };

    explicit FindEntryRequest(const vystl::wstring& fileName)
        : SaveManagerRequest(E_KIND_FIND_ENTRY), mFileName(fileName)
    {
    }
    void Execute() override;
    void Close() override;
    // Meaningful once done. A refused request answers no device, never "no such file" (which
    // would let a caller start afresh over an existing save).
    std::int32_t getResult() const { return miResult; }
    vystl::wstring getFileName() const { return mFileName; }
    void Refuse() override
    {
        miResult = E_RESULT_NO_DEVICE;
        SaveManagerRequest::Refuse();
    }

private:
    vystl::wstring mFileName;
    std::int32_t miResult = E_RESULT_NOT_FOUND;
};

class SetAutosaveRequest : public SaveManagerRequest {
public:
    explicit SetAutosaveRequest(bool enable) : SaveManagerRequest(E_KIND_SET_AUTOSAVE), mbEnable(enable) { }
    void Execute() override;

private:
    bool mbEnable;
};

class SelectDeviceRequest : public SaveManagerRequest {
public:
    enum EResult : std::int32_t { E_RESULT_ATTACHED = 0, E_RESULT_NO_DEVICE = 1 };

    explicit SelectDeviceRequest(bool showSelector)
        : SaveManagerRequest(E_KIND_SELECT_DEVICE), mbShowSelector(showSelector)
    {
    }
    void Execute() override;
    void Close() override;
    std::int32_t getResult() const { return miResult; }

private:
    bool mbShowSelector;
    std::int32_t miResult = E_RESULT_NO_DEVICE;
};

class SaveGameManager {
public:
    static constexpr std::int32_t KI_QUEUE_CAPACITY = 10;

    // States of the device-removed flow.
    enum EDeviceRemovedState : std::int32_t {
        E_DEVICE_REMOVED_IDLE = 0,
        E_DEVICE_REMOVED_WAIT_FOR_ANSWER = 1,
        E_DEVICE_REMOVED_SELECT_DEVICE = 2,
        E_DEVICE_REMOVED_FIND_ENTRY = 3,
        E_DEVICE_REMOVED_SAVE_CHECK = 4,
        E_DEVICE_REMOVED_REENABLE_AUTOSAVE = 5,
    };

    // Hands the values to the platform, then starts the manager with autosave off. Waiting
    // requests stay queued.
    static void Initialise(std::int32_t player, const vystl::wstring& localeFileName,
                           const vystl::wstring& title, const vystl::wstring& description,
                           const vystl::wstring& extra);
    static bool getInitialised() { return privateInitialised; }
    // A save, or a load, is running.
    static bool getAutoSaving();
    static bool getLoading();
    static bool getAutosaveEnabled() { return privateAutosaveEnabled; }

    static SelectDeviceRequest* DoSelectDevice(bool show);
    // Sets whether saves are accepted at once, before the request runs.
    static SetAutosaveRequest* DoSetAutosave(bool enable);
    static FindEntryRequest* DoFindEntry(const vystl::wstring& fileName);
    // Both give the kept saves room for size bytes (the game asks for its largest save).
    static SaveCheckRequest* DoSaveCheck(const vystl::wstring& fileName, std::uint32_t size);
    // size: the largest save the load must accept (Profile::getMaximumSerialisedSize).
    static LoadRequest* DoLoad(const vystl::wstring& fileName, std::uint32_t size);
    // Takes ownership of data (new[]) in every case; as DoSaveCopy, and data released.
    static AutoSaveRequest* DoSave(const vystl::wstring& fileName, std::uint8_t* data, std::int32_t size);
    // Null when autosave is off (reported once, see ReportSavingOff) or the queue is full;
    // otherwise the request that will write a copy of the size bytes: a save still waiting takes
    // the new bytes in place of its own, so at most one save waits and the newest data wins. The
    // saves are the manager's two kept requests, so a save makes no heap call once their
    // buffers have room for it.
    static AutoSaveRequest* DoSaveCopy(const vystl::wstring& fileName, const std::uint8_t* bytes,
                                       std::int32_t size);
    // Says, once per run (until Reset), that saving is switched off and why: the first save
    // refused is reported, the later ones are not.
    static void ReportSavingOff(const char* reason);
    // Why autosave is off, as ReportSavingOff words it.
    static const char* getSavingOffReason() { return privateSavingOffReason; }

    // The per-update step: closes the running request once the platform is no longer busy,
    // starts the next, relays messages and runs the device-removed flow.
    static void Update();
    static void ShowMessages();
    static void UpdateDeviceRemovedState();

    // A save that the platform could not write (it then answers no room for a save) is told to
    // the player once a run (until Reset), by the save-failure pop-up, as soon as no other pop-up
    // shows; its OK saves again. Later failures go to the log only.
    static void NoteSaveFailed();
    static bool getSaveFailureTold() { return privateSaveFailureTold; }

    // Pop-up completion callbacks.
    static void MessageWithOptionsCallback(vystl::wstring answer, void* userData);
    static void SaveFailedCallback(vystl::wstring answer, void* userData);
    static void OverwriteSaveGameCallback(vystl::wstring answer, void* userData);
    static void DeviceRemovedErrorCallback(vystl::wstring answer, void* userData);

    static std::int32_t getDeviceRemovedState() { return meDeviceRemovedState; }
    static SaveManagerRequest* getCurrentRequest() { return mCurrentRequest; }
    static std::int32_t getNumWaitingRequests() { return miNumRequests; }
    // Back to the start values: waiting and running requests the manager owns are deleted, the
    // others forgotten (tests; the caller owns those).
    static void Reset();

private:
    // Pushes request if there is room; otherwise completes it as refused.
    static void Push(SaveManagerRequest* request);
    static SaveManagerRequest* Pop();
    static void SpawnYesNoPopUp(int title, int body, const vystl::wstring& cancelItem,
                                void (*callback)(vystl::wstring, void*));
    static void ReleaseDeviceRemovedRequests();
    static void SwitchAutosaveOff(const char* reason);
    static void ReserveKeptSaves(std::uint32_t size);

    static bool privateInitialised;
    static bool privateShowingMessage;
    static bool privateAutosaveEnabled;
    static const char* privateSavingOffReason;
    static bool privateSavingOffReported;
    static bool privateSaveFailurePending;
    static bool privateSaveFailureTold;
    static SaveManagerRequest* mCurrentRequest;
    // The saves: one may run while the other waits.
    static AutoSaveRequest maKeptSaves[2];
    static SaveManagerRequest* maRequests[KI_QUEUE_CAPACITY];
    static std::int32_t miNumRequests;
    static std::int32_t miOldestRequest;
    static std::int32_t meDeviceRemovedState;
    static bool mbDeviceJustRemoved;
    static FindEntryRequest* mDeviceRemovedFindEntry;
    static SaveCheckRequest* mDeviceRemovedSaveCheck;
    static SelectDeviceRequest* mDeviceRemovedSelectDevice;
    static SetAutosaveRequest* mDeviceRemovedReenableAutosave;
};

} // namespace ZarvoLib
