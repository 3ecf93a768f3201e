// The arcade escapes gauge's slots: built from the level's allowed and used escapes, rebuilt from
// scratch, freed when the gauge leaves the tree, and left alone when the gauge is destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HUDTestSupport.h"
#include "ZarvoLibHUD/ArcadeEscapedSegment.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibLevel/WorldScreen.h"

namespace {

using namespace ZarvoLib;

class ArcadeEscapesTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mGauge.Construct(&mParent);
    }
    void TearDown() override
    {
        mGauge.Hide();
        mGauge.OnRemoveFromTree();
        WorldScreen::miMaxEscapingVehiclesStandIn = WorldScreen::KI_MAX_ESCAPED_VEHICLES;
        WorldScreen::miNumEscapedStandIn = 0;
        HUDFixture::TearDown();
    }
    static void Level(int allowed, int escaped)
    {
        WorldScreen::miMaxEscapingVehiclesStandIn = allowed;
        WorldScreen::miNumEscapedStandIn = escaped;
    }

    CGt2dFrame mParent;
    ArcadeEscapes mGauge;
};

TEST_F(ArcadeEscapesTest, OneSlotPerAllowedEscapeWithTheUsedOnesMarked)
{
    struct Case {
        int allowed, escaped;
        float width;
    };
    const Case cases[] = {{5, 2, 225.0f}, {0, 0, 0.0f}, {3, 5, 135.0f}, {1, 0, 45.0f}};
    for (const Case& c : cases) {
        Level(c.allowed, c.escaped);
        mGauge.SetEscapes();
        const auto& segments = mGauge.getSegments();
        ASSERT_EQ(segments.size(), static_cast<size_t>(c.allowed));
        EXPECT_EQ(mGauge.getChildren().size(), segments.size());
        for (int i = 0; i < c.allowed; ++i) {
            const ArcadeEscapedSegment* segment = segments[static_cast<size_t>(i)];
            EXPECT_EQ(segment->getPosition().X, 45.0f * static_cast<float>(i));
            EXPECT_EQ(segment->getPosition().Y, 0.0f);
            EXPECT_EQ(segment->getHandle().X, 0.5f);
            EXPECT_EQ(segment->getParentFrame(), &mGauge);
            EXPECT_EQ(segment->getLayer(), 7);
            EXPECT_EQ(segment->mbEscaped, i < c.escaped);
        }
        EXPECT_EQ(mGauge.getInnerSize().X, c.width);
        EXPECT_EQ(mGauge.getInnerSize().Y, 50.0f);
        EXPECT_EQ(mGauge.getOriginalSize().X, c.width);
    }
}

// Twice leaves what once does: the old slots are out of the tree and freed (the sanitizer build
// reports any left behind).
TEST_F(ArcadeEscapesTest, RebuildingReplacesTheSlots)
{
    Level(5, 2);
    mGauge.SetEscapes();
    mGauge.SetEscapes();
    ASSERT_EQ(mGauge.getSegments().size(), 5u);
    ASSERT_EQ(mGauge.getChildren().size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(mGauge.getChildren()[i], mGauge.getSegments()[i]);
    EXPECT_TRUE(mGauge.getSegments()[1]->mbEscaped);
    EXPECT_FALSE(mGauge.getSegments()[2]->mbEscaped);
}

TEST_F(ArcadeEscapesTest, ShowingBuildsTheSlotsAndHidingFreesThem)
{
    Level(4, 1);
    mGauge.Show();
    EXPECT_EQ(mGauge.getSegments().size(), 4u);
    mGauge.Hide();
    EXPECT_TRUE(mGauge.getSegments().empty());
    EXPECT_TRUE(mGauge.getChildren().empty());
    // The escapes used since show up at the next show.
    Level(4, 3);
    mGauge.Show();
    EXPECT_TRUE(mGauge.getSegments()[2]->mbEscaped);
}

TEST_F(ArcadeEscapesTest, DestroyingTheGaugeLeavesItsSlotsAlive)
{
    Level(3, 0);
    std::vector<ArcadeEscapedSegment*> slots;
    {
        auto gauge = std::make_unique<ArcadeEscapes>();
        gauge->Construct(&mParent);
        gauge->SetEscapes();
        slots.assign(gauge->getSegments().begin(), gauge->getSegments().end());
    }
    // Still ours to use and to free.
    for (ArcadeEscapedSegment* slot : slots) {
        slot->mbEscaped = true;
        delete slot;
    }
}

} // namespace
