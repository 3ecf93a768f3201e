// The screen and table framework and the bars on the stand-in layouts: pull-to-refresh as a
// state machine driven by drags, the header's texts, the edit/back button, the right tab's
// insets, cells from layouts, and the navigation bar, category bar and badge.

#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "zelkui/WEXLA_CatBarViewController.h"
#include "zelkui/WEXLA_NavBarViewController.h"
#include "zelkui/WEXLA_TabsAndTableViewController.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace {

using zelk::WEXLA_UpdateTableHeaderView;

// A list screen that refreshes on a pull and counts its requests.
class RefreshingScreen : public zelk::WEXLA_TabsAndTableViewController {
public:
    // The flag decides what `canReloadTableViewDataSource` answers, so one class serves both for
    // screens that may refresh and for those that may not.
    explicit RefreshingScreen(bool canReload) : mbCanReload(canReload) { }
    std::string getLeftTabName() override { return "Updates"; }
    std::string getRightTabName() override { return "Invitations to play"; }
    bool canReloadTableViewDataSource() const override { return mbCanReload; }
    // Only counts and never reports an end, so a refresh stays in progress until the test itself
    // calls `synchingDone`.
    void reloadTableViewDataSource(bool) override { ++miReloads; }

    bool mbCanReload;
    int miReloads = 0;
};

// Sets up the texts and layouts the screens need. The English table is written first, then the
// bundle is opened on its folder and given to the string manager; the layouts are registered
// before any test asks for a view.
class WEXLA_FrameworkTest : public testing::Test {
protected:
    WEXLA_FrameworkTest()
    {
        uiTest::WriteEnglishTable(mFolder, "");
        mpBundle = std::make_unique<fnd::Bundle>(mFolder.Path().string());
        zelk::WEXLA_StringManager::Sources sources;
        // The sources hold a plain pointer, so the fixture has to keep the bundle alive for as
        // long as texts are looked up.
        sources.bundle = mpBundle.get();
        zelk::WEXLA_StringManager::setSources(std::move(sources));
        zelk::RegisterWEXLAUILayouts();
    }
    // A destructor's body runs before the members are destroyed, so the shared state is reset
    // while the bundle and its folder still exist.
    ~WEXLA_FrameworkTest() override { uiTest::ResetUiState(); }

    std::shared_ptr<RefreshingScreen> makeScreen(bool canReload = true)
    {
        auto screen = std::make_shared<RefreshingScreen>(canReload);
        // Asking for the view loads the layout, and the tests use the table, header and buttons
        // right afterwards.
        screen->view();
        return screen;
    }
    // Drags the table so that its offset ends at y, then lets go.
    static void pull(uik::TableView& table, double y, bool release = true)
    {
        table.beginDrag();
        // A drag moves the offset the opposite way, hence the minus sign: from offset 0, a target
        // of -65 needs a drag of +65. The current offset is subtracted, so the target holds
        // wherever the table stands.
        table.dragBy(0.0, -(y - table.contentOffset().y));
        // With `release` false the drag stays open, which lets a test look at the header in
        // between and end the drag itself.
        if (release)
            table.endDrag();
    }

    // Declared before the bundle, so the folder is destroyed after it.
    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
};

