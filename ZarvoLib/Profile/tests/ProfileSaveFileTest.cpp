// The profile saved to and loaded from real files in a documents folder, through the save-game
// manager and the platform's file layer: the first save, a file the game cannot read, a file too
// large to be a save, and saves killed part-way.
#include <gtest/gtest.h>

#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "ProfileSaveFixture.h"

namespace {

using namespace ProfileSave;

TEST_F(ProfileSaveFileTest, AnEmptyDocumentsFolderGivesANewPlayerWhoseSaveAppearsOnce)
{
    Start();
    EXPECT_EQ(gSaves, 1);
    PlayerListXMLData saved;
    ASSERT_TRUE(Parses(ReadBytes(SaveFile()), &saved));
    ASSERT_EQ(saved.mPlayersData.size(), 1u);
    EXPECT_EQ(saved.mPlayersData[0].mName, u"Sam");

    // The next start loads that player and writes nothing.
    Profile::setCurrentPlayerMusicVolume(0.5f);
    Profile::SavePlayerProfiles();
    Run();
    Start();
    EXPECT_EQ(gSaves, 2);
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), 0.5f);
    EXPECT_FALSE(PopUpManager::getPopUpActive());
}

TEST_F(ProfileSaveFileTest, AFileThatDoesNotParseIsTriedAgainstItsBackupThenKeptAsideAndThePlayerTold)
{
    Start();
    Profile::setCurrentPlayerMusicVolume(0.25f);
    Profile::SavePlayerProfiles();
    Run();
    Profile::setCurrentPlayerMusicVolume(0.75f);
    Profile::SavePlayerProfiles();
    Run();
    std::vector<uint8_t> damaged = ReadBytes(SaveFile());
    damaged.resize(damaged.size() / 2);
    WriteBytes(SaveFile(), damaged);

    Start();
    // The save before the damaged one.
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), 0.25f);
    EXPECT_EQ(ReadBytes(mDocuments / "0_25.SAV.corrupt"), damaged);
    EXPECT_TRUE(Parses(ReadBytes(SaveFile())));
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);

    // Backup damaged as well: a new player, and both damaged files are kept.
    PopUpManager::Release();
    WriteBytes(SaveFile(), damaged);
    WriteBytes(mDocuments / "0_25.SAV.bak", {1, 2, 3});
    Start();
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), 1.0f);
    EXPECT_EQ(ReadBytes(mDocuments / "0_25.SAV.corrupt.1"), damaged);
    EXPECT_EQ(ReadBytes(mDocuments / "0_25.SAV.bak.corrupt"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(Parses(ReadBytes(SaveFile())));
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
}

TEST_F(ProfileSaveFileTest, AFileAboveTheHardCapIsRefusedWholeAndKept)
{
    const std::vector<uint8_t> huge(LoadRequest::KU_HARD_SIZE_CAP + 1, 0x41);
    WriteBytes(SaveFile(), huge);
    Start();
    EXPECT_EQ(ReadBytes(mDocuments / "0_25.SAV.unloaded"), huge);
    EXPECT_TRUE(Parses(ReadBytes(SaveFile())));
    EXPECT_EQ(Profile::maPlayerList.size(), 1u);
}

// A child process saves one of two profiles 200 times over and is killed at a random point; the
// file left behind always parses, and holds one of the two.
TEST_F(ProfileSaveFileTest, ASaveKilledAtAnyPointLeavesAFileThatParses)
{
    Start();
    PlayerListXMLData list;
    list.mPlayersData.emplace_back(u"First");
    int sizeA = 0;
    std::unique_ptr<uint8_t[]> a(list.GetBytes(sizeA));
    list.mPlayersData[0].mName = u"Second";
    list.mPlayersData[0].maLevels.resize(40);
    int sizeB = 0;
    std::unique_ptr<uint8_t[]> b(list.GetBytes(sizeB));

    std::mt19937 random(56);
    for (int trial = 0; trial < 12; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < 200; ++i)
                mFiles.Save(u"0_25.SAV", i % 2 ? a.get() : b.get(),
                            static_cast<uint32_t>(i % 2 ? sizeA : sizeB));
            _exit(0);
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        PlayerListXMLData read;
        ASSERT_TRUE(Parses(ReadBytes(SaveFile()), &read)) << "trial " << trial;
        ASSERT_EQ(read.mPlayersData.size(), 1u);
        const vystl::wstring& name = read.mPlayersData[0].mName;
        EXPECT_TRUE(name == u"First" || name == u"Second" || name == u"Sam");
    }
}

} // namespace
