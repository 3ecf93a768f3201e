// Party snapshots: the frame copied through the platform's texture hooks, a bounded number kept,
// the comment tables.
#include <gtest/gtest.h>

#include <vector>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/Session.h"
#include "SnapshotManager.h"

namespace {

using ZarvoLib::SnapshotManager;
using HI = Microsoft::Xna::Framework::HardwareInterface;

// Sizes of the textures asked for, packed as width * 10000 + height. Like the two variables below
// it is global because the hooks are lambdas without captures.
std::vector<int> gCreated;
std::vector<int> gCopied;
int gNextHandle = 1;

// Replaces the two platform hooks with recorders. Handles count up from 1 in every test, so a
// snapshot's handle tells which creation it came from.
class SnapshotManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        gCreated.clear();
        gCopied.clear();
        gNextHandle = 1;
        HI::TextureCreateFunction = [](int width, int height) {
            gCreated.push_back(width * 10000 + height);
            return gNextHandle++;
        };
        HI::CreateSnapShot = [](int texture) {
            gCopied.push_back(texture);
            // Reports that the copy worked, so the snapshot is kept.
            return true;
        };
    }
    void TearDown() override
    {
        HI::TextureCreateFunction = nullptr;
        HI::CreateSnapShot = nullptr;
    }
};

TEST_F(SnapshotManagerTest, EachSnapshotCopiesTheFrameIntoANew640By480Texture)
{
    SnapshotManager manager;
    manager.CreateSnapShot();
    manager.CreateSnapShot();
    EXPECT_EQ(gCreated, std::vector<int>({640 * 10000 + 480, 640 * 10000 + 480}));
    // Each frame is copied into the texture made for it, in order, and not into one that is
    // shared.
    EXPECT_EQ(gCopied, std::vector<int>({1, 2}));
    ASSERT_EQ(manager.getSnapshots().size(), 2u);
    EXPECT_EQ(manager.getSnapshots()[1]->miHandle, 2);
}

TEST_F(SnapshotManagerTest, KeepsAtMostTheMaximumDroppingTheOldest)
{
    SnapshotManager manager;
    // The handles run from 1 to the maximum plus 3. The three oldest snapshots, 1 to 3, are
    // dropped, so the front one holds 4.
    for (int i = 0; i < SnapshotManager::KI_MAX_SNAPSHOTS + 3; ++i)
        manager.CreateSnapShot();
    ASSERT_EQ(manager.getSnapshots().size(), static_cast<size_t>(SnapshotManager::KI_MAX_SNAPSHOTS));
    EXPECT_EQ(manager.getSnapshots().front()->miHandle, 4);
    EXPECT_EQ(manager.getSnapshots().back()->miHandle, SnapshotManager::KI_MAX_SNAPSHOTS + 3);
}

TEST_F(SnapshotManagerTest, NoTextureNoSnapshot)
{
    // A handle of -1 means no texture was made. The manager must then neither copy the frame nor
    // add an entry.
    HI::TextureCreateFunction = [](int, int) { return -1; };
    SnapshotManager manager;
    manager.CreateSnapShot();
    EXPECT_TRUE(manager.getSnapshots().empty());
    EXPECT_TRUE(gCopied.empty());
}

TEST_F(SnapshotManagerTest, APhotoKeepsThePartyTeamWhoseTurnItIs)
{
    using Microsoft::Xna::Framework::Graphics::Color;
    // The session is shared by the whole program, so what this test changes in it must be put
    // back.
    ZarvoLib::Session& session = *ZarvoLib::Progression::getCurrentSession();
    SnapshotManager manager;
    // Taken before any team is current, to compare with the photo taken during a team's turn.
    manager.CreateSnapShot();

    ZarvoLib::SessionPlayer& team = session.maPartyTeams[1];
    team.mName = u"Blue team";
    team.miPartyTeam = 1;
    team.mPartyColour = Color(20, 40, 200, 255);
    session.mpCurrentPartyTeam = &team;
    session.miPartyCrashbreakGesture = 3;
    manager.CreateSnapShot();
    // The session is put back before the first check, because a failing ASSERT leaves the test at
    // once. It also proves that a snapshot holds its own copies: the team is already blank when
    // its name and colour are compared below.
    session.mpCurrentPartyTeam = nullptr;
    session.miPartyCrashbreakGesture = 0;
    team = ZarvoLib::SessionPlayer();

    ASSERT_EQ(manager.getSnapshots().size(), 2u);
    const SnapshotManager::SnapshotEntry& alone = *manager.getSnapshots()[0];
    EXPECT_TRUE(alone.msPartyName.empty()) << "no party team outside party play";
    EXPECT_EQ(alone.miPartyTeam, 0);
    EXPECT_EQ(alone.meGesture, ZarvoLib::NaturalInputState::E_GESTURE_NONE);
    const SnapshotManager::SnapshotEntry& party = *manager.getSnapshots()[1];
    EXPECT_EQ(party.msPartyName, u"Blue team");
    EXPECT_EQ(party.miPartyTeam, 1);
    EXPECT_EQ(party.mPartyColour, Color(20, 40, 200, 255));
    // The gesture is a plain number in the session and becomes an EGesture in the entry, with its
    // value unchanged.
    EXPECT_EQ(static_cast<int>(party.meGesture), 3);
}

TEST_F(SnapshotManagerTest, CommentTables)
{
    SnapshotManager manager;
    namespace S = ZarvoLib::StringId;
    // The tables are there as soon as the manager is constructed; no snapshot is needed. Sizes and
    // a few chosen rows are checked, so adding or moving a row means changing this test.
    ASSERT_EQ(manager.getFunnyComments().size(), 16u);
    EXPECT_EQ(manager.getFunnyComments().front().meTitle, S::PARTY_AWARDS_SCRAP_TITLE);
    EXPECT_EQ(manager.getFunnyComments().back().meComment, S::PARTY_AWARDS_BEST_COMMENT);
    ASSERT_EQ(manager.getOtherComments().size(), 9u);
    EXPECT_EQ(manager.getOtherComments()[2].meComment, S::PARTY_AWARDS_LOOER_COMMENT);
    ASSERT_EQ(manager.getGestureComments().size(), 6u);
    EXPECT_EQ(manager.getGestureComments().at(static_cast<ZarvoLib::NaturalInputState::EGesture>(5)).meTitle,
              S::PARTY_AWARDS_KICK_TITLE);
}

} // namespace
