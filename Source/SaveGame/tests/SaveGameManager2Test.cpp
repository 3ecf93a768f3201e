#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CSResources/CsResources.h"
#include "Platform/Paths.h"
#include "SaveGame/SaveGameManager2.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TempDir.h"

using CSSystem::SaveGameManager2;
namespace fs = std::filesystem;

namespace {

// What the host's deserialising step last handed over.
struct Delivery {
    int calls = 0;
    std::vector<uint8_t> bytes;
};
Delivery gDelivery;
// Bytes whose first byte is this are refused by the game's deserialiser.
constexpr uint8_t K_UNREADABLE = 0xEE;

bool RecordDelivery()
{
    SaveGameManager2* manager = SaveGameManager2::GetSaveGameManager();
    gDelivery.calls++;
    gDelivery.bytes.assign(manager->GetSaveDataSize(), 0);
    manager->GetSaveData(gDelivery.bytes.data(), manager->GetSaveDataSize());
    return gDelivery.bytes.empty() || gDelivery.bytes[0] != K_UNREADABLE;
}

std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(seed + i * 7);
    return bytes;
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::set<std::string> NamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

size_t EntriesIn(const fs::path& folder)
{
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SaveGameManager2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder.UseAsHome();
        mDocuments = Platform::Paths::GetDocumentsDirectory();
        // As the application shell registers it.
        CsResource::CsResources::RegisterDocumentsRoot(mDocuments.c_str());
        mManager.Construct();
        mManager.Initialise(0, u"SAVEGAME\\LOCALE_ENGLISH_US.LOC", u"title", u"save data", u"");
        SaveGameManager2::setDeserialiseFunction(&RecordDelivery);
        gDelivery = Delivery();
    }

    void TearDown() override
    {
        SaveGameManager2::setDeserialiseFunction(nullptr);
        mManager.Destruct();
        CsResource::CsResources::RegisterDocumentsRoot("");
    }

    TestSupport::TempDir mFolder{"savegame-home"};
    const fs::path mHome = mFolder.Path();
    fs::path mDocuments;
    SaveGameManager2 mManager;
};

} // namespace

TEST_F(SaveGameManager2Test, SavedBytesComeBackWholeFromTheDocumentsFolder)
{
    // (An empty file is no save: see AnEmptyFileIsASaveLost.)
    for (size_t size : {size_t(1), size_t(127), size_t(129), size_t(70000)}) {
        const std::vector<uint8_t> bytes = Pattern(size, uint8_t(size));
        ASSERT_TRUE(mManager.Save(u"0_25.SAV", bytes.data(), uint32_t(size)));
        EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV"), bytes);

        mManager.Load(u"0_25.SAV", 70000);
        EXPECT_EQ(gDelivery.bytes, bytes) << size;
        EXPECT_EQ(mManager.GetSaveDataSize(), size);
    }
    EXPECT_EQ(gDelivery.calls, 4);
    EXPECT_EQ(mManager.GetLoadOutcome(), SaveGameManager2::E_LOAD_LOADED);
    EXPECT_FALSE(mManager.IsSaveFileCorrupt());
    // Nothing but the save file and the one it replaced is left in the folder.
    EXPECT_EQ(NamesIn(mDocuments), (std::set<std::string>{"0_25.SAV", "0_25.SAV.bak"}));
}

TEST_F(SaveGameManager2Test, TheFileLiesInTheRegisteredDocumentsRoot)
{
    const fs::path other = mHome / "elsewhere";
    fs::create_directories(other);
    CsResource::CsResources::RegisterDocumentsRoot(other.c_str());
    ASSERT_TRUE(mManager.Save(u"7_25.SAV", "abc", 3));
    EXPECT_EQ(ReadFile(other / "7_25.SAV"), (std::vector<uint8_t>{'a', 'b', 'c'}));
    // Until the shell registers a root, the platform's documents folder serves.
    CsResource::CsResources::RegisterDocumentsRoot("");
    ASSERT_TRUE(mManager.Save(u"7_25.SAV", "de", 2));
    EXPECT_EQ(ReadFile(mDocuments / "7_25.SAV"), (std::vector<uint8_t>{'d', 'e'}));
}

