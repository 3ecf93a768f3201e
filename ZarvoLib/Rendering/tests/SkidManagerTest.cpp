// The skid manager's fixed storage: a skid keeps its newest points in a ring, the manager hands
// out skids from its pool until it is used up, and a removed skid goes back to it afresh.

#include <gtest/gtest.h>

#include <vector>

#include "ZarvoLibRendering/SkidManager.h"

namespace {

using ZarvoLib::Skid;
using ZarvoLib::SkidManager;
using Vector3 = Microsoft::Xna::Framework::Vector3;

TEST(SkidManager, ASkidKeepsItsNewestPointsOldestFirst)
{
    SkidManager skids;
    Skid* skid = skids.AddSkid(SkidManager::Color(0, 0, 0, 255), true, 0.2f);
    ASSERT_NE(skid, nullptr);
    EXPECT_EQ(skid->getPointCount(), 0);
    for (int i = 0; i < Skid::KI_MAX_POINTS + 5; ++i)
        skids.AddSkidPoint(skid, Vector3(static_cast<float>(i), 0.0f, 0.0f), 0.3f);
    ASSERT_EQ(skid->getPointCount(), Skid::KI_MAX_POINTS);
    EXPECT_EQ(skid->getPoint(0).mPosition.X, 5.0f) << "the five oldest made room";
    EXPECT_EQ(skid->getPoint(Skid::KI_MAX_POINTS - 1).mPosition.X, Skid::KI_MAX_POINTS + 4.0f);
    EXPECT_EQ(skid->getPoint(3).mfWidth, 0.3f);
}

TEST(SkidManager, ThePoolRunsOutAndARemovedSkidComesBackAfresh)
{
    SkidManager skids;
    std::vector<Skid*> made;
    for (int i = 0; i < SkidManager::KI_MAX_SKIDS; ++i)
        made.push_back(skids.AddSkid(SkidManager::Color(255, 255, 255, 255), false, 0.1f));
    EXPECT_EQ(skids.getSkidCount(), SkidManager::KI_MAX_SKIDS);
    EXPECT_EQ(skids.AddSkid(SkidManager::Color(0, 0, 0, 255), true, 0.2f), nullptr) << "the pool is used up";
    for (Skid* skid : made)
        ASSERT_NE(skid, nullptr);

    Skid* old = made[7];
    skids.AddSkidPoint(old, Vector3(1.0f, 2.0f, 0.0f), 0.3f);
    skids.StopSkid(old);
    skids.RemoveSkid(old);
    skids.RemoveSkid(old);
    EXPECT_EQ(skids.getSkidCount(), SkidManager::KI_MAX_SKIDS - 1) << "removed once";
    Skid* fresh = skids.AddSkid(SkidManager::Color(0, 0, 0, 255), true, 0.2f);
    ASSERT_EQ(fresh, old) << "the pool's slot again";
    EXPECT_EQ(fresh->getPointCount(), 0);
    EXPECT_FALSE(fresh->mbStopped);
    EXPECT_TRUE(fresh->mbFades);
    EXPECT_EQ(fresh->mfAlpha, 0.2f);
}

TEST(SkidManager, ANullSkidChangesNothing)
{
    SkidManager skids;
    skids.AddSkidPoint(nullptr, Vector3(), 0.3f);
    skids.StopSkid(nullptr);
    skids.FadeSkidQuickly(nullptr);
    skids.HighlightSkid(nullptr);
    skids.HighlightSkidRed(nullptr, SkidManager::Color(255, 0, 0, 255));
    skids.RemoveSkid(nullptr);
    EXPECT_EQ(skids.getSkidCount(), 0);
}

} // namespace
