/*
 * Runs the save platform's work one request at a time. The Do functions make a request and put it
 * in a ring queue; Update closes the running request once the platform is no longer busy and
 * starts the oldest waiting one. Saves use two kept requests, and a newer save overwrites one that
 * still waits. Update also shows pop-ups, one at a time under a shared flag, and steps the flow
 * that follows the removal of the storage. Nothing moves until Initialise has run, and saves are
 * turned away until autosave is switched on.
 */
#include "ZarvoLibProfile/SaveGameManager.h"

#include <algorithm>
#include <cstdio>

#include "VySTL/vector.h"
#include "VyText/StringHelpers.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"
#include "ZarvoLibWidgets/PopUpItems.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

bool SaveGameManager::privateInitialised = false;
// True from the spawning of one of the manager's pop-ups with a callback until that callback runs.
// A callback that did not clear it would block every later message.
bool SaveGameManager::privateShowingMessage = false;
bool SaveGameManager::privateAutosaveEnabled = false;
// Points at one of the constant texts below, so it is never freed. It is read only while autosave
// is off.
const char* SaveGameManager::privateSavingOffReason = nullptr;
bool SaveGameManager::privateSavingOffReported = false;
// A save has failed and the player still has to be told; it waits here until no other pop-up is
// up.
bool SaveGameManager::privateSaveFailurePending = false;
// Once set, later failures raise no further pop-up until Reset.
bool SaveGameManager::privateSaveFailureTold = false;
SaveManagerRequest* SaveGameManager::mCurrentRequest = nullptr;
// Two are enough: while one is being written, the other can take the newer data without touching
// the bytes the platform is reading.
AutoSaveRequest SaveGameManager::maKeptSaves[2];
// A ring: the waiting requests start at miOldestRequest and run on for miNumRequests slots,
// wrapping at the end of the array.
SaveManagerRequest* SaveGameManager::maRequests[KI_QUEUE_CAPACITY] = {};
std::int32_t SaveGameManager::miNumRequests = 0;
std::int32_t SaveGameManager::miOldestRequest = 0;
std::int32_t SaveGameManager::meDeviceRemovedState = E_DEVICE_REMOVED_IDLE;
// Remembers a removal until its pop-up can be shown, which may be several updates later.
bool SaveGameManager::mbDeviceJustRemoved = false;
// This and the next three belong to the removed-storage flow, which deletes them itself. Null
// means that the step has not yet made its request.
FindEntryRequest* SaveGameManager::mDeviceRemovedFindEntry = nullptr;
SaveCheckRequest* SaveGameManager::mDeviceRemovedSaveCheck = nullptr;
SelectDeviceRequest* SaveGameManager::mDeviceRemovedSelectDevice = nullptr;
SetAutosaveRequest* SaveGameManager::mDeviceRemovedReenableAutosave = nullptr;

namespace {

using Save = SaveGameInterface;

// Why autosave is off. Until a save file is chosen it has not been switched on: a level started
// straight from the command line skips the save selection.
constexpr const char* K_OFF_NO_SAVE_FILE = "no save file was chosen";
constexpr const char* K_OFF_DECLINED = "the save selection went on without a save file";
constexpr const char* K_OFF_STORAGE_REMOVED = "the storage holding the save file was removed";

// Tells the player that the save file could not be read, and what became of it: the platform has
// kept it aside and loaded the save before it when it could, else a new profile starts.
void SpawnUnreadableSavePopUp()
{
    const StringId::EStringId body = View::mbLoadedSaveGame ? StringId::AUTOSAVE_UNREADABLE_BACKUP_LOADED
                                                            : StringId::AUTOSAVE_UNREADABLE_NEW_PROFILE;
    const vystl::vector<PopupMenuItem> items{{u"ok", StringId::MENU_OK}};
    // The pop-up's heading already says "WARNING": the title names what it is about.
    PopUpManager::SpawnPopUp(StringId::BOOTCHECK_SAVECHECK_FAIL_TITLE, body, items, u"ok", u"ok", nullptr,
                             nullptr, true);
}

} // namespace

// Requests.

void LoadRequest::Execute()
{
    // Cleared before the load starts, so that Close sees the outcome of this load and not of an
    // earlier one.
    View::mbSaveGameUnreadable = false;
    Save::Load(mFileName, std::max(muSize, KU_HARD_SIZE_CAP), &View::DeserialiseSaveGame);
}

