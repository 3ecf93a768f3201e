// The health bars: the fill rule, a building's bar seen only for 0.75 s after each change of its
// prop's health and held inside the safe area, and the vehicles' bubbles kept by id. Stepped at
// 1/32 s.
#include <gtest/gtest.h>

#include "HUDTestSupport.h"
#include "BuildingHealthBar.h"
#include "ZarvoLibHUD/BuildingHealthBarManager.h"
#include "ZarvoLibHUD/HealthBar.h"
#include "ZarvoLibHUD/HealthBubble.h"
#include "ZarvoLibHUD/HealthBubbleManager.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibWorld/Object.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;

// The managers are declared after mCells and mParent, so they are destroyed first, while the
// textures and the parent frame still exist. SetUp constructs only the bar manager; a test that
// needs bubbles constructs mBubbles itself.
class HealthBarsTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mCells.Add(u"HUDMessage/TouristTrap_Back", 40, 140);
        mCells.Add(u"HUDMessage/TouristTrap_Bar", 36, 132);
        mCells.Add(u"HUDMessage/crashbubble_stalk", 30, 60);
        mBars.Construct(&mParent);
    }
    void TearDown() override
    {
        // Content is unloaded while the fake cells are still registered: mCells gives them back
        // only when the fixture is destroyed, after TearDown.
        mBars.UnloadContent();
        mBubbles.UnloadContent();
        HUDFixture::TearDown();
    }

    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
    BuildingHealthBarManager mBars;
    HealthBubbleManager mBubbles;
};

TEST_F(HealthBarsTest, TheFillIsTheHealthsShareOfTheTexturesHeightTruncated)
{
    struct Case {
        float fraction;
        int height;
    };
    // 132 is the height of the bar's cell from SetUp. 0.3 of it is 39.6 and must give 39, not 40;
    // fractions outside 0 to 1 are held to the ends, so 2.0 gives 132 and -1.0 gives 0.
    for (const Case c :
         {Case{1.0f, 132}, Case{0.5f, 66}, Case{0.3f, 39}, Case{2.0f, 132}, Case{-1.0f, 0}, Case{0.0f, 0}})
        EXPECT_EQ(HealthBar::FillHeight(c.fraction), c.height) << c.fraction;
    HealthBar bar;
    bar.LoadContent();
    // 2 of 5 is 0.4, and 0.4 x 132 = 52.8 is cut to 52. The width does not follow the health and
    // stays the cell's 36.
    bar.SetFill(2, 5);
    EXPECT_EQ(bar.getFill().getSourceRect().Height, 52);
    EXPECT_EQ(bar.getFill().getSourceRect().Width, 36);
    bar.SetFill(3, 0);
    EXPECT_EQ(bar.getFill().getSourceRect().Height, 0) << "no full health: nothing to fill";
}

TEST_F(HealthBarsTest, ABuildingsBarIsSeenOnlyFor0Point75SecondsAfterEachChangeOfHealth)
{
    PropType type;
    type.SetName(u"building_test", u"_000");
    // The three parts add up to a full health of 5, so the one point taken off below leaves 4 of
    // 5: 105.6, cut to 105.
    type.SetHealth(1, 2, 2);
    Prop prop;
    ASSERT_TRUE(prop.Construct(&type, Vector2(80.0f, 80.0f), 0.0f, false));
    prop.InitializeForStage();
    mBars.Show();
    mBars.AddHealthBar(prop.getId());
    ASSERT_EQ(mBars.getBars().size(), 1u);
    BuildingHealthBar& bar = *mBars.getBars()[0];
    EXPECT_EQ(bar.getParentFrame(), &mBars) << "attached at once while the manager is in the tree";

    // Seen on the first update (the health differs from nothing), gone from 0.75 s.
    auto seenFor = [&](int frames) {
        int seen = 0;
        for (int i = 0; i < frames; ++i) {
            mBars.Update();
            seen += bar.getAlpha() > 0.0f;
        }
        return seen;
    };
    // 0.75 s at 32 frames a second is 24 frames. Watching for 48 shows that the bar appears and
    // also goes again; one frame either way is allowed at the edge.
    const int flash = static_cast<int>(0.75f / KF_STEP);
    EXPECT_NEAR(seenFor(2 * flash), flash, 1);
    EXPECT_EQ(seenFor(flash), 0) << "the same health shows nothing";
    prop.ImpactProp(1, false, false);
    EXPECT_NEAR(seenFor(2 * flash), flash, 1);
    EXPECT_TRUE(bar.getBar().getBack().getVisible());
    EXPECT_EQ(bar.getBar().getFill().getSourceRect().Height, static_cast<int>(132.0f * 4.0f / 5.0f));

    // The bar keeps the id by value; removing the prop's bar leaves none.
    mBars.RemoveHealthBar(prop.getId());
    EXPECT_TRUE(mBars.getBars().empty());
    EXPECT_TRUE(mBars.getChildren().empty());
    prop.UnloadStage();
}

