#pragma once
// A fresh folder for one test, removed afterwards. The name holds the test's suite, name and the
// process id, so tests of one binary that CTest runs side by side never share a folder.
// It lies under $ZARVO_TEST_TMP (set by CTest for each test binary) or the system's temporary
// folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace TestSupport {

class TempDir {
public:
    explicit TempDir(std::string_view tag = "tmp")
    {
        const char* root = std::getenv("ZARVO_TEST_TMP");
        std::filesystem::path base = (root && *root) ? std::filesystem::path(root)
                                                     : std::filesystem::temp_directory_path();
        // Built by appends: g++ 12 warns falsely (-Wrestrict) on chains of operator+ here.
        std::string name(tag);
        if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info()) {
            name.append("-").append(info->test_suite_name());
            name.append("-").append(info->name());
        }
        name.append("-").append(std::to_string(::getpid()));
        for (char& c : name)
            if (c == '/')
                c = '_';
        mPath = base / name;
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::string operator/(std::string_view name) const { return (mPath / name).string(); }

    // Writes a file below the folder, creating its folders.
    void WriteFile(std::string_view name, std::string_view bytes) const
    {
        const std::filesystem::path path = mPath / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

private:
    std::filesystem::path mPath;
};

} // namespace TestSupport