void LoadRequest::Close()
{
    SaveManagerRequest::Close();
    // The game refused the bytes, or the platform found a save it could not load at all (an empty
    // or cut file, a folder in its place) and said so.
    if (View::mbSaveGameUnreadable || (Save::IsSaveFileCorrupt && Save::IsSaveFileCorrupt()))
        SpawnUnreadableSavePopUp();
}

void AutoSaveRequest::Execute()
{
    // The platform is handed a pointer into maData, so the bytes must stay in place until Close.
    // DoSaveCopy therefore does not write into the running request.
    Save::Save(mFileName, maData.data(), static_cast<std::uint32_t>(maData.size()));
}

void AutoSaveRequest::Close()
{
    SaveManagerRequest::Close();
    // Clearing keeps the storage, so the next CopyIn makes no heap call as long as the save fits.
    maData.clear();
    // The platform answers no room for a save after one it could not write (a full disk, a
    // folder it may not write in).
    if (Save::IsEnoughSpaceForSaveGame && !Save::IsEnoughSpaceForSaveGame())
        SaveGameManager::NoteSaveFailed();
}

void AutoSaveRequest::Reserve(std::uint32_t size)
{
    maData.reserve(size);
    // Save file names are short ("7_25.SAV"); room for far longer.
    mFileName.reserve(64);
}

void AutoSaveRequest::CopyIn(const vystl::wstring& fileName, const std::uint8_t* bytes, std::int32_t size)
{
    // The same two objects serve every save, so the state left by the last use is reset before new
    // data goes in.
    Reopen();
    mFileName = fileName;
    // A negative size counts as 0 and gives an empty save instead of a reversed range.
    maData.assign(bytes, bytes + std::max(size, 0));
}

void SaveCheckRequest::Execute()
{
    Save::SaveCheck(mFileName, muSize);
}

void SaveCheckRequest::Close()
{
    SaveManagerRequest::Close();
    // The device is asked about first, so a lack of space is reported only with a device attached.
    if (!Save::IsDeviceAttached())
        miResult = E_RESULT_NO_DEVICE;
    else if (!Save::IsEnoughSpaceForSaveGame())
        miResult = E_RESULT_NO_SPACE;
    else
        miResult = E_RESULT_FITS;
}

void FindEntryRequest::Execute()
{
    Save::FindEntry(mFileName);
}

void FindEntryRequest::Close()
{
    SaveManagerRequest::Close();
    // The first test that applies decides. E_RESULT_FOUND is left for a file that exists, on an
    // attached device, and is not another user's.
    if (!Save::IsDeviceAttached())
        miResult = E_RESULT_NO_DEVICE;
    else if (!Save::FoundEntry())
        miResult = E_RESULT_NOT_FOUND;
    else if (Save::IsSaveFileOwnedByAnotherUser())
        miResult = E_RESULT_OTHER_USER;
    else
        miResult = E_RESULT_FOUND;
}

void SetAutosaveRequest::Execute()
{
    Save::SetAutosave(mbEnable);
}

void SelectDeviceRequest::Execute()
{
    Save::ShowDeviceSelector(mbShowSelector);
}

void SelectDeviceRequest::Close()
{
    SaveManagerRequest::Close();
    miResult = Save::IsDeviceAttached() ? E_RESULT_ATTACHED : E_RESULT_NO_DEVICE;
}

// The manager.

void SaveGameManager::Initialise(std::int32_t player, const vystl::wstring& localeFileName,
                                 const vystl::wstring& title, const vystl::wstring& description,
                                 const vystl::wstring& extra)
{
    Save::Initialise(player, localeFileName, title, description, extra);
    mCurrentRequest = nullptr;
    // Autosave starts switched off, so DoSaveCopy turns saves away until DoSetAutosave(true) is
    // called.
    SwitchAutosaveOff(K_OFF_NO_SAVE_FILE);
    privateInitialised = true;
    meDeviceRemovedState = E_DEVICE_REMOVED_IDLE;
    mbDeviceJustRemoved = false;
}

bool SaveGameManager::getAutoSaving()
{
    // Looks at the running request only; a save that is still waiting does not count. getLoading
    // works the same way.
    return mCurrentRequest && mCurrentRequest->getKind() == SaveManagerRequest::E_KIND_AUTO_SAVE;
}

