/*
 * Builds the view trees of the settings rows, the avatar view and the settings screen in code, and
 * registers each builder by name. A row's builder takes the common parts from MakeRow, adds its
 * own controls and stores them in the cell's fields, through which the cell's methods reach them.
 * Most labels get their words later, from the cells themselves. The registration has to run before
 * a layout is asked for by one of these names.
 */
#include "WEXLA_ProfileLayoutParts.h"
#include "uik/Layout.h"
#include "uik/TableView.h"
#include "uik/TextField.h"
#include "WEXLA_ProfileLayouts.h"
#include "WEXLA_ProfileSettingsEditImageCell.h"
#include "WEXLA_ProfileSettingsEditingAutoPostingCell.h"
#include "WEXLA_ProfileSettingsEditingFacebookCell.h"
#include "WEXLA_ProfileSettingsEditingGenderCell.h"
#include "WEXLA_ProfileSettingsEditingPasswordCell.h"
#include "WEXLA_ProfileSettingsEditingPrivacyCell.h"
#include "WEXLA_ProfileSettingsEditingTextCell.h"
#include "zelkui/WEXLA_ProfileSettingsViewController.h"

namespace zelk {

namespace {

// The title, the value and Edit of a closed row, or the title and Save of an open one.
template <class Cell>
std::shared_ptr<Cell> MakeRow(double height)
{
    auto cell = std::make_shared<Cell>();
    cell->setFrame(uik::Rect(0, 0, 320, height));
    // Columns in the 320 width: the title spans 10 to 110, the value 120 to 240 and the button 250
    // to 310.
    cell->mTitleLblView = AddText(cell, uik::Rect(10, 12, 100, 20), 14.0);
    cell->mValueLblView = AddText(cell, uik::Rect(120, 12, 120, 20), 14.0);
    // The class is named explicitly because the handler is a member of the base while the cell is
    // of a derived type.
    cell->mEditBtnView = AddButton(
        cell, uik::Rect(250, 8, 60, 28),
        OnView<WEXLA_ProfileSettingsEditCell>(cell, &WEXLA_ProfileSettingsEditCell::editBtnPressed));
    // Decided at compile time, so that a cell type outside the editing base need not have an
    // mSaveBtnView.
    if constexpr (std::is_base_of_v<WEXLA_ProfileSettingsEditingCell, Cell>) {
        // Edit is still created, so the field is set in open rows too, but hidden: in a low row
        // the two overlap, as at height 55, where Edit spans 8 to 36 and Save 19 to 47.
        cell->mEditBtnView->setHidden(true);
        // Save ends 8 above the row's bottom: at height 95 it spans 59 to 87. saveBtnPressed is
        // virtual, so the password row's own version runs from this pointer as well.
        cell->mSaveBtnView = AddButton(cell, uik::Rect(250, height - 36, 60, 28),
                                       OnView<WEXLA_ProfileSettingsEditingCell>(
                                           cell, &WEXLA_ProfileSettingsEditingCell::saveBtnPressed));
    }
    return cell;
}

// A choice's button beside its text: a round button of a one-of-two choice, a box of a switch of
// its own; each draws whether it is chosen, so that the player sees what to tap and what is set.
enum class Mark { ROUND, BOX };

template <class Cell>
std::shared_ptr<uik::Button> Choice(const std::shared_ptr<Cell>& cell, double x, double y,
                                    void (Cell::*action)(), Mark mark = Mark::ROUND)
{
    auto button = AddButton(cell, uik::Rect(x, y, 24, 24), OnView(cell, action));
    const bool round = mark == Mark::ROUND;
    // The pictures belong to the normal and selected states, so a cell only calls setSelected to
    // switch the drawing. Nothing here makes round buttons exclude each other; that is done by the
    // cells' select, setSearchable and setPrivacy.
    button->setImage(uik::Image::named(round ? "radio_off.png" : "checkbox.png"),
                     uik::K_CONTROL_STATE_NORMAL);
    button->setImage(uik::Image::named(round ? "radio_on.png" : "checked.png"),
                     uik::K_CONTROL_STATE_SELECTED);
    return button;
}

std::shared_ptr<uik::TextField> Field(const uik::ViewRef& parent, const uik::Rect& frame, bool secure)
{
    auto field = Add<uik::TextField>(parent, frame);
    field->setBackgroundColor(uik::Color::white());
    // True for the two password fields, whose text is hidden, and false for the plain text row.
    field->setSecureTextEntry(secure);
    return field;
}

std::vector<uik::ViewRef> EditCell(uik::LayoutOwner*)
{
    return {MakeRow<WEXLA_ProfileSettingsEditCell>(45)};
}

std::vector<uik::ViewRef> EditImageCell(uik::LayoutOwner*)
{
    auto cell = MakeRow<WEXLA_ProfileSettingsEditImageCell>(63);
    // Stands at the value label's left edge. With 4 above and 4 below, the picture of 55 fills the
    // row's 63.
    cell->mIconImgView = AddImage(cell, uik::Rect(120, 4, 55, 55), "default_avatar_40x40.png");
    return {cell};
}

std::vector<uik::ViewRef> EditingImageCell(uik::LayoutOwner*)
{
    auto cell = MakeRow<WEXLA_ProfileSettingsEditingImageCell>(55);
    cell->mIconImgView = AddImage(cell, uik::Rect(120, 4, 45, 45), "default_avatar_40x40.png");
    return {cell};
}

std::vector<uik::ViewRef> AvatarView(uik::LayoutOwner*)
{
    auto view = uik::make<WEXLA_AvatarView>(uik::Rect(0, 0, 55, 59));
    view->mAvatarImg =
        AddButton(view, uik::Rect(5, 2, 45, 45), OnView(view, &WEXLA_AvatarView::gameBtnAction));
    view->mAvatarImg->setImage(uik::Image::named("avatar_placeholder.png"), uik::K_CONTROL_STATE_NORMAL);
    // This button only shows the selection frame. It spans the whole view, the picture button's
    // area included, so its interaction is turned off to leave the taps to mAvatarImg.
    view->mAvatarBtn = Add<uik::Button>(view, uik::Rect(0, 0, 55, 59));
    view->mAvatarBtn->setUserInteractionEnabled(false);
    view->mAvatarBtn->setBackgroundImage(uik::Image::named("avatar_selected.png"),
                                         uik::K_CONTROL_STATE_SELECTED);
    return {view};
}

std::vector<uik::ViewRef> TextCell(uik::LayoutOwner*)
{
    auto cell = MakeRow<WEXLA_ProfileSettingsEditingTextCell>(95);
    // Ends at 240, which leaves 10 before the Save button's column.
    cell->mTextFieldView = Field(cell, uik::Rect(10, 40, 230, 31), false);
    return {cell};
}

template <class Cell>
std::vector<uik::ViewRef> PrivacyCell(double height)
{
    auto cell = MakeRow<Cell>(height);
    using P = WEXLA_ProfileSettingsEditingPrivacyCell;
    // P is named so that the e-mail cell converts to its base, where the handlers are declared;
    // deduced from the cell, the type would not match them.
    cell->mPublicBtn = Choice<P>(cell, 10, 40, &P::publicBtnPressed);
    cell->mPublicLabel = AddText(cell, uik::Rect(40, 42, 200, 20), 13.0);
    cell->mPrivateBtn = Choice<P>(cell, 10, 70, &P::privateBtnPressed);
    // In the e-mail row fitHeight may make these labels taller than 20; the first has 30 from its
    // top at 42 to the top of this one at 72.
    cell->mPrivateLabel = AddText(cell, uik::Rect(40, 72, 200, 20), 13.0);
    // The e-mail cell's setTexts never fills a description, so that row gets none.
    if constexpr (std::is_same_v<Cell, P>)
        cell->mPrivacyDescription = AddText(cell, uik::Rect(10, 94, 230, 12), 10.0);
    return {cell};
}

std::vector<uik::ViewRef> GenderCell(uik::LayoutOwner*)
{
    auto cell = MakeRow<WEXLA_ProfileSettingsEditingGenderCell>(83);
    using G = WEXLA_ProfileSettingsEditingGenderCell;
    // The two choices share one line: the first label ends at 120, where the second button begins.
    cell->mMaleBtnView = Choice<G>(cell, 10, 40, &G::maleBtnPressed);
    cell->mMaleLblView = AddText(cell, uik::Rect(40, 42, 80, 20), 13.0);
    cell->mFemaleBtnView = Choice<G>(cell, 120, 40, &G::femaleBtnPressed);
    cell->mFemaleLblView = AddText(cell, uik::Rect(150, 42, 80, 20), 13.0);
    return {cell};
}

std::vector<uik::ViewRef> FacebookCell(uik::LayoutOwner*)
{
    auto cell = MakeRow<WEXLA_ProfileSettingsEditingFacebookCell>(136);
    using F = WEXLA_ProfileSettingsEditingFacebookCell;
    cell->mSearchYes = Choice<F>(cell, 10, 40, &F::searchYesBtnPressed);
    cell->mSearchYesLabel = AddText(cell, uik::Rect(40, 42, 200, 20), 13.0);
    cell->mSearchNo = Choice<F>(cell, 10, 70, &F::searchNoBtnPressed);
    cell->mSearchNoLabel = AddText(cell, uik::Rect(40, 72, 200, 20), 13.0);
    // setTexts does not cover this link. Its words come from showLoginText, so it has none until
    // checkLogInState or a successful answer sets them.
    cell->mLogin = AddLink<F>(cell, uik::Rect(10, 104, 200, 20), &F::loginBtnPressed);
    return {cell};
}

std::vector<uik::ViewRef> AutoPostCell(uik::LayoutOwner*)
{
    auto cell = MakeRow<WEXLA_ProfileSettingsEditingAutoPostingCell>(136);
    using A = WEXLA_ProfileSettingsEditingAutoPostingCell;
    // Boxes, because each press flips its own button and leaves the others alone. The buttons
    // follow each other in steps of 26, each text 2 lower than its button.
    cell->mButScores = Choice<A>(cell, 10, 36, &A::scoresBtnPressed, Mark::BOX);
    cell->mLblScores = AddText(cell, uik::Rect(40, 38, 200, 20), 13.0);
    cell->mButAchievements = Choice<A>(cell, 10, 62, &A::achievementsBtnPressed, Mark::BOX);
    cell->mLblAchievements = AddText(cell, uik::Rect(40, 64, 200, 20), 13.0);
    cell->mButGamesPlayed = Choice<A>(cell, 10, 88, &A::gamesPlayedBtnPressed, Mark::BOX);
    cell->mLblGamesPlayed = AddText(cell, uik::Rect(40, 90, 200, 20), 13.0);
    cell->mLblDescription = AddText(cell, uik::Rect(10, 114, 230, 16), 10.0);
    return {cell};
}

std::vector<uik::ViewRef> PasswordCell(uik::LayoutOwner*)
{
    auto cell = MakeRow<WEXLA_ProfileSettingsEditingPasswordCell>(170);
    cell->mPasswordFieldLabel = AddText(cell, uik::Rect(10, 36, 200, 16), 12.0);
    cell->mPasswordTxtFieldView = Field(cell, uik::Rect(10, 54, 200, 28), true);
    // Starts with the invalid picture, which agrees with the verdicts that the cell's initialize
    // sets.
    cell->mPasswordValidImgView = AddImage(cell, uik::Rect(216, 58, 20, 20), "password_invalid.png");
    cell->mPasswordDescLblView = AddText(cell, uik::Rect(10, 84, 230, 14), 10.0);
    // Zero sets no limit on the lines, so that setPasswordValidity can measure a wrapped text. The
    // frame of 230 by 14 above is what initialize keeps for that, so the layout has to be built
    // before it runs.
    cell->mPasswordDescLblView->setNumberOfLines(0);
    cell->mPasswordConfirmLabel = AddText(cell, uik::Rect(10, 100, 200, 16), 12.0);
    cell->mConfirmPasswordTxtFieldView = Field(cell, uik::Rect(10, 118, 200, 28), true);
    cell->mConfirmationPasswordValidImgView =
        AddImage(cell, uik::Rect(216, 122, 20, 20), "password_invalid.png");
    cell->mPasswordMatchingLblView = AddText(cell, uik::Rect(10, 150, 230, 14), 10.0);
    return {cell};
}

std::vector<uik::ViewRef> SettingsScreen(uik::LayoutOwner* owner)
{
    // Null when the owner is null or of another class. The views are then still built and
    // returned, but no fields are set.
    auto* screen = dynamic_cast<WEXLA_ProfileSettingsViewController*>(owner);
    using C = WEXLA_ProfileSettingsViewController;
    const WEXLA_ScreenHeader header = AddScreenHeader(screen, &C::backBtnPressed, &C::backTouchDown);
    const uik::ViewRef& view = header.view;
    const auto& title = header.title;
    const uik::ViewRef& back = header.back;
    auto content = Add<uik::View>(view, uik::Rect(0, K_SCREEN_TOP + 29, 320, 365));
    // Takes the content view's bounds, not its frame, because the table is placed in that view's
    // own coordinates.
    auto table = Add<uik::TableView>(content, content->bounds());
    if (screen) {
        screen->setView(view);
        screen->m_PageTitle = title;
        screen->m_BackView = back;
        screen->mContentView = content;
        screen->mMainTableView = table;
    }
    return {view};
}

} // namespace

void RegisterWEXLAProfileSettingsLayouts()
{
    uik::LayoutRegistry& registry = uik::LayoutRegistry::shared();
    // The names of the editing cells equal what their getNibName returns; change the two together.
    registry.registerLayout("WEXLA_ProfileSettingsEditCell", EditCell);
    registry.registerLayout("WEXLA_ProfileSettingsEditImageCell", EditImageCell);
    registry.registerLayout("WEXLA_ProfileSettingsEditingImageCell", EditingImageCell);
    registry.registerLayout("WEXLA_AvatarView", AvatarView);
    registry.registerLayout("WEXLA_ProfileSettingsEditingTextCell", TextCell);
    // PrivacyCell takes a height and not an owner, so a lambda adapts it to the registry. The
    // height of 106 is exactly where the description ends, 94 + 12.
    registry.registerLayout("WEXLA_ProfileSettingsEditingPrivacyCell", [](uik::LayoutOwner*) {
        return PrivacyCell<WEXLA_ProfileSettingsEditingPrivacyCell>(106);
    });
    registry.registerLayout("WEXLA_ProfileSettingsEditingEmailCell", [](uik::LayoutOwner*) {
        // There is no description here, so 17 remain below the second button, which ends at 94.
        return PrivacyCell<WEXLA_ProfileSettingsEditingEmailCell>(111);
    });
    registry.registerLayout("WEXLA_ProfileSettingsEditingGenderCell", GenderCell);
    registry.registerLayout("WEXLA_ProfileSettingsEditingFacebookCell", FacebookCell);
    registry.registerLayout("WEXLA_ProfileSettingsEditingAutoPostingCell", AutoPostCell);
    registry.registerLayout("WEXLA_ProfileSettingsEditingPasswordCell", PasswordCell);
    registry.registerLayout("WEXLA_ProfileSettingsViewController", SettingsScreen);
}

} // namespace zelk
