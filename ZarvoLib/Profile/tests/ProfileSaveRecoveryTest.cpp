// A save file that cannot be loaded is never taken for "no save": whatever is wrong with it (empty,
// a byte, cut at a block boundary, too large to be a save, a folder, a link to nothing, a file that
// cannot be read), the player's progress comes from the backup when that loads, and a new profile
// starts only when neither does. Every file that failed to load is kept aside, the backup is never
// replaced by one, and the pop-up says which of the two happened.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "ProfileSaveFixture.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibPopUps/PopUp.h"

namespace {

using namespace ProfileSave;

// While it lives, this thread is held to the files' permissions even when it runs as root: the
// capabilities that override them are dropped from its effective set, and come back afterwards.
class HeldToPermissions {
public:
    HeldToPermissions()
    {
        mbHeld = ::syscall(SYS_capget, &mHeader, mSaved) == 0;
        __user_cap_data_struct reduced[2] = {mSaved[0], mSaved[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        mbHeld = mbHeld && ::syscall(SYS_capset, &mHeader, reduced) == 0;
    }
    ~HeldToPermissions()
    {
        if (mbHeld)
            ::syscall(SYS_capset, &mHeader, mSaved);
    }
    HeldToPermissions(const HeldToPermissions&) = delete;
    HeldToPermissions& operator=(const HeldToPermissions&) = delete;
    bool IsHeld() const { return mbHeld; }

private:
    __user_cap_header_struct mHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct mSaved[2] = {};
    bool mbHeld = false;
};

// A field's key: an int32 byte count, then the name in UTF-16.
size_t KeyBytes(const char16_t* name)
{
    return 4 + 2 * std::char_traits<char16_t>::length(name);
}

// Where the blocks of a player list's stream end: after "Version", after the player count, and
// after each player's size word and block. The stream ends at the last one.
std::vector<size_t> BlockBoundaries(const std::vector<uint8_t>& stream)
{
    std::vector<size_t> boundaries;
    size_t at = KeyBytes(u"Version") + 4;
    boundaries.push_back(at);
    at += KeyBytes(u"mPlayersData") + 4;
    boundaries.push_back(at);
    while (at + 4 <= stream.size()) {
        const size_t size = size_t(stream[at]) | size_t(stream[at + 1]) << 8 | size_t(stream[at + 2]) << 16 |
                            size_t(stream[at + 3]) << 24;
        at += 4;
        boundaries.push_back(at);
        at += size;
        boundaries.push_back(at);
    }
    return boundaries;
}

std::vector<uint8_t> ListOf(std::initializer_list<std::pair<const char16_t*, float>> players)
{
    PlayerListXMLData list;
    for (const auto& [name, volume] : players) {
        list.mPlayersData.emplace_back(name);
        list.mPlayersData.back().mfMusicVolume = volume;
    }
    int size = 0;
    std::unique_ptr<uint8_t[]> bytes(list.GetBytes(size));
    return std::vector<uint8_t>(bytes.get(), bytes.get() + size);
}

// What the save file is made into before the game starts.
enum class EDamage { Written, Oversized, Folder, DanglingLink, Unreadable };
enum class EBackup { Good, Damaged, Missing };
enum class EProgress { FromBackup, Fresh };

struct Row {
    std::string what;
    EDamage damage;
    std::vector<uint8_t> bytes; // EDamage::Written: the file's bytes
    // The name the damaged file is kept under: refused before the game saw it, or by the game.
    const char* keptAs;
};

class ProfileSaveRecoveryTest : public ProfileSaveFileTest {
protected:
    // The save file before it was damaged: two players, so that a cut can fall between them.
    const std::vector<uint8_t> mSave = ListOf({{u"Sam", 0.75f}, {u"Kim", 0.5f}});
    // The save made before it.
    const std::vector<uint8_t> mBackup = ListOf({{u"Sam", 0.25f}});

    std::vector<Row> Rows() const
    {
        std::vector<Row> rows = {
            {"0 bytes", EDamage::Written, {}, ".unloaded"},
            {"1 byte", EDamage::Written, {mSave[0]}, ".corrupt"},
        };
        for (size_t cut : BlockBoundaries(mSave)) {
            if (cut < mSave.size())
                rows.push_back({"cut at " + std::to_string(cut), EDamage::Written,
                                std::vector<uint8_t>(mSave.begin(), mSave.begin() + long(cut)), ".corrupt"});
        }
        rows.push_back({"oversized", EDamage::Oversized, {}, ".unloaded"});
        rows.push_back({"a folder", EDamage::Folder, {}, ".unloaded"});
        rows.push_back({"a dangling link", EDamage::DanglingLink, {}, ".unloaded"});
        rows.push_back({"without read permission", EDamage::Unreadable, mSave, ".unloaded"});
        return rows;
    }

    void Damage(const Row& row)
    {
        switch (row.damage) {
        case EDamage::Written:
        case EDamage::Unreadable:
            WriteBytes(SaveFile(), row.bytes);
            if (row.damage == EDamage::Unreadable)
                fs::permissions(SaveFile(), fs::perms::none);
            break;
        case EDamage::Oversized: {
            // Good data with a tail past the largest save: the whole file is refused, never cut.
            std::vector<uint8_t> bytes = mSave;
            bytes.resize(LoadRequest::KU_HARD_SIZE_CAP + 1, 0x41);
            WriteBytes(SaveFile(), bytes);
            break;
        }
        case EDamage::Folder:
            fs::create_directories(SaveFile() / "inside");
            break;
        case EDamage::DanglingLink:
            fs::create_symlink("0_25.SAV.gone", SaveFile());
            break;
        }
    }
};

std::set<std::string> NamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_F(ProfileSaveRecoveryTest, ADamagedSaveGivesWayToItsBackupOrANewProfileAndIsKeptAside)
{
    const std::vector<uint8_t> damagedBackup(mBackup.begin(), mBackup.begin() + long(mBackup.size() / 2));
    const struct {
        EBackup backup;
        EProgress progress;
    } pairings[] = {
        {EBackup::Good, EProgress::FromBackup},
        {EBackup::Damaged, EProgress::Fresh},
        {EBackup::Missing, EProgress::Fresh},
    };
    const char* backupNames[] = {"a good backup", "a damaged backup", "no backup"};
    for (const Row& row : Rows()) {
        for (const auto& pairing : pairings) {
            const std::string what = row.what + ", " + backupNames[int(pairing.backup)];
            SCOPED_TRACE(what);
            fs::remove_all(mDocuments);
            fs::create_directories(mDocuments);
            Damage(row);
            if (pairing.backup == EBackup::Good)
                WriteBytes(mDocuments / "0_25.SAV.bak", mBackup);
            else if (pairing.backup == EBackup::Damaged)
                WriteBytes(mDocuments / "0_25.SAV.bak", damagedBackup);

            {
                HeldToPermissions held;
                if (row.damage == EDamage::Unreadable) {
                    ASSERT_TRUE(held.IsHeld()) << "the file's permissions cannot be made to count";
                }
                testing::internal::CaptureStderr();
                Restart();
            }
            const std::string log = testing::internal::GetCapturedStderr();

            // The progress, and the pop-up that says where it came from.
            const bool fromBackup = pairing.progress == EProgress::FromBackup;
            ASSERT_EQ(Profile::maPlayerList.size(), 1u);
            EXPECT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), fromBackup ? 0.25f : 1.0f);
            ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
            EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getBody().getStringID(),
                      fromBackup ? StringId::AUTOSAVE_UNREADABLE_BACKUP_LOADED
                                 : StringId::AUTOSAVE_UNREADABLE_NEW_PROFILE);
            // Under the pop-up's "WARNING" heading, a title of its own, not a second "WARNING".
            EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getHeading().getStringID(),
                      StringId::POP_UP_WARNING);
            EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getTitle().getStringID(),
                      StringId::BOOTCHECK_SAVECHECK_FAIL_TITLE);