TEST_F(SaveGameManager2Test, AMissingFileGivesSizeZeroNeverAnEarlierLoadsBytes)
{
    mManager.Load(u"12345_25.SAV", 1000);
    EXPECT_EQ(gDelivery.calls, 1);
    EXPECT_TRUE(gDelivery.bytes.empty());

    const std::vector<uint8_t> bytes = Pattern(300, 1);
    ASSERT_TRUE(mManager.Save(u"1_25.SAV", bytes.data(), 300));
    mManager.Load(u"1_25.SAV", 1000);
    EXPECT_EQ(gDelivery.bytes, bytes);

    mManager.Load(u"2_25.SAV", 1000);
    EXPECT_EQ(gDelivery.calls, 3);
    EXPECT_TRUE(gDelivery.bytes.empty());
    EXPECT_EQ(mManager.GetSaveDataSize(), 0u);
}

TEST_F(SaveGameManager2Test, AFileLargerThanTheMaximumIsRefusedAndMovedAsideIntact)
{
    const std::vector<uint8_t> small = Pattern(100, 3);
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", small.data(), 100));
    mManager.Load(u"0_25.SAV", 100);
    EXPECT_EQ(gDelivery.bytes, small); // exactly the maximum still loads

    const std::vector<uint8_t> large = Pattern(101, 4);
    WriteFile(mDocuments / "0_25.SAV", large);
    mManager.Load(u"0_25.SAV", 100);
    EXPECT_EQ(gDelivery.calls, 2);
    EXPECT_TRUE(gDelivery.bytes.empty());
    EXPECT_FALSE(fs::exists(mDocuments / "0_25.SAV"));
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.unloaded"), large);

    // The next save cannot destroy it, nor a second refused file the first.
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", small.data(), 100));
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.unloaded"), large);
    const std::vector<uint8_t> larger = Pattern(200, 5);
    WriteFile(mDocuments / "0_25.SAV", larger);
    mManager.Load(u"0_25.SAV", 100);
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.unloaded"), large);
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.unloaded.1"), larger);
}

TEST_F(SaveGameManager2Test, AFileThatIsThereButCannotBeLoadedIsMovedAside)
{
    // A pipe made here, with a few bytes waiting and a writer held open so that opening it does
    // not block: its length cannot be found, so it cannot be read as a file.
    const fs::path pipe = mHome / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0) << std::strerror(errno);
    ASSERT_EQ(::write(writer, "save", 4), 4);
    const struct {
        const char* what;
        std::string target; // of a symbolic link standing for the save file
    } cases[] = {
        {"cannot be opened (a link to itself)", "0_25.SAV"},
        {"cannot be read (a pipe)", pipe.string()},
    };
    for (const auto& c : cases) {
        fs::create_symlink(c.target, mDocuments / "0_25.SAV");
        gDelivery = Delivery();
        testing::internal::CaptureStderr();
        mManager.Load(u"0_25.SAV", 5000);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gDelivery.calls, 1) << c.what;
        EXPECT_TRUE(gDelivery.bytes.empty()) << c.what;
        EXPECT_FALSE(fs::is_symlink(mDocuments / "0_25.SAV")) << c.what;
        ASSERT_TRUE(fs::is_symlink(mDocuments / "0_25.SAV.unloaded")) << c.what << ": " << messages;
        EXPECT_EQ(fs::read_symlink(mDocuments / "0_25.SAV.unloaded"), c.target) << c.what;
        fs::remove(mDocuments / "0_25.SAV.unloaded");
    }
    ::close(writer);
    // A missing file is simply not there: nothing is moved.
    mManager.Load(u"0_25.SAV", 5000);
    EXPECT_EQ(EntriesIn(mDocuments), 0u);
}

