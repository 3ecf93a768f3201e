#pragma once
// A fresh folder for one test, removed with everything in it afterwards. The name holds the tag,
// the test's suite and name, the process id and a count, so tests that CTest runs side by side
// never share a folder, nor do two folders of one test. It lies under $ZARVO_TEST_TMP (set by
// CTest for each test binary) or the system's temporary folder.
// UseAsHome makes it the run's home folder (bundle, documents, user defaults) until the folder
// goes; the home folder it replaced then comes back.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "Platform/Paths.h"

namespace TestSupport {

class TempDir {
public:
    explicit TempDir(std::string_view tag = "tmp")
    {
        static std::atomic<int> sCount{0};
        const char* root = std::getenv("ZARVO_TEST_TMP");
        std::filesystem::path base =
            (root && *root) ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
        // Built by appends: g++ 12 warns falsely (-Wrestrict) on chains of operator+ here.
        std::string name(tag);
        if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info()) {
            name.append("-").append(info->test_suite_name());
            name.append("-").append(info->name());
        }
        name.append("-").append(std::to_string(::getpid()));
        name.append("-").append(std::to_string(sCount++));
        for (char& c : name)
            if (c == '/')
                c = '_';
        mPath = base / name;
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
        std::filesystem::create_directories(mPath, ec);
    }
    ~TempDir()
    {
        if (mbHome)
            Platform::Paths::SetHomeDirectory(mPreviousHome);
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // No trailing separator.
    const std::filesystem::path& Path() const { return mPath; }
    std::string operator/(std::string_view name) const { return (mPath / name).string(); }

    // Writes the bytes to the named file below the folder, creating its folders; returns the
    // file's path.
    std::string WriteFile(std::string_view name, std::string_view bytes) const
    {
        const std::filesystem::path path = mPath / name;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path.string();
    }

    void UseAsHome()
    {
        if (!mbHome)
            mPreviousHome = Platform::Paths::GetHomeDirectory();
        mbHome = true;
        Platform::Paths::SetHomeDirectory(mPath.string());
    }

private:
    std::filesystem::path mPath;
    bool mbHome = false;
    std::string mPreviousHome;
};

} // namespace TestSupport
