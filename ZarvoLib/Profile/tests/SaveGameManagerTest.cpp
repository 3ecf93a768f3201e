// The save-game manager's queue stepped update by update against a platform stand-in: when
// requests run and finish, saves merged while they wait, refusals, outcomes, the relayed
// platform message and the device-removed flow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define SAVE_MANAGER_COUNTS_HEAP_CALLS 1
#endif
#include "FakeSaveHooks.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using SaveTest::gPlatform;

uint8_t* FilledBytes(int size, uint8_t value)
{
    auto* bytes = new uint8_t[static_cast<size_t>(size)];
    std::fill(bytes, bytes + size, value);
    return bytes;
}

class SaveGameManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        SaveTest::BindFakePlatform();
        SaveGameManager::Reset();
        PopUpManager::Release();
        View::mSelectedSaveGameFileName = u"7_25.SAV";
    }
    void TearDown() override
    {
        SaveGameManager::Reset();
        PopUpManager::Release();
        View::mSelectedSaveGameFileName.clear();
    }
    static void Start()
    {
        SaveGameManager::Initialise(0, u"LOCALE", u"title", u"save data", u"");
        std::unique_ptr<SetAutosaveRequest> on(SaveGameManager::DoSetAutosave(true));
        SaveGameManager::Update(); // runs the set-autosave request
        SaveGameManager::Update(); // closes it
        ASSERT_TRUE(on->getIsDone());
        gPlatform.calls.clear();
    }
};

TEST_F(SaveGameManagerTest, RequestsWaitForInitialiseAndFinishOneUpdateAfterTheyStart)
{
    std::unique_ptr<FindEntryRequest> find(SaveGameManager::DoFindEntry(u"a.SAV"));
    SaveGameManager::Update();
    EXPECT_TRUE(gPlatform.calls.empty());
    SaveGameManager::Initialise(0, u"LOCALE", u"title", u"save data", u"");
    EXPECT_FALSE(SaveGameManager::getAutosaveEnabled());
    SaveGameManager::Update();
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"Initialise", "FindEntry a.SAV"}));
    EXPECT_FALSE(find->getIsDone());
    EXPECT_EQ(find->getResult(), FindEntryRequest::E_RESULT_NOT_FOUND);

    // A busy platform keeps it running.
    gPlatform.busy = true;
    SaveGameManager::Update();
    EXPECT_FALSE(find->getIsDone());
    gPlatform.busy = false;
    SaveGameManager::Update();
    EXPECT_TRUE(find->getIsDone());
    EXPECT_FALSE(find->getWasRefused());
    EXPECT_EQ(find->getResult(), FindEntryRequest::E_RESULT_FOUND);
}

TEST_F(SaveGameManagerTest, OutcomesFollowThePlatformsAnswers)
{
    Start();
    struct Case {
        bool attached, found, space, otherUser;
        int saveCheck, findEntry, selectDevice;
    };
    const Case cases[] = {
        {true, true, true, false, 0, 0, 0},   {false, true, true, false, 1, 3, 1},
        {true, false, false, false, 2, 2, 0}, {true, true, true, true, 0, 1, 0},
        {true, false, true, true, 0, 2, 0},
    };
    for (const Case& c : cases) {
        gPlatform.attached = c.attached;
        gPlatform.found = c.found;
        gPlatform.space = c.space;
        gPlatform.otherUser = c.otherUser;
        std::unique_ptr<SaveCheckRequest> check(SaveGameManager::DoSaveCheck(u"a.SAV", 100));
        std::unique_ptr<FindEntryRequest> find(SaveGameManager::DoFindEntry(u"a.SAV"));
        std::unique_ptr<SelectDeviceRequest> select(SaveGameManager::DoSelectDevice(true));
        for (int i = 0; i < 4; ++i)
            SaveGameManager::Update();
        ASSERT_TRUE(select->getIsDone());
        EXPECT_EQ(check->getResult(), c.saveCheck);
        EXPECT_EQ(find->getResult(), c.findEntry);
        EXPECT_EQ(select->getResult(), c.selectDevice);
    }
}