TEST_F(WEXLA_FrameworkTest, PullingToExactlyTheThresholdAndReleasingRefreshesOnce)
{
    auto screen = makeScreen();
    uik::TableView& table = *screen->mMainTableView;
    WEXLA_UpdateTableHeaderView& header = *screen->mUpdateHeaderView;
    EXPECT_EQ(header.frame(), uik::Rect(0, -60, 320, 60)) << "just above the first row";
    EXPECT_EQ(header.mStatusLblView->text(), "Pull down to update");

    // The two limits differ at exactly -65: the text changes only below it, while letting go there
    // already refreshes. The header therefore still says to pull when the refresh starts.
    pull(table, -65.0, false);
    EXPECT_EQ(header.getStatus(), WEXLA_UpdateTableHeaderView::K_STATUS_PULL)
        << "the release text only below -65";
    table.endDrag();
    EXPECT_TRUE(screen->isReloadingTable());
    EXPECT_EQ(screen->miReloads, 1);
    EXPECT_EQ(header.getStatus(), WEXLA_UpdateTableHeaderView::K_STATUS_LOADING);
    EXPECT_EQ(header.mStatusLblView->text(), "Loading...");
    EXPECT_TRUE(header.mActivityView->isAnimating());
    // The top inset of 60 equals the header's height and keeps it in sight during the refresh.
    EXPECT_EQ(table.contentInset(), (uik::EdgeInsets{60, 0, 0, 0}));

    // -120 is far past the threshold, so only the refresh already in progress can stop a second
    // request.
    pull(table, -120.0);
    EXPECT_EQ(screen->miReloads, 1) << "a second pull during the refresh changes nothing";
    EXPECT_EQ(header.getStatus(), WEXLA_UpdateTableHeaderView::K_STATUS_LOADING);

    // No date has been set on this header yet, so the line is empty. It reads "Never updated" only
    // after an explicit empty date, as a later test shows.
    EXPECT_EQ(header.mLastUpdateTimeLblView->text(), "");
    screen->synchingDone();
    EXPECT_FALSE(screen->isReloadingTable());
    // The inset goes back to 6 at the top, not to 0.
    EXPECT_EQ(table.contentInset(), (uik::EdgeInsets{6, 0, 0, 0}));
    EXPECT_EQ(header.getStatus(), WEXLA_UpdateTableHeaderView::K_STATUS_PULL);
    EXPECT_FALSE(header.mActivityView->isAnimating());
    ASSERT_TRUE(header.lastUpdateDate().has_value());
    // `rfind` with position 0 tests for a prefix. The time itself changes from run to run, so only
    // the fixed text and the replaced placeholder are checked.
    EXPECT_EQ(header.mLastUpdateTimeLblView->text().rfind("Last update: ", 0), 0u);
    EXPECT_NE(header.mLastUpdateTimeLblView->text(), "Last update: %TIME%");
}

TEST_F(WEXLA_FrameworkTest, TheStatusFollowsTheOffsetWhileDraggingAndAShortPullDoesNotRefresh)
{
    auto screen = makeScreen();
    uik::TableView& table = *screen->mMainTableView;
    WEXLA_UpdateTableHeaderView& header = *screen->mUpdateHeaderView;
    // One point past the threshold is enough for the release text.
    pull(table, -66.0, false);
    EXPECT_EQ(header.getStatus(), WEXLA_UpdateTableHeaderView::K_STATUS_RELEASE);
    EXPECT_EQ(header.mStatusLblView->text(), "Release to update");
    // Dragging back by 20 moves the offset from -66 to -46, so the header asks for a pull again
    // before the finger lifts. The release is then judged by the final offset, not by the furthest
    // one reached.
    table.dragBy(0.0, -20.0);
    EXPECT_EQ(header.getStatus(), WEXLA_UpdateTableHeaderView::K_STATUS_PULL) << "back above the threshold";
    table.endDrag();
    EXPECT_FALSE(screen->isReloadingTable());
    EXPECT_EQ(screen->miReloads, 0);
    EXPECT_FALSE(screen->isCheckingForRefresh());
}

TEST_F(WEXLA_FrameworkTest, AScreenThatCannotReloadNeverRefreshes)
{
    auto screen = makeScreen(false);
    // -100 would refresh any screen that allows it, so the outcome depends on
    // `canReloadTableViewDataSource` alone.
    pull(*screen->mMainTableView, -100.0);
    EXPECT_FALSE(screen->isReloadingTable());
    EXPECT_EQ(screen->miReloads, 0);
}

