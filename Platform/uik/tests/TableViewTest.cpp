/*
 * Tests a table view that asks its data source for cells only as rows come into view and hands
 * cells of departed rows out again. The fixture puts a table five rows high in a window, and a
 * recording source notes which rows are asked for, which are selected and how many cells are
 * built. Tests call reloadData first, then scroll, tap or change the rows and compare the records
 * with the cells shown. Window points are 40 more than table points in y, as the table starts
 * there. The last test drives a plain scroll view by hand to check pulling and springing back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/Button.h"
#include "uik/Layout.h"
#include "uik/TableView.h"
#include "uik/Window.h"

namespace uik {
namespace {

// A cell class whose layout is registered under its name, as the interface files were.
class NamedCell : public TableViewCell {
public:
    NamedCell() : TableViewCell("NamedCell") { }
    int miReuses = 0;
    void prepareForReuse() override
    {
        // The base class's own reset still has to run; the override only adds a count, by which a
        // test can tell reused cells from new ones.
        TableViewCell::prepareForReuse();
        ++miReuses;
    }
};

// Rows "s.r" in two sections; records every question.
class Source : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<int> rows{30, 5};
    std::vector<IndexPath> asked;
    std::vector<IndexPath> selected;
    int made = 0;

    int numberOfSections(TableView&) override { return int(rows.size()); }
    int numberOfRows(TableView&, int section) override { return rows[size_t(section)]; }
    // A pooled cell is taken first and a new one built only when the pool has none, so made counts
    // cells built and not rows served. The text is set on both paths because a reused cell still
    // carries that of its former row.
    TableViewCellRef cellForRow(TableView& table, IndexPath path) override
    {
        asked.push_back(path);
        TableViewCellRef cell = table.dequeueReusableCell("NamedCell");
        if (!cell) {
            cell = cellFromNibNamed<TableViewCell>("NamedCell");
            ++made;
        }
        cell->textLabel().setText(std::to_string(path.section) + "." + std::to_string(path.row));
        return cell;
    }
    std::optional<double> heightForHeader(TableView&, int section) override
    {
        // Only section 1 has a header height. With 30 and 5 rows of 44 points the content is 35 *
        // 44 + 20 = 1560 points high.
        return section == 1 ? std::optional<double>(20.0) : std::nullopt;
    }
    void didSelectRow(TableView&, IndexPath path) override { selected.push_back(path); }
};

class TableViewTest : public testing::UikTest {
protected:
    void SetUp() override
    {
        UikTest::SetUp();
        // The layout must be registered before the first reload, since the source builds its cells
        // from it by name.
        LayoutRegistry::shared().registerLayout("NamedCell", [](LayoutOwner*) {
            // A label first, as a file may hold other objects before the cell.
            return std::vector<ViewRef>{make<Label>(), make<NamedCell>()};
        });
        mpWindow = make<Window>(Rect(0, 0, 320, 480));
        mpTable = make<TableView>(Rect(0, 40, 320, 220)); // 5 rows of 44
        mpTable->setDataSource(mpSource);
        mpTable->setDelegate(mpSource);
        mpWindow->addSubview(mpTable);
        mpWindow->makeKeyAndVisible();
    }

    std::vector<std::string> shownTexts() const
    {
        std::vector<std::string> texts;
        for (const TableViewCellRef& cell : mpTable->visibleCells())
            texts.push_back(cell->textLabel().text());
        return texts;
    }

    // The table does not keep its data source alive, so the fixture holds it for the length of the
    // test.
    std::shared_ptr<Source> mpSource = std::make_shared<Source>();
    std::shared_ptr<Window> mpWindow;
    std::shared_ptr<TableView> mpTable;
};

TEST_F(TableViewTest, OnlyTheVisibleRowsGetCells)
{
    mpTable->reloadData();
    // Five rows of 44 fill the 220 points exactly. Row 5 begins at 220, on the lower edge, and
    // must not be asked for.
    EXPECT_EQ(mpSource->asked, (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"0.0", "0.1", "0.2", "0.3", "0.4"}));
    EXPECT_EQ(mpTable->contentSize().height, 35 * 44 + 20);
    EXPECT_EQ(mpTable->rectForRow({1, 0}), Rect(0, 30 * 44 + 20, 320, 44)) << "after the section's header";
    // A row partly in view has a cell.
    mpTable->setContentOffset({0, 10});
    EXPECT_EQ(mpTable->indexPathsForVisibleRows().back(), (IndexPath{0, 5}));
    EXPECT_EQ(mpTable->indexPathsForVisibleRows().front(), (IndexPath{0, 0}));
}

TEST_F(TableViewTest, ReloadingRowsAsksOnlyForThoseAndKeepsTheOtherCells)
{
    mpTable->reloadData();
    const TableViewCellRef kept = mpTable->cellForRow({0, 2});
    mpSource->asked.clear();
    // The rows are given out of order and row 20 is out of view. The questions are expected in row
    // order, 1 then 3, with none for row 20.
    mpTable->reloadRows({{0, 3}, {0, 1}, {0, 20}});
    EXPECT_EQ(mpSource->asked, (std::vector<IndexPath>{{0, 1}, {0, 3}})) << "the visible ones, once each";
    EXPECT_EQ(mpTable->cellForRow({0, 2}), kept);
    EXPECT_EQ(mpSource->made, 5) << "the reloaded rows reuse their own cells";
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"0.0", "0.1", "0.2", "0.3", "0.4"}));
}

TEST_F(TableViewTest, ScrollingReusesTheCellsOfRowsThatLeft)
{
    mpTable->reloadData();
    EXPECT_EQ(mpSource->made, 5);
    // An offset of 440 shows rows 10 to 14, none of which was in view before. The old cells must
    // reach the pool before the new rows are asked for, or made would rise to 10.
    mpTable->setContentOffset({0, 44 * 10});
    EXPECT_EQ(mpSource->made, 5) << "the five cells that left serve the five rows that came";
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"0.10", "0.11", "0.12", "0.13", "0.14"}));
    EXPECT_EQ(mpTable->pooledCellCount(), 0u);
    int reuses = 0;
    for (const TableViewCellRef& cell : mpTable->visibleCells())
        reuses += std::static_pointer_cast<NamedCell>(cell)->miReuses;
    EXPECT_EQ(reuses, 5);
    // Scrolling to the end: the last section, its 20-point header just above the view.
    mpTable->setContentOffset(mpTable->maximumOffset());
    // The end is 1560 - 220 = 1340, which is also where row 1.0 begins, so the five rows of the
    // last section fill the view.
    EXPECT_EQ(mpTable->contentOffset().y, 35 * 44 + 20 - 220);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"1.0", "1.1", "1.2", "1.3", "1.4"}));
    EXPECT_EQ(mpSource->made, 5);
    // Dropping rows returns cells to the pool.
    mpSource->rows = {2, 0};
    mpTable->reloadData();
    EXPECT_TRUE(shownTexts().empty()) << "the offset stays, past the content";
    mpTable->setContentOffset({0, 0});
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"0.0", "0.1"}));
    // Two cells are shown again and the rest wait in the pool: with five made, that leaves three,
    // and none has been lost.
    EXPECT_EQ(mpTable->pooledCellCount() + 2, size_t(mpSource->made));
}

TEST_F(TableViewTest, ATapOnARowSelectsItAndTellsTheDelegate)
{
    mpTable->reloadData();
    // Row 1 is now at the top. The tap at 138 in the window is 98 down the table and 142 down the
    // content, and 142 / 44 falls in row 3.
    mpTable->setContentOffset({0, 44});
    // Window point y = 40 (table top) + 44 * 2 + 10: the third visible row, row 3.
    mpWindow->tap({100, 40 + 88 + 10});
    EXPECT_EQ(mpSource->selected, (std::vector<IndexPath>{{0, 3}}));
    EXPECT_EQ(mpTable->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_TRUE(mpTable->cellForRow({0, 3})->isSelected());
    mpTable->selectRow({0, 4});
    EXPECT_FALSE(mpTable->cellForRow({0, 3})->isSelected());
    EXPECT_EQ(mpSource->selected.size(), 1u) << "selecting from code tells no delegate";
    // A touch that leaves its row selects nothing.
    mpWindow->touchDown({100, 60});
    mpWindow->touchUp({100, 200});
    EXPECT_EQ(mpSource->selected.size(), 1u);
}

TEST_F(TableViewTest, AButtonInACellTakesItsTapAndTheRowIsNotSelected)
{
    mpTable->reloadData();
    auto accept = make<Button>(Rect(250, 7, 60, 30));
    int accepted = 0;
    accept->addTarget(K_CONTROL_TOUCH_UP_INSIDE, [&](Control&, ControlEvent) { ++accepted; });
    // The cell exists only after the reload. The button covers y 7 to 37 of it, so the tap 10
    // points below the row's top hits the button at x 260 and misses it at x 100.
    mpTable->cellForRow({0, 1})->contentView().addSubview(accept);
    // Row 1 spans y 44 to 88 in the table, 84 to 128 in the window.
    EXPECT_EQ(mpWindow->tap({260, 84 + 10}), accept.get());
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(mpSource->selected.empty());
    EXPECT_EQ(mpWindow->tap({100, 84 + 10}), mpTable.get()) << "beside the button: the row";
    EXPECT_EQ(mpSource->selected, (std::vector<IndexPath>{{0, 1}}));
}

TEST_F(TableViewTest, SectionHeaderViewsSitAboveTheirRows)
{
    class WithHeaders : public Source {
    public:
        ViewRef viewForHeader(TableView&, int section) override
        {
            auto header = make<Label>();
            // The tags 100 and 101 let the test find each header and tell headers from the table's
            // other subviews.
            header->setTag(100 + section);
            return header;
        }
    };
    auto source = std::make_shared<WithHeaders>();
    source->rows = {1, 1};
    mpTable->setDataSource(source);
    mpTable->setDelegate(source);
    mpTable->reloadData();
    const View* second = mpTable->viewWithTag(101);
    ASSERT_NE(second, nullptr);
    // Section 0 has no header height, so its single row takes 0 to 44, the second header 44 to 64,
    // and row 1.0 begins at 64.
    EXPECT_EQ(second->frame(), Rect(0, 44, 320, 20));
    EXPECT_EQ(mpTable->viewWithTag(100)->frame(), Rect(0, 0, 320, 0)) << "no header height: none to see";
    EXPECT_EQ(mpTable->rectForRow({1, 0}), Rect(0, 64, 320, 44));
    mpTable->reloadData();
    int headers = 0;
    for (const ViewRef& view : mpTable->subviews())
        headers += view->tag() >= 100 ? 1 : 0;
    EXPECT_EQ(headers, 2) << "a reload replaces the headers";
}

TEST_F(TableViewTest, ADataSourceThatGivesNoCellLeavesTheRowEmpty)
{
    class Empty : public TableViewDataSource {
    public:
        int numberOfRows(TableView&, int) override { return 3; }
        TableViewCellRef cellForRow(TableView&, IndexPath) override { return nullptr; }
    };
    auto empty = std::make_shared<Empty>();
    mpTable->setDataSource(empty);
    mpTable->reloadData();
    EXPECT_TRUE(mpTable->visibleCells().empty());
    EXPECT_EQ(mpTable->numberOfRows(0), 3);
    // This drops the test's own reference, and the table must notice at the next reload instead of
    // calling a destroyed object.
    empty.reset();
    mpTable->reloadData();
    EXPECT_EQ(mpTable->numberOfSections(), 0) << "a data source that is gone gives nothing";
}

TEST_F(TableViewTest, CellFromNibNamedBuildsTheFirstCellOfTheLayout)
{
    EXPECT_NE(cellFromNibNamed<NamedCell>("NamedCell"), nullptr);
    EXPECT_EQ(cellFromNibNamed<NamedCell>("Missing"), nullptr);
    LayoutRegistry::shared().registerLayout("NoCell",
                                            [](LayoutOwner*) { return std::vector<ViewRef>{make<Label>()}; });
    EXPECT_EQ(cellFromNibNamed<TableViewCell>("NoCell"), nullptr);
}

TEST_F(TableViewTest, PullingPastTheTopAndLettingGoSpringsBack)
{
    struct Puller : ScrollViewDelegate {
        std::vector<double> endOffsets;
        int scrolls = 0;
        void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
        // The offset is noted before any spring back. From 65 points of pull on, the delegate sets
        // a top inset of 65, which makes -65 a resting place, so the content stays there when the
        // drag ends.
        void scrollViewDidEndDragging(ScrollView& view, bool) override
        {
            endOffsets.push_back(view.contentOffset().y);
            if (view.contentOffset().y <= -65)
                view.setContentInset(EdgeInsets{65, 0, 0, 0});
        }
    };
    auto puller = std::make_shared<Puller>();
    ScrollView scroll(Rect(0, 0, 320, 200));
    scroll.setContentSize({320, 1000});
    scroll.setDelegate(puller);
    scroll.beginDrag();
    scroll.dragBy(0, 30);
    scroll.dragBy(0, 35);
    EXPECT_EQ(scroll.contentOffset().y, -65);
    scroll.endDrag();
    EXPECT_EQ(puller->endOffsets, std::vector<double>{-65});
    EXPECT_EQ(scroll.contentOffset().y, -65) << "held at the inset the delegate set";
    scroll.setContentInset({});
    scroll.beginDrag();
    scroll.dragBy(0, -2000);
    scroll.endDrag();
    // The content is 1000 points high and the view 200, so the last valid offset is 800.
    EXPECT_EQ(scroll.contentOffset().y, 800) << "sprung back to the bottom";
    scroll.setBounces(false);
    scroll.beginDrag();
    scroll.dragBy(0, 5000);
    // Checked before endDrag: without bouncing the offset is limited during the drag itself, not
    // corrected when the finger lifts.
    EXPECT_EQ(scroll.contentOffset().y, 0) << "no bounce: held at the top";
    scroll.endDrag();
    // The four dragBy calls each move the content, and the spring back to 800 makes the fifth.
    EXPECT_EQ(puller->scrolls, 5);
}

} // namespace
} // namespace uik
