// Skid marks: how points become cross-sections of the strip, the pool of 300, the fade with age
// of the oldest skids beyond 300 m, the quick fade, and the highlights.

#include <gtest/gtest.h>

#include <vector>

#include "VySTL/slot_pool.h"
#include "VySTL/small_block.h"
#include "ZarvoLibRendering/SkidManager.h"
#include "ZarvoLibRendering/SkidRemoved.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::Skid;
using ZarvoLib::SkidManager;
using ZarvoLib::View;
using Vector3 = Microsoft::Xna::Framework::Vector3;
using Color = SkidManager::Color;

// Exact in binary, so times add up without rounding.
constexpr float K_SKID_MANAGER_STEP = 0.25f;

class SkidManagerTest : public ::testing::Test {
protected:
    void SetUp() override { View::mfSimTimestep = View::mfGameTimestep = K_SKID_MANAGER_STEP; }
    void TearDown() override { View::mfSimTimestep = View::mfGameTimestep = 0.0f; }

    // Updates until the game and simulation clocks have run seconds.
    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / K_SKID_MANAGER_STEP); ++i)
            mSkids.Update();
    }
    // A skid fed with count points along y, spacing metres apart.
    Skid* Laid(bool fades, int count, float spacing)
    {
        Skid* skid =
            mSkids.AddSkid(fades ? Color(0, 0, 0) : Color(255, 255, 255), fades, fades ? 0.2f : 0.1f);
        for (int i = 0; i < count; ++i)
            mSkids.AddSkidPoint(skid, Vector3(3.0f, spacing * static_cast<float>(i), 0.0f), 0.3f);
        return skid;
    }
    static Vector3 Centre(const Skid& skid, int section)
    {
        return (skid.getVertex(2 * section).Position + skid.getVertex(2 * section + 1).Position) / 2.0f;
    }

    SkidManager mSkids;
};

