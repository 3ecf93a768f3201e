/*
 * Checks the code that keeps state on disk: the file manager, and the credential store and user
 * defaults that work through it. Each test has a temporary folder as the root of its sandbox. A
 * write replaces the whole file or leaves the old one in place, and a file that cannot be read as
 * an archive is moved aside with .unloaded added to its name, so its bytes are kept while the
 * caller goes on with nothing loaded.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "TestRecords.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "fnd/CredentialStore.h"
#include "fnd/FileManager.h"
#include "fnd/UserDefaults.h"

namespace {

namespace fs = std::filesystem;
using fnd::Value;

fnd::Bytes BytesOf(const std::string& text)
{
    return fnd::Bytes(text.begin(), text.end());
}

TEST(FileManager, FreeSpaceBelowFiveMebibytesReadsAsNone)
{
    TestSupport::TempDir folder;
    fnd::FileManager files{fnd::Sandbox(folder.Path().string())};
    // The limit is 5 * 1024 * 1024 = 5242880 bytes: one byte less counts as no usable space, while
    // the limit itself and anything above it come through in full.
    const struct {
        uint64_t free;
        uint64_t usable;
    } cases[] = {
        {0, 0},
        {5242879, 0},
        {5242880, 5242880},
        {uint64_t(1) << 40, uint64_t(1) << 40},
    };
    std::string askedFor;
    for (const auto& c : cases) {
        // The callable refers to this round's case, so each round sets its own. It also notes the
        // path it is asked about, for the check after the loop.
        files.setFreeSpaceSource([&](const std::string& path) {
            askedFor = path;
            return c.free;
        });
        EXPECT_EQ(files.freeSpace(), c.free);
        EXPECT_EQ(files.usableFreeSpace(), c.usable) << c.free;
    }
    // The figure is of the file system the documents go to.
    EXPECT_EQ(askedFor, files.sandbox().documentsDirectory());
    // Without a source, statvfs answers for the real file system.
    files.setFreeSpaceSource(nullptr);
    EXPECT_GT(files.freeSpace(), 0u);
}

TEST(FileManager, WritesReplaceWholeFilesOnlyTheUserCanRead)
{
    TestSupport::TempDir folder;
    fnd::FileManager files{fnd::Sandbox(folder.Path().string())};
    // The folder a does not exist yet, so the first write has to make it.
    const std::string path = fs::path(files.sandbox().cachesDirectory()) / "a" / "b.bin";
    std::string error;
    ASSERT_TRUE(files.writeAtomically(path, BytesOf("first"), &error)) << error;
    ASSERT_TRUE(files.writeAtomically(path, BytesOf("second"), &error)) << error;
    EXPECT_EQ(files.contentsAtPath(path), BytesOf("second"));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The listing holds just the file itself, with no temporary from either write.
    EXPECT_EQ(files.contentsOfDirectory(fs::path(path).parent_path()), std::vector<std::string>{"b.bin"});

    EXPECT_FALSE(files.contentsAtPath(folder / "missing", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // Removing something that is not there counts as a failure, while removing a folder takes its
    // contents along, as the last check shows.
    EXPECT_FALSE(files.removeItem(folder / "missing", &error));
    EXPECT_TRUE(files.removeItem(files.sandbox().cachesDirectory(), &error)) << error;
    EXPECT_FALSE(files.fileExists(path));
}

// Writes the bytes in a process whose files may not grow past half of them, with no core file.
void WriteUnderAFileSizeLimit(const std::string& root, const std::string& path, const fnd::Bytes& bytes)
{
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // For the test's 1 MiB this allows 524288 bytes; a write that tries to go past them raises
    // SIGXFSZ, which ends the process by default.
    const rlimit half{bytes.size() / 2, bytes.size() / 2};
    ::setrlimit(RLIMIT_FSIZE, &half);
    fnd::FileManager files{fnd::Sandbox(root)};
    files.writeAtomically(path, bytes);
    // Reached only if the write was not killed. The test then fails, since it expects the signal
    // and not a normal exit.
    std::_Exit(0);
}

TEST(FileManagerDeathTest, AWriteKilledHalfWayLeavesTheOldFile)
{
    TestSupport::TempDir folder;
    const std::string path = fs::path(folder.Path()) / "Documents" / "mtxprods";
    {
        // The block ends this manager's life, so the managers made later open the folder anew, as
        // another process would.
        fnd::FileManager files{fnd::Sandbox(folder.Path().string())};
        ASSERT_TRUE(files.writeAtomically(path, BytesOf("old state")));
    }
    // The child may write only half of the new file before the system stops it (the file-size
    // limit kills the process, as a crash or power loss would in the middle of the write).
    const fnd::Bytes big(1 << 20, 0x5a);
    // The statement runs in a child process, so neither the limits nor the signal reach the test
    // program itself.
    EXPECT_EXIT(WriteUnderAFileSizeLimit(folder.Path().string(), path, big),
                ::testing::KilledBySignal(SIGXFSZ), "");
    std::vector<std::string> names;
    // Listed with std::filesystem and not through the file manager, whose own listing is expected
    // further down to show no temporary.
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 2u) << "the killed write leaves its half-written temporary";
    EXPECT_EQ(TestSupport::ReadFile(path), "old state");

    // The next start clears what the killed write left and keeps the file.
    fnd::FileManager files{fnd::Sandbox(folder.Path().string())};
    // The same folder held two files a moment ago; now only the real one is listed.
    EXPECT_EQ(files.contentsOfDirectory(fs::path(path).parent_path()), std::vector<std::string>{"mtxprods"});
    EXPECT_EQ(TestSupport::ReadFile(path), "old state");
}

TEST(FileManager, ArchiveFilesRoundTripAndRefusedOnesAreKeptAside)
{
    TestSupport::TempDir folder;
    fnd::FileManager files{fnd::Sandbox(folder.Path().string())};
    fnd::ClassRegistry registry;
    fndTest::RegisterTestRecords(registry);
    const std::string path = fs::path(files.sandbox().documentsDirectory()) / "state";
    const Value value(fnd::Dictionary{{"n", Value(1)}});
    ASSERT_TRUE(files.archiveToFile(value, path));
    EXPECT_EQ(files.unarchiveFile(path, registry), value);
    // Unlike unarchiveFile, this gives the dictionary itself, and an empty one when there is
    // nothing it can load.
    EXPECT_EQ(files.loadDictionaryFile(path, registry), *value.asDictionary());

    folder.WriteFile("Documents/state", "not an archive");
    std::string error;
    EXPECT_TRUE(files.loadDictionaryFile(path, registry, &error).empty());
    EXPECT_NE(error.find("wrong header"), std::string::npos) << error;
    EXPECT_EQ(TestSupport::ReadFile(path + ".unloaded"), "not an archive");
    // Moving the refused file away frees its name, so a later save cannot overwrite the bytes that
    // were kept, and the next load meets a missing file.
    EXPECT_FALSE(files.fileExists(path));
    // Cleared so that the check below speaks of the second load and not of the reason left by the
    // first.
    error.clear();
    EXPECT_TRUE(files.loadDictionaryFile(path, registry, &error).empty());
    EXPECT_TRUE(error.empty()) << "a missing file is no error";
}

TEST(CredentialStore, SecretsLiveInAFileOnlyTheUserCanReadAndNeverInAMessage)
{
    TestSupport::TempDir folder;
    fnd::FileManager files{fnd::Sandbox(folder.Path().string())};
    fnd::CredentialStore store(files);
    EXPECT_FALSE(store.secret("encryptedToken"));
    ASSERT_TRUE(store.setSecret("encryptedToken", "s3cr3t-token"));
    ASSERT_TRUE(store.setSecret("authToken", "other"));
    EXPECT_EQ(fs::status(store.path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A second store on the same files must find the token on disk, whatever the first one may
    // hold in memory.
    EXPECT_EQ(fnd::CredentialStore(files).secret("encryptedToken"), "s3cr3t-token");
    EXPECT_TRUE(store.removeSecret("encryptedToken"));
    EXPECT_FALSE(store.secret("encryptedToken"));
    EXPECT_EQ(store.secret("authToken"), "other");

    // A damaged store: the reason names the file and never its bytes, which may hold a secret.
    std::string damaged = TestSupport::ReadFile(store.path());
    // Two bytes short, the archive is incomplete but still holds nearly all of its contents, so a
    // message that quoted them could show the secret.
    damaged.resize(damaged.size() - 2);
    folder.WriteFile("Library/Credentials", damaged);
    std::string error;
    EXPECT_FALSE(store.secret("authToken", &error));
    EXPECT_NE(error.find("moved aside"), std::string::npos);
    // Searching for the first three letters of the stored value also catches a message that quotes
    // only a piece of it.
    EXPECT_EQ(error.find("oth"), std::string::npos);
    EXPECT_TRUE(files.fileExists(store.path() + ".unloaded"));
}

TEST(UserDefaults, ValuesOutliveTheProcessAndReadWithTheConversions)
{
    TestSupport::TempDir folder;
    fnd::FileManager files{fnd::Sandbox(folder.Path().string())};
    {
        fnd::UserDefaults defaults(files);
        ASSERT_TRUE(defaults.setObject("count", Value("-12")));
        ASSERT_TRUE(defaults.setObject("flag", Value(" +0Yes")));
        ASSERT_TRUE(defaults.setObject("list", Value(fnd::Array{Value("en"), Value("fr")})));
        ASSERT_TRUE(defaults.setObject("gone", Value(1)));
        // Setting a null value removes the key, and that too must last into the next object.
        ASSERT_TRUE(defaults.setObject("gone", Value()));
        std::string error;
        // An object of a class is refused as a value, and so is text that is not UTF-8, as a value
        // or as a key: the byte 0xff never occurs in UTF-8.
        EXPECT_FALSE(defaults.setObject(
            "user", Value(fnd::ObjectRef(std::make_shared<fndTest::CoreUserInfo>())), &error));
        EXPECT_FALSE(defaults.setObject("bad", Value(std::string("\xff")), &error));
        EXPECT_FALSE(defaults.setObject(std::string("\xff"), Value(1), &error));
    }
    // A new object on the same files takes the part of the next process: it has nothing to go by
    // but what was written.
    fnd::UserDefaults again(files);
    EXPECT_EQ(again.integerForKey("count"), -12);
    EXPECT_TRUE(again.boolForKey("flag"));
    EXPECT_EQ(again.objectForKey("list"), Value(fnd::Array{Value("en"), Value("fr")}));
    // A list does not turn into text here, so the answer is empty and not a printed form of the
    // list.
    EXPECT_EQ(again.stringForKey("list"), "");
    EXPECT_TRUE(again.objectForKey("gone").isNull());
    // These are count, flag and list: gone was removed again, and the three refused calls left
    // nothing behind.
    EXPECT_EQ(again.dictionaryRepresentation().size(), 3u);

    // A damaged file is kept aside and the defaults start empty.
    folder.WriteFile("Library/Preferences/UserDefaults.archive", "junk");
    fnd::UserDefaults fresh(files);
    EXPECT_TRUE(fresh.dictionaryRepresentation().empty());
    EXPECT_EQ(TestSupport::ReadFile(fresh.path() + ".unloaded"), "junk");
}

} // namespace