TEST_F(SaveGameManager2Test, AFailedWriteKeepsTheOldSave)
{
    const std::vector<uint8_t> old = Pattern(1000, 5);
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", old.data(), 1000));

    // Let the process write files of at most 4096 bytes, as a full disk would stop it.
    const std::vector<uint8_t> next = Pattern(10000, 6);
    bool saved10000 = true;
    {
        const TestSupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        saved10000 = mManager.Save(u"0_25.SAV", next.data(), 10000);
    }

    EXPECT_FALSE(saved10000);
    EXPECT_FALSE(mManager.IsEnoughSpaceForSaveGame()) << "the game is told there was no room";
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV"), old);
    EXPECT_EQ(NamesIn(mDocuments), (std::set<std::string>{"0_25.SAV", "0_25.SAV.bak"}));
    mManager.Load(u"0_25.SAV", 20000);
    EXPECT_EQ(gDelivery.bytes, old);

    // With room again, the next save is made as if nothing had happened.
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", next.data(), 10000));
    EXPECT_TRUE(mManager.IsEnoughSpaceForSaveGame());
    mManager.Load(u"0_25.SAV", 20000);
    EXPECT_EQ(gDelivery.bytes, next);
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.bak"), old);
}

TEST_F(SaveGameManager2Test, SavesThatCannotBeMadeReportFailureAndLeaveNothingBehind)
{
    const std::vector<uint8_t> bytes = Pattern(10, 7);
    // No such folder: the temporary file cannot be created.
    EXPECT_FALSE(mManager.Save(u"missing/0_25.SAV", bytes.data(), 10));
    EXPECT_FALSE(mManager.IsEnoughSpaceForSaveGame());
    // The name is taken by a folder that holds a file: the rename cannot replace it.
    fs::create_directories(mDocuments / "0_25.SAV");
    WriteFile(mDocuments / "0_25.SAV" / "keep", bytes);
    EXPECT_FALSE(mManager.Save(u"0_25.SAV", bytes.data(), 10));
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV" / "keep"), bytes);
    EXPECT_EQ(EntriesIn(mDocuments), 1u);
}

TEST_F(SaveGameManager2Test, FindEntryTellsWhetherTheFileExists)
{
    EXPECT_FALSE(mManager.FoundEntry());
    mManager.FindEntry(u"0_25.SAV");
    EXPECT_FALSE(mManager.FoundEntry());
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", "x", 1));
    const size_t openFiles = EntriesIn("/proc/self/fd");
    mManager.FindEntry(u"0_25.SAV");
    EXPECT_TRUE(mManager.FoundEntry());
    EXPECT_EQ(EntriesIn("/proc/self/fd"), openFiles);
}

TEST_F(SaveGameManager2Test, GetSaveDataNeverCopiesMoreThanIsHeld)
{
    const std::vector<uint8_t> bytes = Pattern(8, 9);
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", bytes.data(), 8));
    SaveGameManager2::setDeserialiseFunction(nullptr);
    mManager.Load(u"0_25.SAV", 64);
    EXPECT_EQ(gDelivery.calls, 0);

    // Sentinels after the eight bytes must survive a request for more.
    std::vector<uint8_t> destination(16, 0xEE);
    mManager.GetSaveData(destination.data(), 16);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), destination.begin()));
    for (size_t i = 8; i < 16; ++i)
        EXPECT_EQ(destination[i], 0xEE) << i;
}

TEST_F(SaveGameManager2Test, ConsoleQueriesHaveFixedAnswers)
{
    EXPECT_FALSE(mManager.IsBusy());
    EXPECT_TRUE(mManager.StorageDeviceConnected());
    EXPECT_TRUE(mManager.IsEnoughSpaceForSaveGame());
    EXPECT_FALSE(mManager.IsSaveFileCorrupt());
    EXPECT_FALSE(mManager.IsSaveFileOwnedByAnotherUser());
    EXPECT_FALSE(mManager.HasDeviceJustBeenRemoved());
    EXPECT_FALSE(mManager.WantsToShowMessage());
    EXPECT_TRUE(mManager.GetMessage().empty());
    EXPECT_EQ(mManager.GetMessageOptionCount(), 0);
    EXPECT_TRUE(mManager.Release());
    EXPECT_EQ(SaveGameManager2::GetSaveGameManager(), &mManager);
}

TEST_F(SaveGameManager2Test, ASaveKeepsTheFileItReplacesAsTheBackup)
{
    const std::vector<uint8_t> first = Pattern(100, 1);
    const std::vector<uint8_t> second = Pattern(200, 2);
    const std::vector<uint8_t> third = Pattern(300, 3);
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", first.data(), 100));
    EXPECT_FALSE(fs::exists(mDocuments / "0_25.SAV.bak"));
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", second.data(), 200));
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", third.data(), 300));
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV"), third);
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.bak"), second);
}

