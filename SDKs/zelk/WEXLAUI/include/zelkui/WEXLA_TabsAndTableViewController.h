#pragma once
// The two list screens' base (news feed, friends): a bar of two tabs with an edit/back button and
// a counter on the right tab, a main table whose data source and delegate the screen is, and the
// pull-down-to-refresh header above the table's first row.
//
// Pull-to-refresh: pulling the list 65 points down (a content offset of -65 or below) and letting
// go starts a refresh when the screen can reload (canReloadTableViewDataSource): the header shows
// the loading status and the table keeps 60 points open above its content; the screen fetches and
// calls synchingDone, which stamps the header with the time and closes the refresh (6 points stay
// open). A pull during a refresh changes nothing. The outlets come from the screen's layout (the
// layout named like the class unless the screen names another). Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/ScrollView.h"
#include "uik/TableView.h"
#include "zelkui/WEXLAUIViewController.h"
#include "zelkui/WEXLA_CounterView.h"
#include "zelkui/WEXLA_UpdateTableHeaderView.h"

namespace zelk {

class WEXLA_TabsAndTableViewController : public WEXLAUIViewController,
                                         public uik::TableViewDataSource,
                                         public uik::TableViewDelegate {
public:
    static constexpr double K_REFRESH_THRESHOLD = -65.0;
    static constexpr int K_EDIT_BACK_NONE = 0;
    static constexpr int K_EDIT_BACK_EDIT = 1;
    static constexpr int K_EDIT_BACK_BACK = 2;

    explicit WEXLA_TabsAndTableViewController(std::string layoutName = "WEXLA_TabsAndTableViewController")
        : WEXLAUIViewController(std::move(layoutName))
    {
    }

    virtual std::string getLeftTabName() { return std::string(); }
    virtual std::string getRightTabName() { return std::string(); }
    // Screens override the pressed actions and call these first.
    virtual void leftTabPressed();
    virtual void rightTabPressed();
    void leftTabTouchDown() { setSelected(mLeftTabBtnView, false); }
    void rightTabTouchDown() { setSelected(mRightTabBtnView, false); }
    void leftTabDragExit() { setSelected(mLeftTabBtnView, true); }
    void rightTabDragExit() { setSelected(mRightTabBtnView, true); }
    void leftTabDragEnter() { unselectWhenHighlighted(mLeftTabBtnView); }
    void rightTabDragEnter() { unselectWhenHighlighted(mRightTabBtnView); }
    virtual void editBackTabPressed() { }
    // 1 edit, 2 back (titled and enabled); anything else disables the button and keeps its
    // title. The state is kept in every case.
    void setEditBackTabState(int state);
    int editBackTabState() const { return mEditBackTabState; }
    // The right counter's value; room for the badge on the right tab while it shows.
    void setRightTabNumber(int number);
    const uik::EdgeInsets& rightTabContentInsets() const { return mRightTabInsets; }

    // Table: no rows in the base; screens fill it.
    int numberOfRows(uik::TableView&, int) override { return 0; }
    uik::TableViewCellRef cellForRow(uik::TableView&, uik::IndexPath) override { return nullptr; }
    // A screen that refreshes on a pull answers true and fetches in reloadTableViewDataSource.
    virtual bool canReloadTableViewDataSource() const { return false; }
    virtual void reloadTableViewDataSource(bool) { }

    // The screen's refresh has finished.
    void synchingDone();
    void showReloadAnimationAnimated(bool animated);
    void dataSourceDidFinishLoadingNewData();
    bool isReloadingTable() const { return mReloadingTable; }
    bool isCheckingForRefresh() const { return mCheckForRefresh; }

    void orientationChanged() override { reloadData(); }
    void viewWillAppear(bool animated) override;

    void scrollViewWillBeginDragging(uik::ScrollView&) override;
    void scrollViewDidScroll(uik::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(uik::ScrollView& scrollView, bool willDecelerate) override;

    // Outlets.
    std::shared_ptr<uik::Button> mLeftTabBtnView;
    std::shared_ptr<uik::Button> mRightTabBtnView;
    std::shared_ptr<uik::Button> mEditBackTabBtnView;
    std::shared_ptr<uik::ImageView> mTabBarImgView;
    std::shared_ptr<WEXLA_CounterView> mRightCounter;
    std::shared_ptr<uik::TableView> mMainTableView;
    uik::ViewRef mContentView;
    std::shared_ptr<WEXLA_UpdateTableHeaderView> mUpdateHeaderView;

protected:
    void viewDidLoad() override;

private:
    static void setSelected(const std::shared_ptr<uik::Button>& button, bool selected);
    static void unselectWhenHighlighted(const std::shared_ptr<uik::Button>& button);
    void setTabTitles();
    // The right tab's title measured in its label (width), word-wrapped.
    double rightTabTitleWidth();

    int mEditBackTabState = K_EDIT_BACK_NONE;
    bool mCheckForRefresh = false;
    bool mReloadingTable = false;
    uik::EdgeInsets mRightTabInsets{2.0, 0.0, -2.0, 0.0};
};

} // namespace zelk
