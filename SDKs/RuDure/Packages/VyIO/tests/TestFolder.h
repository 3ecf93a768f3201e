/*
 * Gives a test a private folder that lives as long as the TestFolder object, plus helpers to fill
 * it and to widen text.
 */
#pragma once
// A fresh folder per test under the test run's temporary folder, removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Make one at a time and only inside a running test: the path is built from the test's names and
// the process id, so a second one would empty the first.
class TestFolder {
public:
    TestFolder()
    {
        const char* root = std::getenv("ZARVO_TEST_TMP");
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // An empty variable counts as unset.
        mPath = std::filesystem::path(root && *root ? root : "/tmp") /
                ("vyio-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TestFolder() { std::filesystem::remove_all(mPath); }

    const std::filesystem::path& Path() const { return mPath; }
    std::string operator/(const std::string& name) const { return (mPath / name).string(); }

    // Creates missing parent folders, so the name may contain subfolders; binary mode keeps the
    // bytes unchanged.
    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories((mPath / name).parent_path());
        std::ofstream(mPath / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path mPath;
};

// Converts char by char, so only ASCII text comes out right.
inline std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}
