// The page dots: the row's layout and size, the lit dot as the page changes, and the row
// discarded with the tree.
#include <gtest/gtest.h>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define PLACEMENT_DOTS_COUNTS_HEAP_CALLS 1
#endif
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibMenus/PlacementDots.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using ZarvoLib::CGtTexture;
using ZarvoLib::PlacementDots;
using ZarvoLib::TextureSheetManager;

class PlacementDotsTest : public testing::Test {
protected:
    void SetUp() override
    {
        mpUnlit = TextureSheetManager::AddTexture(PlacementDots::K_UNLIT_DOT, Cell());
        mpLit = TextureSheetManager::AddTexture(PlacementDots::K_LIT_DOT, Cell());
    }
    void TearDown() override { TextureSheetManager::Release(); }
    static CGtTexture* Cell()
    {
        return new CGtTexture(nullptr, Xna::Graphics::Rectangle(0, 0, 16, 16), Xna::Vector2(16.0f, 16.0f));
    }
    // Which dot is lit, -1 when none or more than one.
    int LitDot(const PlacementDots& dots) const
    {
        // A dot wearing neither cell ends the search with -1 too, so a match with an expected
        // index also proves that every other dot in the row is unlit.
        int lit = -1;
        for (size_t i = 0; i < dots.getDots().size(); ++i) {
            if (dots.getDots()[i].getImageTexture() == mpLit) {
                if (lit >= 0)
                    return -1;
                lit = static_cast<int>(i);
            } else if (dots.getDots()[i].getImageTexture() != mpUnlit) {
                return -1;
            }
        }
        return lit;
    }

    CGtTexture* mpUnlit = nullptr;
    CGtTexture* mpLit = nullptr;
};

TEST_F(PlacementDotsTest, ConstructLaysTheDotsOutAndSizesTheRow)
{
    struct Case {
        int selected, count;
        float width;
    };
    // Dots are 16 wide and start 40 apart, so a row is 40 * (count - 1) + 16 wide: 3 dots give 96,
    // 2 give 56, 6 give 216, and a single dot is just its own 16.
    for (const Case& c : {Case{0, 3, 96.0f}, Case{1, 2, 56.0f}, Case{5, 6, 216.0f}, Case{0, 1, 16.0f}}) {
        SCOPED_TRACE(c.count);
        PlacementDots dots;
        dots.Construct(c.selected, c.count);
        // The size check has to stop the test on failure, because back() below is undefined on an
        // empty row.
        ASSERT_EQ(dots.getDots().size(), static_cast<size_t>(c.count));
        EXPECT_EQ(LitDot(dots), c.selected);
        EXPECT_EQ(dots.getDots().back().getPosition().X, 40.0f * static_cast<float>(c.count - 1));
        EXPECT_EQ(dots.getInnerSize().X, c.width);
        EXPECT_EQ(dots.getInnerSize().Y, 16.0f);
        EXPECT_EQ(dots.getOriginalSize().X, c.width);
    }
}

TEST_F(PlacementDotsTest, SetSelectedDotMovesTheLightOnlyToAnotherExistingDot)
{
    PlacementDots dots;
    dots.Construct(0, 3);
    dots.SetSelectedDot(2);
    EXPECT_EQ(LitDot(dots), 2);
    // 2 is already lit, 3 is the first index past the end of a three-dot row, and 7 lies well
    // beyond it.
    for (int unchanged : {2, 3, 7}) {
        dots.SetSelectedDot(unchanged);
        EXPECT_EQ(LitDot(dots), 2);
        EXPECT_EQ(dots.getSelectedDot(), 2);
    }
}

TEST_F(PlacementDotsTest, LeavingTheTreeDiscardsTheDotsUntilTheNextConstruct)
{
    ZarvoLib::CGt2dFrame parent;
    PlacementDots dots;
    dots.Construct(1, 3);
    parent.AddChild(&dots, 0);
    ASSERT_EQ(dots.getChildren().size(), 3u);
    EXPECT_EQ(dots.getDots()[2].getParentFrame(), &dots);
    dots.RemoveFromTree();
    EXPECT_TRUE(dots.getDots().empty());
    EXPECT_TRUE(dots.getChildren().empty());
    // The selection survives the discard: index 1 from Construct is still reported although no dot
    // is left, and a change to 0 is refused because no dot 0 exists.
    dots.SetSelectedDot(0);
    EXPECT_EQ(dots.getSelectedDot(), 1) << "no dots: nothing changes";
    // The same object is built again with another count, so nothing left from the first row of
    // three may show up in the second.
    dots.Construct(0, 2);
    EXPECT_EQ(LitDot(dots), 0);
}

// The owner reserves the row at its load: a first entry that makes the row makes no heap call.
TEST_F(PlacementDotsTest, ARowWithinTheReservedRoomIsMadeWithoutAHeapCall)
{
    PlacementDots earlier; // the dots' textures looked up once before
    earlier.Construct(0, 1);
    PlacementDots dots;
    dots.Reserve(18);
#ifdef PLACEMENT_DOTS_COUNTS_HEAP_CALLS
    // Counting encloses Construct alone, which keeps the allocations of Reserve and of the test
    // framework out of the result.
    FrameCounters::StartCountingHeapCalls();
#endif
    dots.Construct(2, 18);
#ifdef PLACEMENT_DOTS_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
    // These checks run in every build, so the test still proves something about the row where the
    // counters are left out.
    EXPECT_EQ(dots.getDots().size(), 18u);
    EXPECT_EQ(LitDot(dots), 2);
}

} // namespace
