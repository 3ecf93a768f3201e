#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Paths.h"
#include "TestSupport/TempDir.h"

TEST(Paths, BundleAndDocumentsHangOffTheHomeFolder)
{
    TestSupport::TempDir folder;
    // Not made yet: the documents folder is made on demand, with the folders above it.
    const std::string home = folder / "home";
    Platform::Paths::SetHomeDirectory(home);
    EXPECT_EQ(Platform::Paths::GetBundleDirectory(), home + "/zarvo.app");
    EXPECT_EQ(Platform::Paths::GetDocumentsDirectory(), home + "/Documents");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/Documents"));
}