TEST_F(WEXLA_FrameworkTest, TheHeaderSaysNeverBeforeTheFirstRefresh)
{
    auto screen = makeScreen();
    screen->mUpdateHeaderView->setMLastUpdateDate(std::nullopt);
    EXPECT_EQ(screen->mUpdateHeaderView->mLastUpdateTimeLblView->text(), "Never updated");
    // 7 is none of the statuses used above. It is stored as given, but the label isn't touched.
    screen->mUpdateHeaderView->setStatus(7);
    EXPECT_EQ(screen->mUpdateHeaderView->getStatus(), 7);
    EXPECT_EQ(screen->mUpdateHeaderView->mStatusLblView->text(), "Pull down to update")
        << "other values keep the text";
}

TEST_F(WEXLA_FrameworkTest, TabsEditBackButtonAndTheRightTabsInsets)
{
    auto screen = makeScreen();
    EXPECT_EQ(screen->mLeftTabBtnView->currentTitle(), "Updates");
    screen->rightTabPressed();
    EXPECT_TRUE(screen->mRightTabBtnView->isSelected());
    EXPECT_FALSE(screen->mLeftTabBtnView->isSelected());
    screen->leftTabPressed();
    EXPECT_TRUE(screen->mLeftTabBtnView->isSelected());
    // Touching down on the selected left tab takes its selection away, before any press is
    // reported.
    screen->leftTabTouchDown();
    EXPECT_FALSE(screen->mLeftTabBtnView->isSelected());
    // The right tab lost its selection when the left one was pressed, so leaving it by a drag sets
    // the state rather than restoring it.
    screen->rightTabDragExit();
    EXPECT_TRUE(screen->mRightTabBtnView->isSelected()) << "selected whether or not it was before";

    // State 1 shows "Edit", 2 shows "Back", and 0 only disables the button.
    screen->setEditBackTabState(1);
    EXPECT_EQ(screen->mEditBackTabBtnView->currentTitle(), "Edit");
    EXPECT_TRUE(screen->mEditBackTabBtnView->isEnabled());
    screen->setEditBackTabState(0);
    EXPECT_FALSE(screen->mEditBackTabBtnView->isEnabled());
    // The title is read for the normal state because the button is disabled at this point, and
    // `currentTitle` would depend on that state.
    EXPECT_EQ(screen->mEditBackTabBtnView->titleForState(uik::K_CONTROL_STATE_NORMAL),
              std::optional<std::string>("Edit"))
        << "keeps its last title";
    EXPECT_EQ(screen->editBackTabState(), 0);
    screen->setEditBackTabState(2);
    EXPECT_EQ(screen->mEditBackTabBtnView->currentTitle(), "Back");

    // A count above zero shows the badge and adds 8 to the tab's right content inset; at zero both
    // go away again.
    screen->setRightTabNumber(3);
    EXPECT_FALSE(screen->mRightCounter->mCounterLbl->isHidden());
    EXPECT_EQ(screen->rightTabContentInsets(), (uik::EdgeInsets{2, 0, -2, 8})) << "room for the badge";
    screen->setRightTabNumber(0);
    EXPECT_TRUE(screen->mRightCounter->mCounterLbl->isHidden());
    EXPECT_EQ(screen->rightTabContentInsets(), (uik::EdgeInsets{2, 0, -2, 0}));
}

// A minimal cell that names its own layout and records each highlight it is told to show, so a
// test can tell a skipped call from a repeated one.
class TestCell : public zelk::WEXLA_TableViewCell {
public:
    static std::string getNibName() { return "TestCell"; }
    void highlightCell(bool highlighted) override { mHighlights.push_back(highlighted); }
    std::vector<bool> mHighlights;
};