TEST_F(SaveGameManagerTest, SavesWaitingTogetherMakeOneWriteOfTheNewestData)
{
    Start();
    AutoSaveRequest* first = SaveGameManager::DoSave(u"a.SAV", FilledBytes(10, 1), 10);
    AutoSaveRequest* second = SaveGameManager::DoSave(u"b.SAV", FilledBytes(20, 2), 20);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(SaveGameManager::getNumWaitingRequests(), 1);
    EXPECT_FALSE(SaveGameManager::getAutoSaving());
    SaveGameManager::Update();
    EXPECT_TRUE(SaveGameManager::getAutoSaving());
    ASSERT_EQ(gPlatform.saves.size(), 1u);
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"Save b.SAV 20"}));
    EXPECT_EQ(gPlatform.saves[0], std::vector<uint8_t>(20, 2));

    // A save while one runs waits behind it.
    gPlatform.busy = true;
    AutoSaveRequest* third = SaveGameManager::DoSave(u"b.SAV", FilledBytes(5, 3), 5);
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(SaveGameManager::getNumWaitingRequests(), 1);
    SaveGameManager::Update();
    EXPECT_TRUE(SaveGameManager::getAutoSaving());
    gPlatform.busy = false;
    SaveGameManager::Update();
    SaveGameManager::Update();
    EXPECT_FALSE(SaveGameManager::getAutoSaving());
    EXPECT_EQ(gPlatform.saves.size(), 2u);
}

// The saves are copies into the manager's two kept requests: a save taken while one is written
// goes into the other and leaves the written bytes as they were, and once a load asked for the
// largest save's room a save makes no heap call (each once took a new request and a new[] copy).
TEST_F(SaveGameManagerTest, SavesAreCopiedIntoKeptRequestsWithoutAHeapCall)
{
    Start();
    std::unique_ptr<LoadRequest> load(SaveGameManager::DoLoad(u"a.SAV", 4000));
    for (int i = 0; i < 3; ++i)
        SaveGameManager::Update();
    gPlatform.calls.clear();
    const std::vector<uint8_t> first(3000, 7), second(4000, 9);
    const vystl::wstring name = u"7_25_longer_than_a_short_text.SAV";

#ifdef SAVE_MANAGER_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    AutoSaveRequest* running = SaveGameManager::DoSaveCopy(name, first.data(), 3000);
#ifdef SAVE_MANAGER_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
    ASSERT_NE(running, nullptr);
    gPlatform.busy = true;
    SaveGameManager::Update(); // starts the first
    ASSERT_EQ(SaveGameManager::getCurrentRequest(), running);

#ifdef SAVE_MANAGER_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    AutoSaveRequest* waiting = SaveGameManager::DoSaveCopy(name, second.data(), 4000);
#ifdef SAVE_MANAGER_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
    ASSERT_NE(waiting, nullptr);
    EXPECT_NE(waiting, running);
    ASSERT_EQ(running->getSize(), 3000);
    EXPECT_EQ(std::vector<uint8_t>(running->getData(), running->getData() + 3000), first)
        << "the bytes being written stay";
    gPlatform.busy = false;
    for (int i = 0; i < 4; ++i)
        SaveGameManager::Update();
    ASSERT_EQ(gPlatform.saves.size(), 2u);
    EXPECT_EQ(gPlatform.saves[0], first);
    EXPECT_EQ(gPlatform.saves[1], second);
    EXPECT_EQ(running->getData(), nullptr) << "written and closed";
}

TEST_F(SaveGameManagerTest, SavesAreRefusedWhileAutosaveIsOff)
{
    // Before Initialise, after it, and at once after DoSetAutosave(false) while that request waits.
    EXPECT_EQ(SaveGameManager::DoSave(u"a.SAV", FilledBytes(4, 0), 4), nullptr);
    SaveGameManager::Initialise(0, u"", u"", u"", u"");
    EXPECT_EQ(SaveGameManager::DoSave(u"a.SAV", FilledBytes(4, 0), 4), nullptr);
    Start();
    std::unique_ptr<SetAutosaveRequest> off(SaveGameManager::DoSetAutosave(false));
    EXPECT_EQ(SaveGameManager::DoSave(u"a.SAV", FilledBytes(4, 0), 4), nullptr);
    for (int i = 0; i < 3; ++i)
        SaveGameManager::Update();
    EXPECT_EQ(gPlatform.Count("Save "), 0);
}

// Saving off is said once per run, at the first save it refuses, with why it is off; no line
// quotes the (possibly empty) file name.
TEST_F(SaveGameManagerTest, SavingOffIsReportedOnceWithItsReason)
{
    enum How { E_NEVER_ON, E_SAVE_SELECTION, E_STORAGE_REMOVED };
    struct Case {
        How how;
        const char* reason;
    };
    const Case cases[] = {
        {E_NEVER_ON, "no save file was chosen"},
        {E_SAVE_SELECTION, "the save selection went on without a save file"},
        {E_STORAGE_REMOVED, "the storage holding the save file was removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SaveGameManager::Reset();
        PopUpManager::Release();
        // The queue keeps a pointer to the request until the next reset.
        std::unique_ptr<SetAutosaveRequest> off;
        switch (c.how) {
        case E_NEVER_ON:
            SaveGameManager::Initialise(0, u"", u"", u"", u"");
            break;
        case E_SAVE_SELECTION:
            Start();
            off.reset(SaveGameManager::DoSetAutosave(false));
            break;
        case E_STORAGE_REMOVED:
            Start();
            gPlatform.removed = true;
            SaveGameManager::Update();
            SaveGameManager::DeviceRemovedErrorCallback(u"no", nullptr);
            break;
        }
        testing::internal::CaptureStderr();
        for (const char16_t* name : {u"", u"a.SAV", u""})
            EXPECT_EQ(SaveGameManager::DoSave(name, FilledBytes(4, 0), 4), nullptr);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, std::string("Saving is switched off (") + c.reason +
                           "): the progress of this run is not kept\n");
        SaveGameManager::Reset();
    }
    // A new run (the manager reset) says it again.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveGameManager::DoSave(u"", FilledBytes(4, 0), 4), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Saving is switched off"), std::string::npos);
}