// Whether a point appends a cross-section or moves the newest one, by the points laid before it.
TEST_F(SkidManagerTest, PointsAppendCrossSectionsAtMostEveryTwoAndAHalfMetresUntilFull)
{
    struct Case {
        const char* name;
        std::vector<float> ys;
        int vertices;
        float newestY;
    };
    const Case cases[] = {
        {"the first two always append", {0.0f, 0.1f}, 4, 0.1f},
        {"a third within 2.5 m moves the second", {0.0f, 3.0f, 4.0f}, 4, 4.0f},
        {"a third 2.5 m on appends", {0.0f, 3.0f, 5.5f}, 6, 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkidManager skids;
        Skid* skid = skids.AddSkid(Color(0, 0, 0), true, 0.2f);
        for (float y : c.ys)
            skids.AddSkidPoint(skid, Vector3(1.0f, y, 7.0f), 0.3f);
        ASSERT_EQ(skid->getVertexCount(), c.vertices);
        const Vector3 newest = Centre(*skid, c.vertices / 2 - 1);
        EXPECT_FLOAT_EQ(newest.Y, c.newestY);
        EXPECT_FLOAT_EQ(newest.Z, 1.0f) << "the strip lies at height 1 whatever the point's";
        EXPECT_NEAR(Vector3::Distance(skid->getVertex(c.vertices - 2).Position,
                                      skid->getVertex(c.vertices - 1).Position),
                    0.3f, 1e-5f);
        EXPECT_FLOAT_EQ(skid->getVertex(0).Color.W, 0.2f);
    }
}

TEST_F(SkidManagerTest, TheThirtyThirdCrossSectionDropsTheFirstAndAFullStripAppendsWhateverTheDistance)
{
    Skid* skid = Laid(true, 33, 3.0f);
    ASSERT_EQ(skid->getVertexCount(), Skid::KI_MAX_VERTICES);
    EXPECT_FLOAT_EQ(Centre(*skid, 0).Y, 3.0f) << "the first cross-section went";
    EXPECT_FLOAT_EQ(Centre(*skid, 31).Y, 96.0f);

    mSkids.AddSkidPoint(skid, Vector3(3.0f, 97.0f, 0.0f), 0.3f);
    EXPECT_EQ(skid->getVertexCount(), Skid::KI_MAX_VERTICES);
    EXPECT_FLOAT_EQ(Centre(*skid, 0).Y, 6.0f) << "1 m on a full strip still drops the oldest";
    EXPECT_FLOAT_EQ(Centre(*skid, 31).Y, 97.0f);
}

TEST_F(SkidManagerTest, ThePoolOfThreeHundredRunsOutAndARemovedSkidComesBackAfresh)
{
    std::vector<Skid*> made;
    for (int i = 0; i < SkidManager::KI_MAX_SKIDS; ++i)
        made.push_back(mSkids.AddSkid(Color(255, 255, 255), false, 0.1f));
    for (Skid* skid : made)
        ASSERT_NE(skid, nullptr);
    EXPECT_EQ(mSkids.AddSkid(Color(0, 0, 0), true, 0.2f), nullptr);
    EXPECT_EQ(mSkids.getSkidCount(), SkidManager::KI_MAX_SKIDS);

    Skid* old = made[7];
    mSkids.AddSkidPoint(old, Vector3(1.0f, 2.0f, 0.0f), 0.3f);
    mSkids.StopSkid(old);
    mSkids.RemoveSkid(old);
    mSkids.RemoveSkid(old);
    EXPECT_EQ(mSkids.getSkidCount(), SkidManager::KI_MAX_SKIDS - 1) << "removed once";
    Skid* fresh = mSkids.AddSkid(Color(0, 0, 0), true, 0.2f);
    ASSERT_EQ(fresh, old) << "the pool's slot again";
    EXPECT_EQ(fresh->getVertexCount(), 0);
    EXPECT_FALSE(fresh->mbStopped);
    EXPECT_TRUE(fresh->mbFades);
    EXPECT_EQ(fresh->mfAlpha, 0.2f);
    EXPECT_LT(fresh->getSlowFadeTime(), 0.0f);
}

// The handler given (the world screen's, in the game) hears of each skid as it is removed, before
// its slot can be handed out again; a second removal and a null skid tell it nothing. Giving a
// handler answers the one it replaces.
TEST_F(SkidManagerTest, TheHandlerGivenIsToldOfEachSkidRemovedOnce)
{
    static std::vector<Skid*> told;
    told.clear();
    const ZarvoLib::SkidRemovedHandler replaced =
        ZarvoLib::SetSkidRemovedHandler([](Skid* skid) { told.push_back(skid); });
    Skid* first = Laid(true, 2, 1.0f);
    Skid* second = Laid(false, 2, 1.0f);
    mSkids.RemoveSkid(second);
    mSkids.RemoveSkid(second);
    mSkids.RemoveSkid(nullptr);
    EXPECT_EQ(told, std::vector<Skid*>{second});
    mSkids.RemoveSkid(first);
    EXPECT_EQ(told, (std::vector<Skid*>{second, first}));
    EXPECT_NE(ZarvoLib::SetSkidRemovedHandler(replaced), replaced);
    mSkids.RemoveSkid(Laid(true, 1, 1.0f));
    EXPECT_EQ(told.size(), 2u) << "the handler put back hears it, not this one";
}

TEST_F(SkidManagerTest, AStoppedSkidTakesNoPointsAndANullSkidChangesNothing)
{
    Skid* skid = Laid(true, 2, 1.0f);
    mSkids.StopSkid(skid);
    mSkids.AddSkidPoint(skid, Vector3(3.0f, 10.0f, 0.0f), 0.3f);
    EXPECT_EQ(skid->getVertexCount(), 4);

    mSkids.AddSkidPoint(nullptr, Vector3(), 0.3f);
    mSkids.StopSkid(nullptr);
    mSkids.FadeSkidQuickly(nullptr);
    mSkids.HighlightSkid(nullptr);
    mSkids.HighlightSkidRed(nullptr, Color(255, 0, 0));
    mSkids.RemoveSkid(nullptr);
    EXPECT_EQ(mSkids.getSkidCount(), 1);
}

// Beyond 300 m the oldest skid is picked; an ordinary one then fades over 8 s of simulation time
// and goes, a snow skid stays until it is faded quickly.
TEST_F(SkidManagerTest, APickedOrdinarySkidFadesOutInEightSecondsAndAPickedSnowSkidStays)
{
    // 40 points 10 m apart: 380 m (the second cross-section adds no length).
    Skid* tyre = Laid(true, 40, 10.0f);
    ASSERT_FLOAT_EQ(tyre->getLength(), 380.0f);
    mSkids.Update();
    EXPECT_FLOAT_EQ(mSkids.getTotalLength(), 380.0f);
    ASSERT_EQ(tyre->getSlowFadeTime(), 0.0f) << "picked";
    Run(4.0f);
    EXPECT_FLOAT_EQ(tyre->GetVisibleAlpha(), 0.1f);
    EXPECT_FLOAT_EQ(tyre->getVertex(5).Color.W, 0.1f);
    Run(4.0f - K_SKID_MANAGER_STEP);
    ASSERT_EQ(mSkids.getSkidCount(), 1);
    EXPECT_GT(tyre->GetVisibleAlpha(), 0.0f);
    mSkids.Update();
    EXPECT_EQ(mSkids.getSkidCount(), 0) << "alpha 0 after 8 s: removed";

    Skid* snow = Laid(false, 40, 10.0f);
    mSkids.Update();
    ASSERT_EQ(snow->getSlowFadeTime(), 0.0f) << "picked";
    EXPECT_EQ(mSkids.getTotalLength(), 380.0f);
    Run(60.0f);
    ASSERT_EQ(mSkids.getSkidCount(), 1) << "snow skids never fade with age";
    EXPECT_FLOAT_EQ(snow->GetVisibleAlpha(), 0.1f);
    mSkids.FadeSkidQuickly(snow);
    Run(0.5f);
    EXPECT_FLOAT_EQ(snow->getVertex(0).Color.W, 0.05f);
    Run(0.5f);
    EXPECT_EQ(mSkids.getSkidCount(), 0) << "the 1-s quick fade ended";
}

TEST_F(SkidManagerTest, OneSkidAtATimeIsPickedTheOldestFirstAndTiesGoToTheLater)
{
    View::mGameTime = Microsoft::Xna::Framework::GameTime();
    Skid* a = Laid(true, 20, 10.0f);
    Skid* b = Laid(true, 20, 10.0f);
    // Both started at game time 0: the tie goes to the later skid.
    mSkids.Update();
    EXPECT_FLOAT_EQ(mSkids.getTotalLength(), 360.0f);
    EXPECT_LT(a->getSlowFadeTime(), 0.0f);
    EXPECT_EQ(b->getSlowFadeTime(), 0.0f);
    mSkids.Update();
    EXPECT_LT(a->getSlowFadeTime(), 0.0f) << "180 m left: nothing more picked";
    EXPECT_FLOAT_EQ(mSkids.getTotalLength(), 180.0f);
}

TEST_F(SkidManagerTest, AQuickFadeOfANothingVisibleSkidRemovesItOnTheNextUpdate)
{
    Skid* empty = mSkids.AddSkid(Color(0, 0, 0), true, 0.2f);
    mSkids.FadeSkidQuickly(empty);
    EXPECT_TRUE(empty->getIsQuickFading());
    EXPECT_LT(empty->getQuickFadeTime(), 0.0f) << "no vertex shows";
    mSkids.Update();
    EXPECT_EQ(mSkids.getSkidCount(), 0);
}

TEST_F(SkidManagerTest, ARedHighlightRunsOneSecondAndTheSkidThenNeverFadesWithAge)
{
    Skid* skid = Laid(true, 3, 3.0f);
    mSkids.HighlightSkidRed(skid, Color(255, 255, 0));
    EXPECT_TRUE(skid->getIsAnyHighlight());
    Run(0.25f);
    EXPECT_NEAR(skid->getVertex(0).Color.X, 139.0f / 255.0f * 0.25f / 0.33f, 0.01f);
    EXPECT_NEAR(skid->getVertex(0).Color.W, 0.2f + (0.75f - 0.2f) * 0.25f / 0.33f, 0.01f);
    Run(0.5f);
    EXPECT_TRUE(skid->getIsAnyHighlight());
    // At 0.75 s, a quarter of the way from the yellow back to black.
    EXPECT_NEAR(skid->getVertex(3).Color.X, 1.0f - (0.75f - 0.66f) / 0.34f, 0.01f);
    EXPECT_NEAR(skid->getVertex(3).Color.Y, 1.0f - (0.75f - 0.66f) / 0.34f, 0.01f);
    Run(0.25f);
    EXPECT_FALSE(skid->getIsAnyHighlight()) << "over after 1 s";
    EXPECT_FALSE(skid->mbFades);
    EXPECT_FLOAT_EQ(skid->getVertex(0).Color.W, 0.2f);

    // The flash of a snow skid: alpha 1 at 0.3 s, its own again at 0.6 s.
    Skid* snow = Laid(false, 2, 3.0f);
    mSkids.HighlightSkid(snow);
    Run(0.25f);
    EXPECT_NEAR(snow->getVertex(0).Color.W, 0.1f + 0.9f * 0.25f / 0.3f, 0.01f);
    Run(0.5f);
    EXPECT_FALSE(snow->getIsAnyHighlight());
    EXPECT_NEAR(snow->getVertex(0).Color.W, 0.1f, 0.01f);
}

// The pool outlives every level (the ground's managers are the game's own), so a skid given back
// keeps no highlight keys: what the highlights of a play take from the small-block storage comes
// back when the level clears its skids, whichever skids were highlighted. A skid given back and
// handed out again highlights as a fresh one.
TEST_F(SkidManagerTest, ASkidGivenBackKeepsNoHighlightKeys)
{
    if (vystl::kSlotPoolUsesHeapOnly)
        GTEST_SKIP() << "the sanitizer builds keep no small-block storage to count";
    const std::size_t before = vystl::small_blocks_in_use();
    for (int play = 0; play < 3; ++play) {
        for (int i = 0; i < 20; ++i) {
            Skid* skid = Laid(i % 2 == 0, 2, 3.0f);
            mSkids.HighlightSkidRed(skid, Color(255, 255, 0));
            mSkids.HighlightSkid(skid);
        }
        Run(0.5f);
        EXPECT_GT(vystl::small_blocks_in_use(), before) << "the keys of play " << play;
        mSkids.ClearAllSkids();
        EXPECT_EQ(vystl::small_blocks_in_use(), before) << "after play " << play;
    }

    Skid* again = Laid(true, 3, 3.0f);
    mSkids.HighlightSkidRed(again, Color(255, 255, 0));
    Run(0.25f);
    EXPECT_NEAR(again->getVertex(0).Color.X, 139.0f / 255.0f * 0.25f / 0.33f, 0.01f);
    Run(0.75f);
    EXPECT_FALSE(again->getIsAnyHighlight());
    EXPECT_FLOAT_EQ(again->getVertex(0).Color.W, 0.2f);
}

} // namespace
