#include "zelkui/WEXLAUILayouts.h"

#include "FriendsLayouts.h"
#include "WEXLAUIPopupLayouts.h"
#include "WEXLA_FriendCellLayouts.h"
#include "WEXLA_NewsCellLayouts.h"
#include "WEXLA_ProfileLayouts.h"

#include "uik/ActivityIndicator.h"
#include "uik/Layout.h"
#include "WEXLAUILayoutParts.h"
#include "zelkui/WEXLA_CatBarViewController.h"
#include "zelkui/WEXLA_NavBarViewController.h"
#include "zelkui/WEXLA_TabsAndTableViewController.h"

namespace zelk {

namespace {

std::shared_ptr<WEXLA_CounterView> MakeCounter(const uik::Rect& frame)
{
    auto counter = uik::make<WEXLA_CounterView>(frame);
    const uik::Rect inside(0.0, 0.0, frame.size.width, frame.size.height);
    counter->mCounterImg = AddImage(counter, inside, "number_count_placeholder.png");
    counter->mCounterLbl = Add<uik::Label>(counter, inside);
    counter->mCounterLbl->setTextAlignment(uik::TextAlignment::Center);
    counter->mCounterLbl->setFontSize(12.0);
    counter->mCounterLbl->setTextColor(uik::Color::white());
    return counter;
}

std::vector<uik::ViewRef> NavBarView(uik::LayoutOwner* owner)
{
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 44));
    auto* bar = dynamic_cast<WEXLA_NavBarViewController*>(owner);
    auto image = AddImage(view, uik::Rect(0, 0, 320, 44), "global_top_header_bar.png");
    auto title = Add<uik::Label>(view, uik::Rect(60, 0, 200, 44));
    title->setTextAlignment(uik::TextAlignment::Center);
    auto logo = AddImage(view, uik::Rect(270, 2, 40, 40), "logo_back_to_game_btn.png");
    AddButton(view, uik::Rect(270, 2, 40, 40), [bar] {
        if (bar)
            bar->logoPressed();
    });
    auto disabled = AddImage(view, uik::Rect(0, 0, 320, 44), "global_top_header_bar_disabled.png");
    disabled->setHidden(true);
    if (bar) {
        bar->setView(view);
        bar->mNavImgView = image;
        bar->mTitleLblView = title;
        bar->mLogoImgView = logo;
        bar->mDisabledImgView = disabled;
    }
    return {view};
}

// The category bar of either direction: the logo and the buttons at the given places, a highlight
// picture beside each button and the badge on the news button.
std::vector<uik::ViewRef> CatBarView(uik::LayoutOwner* owner, bool vertical)
{
    auto* bar = dynamic_cast<WEXLA_CatBarViewController*>(owner);
    const auto action = [bar](void (WEXLA_CatBarViewController::*press)()) -> std::function<void()> {
        return [bar, press] {
            if (bar)
                (bar->*press)();
        };
    };
    auto view = uik::make<uik::View>(vertical ? uik::Rect(0, 0, 80, 310) : uik::Rect(0, 0, 320, 50));
    auto image = AddImage(view, view->bounds(), vertical ? "land_cat_bar_bg.png" : "cat_bar_bg.png");
    const uik::Rect logoFrame = vertical ? uik::Rect(10, 5, 60, 50) : uik::Rect(280, 5, 40, 40);
    auto logo = AddImage(view, logoFrame, "logo_back_to_game_btn.png");
    AddButton(view, logoFrame, action(&WEXLA_CatBarViewController::logoPressed));
    const auto buttonFrame = [vertical](int i) {
        return vertical ? uik::Rect(5, 70 + 70.0 * i, 70, 60) : uik::Rect(10 + 90.0 * i, 0, 90, 50);
    };
    const auto highlightFrame = [vertical](int i) {
        return vertical ? uik::Rect(0, 70 + 70.0 * i, 6, 60) : uik::Rect(10 + 90.0 * i, 44, 90, 6);
    };
    void (WEXLA_CatBarViewController::*presses[])() = {&WEXLA_CatBarViewController::newsFeedPressed,
                                                       &WEXLA_CatBarViewController::friendsPressed,
                                                       &WEXLA_CatBarViewController::profilePressed};
    std::shared_ptr<uik::ImageView> highlights[3];
    std::shared_ptr<uik::Button> buttons[3];
    for (int i = 0; i < 3; ++i) {
        highlights[i] = AddImage(view, highlightFrame(i), "cat_arrow.png");
        highlights[i]->setHidden(true);
        buttons[i] = AddButton(view, buttonFrame(i), action(presses[i]));
    }
    // The badge at the news button's top left corner; on the vertical bar, whose button centres
    // its title lower in a taller button, it stands higher so as to stay clear of the title.
    auto badge = MakeCounter(
        uik::Rect(buttonFrame(0).origin.x + 15.0, buttonFrame(0).origin.y + (vertical ? -6.0 : 2.0), 24, 24));
    view->addSubview(badge);
    if (bar) {
        bar->setView(view);
        bar->mNavImgView = image;
        bar->mLogoImgView = logo;
        bar->mNewsBtnView = buttons[0];
        bar->mFriendsBtnView = buttons[1];
        bar->mProfileBtnView = buttons[2];
        bar->mNewsImgView = highlights[0];
        bar->mFriendsImgView = highlights[1];
        bar->mProfileImgView = highlights[2];
        bar->mNewsBadgeCounter = badge;
    }
    return {view};
}