            // The files: the save in use, the good backup where it was, and every file that failed
            // to load kept aside under its own name.
            std::set<std::string> expected = {"0_25.SAV", std::string("0_25.SAV") + row.keptAs};
            if (pairing.backup == EBackup::Good)
                expected.insert("0_25.SAV.bak");
            if (pairing.backup == EBackup::Damaged)
                expected.insert("0_25.SAV.bak.corrupt");
            EXPECT_EQ(NamesIn(mDocuments), expected);
            PlayerListXMLData inUse;
            ASSERT_TRUE(Parses(ReadBytes(SaveFile()), &inUse));
            EXPECT_FLOAT_EQ(inUse.mPlayersData.at(0).mfMusicVolume, fromBackup ? 0.25f : 1.0f);
            if (pairing.backup == EBackup::Good) {
                EXPECT_EQ(ReadBytes(mDocuments / "0_25.SAV.bak"), mBackup);
            } else if (pairing.backup == EBackup::Damaged) {
                EXPECT_EQ(ReadBytes(mDocuments / "0_25.SAV.bak.corrupt"), damagedBackup);
            }
            const fs::path kept = mDocuments / (std::string("0_25.SAV") + row.keptAs);
            if (row.damage == EDamage::Written || row.damage == EDamage::Unreadable) {
                fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
                EXPECT_EQ(ReadBytes(kept), row.bytes);
            }
            EXPECT_EQ(fs::is_directory(kept), row.damage == EDamage::Folder);
            EXPECT_EQ(fs::is_symlink(kept), row.damage == EDamage::DanglingLink);

            // The damaged file is named once, with the reason, in the line that says where it went.
            const std::string named = "Save file '" + SaveFile().string() + "' not loaded (";
            EXPECT_EQ(log.find(named), log.rfind(named)) << log;
            EXPECT_NE(log.find(named), std::string::npos) << log;
            EXPECT_NE(log.find("moved aside to '" + kept.string() + "'"), std::string::npos) << log;
        }
    }
}

// A later save of the recovered progress keeps the restored file as the backup; the files kept
// aside stay as they are.
TEST_F(ProfileSaveRecoveryTest, SavesAfterARecoveryGoOnAsBefore)
{
    WriteBytes(SaveFile(), {});
    WriteBytes(mDocuments / "0_25.SAV.bak", mBackup);
    Restart();
    ASSERT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), 0.25f);
    Profile::setCurrentPlayerMusicVolume(0.5f);
    Profile::SavePlayerProfiles();
    Run();
    Restart();
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), 0.5f);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);
    EXPECT_EQ(ReadBytes(mDocuments / "0_25.SAV.bak"), mBackup);
    EXPECT_TRUE(fs::exists(mDocuments / "0_25.SAV.unloaded"));
}

} // namespace
