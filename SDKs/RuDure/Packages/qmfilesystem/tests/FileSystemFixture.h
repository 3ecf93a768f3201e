#pragma once
// A file-system manager over a counting allocator, with a fresh home folder (its bundle
// "<home>/zarvo.app" is the current directory and search path) and the working directory left
// alone. Tear-down stops and joins the device threads and checks that nothing leaked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Paths.h"
#include "TestSupport/CountingAllocator.h"
#include "TestSupport/TempDir.h"
#include "qmfilesystem/Manager.h"

class FileSystemFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(mHome / "zarvo.app");
        mFolder.UseAsHome();
        Platform::Paths::SetAppName("zarvo");
        StartManager();
    }

    void StartManager()
    {
        qm::core::filesys::Options options(&mMemory);
        options.mbChangeWorkingDirectory = false;
        mpManager = qm::core::filesys::Manager::CreateInstance(options);
        ASSERT_NE(mpManager, nullptr);
    }

    void TearDown() override
    {
        qm::core::filesys::Manager::DestroyInstance();
        qm::core::filesys::Manager::sFileSysErrorInjectionFunc =
            qm::core::filesys::Manager::DefaultErrorInjectionFunction;
        EXPECT_EQ(mMemory.miLive.load(), 0);
    }

    // A file of size bytes whose byte i is (i * 7) mod 251.
    std::string MakeFile(const std::string& relative, size_t size)
    {
        const std::filesystem::path path = mHome / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        for (size_t i = 0; i < size; ++i)
            out.put(char(Byte(i)));
        return path.string();
    }
    static unsigned char Byte(size_t i) { return static_cast<unsigned char>((i * 7) % 251); }

    TestSupport::CountingAllocator mMemory;
    TestSupport::TempDir mFolder{"qmfilesystem"};
    const std::filesystem::path mHome = mFolder.Path();
    qm::core::filesys::Manager* mpManager = nullptr;
};
