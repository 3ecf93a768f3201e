#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "Platform/AtomicFile.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

size_t EntriesIn(const fs::path& folder)
{
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(AtomicFile, ReplacesTheFileWithOneOnlyTheUserCanReadAndLeavesNothingElse)
{
    TestSupport::TempDir folder;
    const std::string path = folder.WriteFile("file", "old contents");
    fs::permissions(path, fs::perms::all);
    std::string error;
    ASSERT_TRUE(Platform::AtomicFile::Write(path, "new", 3, &error)) << error;
    EXPECT_EQ(TestSupport::ReadFile(path), "new");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Platform::AtomicFile::Write(path, nullptr, 0, nullptr));
    EXPECT_EQ(TestSupport::ReadFile(path), "");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, FailuresNameTheStepAndKeepWhatWasThere)
{
    TestSupport::TempDir folder;
    // A folder holding a file has the name: the rename cannot replace it.
    folder.WriteFile("taken/keep", "kept");
    const struct {
        std::string path;
        const char* step;
    } cases[] = {
        {folder / "missing/file", "cannot create a temporary file beside"},
        {folder / "taken", "cannot replace"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Platform::AtomicFile::Write(c.path, "x", 1, &error)) << c.path;
        EXPECT_EQ(error.rfind(std::string(c.step) + " '", 0), 0u) << error;
        EXPECT_NE(error.find("': "), std::string::npos) << "the system's reason follows: " << error;
        EXPECT_FALSE(Platform::AtomicFile::Write(c.path, "x", 1, nullptr));
    }
    EXPECT_EQ(TestSupport::ReadFile(folder / "taken/keep"), "kept");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// The backup takes the file's contents under a temporary name, then the backup's name: also when
// the backup already is the file (kept before a save that then failed), where the rename alone
// would leave the temporary behind.
TEST(AtomicFile, KeepingABackupLeavesOnlyTheFileAndItsBackup)
{
    TestSupport::TempDir folder;
    const std::string path = folder.WriteFile("0_25.SAV", "first");
    const std::string backup = path + ".bak";
    std::string error;
    ASSERT_TRUE(Platform::AtomicFile::KeepBackup(path, backup, &error)) << error;
    EXPECT_EQ(TestSupport::ReadFile(backup), "first");
    // The save failed: the next one keeps a backup of the same file again.
    ASSERT_TRUE(Platform::AtomicFile::KeepBackup(path, backup, &error)) << error;
    EXPECT_EQ(TestSupport::ReadFile(backup), "first");
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
    EXPECT_FALSE(fs::exists(backup + ".partial-link"));
    ASSERT_TRUE(Platform::AtomicFile::Write(path, "second", 6, &error)) << error;
    ASSERT_TRUE(Platform::AtomicFile::KeepBackup(path, backup, &error)) << error;
    EXPECT_EQ(TestSupport::ReadFile(backup), "second");
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
    // Nothing to back up yet is no failure.
    EXPECT_TRUE(Platform::AtomicFile::KeepBackup(folder / "none.SAV", folder / "none.SAV.bak", &error));
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
}

// Only what an interrupted write leaves is removed: the temporaries of Write and KeepBackup, as
// regular files; names that merely look alike, and anything else, stay.
TEST(AtomicFile, LeftoversOfInterruptedWritesAreRemovedAndNothingElse)
{
    TestSupport::TempDir folder;
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"0_25.SAV.partial-a1B2c3", true},
        {"0_25.SAV.bak.partial-link", true},
        {"UserDefaults.partial-ZZZZZZ", true},
        {"0_25.SAV", false},
        {"0_25.SAV.bak", false},
        {"0_25.SAV.unloaded", false},
        {"0_25.SAV.partial-a1B2c", false}, // five characters
        {"0_25.SAV.partial-a1B2c34", false}, // seven
        {"0_25.SAV.partial-a1-2c3", false},
        {"0_25.SAV.partial-links", false},
        {".partial-abcdef", false}, // no file it stands in for
        {"notes.partial-abcdef.txt", false},
    };
    for (const auto& c : cases)
        folder.WriteFile(c.name, c.name);
    // A folder of a leftover's name is not a leftover.
    fs::create_directories(folder / "dir.partial-abcdef");
    std::set<std::string> expected;
    for (const auto& c : cases) {
        if (c.removed)
            expected.insert(folder / c.name);
    }

    testing::internal::CaptureStderr();
    const std::vector<std::string> removed = Platform::AtomicFile::RemoveLeftovers(folder.Path());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()), expected);
    // Each removed file is named once; nothing else is.
    size_t lines = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
        const std::string line = "Removed '" + (folder / c.name) + "', left by a save that did not finish\n";
        EXPECT_EQ(log.find(line) != std::string::npos, c.removed) << log;
        lines += c.removed ? 1 : 0;
    }
    EXPECT_EQ(static_cast<size_t>(std::count(log.begin(), log.end(), '\n')), lines) << log;
    EXPECT_TRUE(fs::is_directory(folder / "dir.partial-abcdef"));
    EXPECT_TRUE(Platform::AtomicFile::RemoveLeftovers(folder / "no-such-folder").empty());
}

} // namespace