TEST_F(SaveGameManagerTest, ARequestTheFullQueueCannotTakeIsDoneAtOnceWithAFailure)
{
    Start();
    gPlatform.busy = true;
    std::unique_ptr<FindEntryRequest> running(SaveGameManager::DoFindEntry(u"a.SAV"));
    SaveGameManager::Update();
    std::vector<std::unique_ptr<SaveCheckRequest>> waiting;
    for (int i = 0; i < SaveGameManager::KI_QUEUE_CAPACITY; ++i)
        waiting.emplace_back(SaveGameManager::DoSaveCheck(u"a.SAV", 1));
    EXPECT_EQ(SaveGameManager::getNumWaitingRequests(), 10);

    std::unique_ptr<FindEntryRequest> find(SaveGameManager::DoFindEntry(u"a.SAV"));
    std::unique_ptr<SaveCheckRequest> check(SaveGameManager::DoSaveCheck(u"a.SAV", 1));
    std::unique_ptr<SelectDeviceRequest> select(SaveGameManager::DoSelectDevice(false));
    std::unique_ptr<LoadRequest> load(SaveGameManager::DoLoad(u"a.SAV", 1));
    for (SaveManagerRequest* refused :
         std::initializer_list<SaveManagerRequest*>{find.get(), check.get(), select.get(), load.get()}) {
        EXPECT_TRUE(refused->getIsDone());
        EXPECT_TRUE(refused->getWasRefused());
    }
    // "No device" for each: never "no such file", which would start a new profile over a save.
    EXPECT_EQ(find->getResult(), FindEntryRequest::E_RESULT_NO_DEVICE);
    EXPECT_EQ(check->getResult(), SaveCheckRequest::E_RESULT_NO_DEVICE);
    EXPECT_EQ(select->getResult(), SelectDeviceRequest::E_RESULT_NO_DEVICE);
    // An autosave cannot be taken either: it and its data are released (ASan sees a leak).
    EXPECT_EQ(SaveGameManager::DoSave(u"a.SAV", FilledBytes(4, 0), 4), nullptr);

    gPlatform.busy = false;
    for (int i = 0; i < 12; ++i)
        SaveGameManager::Update();
    EXPECT_EQ(gPlatform.Count("SaveCheck"), 10);
    EXPECT_EQ(gPlatform.Count("FindEntry"), 1);
    EXPECT_EQ(gPlatform.Count("Load"), 0);
    EXPECT_EQ(gPlatform.Count("Select"), 0);
}

TEST_F(SaveGameManagerTest, ALoadHandsTheBytesToTheViewAndReportsLoading)
{
    Start();
    std::unique_ptr<LoadRequest> load(SaveGameManager::DoLoad(u"a.SAV", 300));
    EXPECT_FALSE(SaveGameManager::getLoading());
    SaveGameManager::Update();
    EXPECT_TRUE(SaveGameManager::getLoading());
    // A load accepts any file up to the hard cap, whatever size it is given.
    EXPECT_EQ(gPlatform.calls, (std::vector<std::string>{"Load a.SAV 1048576"}));
    SaveGameManager::Update();
    EXPECT_FALSE(SaveGameManager::getLoading());
    EXPECT_TRUE(load->getIsDone());
    // No file: no save, and nothing to tell the player.
    EXPECT_FALSE(View::mbLoadedSaveGame);
    EXPECT_FALSE(View::mbSaveGameUnreadable);
    EXPECT_FALSE(PopUpManager::getPopUpActive());
}

TEST_F(SaveGameManagerTest, ThePlatformsMessageIsShownWithItsOptionsAndTheAnswerHandedBack)
{
    Start();
    gPlatform.wantsMessage = true;
    SaveGameManager::Update();
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    SaveGameManager::Update();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
    SaveGameManager::MessageWithOptionsCallback(u"2", nullptr);
    EXPECT_EQ(gPlatform.messageResponse, 2);
}

