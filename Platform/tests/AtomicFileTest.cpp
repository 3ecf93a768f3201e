#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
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

} // namespace
