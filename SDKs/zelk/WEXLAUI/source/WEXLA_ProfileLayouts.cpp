/*
 * Builds the profile screen, its cells, the game tile and the block and report pop-ups in code,
 * and registers a builder for each under its layout name. A builder makes a root view, adds
 * subviews at fixed frames, keeps them in fields for later use and returns the root in a vector.
 * Cells and tiles ignore the owner and wire their buttons to themselves. The profile screen and
 * the pop-ups instead cast the owner to their controller, wire the buttons to it and fill its
 * fields. The registry knows these names only after RegisterWEXLAProfileLayouts has run.
 */
#include "WEXLA_ProfileLayouts.h"

#include "WEXLAUILayoutParts.h"
#include "WEXLA_ProfileLayoutParts.h"
#include "uik/ActivityIndicator.h"
#include "uik/Layout.h"
#include "uik/TableView.h"
#include "uik/TextField.h"
#include "WEXLA_GameView.h"
#include "zelkui/WEXLA_PopupBlockUserViewController.h"
#include "zelkui/WEXLA_PopupReportUserViewController.h"
#include "zelkui/WEXLA_ProfileFriendInfoCell.h"
#include "WEXLA_ProfileGamesCell.h"
#include "WEXLA_ProfileInfoCell.h"
#include "WEXLA_ProfileTermsAndPolicyCell.h"
#include "zelkui/WEXLA_ProfileViewController.h"

