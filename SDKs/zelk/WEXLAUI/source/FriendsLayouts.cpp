/*
 * Builds the views of the add-friends picker, its rows and the contacts sign-in form in code.
 * RegisterFriendsLayouts files one builder function per layout name, and the registry holds them
 * until a view with that name is wanted. A row builder makes a cell, hangs labels, images and
 * buttons on it, and stores them in the cell's own members so that the cell's methods can reach
 * them. The picker and sign-in builders store their result in the owner passed in, when the owner
 * is of the expected class. Every builder returns a single top-level view, and the other views
 * hang below it.
 */
#include "FriendsLayouts.h"

#include "WEXLA_CellLayoutParts.h"
#include "WEXLAUILayoutParts.h"
#include "uik/Layout.h"
#include "uik/TableView.h"
#include "uik/TextField.h"
#include "WEXLA_FriendsNetworkNoResultsCell.h"
#include "WEXLA_FriendsNetworkPelmarCell.h"
#include "WEXLA_FriendsNetworkPelmarInviteCell.h"
#include "zelkui/WEXLA_FriendsNetworkSelectionTableView.h"
#include "zelkui/WEXLA_GmailLoginViewController.h"

namespace zelk {

namespace {

// Shared by the cells and by the picker's table. The row contents are placed for this height, down
// to the search row's lowest label, which ends at 62 + 8 = 70, so a smaller value would cut rows
// off.
constexpr double K_ROW_HEIGHT = 70.0;

// A line count of 0 lets the text wrap over as many lines as it needs, and the default of 1 keeps
// it on one line. The text itself is not set here: callers keep the returned label so that it can
// be filled later.
std::shared_ptr<uik::Label> AddText(const uik::ViewRef& parent, const uik::Rect& frame, double size,
                                    int lines = 1)
{
    auto label = Add<uik::Label>(parent, frame);
    label->setFontSize(size);
    label->setNumberOfLines(lines);
    return label;
}

// Cell must offer a K_REUSE_ID and a constructor taking it. The width of 320 matches the table
// built in PickerView.
template <class Cell>
std::shared_ptr<Cell> MakeCell()
{
    auto cell = uik::make<Cell>(Cell::K_REUSE_ID);
    cell->setFrame(uik::Rect(0, 0, 320, K_ROW_HEIGHT));
    return cell;
}

// The icon and the name every row has.
template <class Cell>
void AddIconAndName(const std::shared_ptr<Cell>& cell, double nameY)
{
    // The icon is centred in the row: (70 - 44) / 2 = 13. Only the name's height varies, because
    // rows with more content below the name need it higher up: 8, 6 or 4.
    cell->mIconImgView = Add<uik::ImageView>(cell, uik::Rect(10, 13, 44, 44));
    cell->mNetworkNameLblView = AddText(cell, uik::Rect(64, nameY, 190, 20), 15.0);
}

// The owner is not used by the row builders, since the buttons call methods of the cell itself.
std::vector<uik::ViewRef> NetworkCell(uik::LayoutOwner*)
{
    auto cell = MakeCell<WEXLA_FriendsNetworkCell>();
    AddIconAndName(cell, 8);
    // The description ends at 30 + 36 = 66, just inside the row, so longer wrapped text has no
    // more room to grow.
    cell->mNetworkDescriptionLblView = AddText(cell, uik::Rect(64, 30, 190, 36), 11.0, 0);
    cell->mNetworkBtnView = AddButton(cell, uik::Rect(262, 20, 50, 30),
                                      OnCell(cell, &WEXLA_FriendsNetworkCell::networkBtnPressed));
    // The mark lies within the button's area: the button spans 262 to 312 across and the mark 300
    // to 310. It is added after the button, so it is drawn on top of it.
    cell->mMoreIconImgView = AddImage(cell, uik::Rect(300, 28, 10, 14), "icon_more.png");
    return {cell};
}

std::vector<uik::ViewRef> PelmarCell(uik::LayoutOwner*)
{
    using C = WEXLA_FriendsNetworkPelmarCell;
    auto cell = MakeCell<C>();
    AddIconAndName(cell, 6);
    auto field = Add<uik::TextField>(cell, uik::Rect(64, 32, 180, 30));
    field->setFontSize(14.0);
    field->setBackgroundColor(uik::Color::white());
    // The control hands its targets itself and the event, while the cell's handlers are called
    // without arguments, so a small lambda drops both.
    field->addTarget(uik::K_CONTROL_EDITING_DID_BEGIN, [started = OnCell(cell, &C::searchEditingStarted)](
                                                           uik::Control&, uik::ControlEvent) { started(); });
    // The return key runs the same handler as the go button below, so a change to searchBtnPressed
    // affects both ways of searching.
    field->addTarget(
        uik::K_CONTROL_EDITING_DID_END_ON_EXIT,
        [search = OnCell(cell, &C::searchBtnPressed)](uik::Control&, uik::ControlEvent) { search(); });
    cell->mSearchTextView = field;
    cell->mSearchBtnView = AddButton(cell, uik::Rect(256, 32, 54, 30), OnCell(cell, &C::searchBtnPressed));
    cell->mPelmarSearchLblView = AddText(cell, uik::Rect(64, 62, 190, 8), 6.0);
    return {cell};
}

std::vector<uik::ViewRef> PelmarInviteCell(uik::LayoutOwner*)
{
    using C = WEXLA_FriendsNetworkPelmarInviteCell;
    auto cell = MakeCell<C>();
    AddIconAndName(cell, 4);
    cell->mPelmarInviteLblView = AddText(cell, uik::Rect(64, 22, 190, 16), 11.0);
    cell->mSMSBtnView = AddButton(cell, uik::Rect(64, 42, 24, 24), OnCell(cell, &C::smsBtnPressed));
    // The two choices are ordinary buttons drawn as radio buttons: the picture follows the
    // selected state, so code that changes the choice only needs setSelected. Nothing here ties
    // the two together, so selecting one does not clear the other.
    cell->mSMSBtnView->setImage(uik::Image::named("radio_off.png"), uik::K_CONTROL_STATE_NORMAL);
    cell->mSMSBtnView->setImage(uik::Image::named("radio_on.png"), uik::K_CONTROL_STATE_SELECTED);
    // Only this choice is preset. The e-mail button below is left unselected, so the row opens
    // with exactly one of them on.
    cell->mSMSBtnView->setSelected(true);
    cell->mSMSLabelView = AddText(cell, uik::Rect(92, 44, 54, 20), 12.0);
    cell->mEmailBtnView = AddButton(cell, uik::Rect(150, 42, 24, 24), OnCell(cell, &C::emailBtnPressed));
    cell->mEmailBtnView->setImage(uik::Image::named("radio_off.png"), uik::K_CONTROL_STATE_NORMAL);
    cell->mEmailBtnView->setImage(uik::Image::named("radio_on.png"), uik::K_CONTROL_STATE_SELECTED);
    cell->mEmailLabelView = AddText(cell, uik::Rect(178, 44, 70, 20), 12.0);
    cell->mInviteBtnView = AddButton(cell, uik::Rect(262, 20, 50, 30), OnCell(cell, &C::inviteBtnPressed));
    return {cell};
}

std::vector<uik::ViewRef> NoResultsCell(uik::LayoutOwner*)
{
    auto cell = MakeCell<WEXLA_FriendsNetworkNoResultsCell>();
    cell->mAlertImageView = AddImage(cell, uik::Rect(10, 20, 30, 30), "alert.png");
    cell->mNoResultsTextLabelView = AddText(cell, uik::Rect(50, 20, 260, 30), 14.0);
    return {cell};
}

std::vector<uik::ViewRef> PickerView(uik::LayoutOwner* owner)
{
    auto table = uik::make<uik::TableView>(uik::Rect(0, 0, 320, 440));
    table->setRowHeight(K_ROW_HEIGHT);
    // The table is handed over only to an owner of the picker's class. With no owner, or one of
    // another class, the cast gives null and the table is still built and returned.
    if (auto* picker = dynamic_cast<WEXLA_FriendsNetworkSelectionTableView*>(owner))
        picker->setView(table);
    return {table};
}

std::vector<uik::ViewRef> GmailLoginView(uik::LayoutOwner* owner)
{
    // May be null, when there is no owner or it is of another class. The form is built all the
    // same, and the block that stores the views in the owner is skipped.
    auto* login = dynamic_cast<WEXLA_GmailLoginViewController*>(owner);
    using C = WEXLA_GmailLoginViewController;
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 280, 190));
    view->setBackgroundColor(uik::Color::black());
    auto message = AddText(view, uik::Rect(10, 8, 260, 36), 13.0, 0);
    // Captions sit 4 points lower than their fields so that the centres line up: 52 + 20 / 2 = 62
    // and 48 + 28 / 2 = 62. Moving one means moving the other.
    auto userLabel = AddText(view, uik::Rect(10, 52, 86, 20), 13.0);
    auto user = Add<uik::TextField>(view, uik::Rect(100, 48, 170, 28));
    auto passwordLabel = AddText(view, uik::Rect(10, 90, 86, 20), 13.0);
    auto password = Add<uik::TextField>(view, uik::Rect(100, 86, 170, 28));
    password->setSecureTextEntry(true);
    for (const auto& field : {user, password}) {
        field->setFontSize(13.0);
        field->setBackgroundColor(uik::Color::white());
    }
    // The form's background is black, so captions without this colour could not be relied on to
    // show.
    for (const auto& label : {message, userLabel, passwordLabel})
        label->setTextColor(uik::Color::white());
    // The buttons are placed evenly across the 280 points: 20 to 130 and 150 to 260, with 20
    // points at both edges and between them.
    auto cancel = AddButton(view, uik::Rect(20, 140, 110, 36), OnOwner(login, &C::cancelPressed));
    auto done = AddButton(view, uik::Rect(150, 140, 110, 36), OnOwner(login, &C::donePressed));
    if (login) {
        login->setView(view);
        login->mMessageLblView = message;
        login->mUsernameLblView = userLabel;
        login->mPasswordLblView = passwordLabel;
        login->mUsernameTxfView = user;
        login->mPasswordTxfView = password;
        login->mCancelBtnView = cancel;
        login->mDoneBtnView = done;
    }
    return {view};
}

} // namespace

// Must run before any of these layouts is asked for by name. The names come from the classes' own
// getNibName, so renaming a layout there also renames its entry here.
void RegisterFriendsLayouts()
{
    uik::LayoutRegistry& registry = uik::LayoutRegistry::shared();
    registry.registerLayout(WEXLA_FriendsNetworkCell::getNibName(), NetworkCell);
    registry.registerLayout(WEXLA_FriendsNetworkPelmarCell::getNibName(), PelmarCell);
    registry.registerLayout(WEXLA_FriendsNetworkPelmarInviteCell::getNibName(), PelmarInviteCell);
    registry.registerLayout(WEXLA_FriendsNetworkNoResultsCell::getNibName(), NoResultsCell);
    registry.registerLayout(WEXLA_FriendsNetworkSelectionTableView::getNibName(), PickerView);
    registry.registerLayout(WEXLA_GmailLoginViewController::getNibName(), GmailLoginView);
}

} // namespace zelk