TEST_F(WEXLA_FrameworkTest, CellsComeFromTheirLayoutInitializedAndAnUnselectableOneShowsNoHighlight)
{
    // The plain view comes before the cell, so the loader has to look through the layout's views
    // and can't just take the first.
    uik::LayoutRegistry::shared().registerLayout("TestCell",
                                                 [](uik::LayoutOwner*) -> std::vector<uik::ViewRef> {
                                                     return {uik::make<uik::View>(), uik::make<TestCell>()};
                                                 });
    uik::LayoutRegistry::shared().registerLayout(
        "NoCell", [](uik::LayoutOwner*) -> std::vector<uik::ViewRef> { return {uik::make<uik::View>()}; });
    auto cell = zelk::WEXLA_TableViewCell::createCell<TestCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->mIsSelectable);
    cell->setHighlighted(true);
    EXPECT_TRUE(cell->isHighlighted());
    // Once the cell is unselectable, even switching the highlight off is ignored: the state stays
    // true and no second entry is recorded.
    cell->mIsSelectable = false;
    cell->setHighlighted(false);
    EXPECT_TRUE(cell->isHighlighted()) << "nothing at all happens";
    EXPECT_EQ(cell->mHighlights, std::vector<bool>{true});
    // A layout without a cell gives null, so callers have to check the result.
    EXPECT_EQ(zelk::WEXLA_TableViewCell::cellFromNibNamed("NoCell"), nullptr);
}

TEST_F(WEXLA_FrameworkTest, TheBadgeHidesAtZeroAndBelow)
{
    auto badge = zelk::WEXLA_CounterView::counterViewFromNib();
    ASSERT_NE(badge, nullptr);
    // The number is written to the label even while the badge is hidden, so -3 reads "-3".
    for (int value : {0, -3}) {
        badge->setLblValue(value);
        EXPECT_TRUE(badge->mCounterImg->isHidden()) << value;
        EXPECT_TRUE(badge->mCounterLbl->isHidden()) << value;
        EXPECT_EQ(badge->mCounterLbl->text(), std::to_string(value));
    }
    badge->setLblValue(1);
    EXPECT_FALSE(badge->mCounterImg->isHidden());
    EXPECT_EQ(badge->mCounterLbl->text(), "1");
}

TEST_F(WEXLA_FrameworkTest, TheCategoryBarSelectsOneCategoryAndForwardsPresses)
{
    // Both images are registered by name before the bar is loaded, because the checks below read
    // the name of the badge's image.
    uik::Image::registerNamed("number_count_placeholder.png", {24, 24});
    uik::Image::registerNamed("number_count_placeholder_orange.png", {24, 24});
    auto bar =
        std::make_shared<zelk::WEXLA_CatBarViewController>(zelk::WEXLA_CatBarViewController::K_HORIZONTAL);
    bar->view();
    EXPECT_EQ(bar->mFriendsBtnView->currentTitle(), "Friends");
    EXPECT_EQ(bar->getCurrCatString(), "Default At Entrance");
    bar->selectCat(2);
    EXPECT_TRUE(bar->mFriendsBtnView->isSelected());
    EXPECT_FALSE(bar->mNewsBtnView->isSelected());
    EXPECT_EQ(bar->getCurrCatString(), "Friends");
    EXPECT_FALSE(bar->mFriendsImgView->isHidden());
    EXPECT_EQ(bar->mNewsBadgeCounter->mCounterImg->image()->name(), "number_count_placeholder.png");
    // The news badge turns orange only while news, category 1, is selected. With friends selected
    // it has the plain image.
    bar->selectCat(1);
    EXPECT_EQ(bar->mNewsBadgeCounter->mCounterImg->image()->name(), "number_count_placeholder_orange.png");
    // 4 matches no category: every arrow is hidden, every button is deselected and the text falls
    // back to the one shown before the first choice.
    bar->selectCat(4);
    EXPECT_EQ(bar->getCurrCatString(), "Default At Entrance");
    EXPECT_EQ(bar->mNewsBadgeCounter->mCounterImg->image()->name(), "number_count_placeholder.png");
    for (const auto& image : {bar->mNewsImgView, bar->mFriendsImgView, bar->mProfileImgView})
        EXPECT_TRUE(image->isHidden());
    for (const auto& button : {bar->mNewsBtnView, bar->mFriendsBtnView, bar->mProfileBtnView})
        EXPECT_FALSE(button->isSelected());

    std::vector<std::string> calls;
    // The profile action is left unset on purpose. Tapping that button between the two others must
    // neither call anything nor disturb the next tap.
    zelk::WEXLA_BarActions actions;
    actions.goToNewsFeed = [&calls] { calls.push_back("news"); };
    actions.goToFriends = [&calls] { calls.push_back("friends"); };
    bar->setMDelegate(actions);
    bar->mFriendsBtnView->simulateTap();
    bar->mProfileBtnView->simulateTap();
    bar->mNewsBtnView->simulateTap();
    EXPECT_EQ(calls, (std::vector<std::string>{"friends", "news"})) << "no profile action, no call";
}

