/*
 * Builds the person rows in code and registers each builder under its class's getNibName. A
 * builder makes the cell, sets its frame, adds the subviews to its content view and stores them in
 * the cell's outlets, where the cell's own methods look for them. Button presses are bound to cell
 * methods through OnCell. The owner argument goes unused, since the outlets belong to the cell
 * itself. Rows of one shape share a template: MakePersonCell for the plain rows, TwoButtonCell for
 * the rows with two answers.
 */
#include "WEXLA_FriendCellLayouts.h"

#include "WEXLA_CellLayoutParts.h"
#include "uik/Layout.h"
#include "zelkui/WEXLA_FriendAddInviteCell.h"
#include "WEXLA_FriendCell.h"
#include "zelkui/WEXLA_FriendChallengeAcceptCell.h"
#include "zelkui/WEXLA_FriendReqAcceptCell.h"
#include "WEXLA_FriendRequestCell.h"
#include "WEXLA_FriendSectionHeaderCell.h"
#include "zelkui/WEXLA_FriendsBlankCell.h"

namespace zelk {

namespace {

const uik::Rect K_CELL(0, 0, 320, 66);

std::vector<uik::ViewRef> FriendCell(uik::LayoutOwner*)
{
    return {MakePersonCell<WEXLA_FriendCell>()};
}

// The news screen reuses its request rows under this identifier.
std::vector<uik::ViewRef> FriendRequestCell(uik::LayoutOwner*)
{
    return {MakePersonCell<WEXLA_FriendRequestCell>("CellFriendRequest")};
}

// The two-button cell's outlets in a cell of class T.
template <class T>
std::shared_ptr<T> TwoButtonCell(const std::string& reuseIdentifier = std::string())
{
    auto cell = uik::make<T>(reuseIdentifier);
    cell->setFrame(K_CELL);
    const uik::ViewRef content = ContentOf(cell);
    cell->mUserNameLblView = AddCellLabel(cell, uik::Rect(10, 6, 120, 20), 15.0);
    cell->mMessageLblView = AddCellLabel(cell, uik::Rect(140, 6, 170, 20), 13.0);
    cell->mDecorationLblView = AddCellLabel(cell, uik::Rect(140, 26, 170, 14), 10.0);
    // The handlers are named through the base class, so a derived row's own press methods are
    // reached only through virtual dispatch.
    cell->mCloseBtnView = AddButton(content, uik::Rect(290, 4, 26, 26),
                                    OnCell(cell, &WEXLA_TwoBtnUserDescriptionCell::closeBtnPressed));
    // The buttons stand 10 apart: 10 + 90 = 100, the next starts at 110 and ends at 200, which
    // leaves 210 for the profile button that FriendReqAcceptCell adds.
    cell->mFirstBtnView = AddButton(content, uik::Rect(10, 30, 90, 30),
                                    OnCell(cell, &WEXLA_TwoBtnUserDescriptionCell::firstBtnPressed));
    cell->mSecondBtnView = AddButton(content, uik::Rect(110, 30, 90, 30),
                                     OnCell(cell, &WEXLA_TwoBtnUserDescriptionCell::secondBtnPressed));
    return cell;
}

std::vector<uik::ViewRef> FriendReqAcceptCell(uik::LayoutOwner*)
{
    auto cell = TwoButtonCell<WEXLA_FriendReqAcceptCell>("CellFriendReqAcceptCell");
    // The third button is added here because the shared template fills only the base class's
    // outlets.
    cell->mProfileButton = AddButton(ContentOf(cell), uik::Rect(210, 30, 90, 30),
                                     OnCell(cell, &WEXLA_FriendReqAcceptCell::profilePressed));
    return {cell};
}

std::vector<uik::ViewRef> SectionHeaderCell(uik::LayoutOwner*)
{
    auto cell = uik::make<WEXLA_FriendSectionHeaderCell>();
    cell->setFrame(uik::Rect(0, 0, 320, 30));
    const uik::ViewRef content = ContentOf(cell);
    AddImage(content, uik::Rect(0, 0, 320, 30), "friends_section_header_bg.png");
    cell->mIconImgView = AddImage(content, uik::Rect(10, 5, 20, 20), "icon_mini_wexla.png");
    // The title ends at 40 + 200 = 240, short of the counter at 250, which ends at 274, short of
    // the arrow at 290.
    cell->mTitleLblView = AddCellLabel(cell, uik::Rect(40, 5, 200, 20), 14.0);
    cell->mArrowImgView = AddImage(content, uik::Rect(290, 8, 14, 14), "section_arrow.png");
    // The assignment is also the test: when no counter comes back the outlet stays null, the
    // header has no badge and setCounterValue skips it.
    if ((cell->mCounterView = WEXLA_CounterView::counterViewFromNib())) {
        cell->mCounterView->setFrame(uik::Rect(250, 3, 24, 24));
        content->addSubview(cell->mCounterView);
    }
    return {cell};
}

std::vector<uik::ViewRef> AddInviteCell(uik::LayoutOwner*)
{
    auto cell = uik::make<WEXLA_FriendAddInviteCell>();
    cell->setFrame(K_CELL);
    const uik::ViewRef content = ContentOf(cell);
    cell->mIconImgView =
        AddImage(content, uik::Rect(10, 10, 46, 46), WEXLA_CommonUserCell::K_DEFAULT_PICTURE);
    cell->mUserNameLblView = AddCellLabel(cell, uik::Rect(66, 10, 150, 20), 15.0);
    cell->mMessageLblView = AddCellLabel(cell, uik::Rect(66, 34, 150, 16), 12.0);
    cell->mAddInviteBtnView = AddButton(content, uik::Rect(230, 18, 80, 30),
                                        OnCell(cell, &WEXLA_FriendAddInviteCell::addInviteBtnPressed));
    // Shares the add/invite button's place, since setType shows at most one of the two, and gets
    // no handler: a pending request is only displayed.
    cell->mPendingBtnView = AddButton(content, uik::Rect(230, 18, 80, 30), {});
    return {cell};
}

std::vector<uik::ViewRef> BlankCell(uik::LayoutOwner*)
{
    auto cell = uik::make<WEXLA_FriendsBlankCell>("CellFriendsBlank");
    cell->setFrame(K_CELL);
    const uik::ViewRef content = ContentOf(cell);
    cell->mImageView = AddImage(content, uik::Rect(10, 10, 46, 46), "no_friends_icon.png");
    // Both name labels start at 66,8. The long one runs to 306; the short one ends at 226, clear
    // of the button at 235.
    cell->mNameLongLblView = AddCellLabel(cell, uik::Rect(66, 8, 240, 20), 15.0);
    cell->mNameLblView = AddCellLabel(cell, uik::Rect(66, 8, 160, 20), 15.0);
    cell->mDescriptionLblView =
        AddCellLabel(cell, uik::Rect(66, 30, 160, 30), 12.0, 2, uik::LineBreakMode::WordWrap);
    cell->mGoBtnView =
        AddButton(content, uik::Rect(235, 18, 75, 30), OnCell(cell, &WEXLA_FriendsBlankCell::goPressed));
    return {cell};
}

} // namespace

void RegisterWEXLAFriendCellLayouts()
{
    uik::LayoutRegistry& layouts = uik::LayoutRegistry::shared();
    layouts.registerLayout(WEXLA_FriendCell::getNibName(), FriendCell);
    layouts.registerLayout(WEXLA_FriendRequestCell::getNibName(), FriendRequestCell);
    // TwoButtonCell takes a string, not a layout owner, so a lambda adapts it to the registry's
    // signature.
    layouts.registerLayout(WEXLA_TwoBtnUserDescriptionCell::getNibName(), [](uik::LayoutOwner*) {
        return std::vector<uik::ViewRef>{TwoButtonCell<WEXLA_TwoBtnUserDescriptionCell>()};
    });
    layouts.registerLayout(WEXLA_FriendReqAcceptCell::getNibName(), FriendReqAcceptCell);
    layouts.registerLayout(WEXLA_FriendChallengeAcceptCell::getNibName(), [](uik::LayoutOwner*) {
        return std::vector<uik::ViewRef>{
            TwoButtonCell<WEXLA_FriendChallengeAcceptCell>("CellFriendChallengeCell")};
    });
    layouts.registerLayout(WEXLA_FriendSectionHeaderCell::getNibName(), SectionHeaderCell);
    layouts.registerLayout(WEXLA_FriendAddInviteCell::getNibName(), AddInviteCell);
    layouts.registerLayout(WEXLA_FriendsBlankCell::getNibName(), BlankCell);
}

} // namespace zelk