TEST_F(HealthBarsTest, ABarIsHeldInsideTheSafeAreaByItsLeftAndBottomEdges)
{
    BuildingHealthBar bar(ObjectId(5));
    bar.getBar().LoadContent();
    mParent.AddChild(&bar, 0);
    const Vector2 size = bar.getInnerSize();
    // With a width of 0 the right-hand case below would pass without testing the bar's size.
    ASSERT_GT(size.X, 0.0f);
    struct Case {
        Vector2 at, held;
    };
    // The cases give a safe area from 96 to 1184 across and 54 to 666 down. The position is the
    // bar's left and bottom edge, so the right limit is 1184 less the width and the top limit 54
    // plus the height; the last case, already inside, must not move.
    for (const Case c :
         {Case{{10.0f, 300.0f}, {96.0f, 300.0f}}, Case{{500.0f, 700.0f}, {500.0f, 666.0f}},
          Case{{1250.0f, 300.0f}, {1184.0f - size.X, 300.0f}},
          Case{{500.0f, 10.0f}, {500.0f, 54.0f + size.Y}}, Case{{500.0f, 300.0f}, {500.0f, 300.0f}}}) {
        bar.setPosition(c.at);
        bar.ClampPositionToSafe();
        EXPECT_FLOAT_EQ(bar.getPosition().X, c.held.X) << c.at.X << ", " << c.at.Y;
        EXPECT_FLOAT_EQ(bar.getPosition().Y, c.held.Y) << c.at.X << ", " << c.at.Y;
    }
    // The bar is a local and mParent outlives it, so it leaves the tree before it is destroyed.
    bar.RemoveFromTree();
}

TEST_F(HealthBarsTest, BubblesKeepTheirIdsAndOneDestroyRemovesEveryBubbleOfTheSerial)
{
    mBubbles.Construct(&mParent);
    mBubbles.LoadContent();
    {
        const ObjectId gone(41);
        mBubbles.AddAndShowHealthBubble(&gone);
    }
    const ObjectId second(42);
    mBubbles.AddAndShowHealthBubble(&second);
    // The same id added twice makes two bubbles: adding does not look for one already there.
    mBubbles.AddAndShowHealthBubble(&second);
    ASSERT_EQ(mBubbles.getBubbles().size(), 3u);
    EXPECT_EQ(mBubbles.getBubbles()[0]->getId().miSerial, 41) << "a copy outlives the caller's id";
    for (HealthBubble* bubble : mBubbles.getBubbles())
        EXPECT_EQ(bubble->getParentFrame(), &mBubbles) << "attached once";

    // A bubble whose vehicle cannot be found resets and asks to leave the tree.
    EXPECT_TRUE(mBubbles.getBubbles()[0]->UpdateAnimation(KF_STEP));
    EXPECT_FALSE(mBubbles.getBubbles()[0]->getStalk().getVisible());

    mBubbles.DestroyHealthBubble(&second);
    ASSERT_EQ(mBubbles.getBubbles().size(), 1u);
    EXPECT_EQ(mBubbles.getBubbles()[0]->getId().miSerial, 41);
}

// The list has room for the special vehicles of a feature from the start: the first bubbles of a
// play take no new storage for it.
TEST_F(HealthBarsTest, BubblesUpToTheRoomGivenKeepTheListsStorage)
{
    mBubbles.Construct(&mParent);
    mBubbles.LoadContent();
    // A vector that grows moves its storage, so the same address after the last bubble shows that
    // the room was there before the first.
    HealthBubble* const* storage = mBubbles.getBubbles().data();
    for (int i = 0; i < HealthBubbleManager::KI_RESERVED_BUBBLES; ++i) {
        const ObjectId id(100 + i);
        mBubbles.AddAndShowHealthBubble(&id);
    }
    EXPECT_EQ(mBubbles.getBubbles().size(), static_cast<size_t>(HealthBubbleManager::KI_RESERVED_BUBBLES));
    EXPECT_EQ(mBubbles.getBubbles().data(), storage);
}

} // namespace