// A file the game cannot read is kept aside as ".corrupt" before anything can replace it, and the
// backup is tried in its place; a backup the game reads becomes the save file again.
TEST_F(SaveGameManager2Test, AFileTheGameCannotReadIsKeptAsideAndTheBackupTried)
{
    std::vector<uint8_t> bad = Pattern(64, 9);
    bad[0] = K_UNREADABLE;
    std::vector<uint8_t> badBackup = Pattern(32, 4);
    badBackup[0] = K_UNREADABLE;
    const std::vector<uint8_t> good = Pattern(48, 1);
    struct Case {
        const char* name;
        const std::vector<uint8_t>* backup; // null: none
        int deliveries;
        const std::vector<uint8_t>* fileAfter; // null: no save file
        uint32_t heldAfter;
    };
    const Case cases[] = {
        {"good backup", &good, 2, &good, 48},
        {"unreadable backup", &badBackup, 2, nullptr, 0},
        {"no backup", nullptr, 1, nullptr, 0},
    };
    const SaveGameManager2::ELoadOutcome outcomes[] = {SaveGameManager2::E_LOAD_BACKUP_LOADED,
                                                       SaveGameManager2::E_LOAD_NOTHING_LOADED,
                                                       SaveGameManager2::E_LOAD_NOTHING_LOADED};
    size_t row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mDocuments);
        fs::create_directories(mDocuments);
        WriteFile(mDocuments / "0_25.SAV", bad);
        if (c.backup)
            WriteFile(mDocuments / "0_25.SAV.bak", *c.backup);
        gDelivery = Delivery();

        mManager.Load(u"0_25.SAV", 1000);
        EXPECT_EQ(gDelivery.calls, c.deliveries);
        EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.corrupt"), bad);
        EXPECT_EQ(fs::exists(mDocuments / "0_25.SAV"), c.fileAfter != nullptr);
        if (c.fileAfter) {
            EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV"), *c.fileAfter);
        }
        // A backup the game reads stays the backup; one it cannot read is kept aside too.
        if (c.backup == &good) {
            EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.bak"), good);
        } else if (c.backup) {
            EXPECT_FALSE(fs::exists(mDocuments / "0_25.SAV.bak"));
            EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.bak.corrupt"), *c.backup);
        }
        EXPECT_EQ(mManager.GetSaveDataSize(), c.heldAfter);
        EXPECT_EQ(mManager.GetLoadOutcome(), outcomes[row++]);
        EXPECT_TRUE(mManager.IsSaveFileCorrupt());
    }
    // A second unreadable file does not replace the first one kept aside.
    WriteFile(mDocuments / "0_25.SAV", bad);
    mManager.Load(u"0_25.SAV", 1000);
    EXPECT_TRUE(fs::exists(mDocuments / "0_25.SAV.corrupt"));
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.corrupt.1"), bad);
}

// An empty file is a save that was lost (a save always holds its version), never "no save": it is
// kept aside and the backup is tried; with none, the game starts afresh and is told why.
TEST_F(SaveGameManager2Test, AnEmptyFileIsASaveLost)
{
    const std::vector<uint8_t> good = Pattern(40, 2);
    for (const bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without one");
        fs::remove_all(mDocuments);
        fs::create_directories(mDocuments);
        WriteFile(mDocuments / "0_25.SAV", {});
        if (withBackup)
            WriteFile(mDocuments / "0_25.SAV.bak", good);
        gDelivery = Delivery();
        testing::internal::CaptureStderr();
        mManager.Load(u"0_25.SAV", 1000);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gDelivery.calls, 1);
        EXPECT_EQ(gDelivery.bytes, withBackup ? good : std::vector<uint8_t>());
        EXPECT_EQ(mManager.GetLoadOutcome(), withBackup ? SaveGameManager2::E_LOAD_BACKUP_LOADED
                                                        : SaveGameManager2::E_LOAD_NOTHING_LOADED);
        EXPECT_TRUE(mManager.IsSaveFileCorrupt());
        EXPECT_TRUE(fs::exists(mDocuments / "0_25.SAV.unloaded"));
        EXPECT_EQ(fs::exists(mDocuments / "0_25.SAV"), withBackup);
        // Named once, with the reason and where it went.
        const std::string named = "Save file '" + (mDocuments / "0_25.SAV").string() +
                                  "' not loaded (it is empty); moved aside to '";
        EXPECT_NE(log.find(named), std::string::npos) << log;
        EXPECT_EQ(log.find("0_25.SAV'", log.find(named) + named.size()), std::string::npos) << log;
    }
}

