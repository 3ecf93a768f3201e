/*
 * Checks where the game's folders are placed and how they are made. The home folder is state of
 * the whole process, and the bundle, documents and preferences paths are derived from it; the
 * bundle and the preferences can be set apart from it. FindPersonalFolders gets its three base
 * values as arguments, so the table of cases needs no change to the environment.
 * MakePrivateFolders is tested on real folders for its permissions and its error text.
 */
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

TEST(Paths, TheBundleAndThePreferencesCanLiveElsewhere)
{
    TestSupport::TempDir folder;
    const std::string home = folder / "home";
    Platform::Paths::SetHomeDirectory(home);
    EXPECT_EQ(Platform::Paths::GetPreferencesDirectory(), home + "/Library/Preferences");
    Platform::Paths::SetBundleDirectory(folder / "built/zarvo.app");
    Platform::Paths::SetPreferencesDirectory(folder / "config/zarvo");
    EXPECT_EQ(Platform::Paths::GetBundleDirectory(), folder / "built/zarvo.app");
    EXPECT_EQ(Platform::Paths::GetPreferencesDirectory(), folder / "config/zarvo");
    EXPECT_EQ(Platform::Paths::GetDocumentsDirectory(), home + "/Documents")
        << "saves stay in the home folder";
    // An empty path takes the separate setting back, and both folders follow the home folder
    // again. This also keeps the settings from reaching later tests.
    Platform::Paths::SetBundleDirectory("");
    Platform::Paths::SetPreferencesDirectory("");
    EXPECT_EQ(Platform::Paths::GetBundleDirectory(), home + "/zarvo.app");
    EXPECT_EQ(Platform::Paths::GetPreferencesDirectory(), home + "/Library/Preferences");
}

TEST(Paths, PersonalFoldersFollowTheXdgBaseDirectories)
{
    // A null data marks a row that must fail. One folder without a place fails the whole call: in
    // the sixth row the configuration value is good, but the data has neither a value nor a home
    // to fall back on.
    const struct {
        const char* dataHome;
        const char* configHome;
        const char* userHome;
        const char* data; // null: no place
        const char* config;
        const char* why;
    } cases[] = {
        {"/x/data", "/x/config", "/home/u", "/x/data/zarvo", "/x/config/zarvo", "both set"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/zarvo", "/home/u/.config/zarvo", "the defaults"},
        {"", "", "/home/u", "/home/u/.local/share/zarvo", "/home/u/.config/zarvo", "empty is unset"},
        {"data", "/x/config/", "/home/u", "/home/u/.local/share/zarvo", "/x/config/zarvo",
         "a relative value is ignored; a trailing separator is not doubled"},
        {"/x/data", "/x/config", nullptr, "/x/data/zarvo", "/x/config/zarvo", "no home needed"},
        {nullptr, "/x/config", nullptr, nullptr, nullptr, "no place for the data"},
        {"/x/data", nullptr, "home", nullptr, nullptr, "a relative home is no place"},
    };
    // In the fourth row the relative "data" is dropped for the default below the home, giving
    // /home/u/.local/share/zarvo, while "/x/config/" is absolute and gives /x/config/zarvo with a
    // single separator.
    for (const auto& c : cases) {
        Platform::Paths::PersonalFolders folders;
        std::string error;
        const bool found = Platform::Paths::FindPersonalFolders(c.dataHome, c.configHome, c.userHome, "zarvo",
                                                                &folders, &error);
        EXPECT_EQ(found, c.data != nullptr) << c.why;
        if (c.data) {
            EXPECT_EQ(folders.mData, c.data) << c.why;
            EXPECT_EQ(folders.mConfig, c.config) << c.why;
        } else {
            // The message has to name the variable that the user can set to get out of this.
            EXPECT_NE(error.find("$HOME"), std::string::npos) << c.why << ": " << error;
        }
    }
}

TEST(Paths, PrivateFoldersAreMadeForTheirOwnerOnly)
{
    TestSupport::TempDir folder;
    const std::string path = folder / "share/zarvo";
    std::string error;
    ASSERT_TRUE(Platform::Paths::MakePrivateFolders(path, &error)) << error;
    // The folder above is made by the same call and must be as private as the last one.
    for (const std::string& made : {folder / "share", path}) {
        const auto permissions = std::filesystem::status(made).permissions();
        // The mask leaves the nine read, write and execute bits, which must come to 0700:
        // everything for the owner, nothing for the group or others.
        EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all) << made;
    }
    // Folders that exist already count as success, so the call can be repeated.
    EXPECT_TRUE(Platform::Paths::MakePrivateFolders(path, &error)) << "made already: " << error;

    // A file where a folder must be: the system's reason.
    folder.WriteFile("file", "in the way");
    EXPECT_FALSE(Platform::Paths::MakePrivateFolders(folder / "file/zarvo", &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    // This text is also the start of the full path asked for, so the check holds whether the
    // message names the file in the way or the folder below it.
    EXPECT_NE(error.find(folder / "file"), std::string::npos) << error;
}
