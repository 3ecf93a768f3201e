/*
 * Checks ReadWholeFile against real files in a temporary folder, covering the bytes it returns
 * and, on failure, its message and emptied output.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport/TempDir.h"
#include "VyIO/WholeFile.h"

namespace {

TEST(WholeFile, ReadsEveryByteOfAnyFileIncludingAnEmptyOne)
{
    const TestSupport::TempDir folder;
    // The bytes include zero, line ends and 0x1A, which a text-mode or string-based read could
    // alter or stop at; 70000 bytes exceed a 64 KB buffer.
    const std::vector<std::vector<std::uint8_t>> contents = {
        {}, {0}, {0x00, 0xFF, '\n', '\r', 0x1A, 0x00}, std::vector<std::uint8_t>(70000, 0xA5)};
    for (size_t i = 0; i < contents.size(); ++i) {
        const std::filesystem::path path = folder.Path() / ("file" + std::to_string(i));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(contents[i].data()),
                   static_cast<std::streamsize>(contents[i].size()));
        // Starts filled, so the comparison also proves that old contents are replaced, even by an
        // empty file.
        std::vector<std::uint8_t> bytes = {1, 2, 3};
        std::string error;
        ASSERT_TRUE(Vy::IO::ReadWholeFile(path.c_str(), &bytes, &error)) << error;
        EXPECT_EQ(bytes, contents[i]) << "file " << i;
    }
}

TEST(WholeFile, FailuresSayWhatAndLeaveNothing)
{
    const TestSupport::TempDir folder;
    // A missing file fails at opening, a folder only at reading, so the messages differ in their
    // verb as well as in the system's reason.
    struct Case {
        std::string path;
        std::string error;
    } const cases[] = {
        {(folder.Path() / "MISSING").string(),
         "cannot open '" + (folder.Path() / "MISSING").string() + "': No such file or directory"},
        {folder.Path().string(), "cannot read '" + folder.Path().string() + "': Is a directory"},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a failure clears the vector.
        std::vector<std::uint8_t> bytes = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(Vy::IO::ReadWholeFile(c.path.c_str(), &bytes, &error)) << c.path;
        EXPECT_TRUE(bytes.empty()) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