namespace zelk {

namespace {

// The avatar, the user name, the layout switch and the five entries of an info cell.
void FillInfo(const std::shared_ptr<WEXLA_ProfileBaseInfoCell>& cell)
{
    cell->mAvatarImg = AddImage(cell, uik::Rect(10, 10, 60, 60), "default_avatar.png");
    cell->mUserNameLbl = AddText(cell, uik::Rect(80, 10, 200, 20), 16.0);
    // The layout switch draws its mark, so that the player sees where the panel opens.
    cell->mLayoutSwitchBtn = AddButton(cell, uik::Rect(286, 6, 28, 28),
                                       OnView(cell, &WEXLA_ProfileBaseInfoCell::switchLayoutPressed));
    cell->mLayoutSwitchBtn->setImage(uik::Image::named("section_arrow.png"), uik::K_CONTROL_STATE_NORMAL);
    // Entry i starts at y 34 + 18 * i, so the five entries run from 34 to 124 and still fit the
    // lowest info cell, which is 133 high.
    for (size_t i = 0; i < cell->mEntries.size(); ++i) {
        auto entry = Add<WEXLA_ProfileInfoEntryView>(cell, uik::Rect(80, 34 + 18.0 * double(i), 230, 18));
        entry->mCategoryLbl = AddText(entry, uik::Rect(0, 0, 80, 18), 12.0);
        // The data label starts 2 points after the 80 wide category and ends at 82 + 148 = 230,
        // the entry's right edge. It needs the auto-size class, so it is made and added by hand
        // instead of through AddText.
        entry->mDataLbl = uik::make<WEXLA_AutoSizeLabel>(uik::Rect(82, 0, 148, 18));
        entry->mDataLbl->setFontSize(12.0);
        entry->addSubview(entry->mDataLbl);
        // Setting the texts of an entry does not make it visible; it has to be shown as well.
        entry->setHidden(true);
        cell->mEntries[i] = entry;
    }
}

// Builds the info cell of the player's own profile, compact or expanded. The bottom controls are
// placed from the height: at 165, Edit starts at y 131 and the logout link at 135.
template <class Cell>
std::vector<uik::ViewRef> OwnInfoCell(double height)
{
    auto cell = std::make_shared<Cell>();
    cell->setFrame(uik::Rect(0, 0, 320, height));
    FillInfo(cell);
    // Both handlers are named through WEXLA_ProfileInfoCell, so any Cell used here must be that
    // class or derive from it.
    cell->mEditButton = AddButton(cell, uik::Rect(240, height - 34, 70, 28),
                                  OnView<WEXLA_ProfileInfoCell>(cell, &WEXLA_ProfileInfoCell::editPressed));
    cell->mLogoutBtn = AddLink<WEXLA_ProfileInfoCell>(cell, uik::Rect(10, height - 30, 80, 20),
                                                      &WEXLA_ProfileInfoCell::logoutPressed);
    return {cell};
}

// Builds the info cell of another user. Which links it gets is settled at compile time from the
// type of Cell, so a branch that does not apply is dropped and Cell need not have the fields named
// in it.
template <class Cell>
std::vector<uik::ViewRef> OtherInfoCell(double height)
{
    auto cell = std::make_shared<Cell>();
    cell->setFrame(uik::Rect(0, 0, 320, height));
    FillInfo(cell);
    using NotFriend = WEXLA_ProfileNotFriendInfoExpandedCell;
    // is_base_of also holds for the class itself, so the not-friend cell and every class derived
    // from it get the block and report links.
    if constexpr (std::is_base_of_v<NotFriend, Cell>) {
        cell->mBlockBtn =
            AddLink<NotFriend>(cell, uik::Rect(120, height - 30, 80, 20), &NotFriend::blockPressed);
        cell->mReportBtn =
            AddLink<NotFriend>(cell, uik::Rect(220, height - 30, 80, 20), &NotFriend::reportPressed);
    }
    // This is an exact match: a class derived from the expanded friend cell would not get the
    // remove link. At height 184 the link lies at y 154 and ends at x 110, left of where a block
    // link starts.
    if constexpr (std::is_same_v<Cell, WEXLA_ProfileFriendInfoExpandedCell>)
        cell->mRemoveBtn = AddLink<WEXLA_ProfileFriendInfoExpandedCell>(
            cell, uik::Rect(10, height - 30, 100, 20), &WEXLA_ProfileFriendInfoExpandedCell::removePressed);
    return {cell};
}

std::vector<uik::ViewRef> TermsCell(uik::LayoutOwner*)
{
    auto cell = std::make_shared<WEXLA_ProfileTermsAndPolicyCell>();
    cell->setFrame(uik::Rect(0, 0, 320, 80));
    using C = WEXLA_ProfileTermsAndPolicyCell;
    // The three links are 18 high and 22 apart, so the last one ends at 72 within the cell's 80.
    cell->mTermsBtn = AddLink<C>(cell, uik::Rect(10, 10, 300, 18), &C::termsOfUseAction);
    cell->mPrivacyBtn = AddLink<C>(cell, uik::Rect(10, 32, 300, 18), &C::privacyPolicyAction);
    cell->mAboutBtn = AddLink<C>(cell, uik::Rect(10, 54, 300, 18), &C::aboutAction);
    return {cell};
}

std::vector<uik::ViewRef> GamesCell(uik::LayoutOwner*)
{
    auto cell = std::make_shared<WEXLA_ProfileGamesCell>();
    // 139 is the height that WEXLA_ProfileRules::gamesCellHeight gives for one row of tiles: 45 +
    // 94.
    cell->setFrame(uik::Rect(0, 0, 320, 139));
    cell->mTitleLbl = AddText(cell, uik::Rect(22, 8, 240, 20), 14.0);
    // The assignment inside the condition is intended. When no counter view comes back, mCounter
    // stays null and the cell is built without it, so users of the field must check it.
    if ((cell->mCounter = WEXLA_CounterView::counterViewFromNib())) {
        cell->mCounter->setFrame(uik::Rect(280, 6, 24, 24));
        cell->addSubview(cell->mCounter);
    }
    cell->mActivityIndicatorView = Add<uik::ActivityIndicator>(cell, uik::Rect(150, 60, 20, 20));
    return {cell};
}

std::vector<uik::ViewRef> GameView(uik::LayoutOwner*)
{
    // The icon fills the top 64 points; after a gap of 2 the button takes 66 to 90, the tile's
    // bottom edge.
    auto tile = uik::make<WEXLA_GameView>(uik::Rect(0, 0, 64, 90));
    tile->mGameImg = AddImage(tile, uik::Rect(0, 0, 64, 64), "game_placeholder.png");
    tile->mGameBtn = AddButton(tile, uik::Rect(0, 66, 64, 24), OnView(tile, &WEXLA_GameView::gameBtnAction));
    tile->mGameBtn->titleLabel().setFontSize(12.0);
    return {tile};
}

std::vector<uik::ViewRef> ProfileScreen(uik::LayoutOwner* owner)
{
    // The cast gives null for a null owner or one of another class. The view is then still built
    // and returned, but no controller field is set.
    auto* screen = dynamic_cast<WEXLA_ProfileViewController*>(owner);
    using C = WEXLA_ProfileViewController;
    const WEXLA_ScreenHeader header = AddScreenHeader(screen, &C::backPressed, &C::backTouchDown);
    const uik::ViewRef& view = header.view;
    const auto& title = header.title;
    const uik::ViewRef& back = header.back;
    // The back view starts hidden and is handed over in mBackView, through which the controller
    // can reach it.
    back->setHidden(true);
    auto table = Add<uik::TableView>(view, uik::Rect(0, K_SCREEN_TOP + 29, 320, 365));
    if (screen) {
        screen->setView(view);
        screen->mPageTitle = title;
        screen->mBackView = back;
        screen->mMainTableView = table;
    }
    return {view};
}

// Fills the parts both pop-ups share. The confirm handler belongs to the concrete Popup class,
// while cancel goes through the common base, so Popup must derive from
// WEXLA_PopupUserViewController. A null popup leaves the views built but stored nowhere.
template <class Popup>
void FillPopup(Popup* popup, const uik::ViewRef& view, void (Popup::*confirm)())
{
    // The bounds are used because the background is placed in the view's own coordinates; the
    // view's frame would shift it by the pop-up's origin of 20, 100.
    auto background = Add<uik::View>(view, view->bounds());
    background->setBackgroundColor(uik::Color::black());
    // The title and the message are drawn white on the black ground, as the buttons' titles are.
    auto title = AddText(background, uik::Rect(10, 10, 230, 24), 16.0);
    auto message = AddText(background, uik::Rect(10, 40, 260, 40), 12.0);
    message->setNumberOfLines(0);
    for (uik::Label* text : {title.get(), message.get()})
        text->setTextColor(uik::Color::white());
    auto confirmButton = AddButton(background, uik::Rect(20, 150, 110, 36), OnOwner(popup, confirm));
    auto cancel = AddButton(
        background, uik::Rect(150, 150, 110, 36),
        OnOwner<WEXLA_PopupUserViewController>(popup, &WEXLA_PopupUserViewController::cancelPressed));
    auto close = Add<uik::Button>(background, uik::Rect(246, 4, 30, 30));
    if (popup) {
        popup->setView(view);
        popup->mTitleLblView = title;
        popup->mMessageLblView = message;
        popup->mConfirmView = confirmButton;
        popup->mCancelView = cancel;
        popup->mCloseView = close;
    }
}

std::vector<uik::ViewRef> BlockPopup(uik::LayoutOwner* owner)
{
    auto* popup = dynamic_cast<WEXLA_PopupBlockUserViewController*>(owner);
    // At 280 wide, an x of 20 centres the pop-up on the 320 wide screen.
    auto view = uik::make<uik::View>(uik::Rect(20, 100, 280, 200));
    FillPopup(popup, view, &WEXLA_PopupBlockUserViewController::blockPressed);
    return {view};
}

std::vector<uik::ViewRef> ReportPopup(uik::LayoutOwner* owner)
{
    auto* popup = dynamic_cast<WEXLA_PopupReportUserViewController*>(owner);
    auto view = uik::make<uik::View>(uik::Rect(20, 100, 280, 200));
    FillPopup(popup, view, &WEXLA_PopupReportUserViewController::reportPressed);
    // The field is added after FillPopup, directly to the view, so it lies above the black
    // background. It takes y 84 to 140, between the message, which ends at 80, and the buttons,
    // which start at 150.
    auto text = Add<uik::TextField>(view, uik::Rect(10, 84, 260, 56));
    text->setBackgroundColor(uik::Color::white());
    if (popup)
        popup->mReportText = text;
    return {view};
}

} // namespace

void RegisterWEXLAProfileLayouts()
{
    uik::LayoutRegistry& registry = uik::LayoutRegistry::shared();
    // The lambdas adapt the cell templates to the builder signature: they drop the owner and fix
    // the height from which the bottom controls are placed. A layout name must match the name it
    // is asked for by exactly, so a renamed cell needs its string changed here too.
    registry.registerLayout("WEXLA_ProfileInfoCell",
                            [](uik::LayoutOwner*) { return OwnInfoCell<WEXLA_ProfileInfoCell>(150); });
    registry.registerLayout("WEXLA_ProfileInfoExpandedCell", [](uik::LayoutOwner*) {
        return OwnInfoCell<WEXLA_ProfileInfoExpandedCell>(165);
    });
    registry.registerLayout("WEXLA_ProfileFriendInfoCell", [](uik::LayoutOwner*) {
        return OtherInfoCell<WEXLA_ProfileFriendInfoCell>(133);
    });
    registry.registerLayout("WEXLA_ProfileFriendInfoExpandedCell", [](uik::LayoutOwner*) {
        return OtherInfoCell<WEXLA_ProfileFriendInfoExpandedCell>(184);
    });
    registry.registerLayout("WEXLA_ProfileNotFriendInfoExpandedCell", [](uik::LayoutOwner*) {
        return OtherInfoCell<WEXLA_ProfileNotFriendInfoExpandedCell>(150);
    });
    registry.registerLayout("WEXLA_ProfileTermsAndPolicyCell", TermsCell);
    registry.registerLayout("WEXLA_ProfileGamesCell", GamesCell);
    registry.registerLayout("WEXLA_GameView", GameView);
    registry.registerLayout("WEXLA_ProfileViewController", ProfileScreen);
    registry.registerLayout("WEXLA_PopupBlockUserViewController", BlockPopup);
    registry.registerLayout("WEXLA_PopupReportUserViewController", ReportPopup);
    RegisterWEXLAProfileSettingsLayouts();
}

} // namespace zelk