bool SaveGameManager::getLoading()
{
    return mCurrentRequest && mCurrentRequest->getKind() == SaveManagerRequest::E_KIND_LOAD;
}

void SaveGameManager::Push(SaveManagerRequest* request)
{
    if (miNumRequests < KI_QUEUE_CAPACITY) {
        // Were the capacity 4, with the oldest at slot 3 and two waiting, the new request would go
        // to (3 + 2) % 4 = slot 1.
        maRequests[(miOldestRequest + miNumRequests) % KI_QUEUE_CAPACITY] = request;
        ++miNumRequests;
        return;
    }
    std::fprintf(stderr, "Save-game request of kind %d not run: %d requests are waiting already\n",
                 static_cast<int>(request->getKind()), static_cast<int>(KI_QUEUE_CAPACITY));
    // The request is not stored, so it stays with whoever made it; Refuse is how the maker can
    // tell that it will not run.
    request->Refuse();
}

// Must not be called on an empty queue, as it does not check the count. Both callers test
// miNumRequests first.
SaveManagerRequest* SaveGameManager::Pop()
{
    SaveManagerRequest* request = maRequests[miOldestRequest];
    maRequests[miOldestRequest] = nullptr;
    miOldestRequest = (miOldestRequest + 1) % KI_QUEUE_CAPACITY;
    --miNumRequests;
    return request;
}

SelectDeviceRequest* SaveGameManager::DoSelectDevice(bool show)
{
    auto* request = new SelectDeviceRequest(show);
    Push(request);
    // Returned even when the full queue refused it, so a pointer alone does not mean that the
    // request will run. The other Do functions that create a request do the same.
    return request;
}

void SaveGameManager::SwitchAutosaveOff(const char* reason)
{
    privateAutosaveEnabled = false;
    privateSavingOffReason = reason;
}

void SaveGameManager::ReportSavingOff(const char* reason)
{
    // The notice is printed once; without this test every save attempt while autosave is off would
    // repeat it. Reset allows it again.
    if (privateSavingOffReported)
        return;
    privateSavingOffReported = true;
    std::fprintf(stderr, "Saving is switched off (%s): the progress of this run is not kept\n",
                 reason ? reason : K_OFF_NO_SAVE_FILE);
}

SetAutosaveRequest* SaveGameManager::DoSetAutosave(bool enable)
{
    // The flag changes at once while the platform's own switch waits in the queue, so a save asked
    // for right after this call is already accepted.
    if (enable)
        privateAutosaveEnabled = true;
    else
        SwitchAutosaveOff(K_OFF_DECLINED);
    auto* request = new SetAutosaveRequest(enable);
    Push(request);
    return request;
}

FindEntryRequest* SaveGameManager::DoFindEntry(const vystl::wstring& fileName)
{
    auto* request = new FindEntryRequest(fileName);
    Push(request);
    return request;
}

SaveCheckRequest* SaveGameManager::DoSaveCheck(const vystl::wstring& fileName, std::uint32_t size)
{
    ReserveKeptSaves(size);
    auto* request = new SaveCheckRequest(fileName, size);
    Push(request);
    return request;
}

void SaveGameManager::ReserveKeptSaves(std::uint32_t size)
{
    // A load and a save check are asked for the game's largest save as the save file is chosen:
    // the kept saves take room for it then, so that no save in play makes a heap call. No save
    // is larger than any load accepts.
    for (AutoSaveRequest& save : maKeptSaves)
        save.Reserve(std::min(size, LoadRequest::KU_HARD_SIZE_CAP));
}

LoadRequest* SaveGameManager::DoLoad(const vystl::wstring& fileName, std::uint32_t size)
{
    ReserveKeptSaves(size);
    auto* request = new LoadRequest(fileName, size);
    Push(request);
    return request;
}

// Takes over data, which must come from new[]. It is freed on every path, also when the save is
// turned away, because DoSaveCopy keeps only a copy.
AutoSaveRequest* SaveGameManager::DoSave(const vystl::wstring& fileName, std::uint8_t* data,
                                         std::int32_t size)
{
    AutoSaveRequest* request = DoSaveCopy(fileName, data, size);
    delete[] data;
    return request;
}

