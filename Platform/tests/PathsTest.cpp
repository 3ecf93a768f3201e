#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Paths.h"

TEST(Paths, BundleAndDocumentsHangOffTheHomeFolder)
{
    const std::string home = std::filesystem::temp_directory_path() / "zarvo-paths-test";
    std::filesystem::remove_all(home);
    Platform::Paths::SetHomeDirectory(home);
    EXPECT_EQ(Platform::Paths::GetBundleDirectory(), home + "/zarvo.app");
    EXPECT_EQ(Platform::Paths::GetDocumentsDirectory(), home + "/Documents");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/Documents"));
    std::filesystem::remove_all(home);
}