// A damaged file that cannot even be moved aside stays where it is, and never takes the backup's
// place: the backup is loaded but not copied over it, and the next save leaves the backup alone.
TEST_F(SaveGameManager2Test, AFileThatFailedToLoadNeverBecomesTheBackup)
{
    const std::vector<uint8_t> good = Pattern(40, 2);
    WriteFile(mDocuments / "0_25.SAV", {});
    WriteFile(mDocuments / "0_25.SAV.bak", good);
    // Every name it could be moved to is taken.
    WriteFile(mDocuments / "0_25.SAV.unloaded", {9});
    for (int n = 1; n <= 999; ++n)
        WriteFile(mDocuments / ("0_25.SAV.unloaded." + std::to_string(n)), {9});

    mManager.Load(u"0_25.SAV", 1000);
    EXPECT_EQ(gDelivery.bytes, good);
    EXPECT_EQ(mManager.GetLoadOutcome(), SaveGameManager2::E_LOAD_BACKUP_LOADED);
    EXPECT_TRUE(ReadFile(mDocuments / "0_25.SAV").empty());

    const std::vector<uint8_t> next = Pattern(50, 3);
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", next.data(), 50));
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV"), next);
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.bak"), good);
    // Once a save is written, saving goes on as before.
    const std::vector<uint8_t> third = Pattern(60, 4);
    ASSERT_TRUE(mManager.Save(u"0_25.SAV", third.data(), 60));
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.bak"), next);
}

// Anything under the name, or a backup alone, is a save to load; a backup alone is loaded and
// becomes the save file again, and tells no save lost: nothing was there that could not be read.
TEST_F(SaveGameManager2Test, FindEntryFindsAnythingUnderTheNameOrItsBackup)
{
    fs::create_symlink("nowhere", mDocuments / "1_25.SAV");
    fs::create_directories(mDocuments / "2_25.SAV");
    const std::vector<uint8_t> good = Pattern(40, 2);
    WriteFile(mDocuments / "3_25.SAV.bak", good);
    for (const char16_t* name : {u"1_25.SAV", u"2_25.SAV", u"3_25.SAV"}) {
        mManager.FindEntry(name);
        EXPECT_TRUE(mManager.FoundEntry());
    }
    mManager.FindEntry(u"4_25.SAV");
    EXPECT_FALSE(mManager.FoundEntry());

    mManager.Load(u"3_25.SAV", 1000);
    EXPECT_EQ(gDelivery.bytes, good);
    EXPECT_EQ(mManager.GetLoadOutcome(), SaveGameManager2::E_LOAD_BACKUP_RESTORED);
    EXPECT_FALSE(mManager.IsSaveFileCorrupt());
    EXPECT_EQ(ReadFile(mDocuments / "3_25.SAV"), good);
}

// The temporaries of saves a killed process never finished are gone once the manager starts;
// the saves themselves and other files stay.
TEST_F(SaveGameManager2Test, TemporariesOfUnfinishedSavesGoAtTheStart)
{
    const std::vector<uint8_t> good = Pattern(40, 2);
    WriteFile(mDocuments / "0_25.SAV", good);
    WriteFile(mDocuments / "0_25.SAV.partial-Ab12Cd", Pattern(20, 1));
    WriteFile(mDocuments / "0_25.SAV.bak.partial-link", good);
    WriteFile(mDocuments / "notes.txt", {1});
    SaveGameManager2 next;
    next.Construct();
    testing::internal::CaptureStderr();
    next.Initialise(0, u"", u"", u"", u"");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(NamesIn(mDocuments), (std::set<std::string>{"0_25.SAV", "notes.txt"}));
    EXPECT_NE(log.find("0_25.SAV.partial-Ab12Cd', left by a save that did not finish"), std::string::npos)
        << log;
    next.Load(u"0_25.SAV", 1000);
    EXPECT_EQ(gDelivery.bytes, good);
    next.Destruct();
}
