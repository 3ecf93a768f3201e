// Party snapshots: the frame copied through the platform's texture hooks, a bounded number kept,
// the comment tables.
#include <gtest/gtest.h>

#include <vector>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibView/SnapshotManager.h"

namespace {

using ZarvoLib::SnapshotManager;
using HI = Microsoft::Xna::Framework::HardwareInterface;

std::vector<int> gCreated;
std::vector<int> gCopied;
int gNextHandle = 1;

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
    EXPECT_EQ(gCopied, std::vector<int>({1, 2}));
    ASSERT_EQ(manager.getSnapshots().size(), 2u);
    EXPECT_EQ(manager.getSnapshots()[1]->miHandle, 2);
}

TEST_F(SnapshotManagerTest, KeepsAtMostTheMaximumDroppingTheOldest)
{
    SnapshotManager manager;
    for (int i = 0; i < SnapshotManager::KI_MAX_SNAPSHOTS + 3; ++i)
        manager.CreateSnapShot();
    ASSERT_EQ(manager.getSnapshots().size(), static_cast<size_t>(SnapshotManager::KI_MAX_SNAPSHOTS));
    EXPECT_EQ(manager.getSnapshots().front()->miHandle, 4);
    EXPECT_EQ(manager.getSnapshots().back()->miHandle, SnapshotManager::KI_MAX_SNAPSHOTS + 3);
}

TEST_F(SnapshotManagerTest, NoTextureNoSnapshot)
{
    HI::TextureCreateFunction = [](int, int) { return -1; };
    SnapshotManager manager;
    manager.CreateSnapShot();
    EXPECT_TRUE(manager.getSnapshots().empty());
    EXPECT_TRUE(gCopied.empty());
}

TEST_F(SnapshotManagerTest, CommentTables)
{
    SnapshotManager manager;
    namespace S = ZarvoLib::StringId;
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