// Null means that the save was not taken. The caller's bytes are copied before the return and need
// not outlive the call.
AutoSaveRequest* SaveGameManager::DoSaveCopy(const vystl::wstring& fileName, const std::uint8_t* bytes,
                                             std::int32_t size)
{
    if (!privateAutosaveEnabled) {
        ReportSavingOff(privateSavingOffReason);
        return nullptr;
    }
    // A waiting save is overwritten where it stands in the queue, so at most one save ever waits.
    // With save A being written and B waiting, a new save C replaces B, and the platform writes A
    // and then C.
    for (std::int32_t i = 0; i < miNumRequests; ++i) {
        SaveManagerRequest* waiting = maRequests[(miOldestRequest + i) % KI_QUEUE_CAPACITY];
        if (waiting->getKind() == SaveManagerRequest::E_KIND_AUTO_SAVE) {
            auto* save = static_cast<AutoSaveRequest*>(waiting);
            save->CopyIn(fileName, bytes, size);
            return save;
        }
    }
    // No save waits, so the kept one that is not being written is free.
    AutoSaveRequest* request = mCurrentRequest == &maKeptSaves[0] ? &maKeptSaves[1] : &maKeptSaves[0];
    request->CopyIn(fileName, bytes, size);
    Push(request);
    // Not written when refused: the next save carries the whole profile again.
    return request->getWasRefused() ? nullptr : request;
}

void SaveGameManager::Update()
{
    if (!privateInitialised)
        return;
    // Comes before the busy test, so a message the platform raises in the middle of a request can
    // still be shown and answered.
    ShowMessages();
    if (mCurrentRequest) {
        if (Save::IsBusy()) {
            // A removal is noted even while a request runs; its pop-up waits until the request has
            // ended.
            UpdateDeviceRemovedState();
            return;
        }
        SaveManagerRequest* finished = mCurrentRequest;
        mCurrentRequest = nullptr;
        finished->Close();
        // The kept saves lie in a static array and must answer false here, and so must a request
        // whose maker still polls it for its result.
        if (finished->getReleaseAfterClose())
            delete finished;
    }
    // The next request starts in the same update in which the last one ended. After this block, no
    // current request means that the queue is empty too.
    if (!mCurrentRequest && miNumRequests > 0) {
        mCurrentRequest = Pop();
        mCurrentRequest->Execute();
    }
    UpdateDeviceRemovedState();
}

void SaveGameManager::NoteSaveFailed()
{
    // The retry offered by the pop-up may fail as well; this test keeps it from raising the same
    // pop-up again.
    if (!privateSaveFailureTold)
        privateSaveFailurePending = true;
}

void SaveGameManager::SaveFailedCallback(vystl::wstring /*answer*/, void*)
{
    privateShowingMessage = false;
    // The save writes the whole profile again: whatever was not kept is kept now if there is room.
    Profile::SavePlayerProfiles();
}

void SaveGameManager::ShowMessages()
{
    // A failed save is told ahead of the platform's own messages, which wait for a later update
    // because only one pop-up may be up.
    if (privateSaveFailurePending && !privateShowingMessage && !PopUpManager::getPopUpActive()) {
        privateSaveFailurePending = false;
        privateSaveFailureTold = true;
        std::fprintf(stderr, "Saving failed: the player is told that progress was not saved\n");
        const vystl::vector<PopupMenuItem> items{{u"retry", StringId::MENU_OK}};
        PopUpManager::SpawnPopUp(StringId::BOOTCHECK_SAVECHECK_FAIL_TITLE,
                                 StringId::BOOTCHECK_SAVECHECK_FAIL_COMMENT, items, u"retry", u"retry",
                                 &SaveFailedCallback, nullptr, true);
        privateShowingMessage = true;
        return;
    }
    if (!Save::WantsToShowMessage() || privateShowingMessage || PopUpManager::getPopUpActive())
        return;
    const vystl::wstring message = Save::GetMessage();
    vystl::vector<PopupMenuItem2> items;
    const std::int32_t count = Save::GetMessageOptionCount();
    // The options are numbered from 1, so a message with two of them gets the numbers 1 and 2.
    for (std::int32_t i = 0; i < count; ++i)
        items.push_back({Save::GetMessageOption(i), LanguageManager::FormatNumber(i + 1)});
    PopUpManager::SpawnPopUp(message, vystl::wstring(), items, vystl::wstring(), 0,
                             &MessageWithOptionsCallback, nullptr, true);
    privateShowingMessage = true;
}