TEST_F(WEXLA_FrameworkTest, FlippingTheCategoryBarPlacesFromTheLoadedPositions)
{
    auto bar =
        std::make_shared<zelk::WEXLA_CatBarViewController>(zelk::WEXLA_CatBarViewController::K_VERTICAL);
    bar->view();
    // Read after loading and before any flip; every place expected below is measured from these
    // two values.
    const double buttons = bar->mNewsBtnView->frame().origin.x;
    const double arrows = bar->mProfileImgView->frame().origin.x;
    // Flipping twice the same way must give the same places. If each flip started from the current
    // frame, the second pass would find the news button at +4 instead of +2.
    for (int i = 0; i < 2; ++i) {
        bar->flipNavImage(true);
        EXPECT_EQ(bar->mNavImgView->transform(), uik::AffineTransform::scale(-1, 1));
        EXPECT_EQ(bar->mNewsBtnView->frame().origin.x, buttons + 2);
        EXPECT_EQ(bar->mProfileBtnView->frame().origin.x, buttons + 4);
        EXPECT_EQ(bar->mFriendsImgView->frame().origin.x, arrows + 3);
        EXPECT_EQ(bar->mNewsBadgeCounter->frame().origin.x, buttons + 17) << "not accumulated";
    }
    // Flipping back clears the mirror and moves the badge from +17 to +15, but doesn't return the
    // buttons to their loaded place.
    bar->flipNavImage(false);
    EXPECT_TRUE(bar->mNavImgView->transform().isIdentity());
    EXPECT_EQ(bar->mNewsBadgeCounter->frame().origin.x, buttons + 15);
    EXPECT_EQ(bar->mNewsBtnView->frame().origin.x, buttons + 2) << "the buttons keep their place";
}

TEST_F(WEXLA_FrameworkTest, TheNavigationBarPutsItsLogoByTheSide)
{
    auto bar = std::make_shared<zelk::WEXLA_NavBarViewController>();
    bar->view();
    bar->flipImage(false);
    EXPECT_EQ(bar->mLogoImgView->frame(), uik::Rect(270, 2, 40, 40)) << "320 - 40 - 10";
    bar->flipImage(true);
    // The flipped bar has the logo 10 from the left edge, the same margin it had on the right.
    EXPECT_EQ(bar->mLogoImgView->frame(), uik::Rect(10, 2, 40, 40));
    EXPECT_EQ(bar->mNavImgView->transform(), uik::AffineTransform::scale(-1, 1));
    bar->setTitle("News");
    EXPECT_EQ(bar->mTitleLblView->text(), "News");
    bar->disableLogoIcon(true);
    EXPECT_TRUE(bar->mLogoImgView->isHidden());
    int pressed = 0;
    zelk::WEXLA_BarActions actions;
    actions.logoPressed = [&pressed] { ++pressed; };
    bar->setMDelegate(actions);
    // The icon was hidden just above, yet calling `logoPressed` still runs the action: hiding the
    // logo doesn't cut off the delegate.
    bar->logoPressed();
    EXPECT_EQ(pressed, 1);
}

} // namespace
