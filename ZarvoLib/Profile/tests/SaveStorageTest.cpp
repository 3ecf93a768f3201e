// The save files as the save screens reach them: which names are files of the documents folder,
// which files read as a save's bytes, and keeping a save aside without replacing an earlier one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport/DefaultHooks.h"
#include "TestSupport/TempDir.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibProfile/SaveStorage.h"

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using ZarvoLib::SaveStorage;
namespace fs = std::filesystem;

// The documents folder is a scratch folder for the test's length.
class SaveStorageTest : public testing::Test {
protected:
    void SetUp() override
    {
        gRoot = mDocuments.Path().string();
        // A lambda without captures cannot reach the fixture's members, so the path is kept in the
        // static gRoot. The returned pointer points into that string's buffer and holds until
        // gRoot is next changed.
        HI::GetDirectoryRootFunction = [] { return gRoot.c_str(); };
    }
    // Runs while mDocuments still exists. From here until the hook is replaced, it gives an empty
    // string, not the path of a folder about to go.
    void TearDown() override { gRoot.clear(); }

    static inline std::string gRoot;
    TestSupport::DefaultHooks mHooks;
    TestSupport::TempDir mDocuments{"save-storage"};
};

// A leading dot or several single dots leave a name plain. A separator of either kind, two dots in
// a row, even inside a word as in "a..b", or an empty name do not.
TEST(SaveStorage, APlainNameIsOneFileOfTheDocumentsFolder)
{
    const struct {
        const char16_t* name;
        bool plain;
    } cases[] = {
        {u"0_25.SAV", true},     {u"a.b.c", true},       {u"", false},
        {u"../0_25.SAV", false}, {u"x/0_25.SAV", false}, {u"x\\y", false},
        {u"..", false},          {u"a..b", false},       {u".hidden", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveStorage::IsPlainName(c.name), c.plain) << fs::path(c.name).string();
    // The explicit length 3 keeps the NUL and the "b" after it. Built from the pointer alone, the
    // string would end at "a", which is a plain name, and the case would test nothing.
    EXPECT_FALSE(SaveStorage::IsPlainName(vystl::wstring(u"a\0b", 3))) << "a NUL inside the name";
}

TEST_F(SaveStorageTest, OnlyARegularFileWithinTheCapReadsWhole)
{
    mDocuments.WriteFile("save.SAV", "bytes");
    // One byte above the cap, the smallest size that must be refused.
    mDocuments.WriteFile("big.SAV", std::string(ZarvoLib::LoadRequest::KU_HARD_SIZE_CAP + 1, 'x'));
    fs::create_directory(mDocuments.Path() / "folder.SAV");
    // The link leads to a file that reads well on its own, so its refusal below comes from its
    // being a link.
    fs::create_symlink(mDocuments.Path() / "save.SAV", mDocuments.Path() / "link.SAV");

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SaveStorage::ReadSaveFile(u"save.SAV", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bytes");
    for (const char16_t* name : {u"missing.SAV", u"big.SAV", u"folder.SAV", u"link.SAV", u"../save.SAV"})
        EXPECT_FALSE(SaveStorage::ReadSaveFile(name, bytes)) << fs::path(name).string();

    // Replaces the hook that SetUp installed. The return type is spelled out because a bare
    // nullptr would give the lambda the type std::nullptr_t.
    HI::GetDirectoryRootFunction = []() -> const char* { return nullptr; };
    EXPECT_FALSE(SaveStorage::ReadSaveFile(u"save.SAV", bytes)) << "no documents folder";
}

// The wanted name is already taken, so the save moves to that name with ".1" added, and keptAs
// tells the caller the name really used. Reading the older file afterwards shows that its bytes
// stayed as they were.
TEST_F(SaveStorageTest, ASaveKeptAsideNeverReplacesAnEarlierOne)
{
    mDocuments.WriteFile("1_25.SAV", "first");
    mDocuments.WriteFile("1_25.SAV.overwritten", "earlier");
    vystl::wstring keptAs;
    std::string error;
    ASSERT_TRUE(SaveStorage::KeepAside(u"1_25.SAV", u".overwritten", &keptAs, &error)) << error;
    EXPECT_EQ(keptAs, u"1_25.SAV.overwritten.1");
    EXPECT_FALSE(fs::exists(mDocuments.Path() / "1_25.SAV"));
    EXPECT_TRUE(fs::exists(mDocuments.Path() / "1_25.SAV.overwritten.1"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SaveStorage::ReadSaveFile(u"1_25.SAV.overwritten", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "earlier");
}

// A save's backup goes aside with it; when it cannot (a file already has the name it would take),
// the save and its backup stay where they were, so no backup is left without its save.
TEST_F(SaveStorageTest, ASaveKeptAsideTakesItsBackupAlongOrNeitherMoves)
{
    const fs::path root = mDocuments.Path();
    for (bool nameTaken : {false, true}) {
        SCOPED_TRACE(nameTaken);
        // remove_all deletes the root folder too, not just what it holds, so it has to be made
        // again before the second round writes its files.
        fs::remove_all(root);
        fs::create_directories(root);
        mDocuments.WriteFile("1_25.SAV", "last");
        mDocuments.WriteFile("1_25.SAV.bak", "before");
        // The stray file blocks the backup's new name alone; the save's own new name is free. The
        // call must fail all the same, rather than move the save by itself or go on to a numbered
        // name.
        if (nameTaken)
            mDocuments.WriteFile("1_25.SAV.overwritten.bak", "stray");
        vystl::wstring keptAs;
        std::string error;
        EXPECT_EQ(SaveStorage::KeepAside(u"1_25.SAV", u".overwritten", &keptAs, &error), !nameTaken);
        EXPECT_EQ(error.empty(), !nameTaken) << error;
        std::vector<uint8_t> bytes;
        // After a move the suffix comes before ".bak", so the backup of "1_25.SAV.overwritten" is
        // still that name with ".bak" added.
        const char16_t* save = nameTaken ? u"1_25.SAV" : u"1_25.SAV.overwritten";
        const char16_t* backup = nameTaken ? u"1_25.SAV.bak" : u"1_25.SAV.overwritten.bak";
        ASSERT_TRUE(SaveStorage::ReadSaveFile(save, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "last");
        ASSERT_TRUE(SaveStorage::ReadSaveFile(backup, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "before");
        EXPECT_EQ(fs::exists(root / "1_25.SAV.bak"), nameTaken);
        EXPECT_EQ(fs::exists(root / "1_25.SAV.overwritten"), !nameTaken);
    }
}

// A file that is absent, a path out of the folder and an empty name fail alike: a reason is given
// and keptAs stays empty.
TEST_F(SaveStorageTest, KeepingAsideWhatIsNotThereOrNotPlainFailsWithAReason)
{
    for (const char16_t* name : {u"missing.SAV", u"../1_25.SAV", u""}) {
        vystl::wstring keptAs;
        std::string error;
        EXPECT_FALSE(SaveStorage::KeepAside(name, u".overwritten", &keptAs, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(keptAs.empty());
    }
}

} // namespace