// A save the platform could not write (it answers no room afterwards) is told to the player
// once, by the save-failure pop-up; later failures are not told again, and a save that is written
// tells nothing.
TEST_F(SaveGameManagerTest, ASaveThePlatformCouldNotWriteIsToldOnce)
{
    Start();
    auto save = [](uint8_t value) {
        ASSERT_NE(SaveGameManager::DoSave(u"a.SAV", FilledBytes(10, value), 10), nullptr);
        for (int i = 0; i < 3; ++i)
            SaveGameManager::Update();
    };
    save(1);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "written";
    gPlatform.space = false;
    save(2);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_TRUE(SaveGameManager::getSaveFailureTold());
    save(3);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1) << "once";
    SaveGameManager::SaveFailedCallback(u"retry", nullptr);
    PopUpManager::Release();
    save(4);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "not told again";
    EXPECT_EQ(gPlatform.Count("Save a.SAV"), 4);
}

TEST_F(SaveGameManagerTest, ADeviceRemovalWaitsForTheRunningRequestAndShowsOnePopUp)
{
    Start();
    gPlatform.busy = true;
    std::unique_ptr<FindEntryRequest> running(SaveGameManager::DoFindEntry(u"a.SAV"));
    SaveGameManager::Update();
    gPlatform.removed = true;
    SaveGameManager::Update();
    gPlatform.removed = true;
    SaveGameManager::Update();
    EXPECT_FALSE(PopUpManager::getPopUpActive());
    EXPECT_TRUE(SaveGameManager::getAutosaveEnabled());
    gPlatform.busy = false;
    SaveGameManager::Update();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_FALSE(SaveGameManager::getAutosaveEnabled());
    EXPECT_EQ(SaveGameManager::getDeviceRemovedState(), SaveGameManager::E_DEVICE_REMOVED_WAIT_FOR_ANSWER);
    SaveGameManager::Update();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
}

TEST_F(SaveGameManagerTest, TheDeviceRemovedFlowChoosesADeviceAsksBeforeOverwritingAndSavesAgain)
{
    ZarvoLib::LevelMakers::GiveCatalogue();
    Levels::Setup();
    VehicleTypes::SetPlayerVehicles();
    Start();
    gPlatform.removed = true;
    SaveGameManager::Update();
    SaveGameManager::DeviceRemovedErrorCallback(u"yes", nullptr);
    // Each request is made in one update, runs in the next and is closed in the one after.
    for (int i = 0; i < 6; ++i)
        SaveGameManager::Update();
    // The save exists: the player is asked before it is overwritten.
    EXPECT_EQ(SaveGameManager::getDeviceRemovedState(), SaveGameManager::E_DEVICE_REMOVED_WAIT_FOR_ANSWER);
    EXPECT_FALSE(SaveGameManager::getAutosaveEnabled());
    SaveGameManager::OverwriteSaveGameCallback(u"yes", nullptr);
    for (int i = 0; i < 8; ++i)
        SaveGameManager::Update();
    EXPECT_EQ(SaveGameManager::getDeviceRemovedState(), SaveGameManager::E_DEVICE_REMOVED_IDLE);
    EXPECT_TRUE(SaveGameManager::getAutosaveEnabled());
    EXPECT_EQ(gPlatform.calls,
              (std::vector<std::string>{"Select 1", "FindEntry 7_25.SAV", "SetAutosave 1",
                                        "SaveCheck 7_25.SAV " +
                                            std::to_string(Profile::getMaximumSerialisedSize())}));
    Levels::Clear();
}

TEST_F(SaveGameManagerTest, TheDeviceRemovedFlowEndsWhenThePlayerOrTheDeviceSaysNo)
{
    struct Case {
        const char16_t* answer;
        bool attached;
        int calls;
    };
    // "no" to the pop-up; no device chosen; the device gone again when the save is looked for.
    for (const Case& c : {Case{u"no", true, 0}, Case{u"yes", false, 1}}) {
        SCOPED_TRACE(c.calls);
        SaveGameManager::Reset();
        PopUpManager::Release();
        Start();
        gPlatform.attached = c.attached;
        gPlatform.removed = true;
        SaveGameManager::Update();
        SaveGameManager::DeviceRemovedErrorCallback(c.answer, nullptr);
        for (int i = 0; i < 6; ++i)
            SaveGameManager::Update();
        EXPECT_EQ(SaveGameManager::getDeviceRemovedState(), SaveGameManager::E_DEVICE_REMOVED_IDLE);
        EXPECT_FALSE(SaveGameManager::getAutosaveEnabled());
        EXPECT_EQ(static_cast<int>(gPlatform.calls.size()), c.calls);
    }
}

} // namespace
