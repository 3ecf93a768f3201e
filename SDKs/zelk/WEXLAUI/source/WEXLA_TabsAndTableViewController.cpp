/*
 * Runs a screen with two tabs over a table that reloads when pulled down. A drag arms
 * mCheckForRefresh, scrolling then switches the header between its pull and release texts, and
 * letting go past the threshold starts the reload. From there mReloadingTable blocks further pulls
 * until dataSourceDidFinishLoadingNewData clears it, so a reload has to end in that call, directly
 * or through synchingDone. The views may be missing, so each use checks for null.
 */
#include "zelkui/WEXLA_TabsAndTableViewController.h"

#include "uik/Animation.h"
#include "uik/Layout.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_StringManager.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

void WEXLA_TabsAndTableViewController::viewDidLoad()
{
    WEXLAUIViewController::viewDidLoad();
    setTabTitles();
    if (mMainTableView) {
        // shared_from_this needs the controller to be owned by a shared_ptr already. The two
        // pointers made from self share its ownership count and merely point at its data source
        // and delegate bases.
        const std::shared_ptr<WEXLA_TabsAndTableViewController> self(
            std::static_pointer_cast<WEXLA_TabsAndTableViewController>(shared_from_this()));
        mMainTableView->setDataSource(std::shared_ptr<uik::TableViewDataSource>(self, self.get()));
        mMainTableView->setDelegate(std::shared_ptr<uik::TableViewDelegate>(self, self.get()));
    }
    mUpdateHeaderView =
        uik::cellFromNibNamed<WEXLA_UpdateTableHeaderView>("WEXLA_UpdateTableHeaderView", this);
    if (mUpdateHeaderView) {
        mUpdateHeaderView->initialize(mRootControllerDelegate ? mRootControllerDelegate->getCustomTextColor()
                                                              : uik::Color::black());
        if (mMainTableView)
            mMainTableView->addSubview(mUpdateHeaderView);
    }
}