void SaveGameManager::MessageWithOptionsCallback(vystl::wstring answer, void*)
{
    // The answer arrives as text and is turned back into the number that ShowMessages gave the
    // option.
    Save::SetMessageResponse(Vy::Text::AtoI32(answer.c_str()));
    privateShowingMessage = false;
}

void SaveGameManager::OverwriteSaveGameCallback(vystl::wstring answer, void*)
{
    // Any answer but "yes" ends the flow and leaves autosave off, as it has been since the removal
    // was noticed.
    meDeviceRemovedState = answer == u"yes" ? E_DEVICE_REMOVED_REENABLE_AUTOSAVE : E_DEVICE_REMOVED_IDLE;
    privateShowingMessage = false;
}

void SaveGameManager::DeviceRemovedErrorCallback(vystl::wstring answer, void*)
{
    if (answer == u"yes") {
        // The new state is acted on by the next UpdateDeviceRemovedState, which opens the device
        // selector.
        meDeviceRemovedState = E_DEVICE_REMOVED_SELECT_DEVICE;
    } else {
        meDeviceRemovedState = E_DEVICE_REMOVED_IDLE;
        SwitchAutosaveOff(K_OFF_STORAGE_REMOVED);
    }
    privateShowingMessage = false;
}

void SaveGameManager::SpawnYesNoPopUp(int title, int body, const vystl::wstring& cancelItem,
                                      void (*callback)(vystl::wstring, void*))
{
    const vystl::vector<PopupMenuItem> items{{u"yes", StringId::MENU_YES}, {u"no", StringId::MENU_NO}};
    PopUpManager::SpawnPopUp(static_cast<StringId::EStringId>(title), static_cast<StringId::EStringId>(body),
                             items, cancelItem, vystl::wstring(), callback, nullptr, true);
}

// Deleting null does nothing, so this works at any step of the flow. None of the four may still be
// queued or running, or the manager would be left with a pointer to freed memory.
void SaveGameManager::ReleaseDeviceRemovedRequests()
{
    delete mDeviceRemovedFindEntry;
    delete mDeviceRemovedSaveCheck;
    delete mDeviceRemovedSelectDevice;
    delete mDeviceRemovedReenableAutosave;
    mDeviceRemovedFindEntry = nullptr;
    mDeviceRemovedSaveCheck = nullptr;
    mDeviceRemovedSelectDevice = nullptr;
    mDeviceRemovedReenableAutosave = nullptr;
}

