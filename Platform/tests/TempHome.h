/*
 * Builds a folder name from the running test and the process id, so that tests running at once in
 * separate processes do not share a home. It must be created inside a running test, because
 * current_test_info gives null outside one.
 */
#pragma once
// A fresh home folder for one test, set as the run's home and removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Platform/Paths.h"

class TempHome {
public:
    TempHome()
    {
        const char* root = std::getenv("ZARVO_TEST_TMP");
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        mPath = (std::filesystem::path(root && *root ? root : "/tmp") /
                 ("home-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                  std::to_string(::getpid())))
                    .string();
        // A run that was killed leaves its folder behind, and process ids are used again, so old
        // contents are removed first.
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
        Platform::Paths::SetHomeDirectory(mPath);
    }
    ~TempHome()
    {
        // The home is unset before its folder is deleted, so that the setting does not outlive the
        // folder.
        Platform::Paths::SetHomeDirectory("");
        std::filesystem::remove_all(mPath);
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};