void WEXLA_TabsAndTableViewController::setTabTitles()
{
    if (mLeftTabBtnView)
        mLeftTabBtnView->setTitle(getLeftTabName(), uik::K_CONTROL_STATE_NORMAL);
    if (mRightTabBtnView)
        mRightTabBtnView->setTitle(getRightTabName(), uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_TabsAndTableViewController::setSelected(const std::shared_ptr<uik::Button>& button, bool selected)
{
    if (button)
        button->setSelected(selected);
}

void WEXLA_TabsAndTableViewController::unselectWhenHighlighted(const std::shared_ptr<uik::Button>& button)
{
    // Clears the selected state only while the button is highlighted; at other times the selection
    // stays as the tab handlers left it.
    if (button && button->isHighlighted())
        button->setSelected(false);
}

void WEXLA_TabsAndTableViewController::leftTabPressed()
{
    setSelected(mLeftTabBtnView, true);
    setSelected(mRightTabBtnView, false);
}

void WEXLA_TabsAndTableViewController::rightTabPressed()
{
    setSelected(mRightTabBtnView, true);
    setSelected(mLeftTabBtnView, false);
}

void WEXLA_TabsAndTableViewController::setEditBackTabState(int state)
{
    // The state is kept even when there is no button to show it.
    mEditBackTabState = state;
    if (!mEditBackTabBtnView)
        return;
    if (state == K_EDIT_BACK_EDIT || state == K_EDIT_BACK_BACK) {
        const int key = state == K_EDIT_BACK_EDIT ? WEXLA_NEWS_EDIT_STR : WEXLA_FRIENDS_BACK_STR;
        mEditBackTabBtnView->setTitle(WEXLA_StringManager::getSharedInstance().getStringWithKey(key),
                                      uik::K_CONTROL_STATE_NORMAL);
        mEditBackTabBtnView->setEnabled(true);
    } else {
        // Any other state only disables the button, which keeps its last title.
        mEditBackTabBtnView->setEnabled(false);
    }
}

double WEXLA_TabsAndTableViewController::rightTabTitleWidth()
{
    if (!mRightTabBtnView)
        return 0.0;
    uik::Label& label = mRightTabBtnView->titleLabel();
    // The title is measured in a box as wide as the label and as high as all its lines: a label of
    // 80 by 20 with 2 lines gives 80 by 40.
    const uik::Size box{label.bounds().size.width, label.bounds().size.height * label.numberOfLines()};
    return uik::TextMetrics::sizeWithFont(getRightTabName(), label.fontSize(), box,
                                          uik::LineBreakMode::WordWrap)
        .width;
}

void WEXLA_TabsAndTableViewController::setRightTabNumber(int number)
{
    if (mRightCounter)
        mRightCounter->setLblValue(number);
    const double labelHeight = mRightTabBtnView ? mRightTabBtnView->titleLabel().bounds().size.height : 0.0;
    // With a label height of 20 the limit is 16: a title 17 wide with number 3 gets a right inset
    // of 8, while number 0 gets none.
    const bool roomForBadge = number > 0 && rightTabTitleWidth() > 0.8 * labelHeight;
    mRightTabInsets = {2.0, 0.0, -2.0, roomForBadge ? 8.0 : 0.0};
}

void WEXLA_TabsAndTableViewController::viewWillAppear(bool animated)
{
    WEXLAUIViewController::viewWillAppear(animated);
    // The titles are fetched again on each appearance, so a changed tab name shows without
    // reloading the view.
    setTabTitles();
    // Compared with the label's height, not its width, as the badge test is.
    const double labelHeight = mRightTabBtnView ? mRightTabBtnView->titleLabel().bounds().size.height : 0.0;
    mRightTabInsets = {2.0, rightTabTitleWidth() > 0.9 * labelHeight ? 1.0 : 0.0, -2.0, 0.0};
    if (!mMainTableView)
        return;
    for (const uik::TableViewCellRef& cell : mMainTableView->visibleCells())
        if (auto own = std::dynamic_pointer_cast<WEXLA_TableViewCell>(cell))
            own->viewWillAppear(animated);
}

void WEXLA_TabsAndTableViewController::scrollViewWillBeginDragging(uik::ScrollView&)
{
    if (!mReloadingTable)
        mCheckForRefresh = true;
}

void WEXLA_TabsAndTableViewController::scrollViewDidScroll(uik::ScrollView& scrollView)
{
    if (mReloadingTable || !mCheckForRefresh || !mUpdateHeaderView)
        return;
    const double y = scrollView.contentOffset().y;
    const int status = mUpdateHeaderView->getStatus();
    // The status is written only when the threshold is crossed, not on every scroll step. An
    // offset exactly at the threshold changes nothing here, though it is enough for a reload on
    // letting go.
    if (status == WEXLA_UpdateTableHeaderView::K_STATUS_RELEASE && y > K_REFRESH_THRESHOLD && y < 0.0)
        mUpdateHeaderView->setStatus(WEXLA_UpdateTableHeaderView::K_STATUS_PULL);
    else if (status != WEXLA_UpdateTableHeaderView::K_STATUS_RELEASE && y < K_REFRESH_THRESHOLD)
        mUpdateHeaderView->setStatus(WEXLA_UpdateTableHeaderView::K_STATUS_RELEASE);
}

void WEXLA_TabsAndTableViewController::scrollViewDidEndDragging(uik::ScrollView& scrollView, bool)
{
    if (mReloadingTable)
        return;
    if (scrollView.contentOffset().y <= K_REFRESH_THRESHOLD && canReloadTableViewDataSource()) {
        // The animation call comes first because it sets mReloadingTable. A reload that finishes
        // at once then clears the flag last; in the other order the flag would stay set and block
        // later pulls.
        showReloadAnimationAnimated(true);
        reloadTableViewDataSource(false);
    }
    // Disarmed here so that the list gliding on after the finger lifts does not change the
    // header's status.
    mCheckForRefresh = false;
}

void WEXLA_TabsAndTableViewController::showReloadAnimationAnimated(bool animated)
{
    mReloadingTable = true;
    if (mUpdateHeaderView)
        mUpdateHeaderView->toggleActivityView(true);
    // The top inset of 60 holds the content down, which leaves room for the header above the first
    // row while loading.
    const auto open = [this] {
        if (mMainTableView)
            mMainTableView->setContentInset({60.0, 0.0, 0.0, 0.0});
    };
    if (animated)
        uik::animate(0.2, open);
    else
        open();
}

void WEXLA_TabsAndTableViewController::synchingDone()
{
    // The date goes in while the header still shows its current status; the call below then
    // returns it to the pull text.
    if (mUpdateHeaderView)
        mUpdateHeaderView->setMLastUpdateDate(fnd::Date::now());
    dataSourceDidFinishLoadingNewData();
}

void WEXLA_TabsAndTableViewController::dataSourceDidFinishLoadingNewData()
{
    // Cleared before the closing animation, so a new drag can arm a refresh at once.
    mReloadingTable = false;
    uik::animate(0.3, [this] {
        if (mMainTableView)
            mMainTableView->setContentInset({6.0, 0.0, 0.0, 0.0});
        if (mUpdateHeaderView) {
            // Set explicitly, because switching the activity view off stops the spinner but leaves
            // the loading status in place.
            mUpdateHeaderView->setStatus(WEXLA_UpdateTableHeaderView::K_STATUS_PULL);
            mUpdateHeaderView->toggleActivityView(false);
        }
    });
}

} // namespace zelk