// After the player's "yes" the steps are: select a device, look for the save file, ask before
// overwriting one, switch autosave on, check the space. Each step makes its request on one call
// and on a later one, when that is done, reads what it needs, deletes it and sets the next state.
// A new removal starts the flow again from its question.
void SaveGameManager::UpdateDeviceRemovedState()
{
    if (Save::HasDeviceJustBeenRemoved())
        mbDeviceJustRemoved = true;
    // Update has just started whatever was waiting, so with no current request the queue is empty
    // and the release below cannot delete a request that is still queued.
    if (mbDeviceJustRemoved && !privateShowingMessage && !mCurrentRequest) {
        SwitchAutosaveOff(K_OFF_STORAGE_REMOVED);
        SpawnYesNoPopUp(StringId::BOOTCHECK_STORAGEDEVICE_REMOVED_TITLE,
                        StringId::BOOTCHECK_STORAGEDEVICE_REMOVED_COMMENT, u"yes",
                        &DeviceRemovedErrorCallback);
        privateShowingMessage = true;
        meDeviceRemovedState = E_DEVICE_REMOVED_WAIT_FOR_ANSWER;
        mbDeviceJustRemoved = false;
        ReleaseDeviceRemovedRequests();
    }

    switch (meDeviceRemovedState) {
    case E_DEVICE_REMOVED_SELECT_DEVICE:
        if (!mDeviceRemovedSelectDevice) {
            mDeviceRemovedSelectDevice = new SelectDeviceRequest(true);
            Push(mDeviceRemovedSelectDevice);
        } else if (mDeviceRemovedSelectDevice->getIsDone()) {
            const bool attached =
                mDeviceRemovedSelectDevice->getResult() == SelectDeviceRequest::E_RESULT_ATTACHED;
            delete mDeviceRemovedSelectDevice;
            mDeviceRemovedSelectDevice = nullptr;
            // Without a device the flow ends, and autosave stays off.
            meDeviceRemovedState = attached ? E_DEVICE_REMOVED_FIND_ENTRY : E_DEVICE_REMOVED_IDLE;
        }
        break;
    case E_DEVICE_REMOVED_FIND_ENTRY:
        if (!mDeviceRemovedFindEntry) {
            mDeviceRemovedFindEntry = DoFindEntry(View::mSelectedSaveGameFileName);
        } else if (mDeviceRemovedFindEntry->getIsDone()) {
            const std::int32_t result = mDeviceRemovedFindEntry->getResult();
            delete mDeviceRemovedFindEntry;
            mDeviceRemovedFindEntry = nullptr;
            // The storage has gone again since it was selected, so the flow gives up here.
            if (result == FindEntryRequest::E_RESULT_NO_DEVICE) {
                meDeviceRemovedState = E_DEVICE_REMOVED_IDLE;
            } else if (result == FindEntryRequest::E_RESULT_FOUND) {
                // An existing save is not replaced without asking. The state waits for the answer,
                // and OverwriteSaveGameCallback sets the next one.
                SpawnYesNoPopUp(StringId::EMPTY_STRING, StringId::AUTOSAVE_DATA_ALREADY_EXISTS, u"no",
                                &OverwriteSaveGameCallback);
                privateShowingMessage = true;
                meDeviceRemovedState = E_DEVICE_REMOVED_WAIT_FOR_ANSWER;
            } else {
                // With no file found there is nothing to ask about, so the flow goes straight on
                // to autosave.
                meDeviceRemovedState = E_DEVICE_REMOVED_REENABLE_AUTOSAVE;
            }
        }
        break;
    case E_DEVICE_REMOVED_SAVE_CHECK:
        if (!mDeviceRemovedSaveCheck) {
            mDeviceRemovedSaveCheck =
                DoSaveCheck(View::mSelectedSaveGameFileName, Profile::getMaximumSerialisedSize());
        } else if (mDeviceRemovedSaveCheck->getIsDone()) {
            delete mDeviceRemovedSaveCheck;
            mDeviceRemovedSaveCheck = nullptr;
            meDeviceRemovedState = E_DEVICE_REMOVED_IDLE;
        }
        break;
    case E_DEVICE_REMOVED_REENABLE_AUTOSAVE:
        if (!mDeviceRemovedReenableAutosave) {
            // Switched on as the request is made, as in DoSetAutosave, so saves are taken again
            // before the platform has answered.
            privateAutosaveEnabled = true;
            mDeviceRemovedReenableAutosave = new SetAutosaveRequest(true);
            Push(mDeviceRemovedReenableAutosave);
        } else if (mDeviceRemovedReenableAutosave->getIsDone()) {
            delete mDeviceRemovedReenableAutosave;
            mDeviceRemovedReenableAutosave = nullptr;
            meDeviceRemovedState = E_DEVICE_REMOVED_SAVE_CHECK;
        }
        break;
    // Idle and waiting for an answer need no work here: a removal or a pop-up's callback moves the
    // state on.
    default:
        break;
    }
}

void SaveGameManager::Reset()
{
    // Requests that release themselves are deleted here and in the loop below; the others are only
    // forgotten, since their makers or the static array still hold them.
    if (mCurrentRequest && mCurrentRequest->getReleaseAfterClose())
        delete mCurrentRequest;
    mCurrentRequest = nullptr;
    while (miNumRequests > 0) {
        SaveManagerRequest* request = Pop();
        if (request->getReleaseAfterClose())
            delete request;
    }
    miOldestRequest = 0;
    // The flow's requests may still sit in the queue (forgotten above, as they are not autosaves).
    ReleaseDeviceRemovedRequests();
    // Update does nothing from here until Initialise is called again.
    privateInitialised = false;
    privateShowingMessage = false;
    SwitchAutosaveOff(K_OFF_NO_SAVE_FILE);
    privateSavingOffReported = false;
    privateSaveFailurePending = false;
    privateSaveFailureTold = false;
    meDeviceRemovedState = E_DEVICE_REMOVED_IDLE;
    mbDeviceJustRemoved = false;
}

} // namespace ZarvoLib