std::vector<uik::ViewRef> UpdateHeaderView(uik::LayoutOwner*)
{
    auto header = uik::make<WEXLA_UpdateTableHeaderView>(uik::Rect(0, 0, 320, 60));
    header->mStatusLblView = Add<uik::Label>(header, uik::Rect(0, 10, 320, 20));
    header->mLastUpdateTimeLblView = Add<uik::Label>(header, uik::Rect(0, 30, 320, 20));
    header->mActivityView = Add<uik::ActivityIndicator>(header, uik::Rect(30, 20, 20, 20));
    for (const auto& label : {header->mStatusLblView, header->mLastUpdateTimeLblView}) {
        label->setTextAlignment(uik::TextAlignment::Center);
        label->setFontSize(12.0);
    }
    return {header};
}

std::vector<uik::ViewRef> TabsAndTableView(uik::LayoutOwner* owner)
{
    auto* screen = dynamic_cast<WEXLA_TabsAndTableViewController*>(owner);
    const auto action = [screen](void (WEXLA_TabsAndTableViewController::*press)()) -> std::function<void()> {
        return [screen, press] {
            if (screen)
                (screen->*press)();
        };
    };
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 480));
    // The tabs fill the 31 points between the screen's top and its content.
    const double top = K_SCREEN_TOP;
    auto tabBar = AddImage(view, uik::Rect(0, top, 320, 31), "tab_bar_bg.png");
    auto left = AddButton(view, uik::Rect(0, top, 130, 31),
                          action(&WEXLA_TabsAndTableViewController::leftTabPressed));
    auto right = AddButton(view, uik::Rect(130, top, 130, 31),
                           action(&WEXLA_TabsAndTableViewController::rightTabPressed));
    const std::pair<std::shared_ptr<uik::Button>, bool> tabs[] = {{left, true}, {right, false}};
    for (const auto& [tab, isLeft] : tabs) {
        const bool leftTab = isLeft;
        tab->addTarget(uik::K_CONTROL_TOUCH_DOWN, [screen, leftTab](uik::Control&, uik::ControlEvent) {
            if (screen)
                leftTab ? screen->leftTabTouchDown() : screen->rightTabTouchDown();
        });
        tab->addTarget(uik::K_CONTROL_TOUCH_DRAG_EXIT, [screen, leftTab](uik::Control&, uik::ControlEvent) {
            if (screen)
                leftTab ? screen->leftTabDragExit() : screen->rightTabDragExit();
        });
        tab->addTarget(uik::K_CONTROL_TOUCH_DRAG_ENTER, [screen, leftTab](uik::Control&, uik::ControlEvent) {
            if (screen)
                leftTab ? screen->leftTabDragEnter() : screen->rightTabDragEnter();
        });
    }
    auto editBack = AddButton(view, uik::Rect(262, top + 1, 54, 29),
                              action(&WEXLA_TabsAndTableViewController::editBackTabPressed));
    editBack->setEnabled(false);
    auto counter = MakeCounter(uik::Rect(236, top + 4, 24, 24));
    view->addSubview(counter);
    auto content = Add<uik::View>(view, uik::Rect(0, top + 31, 320, 427));
    auto table = Add<uik::TableView>(content, uik::Rect(0, 0, 320, 427));
    if (screen) {
        screen->setView(view);
        screen->mTabBarImgView = tabBar;
        screen->mLeftTabBtnView = left;
        screen->mRightTabBtnView = right;
        screen->mEditBackTabBtnView = editBack;
        screen->mRightCounter = counter;
        screen->mContentView = content;
        screen->mMainTableView = table;
    }
    return {view};
}

} // namespace

void RegisterWEXLAUILayouts()
{
    uik::LayoutRegistry& registry = uik::LayoutRegistry::shared();
    registry.registerLayout("WEXLA_NavBarView", NavBarView);
    registry.registerLayout(WEXLA_CatBarViewController::K_HORIZONTAL,
                            [](uik::LayoutOwner* owner) { return CatBarView(owner, false); });
    registry.registerLayout(WEXLA_CatBarViewController::K_VERTICAL,
                            [](uik::LayoutOwner* owner) { return CatBarView(owner, true); });
    registry.registerLayout("WEXLA_CounterView", [](uik::LayoutOwner*) -> std::vector<uik::ViewRef> {
        return {MakeCounter(uik::Rect(0, 0, 24, 24))};
    });
    registry.registerLayout("WEXLA_UpdateTableHeaderView", UpdateHeaderView);
    registry.registerLayout("WEXLA_TabsAndTableViewController", TabsAndTableView);
    RegisterWEXLAUIPopupLayouts();
    RegisterWEXLAFriendCellLayouts();
    RegisterWEXLANewsCellLayouts();
    RegisterFriendsLayouts();
    RegisterWEXLAProfileLayouts();
}

} // namespace zelk
