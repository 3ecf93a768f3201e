/*
 * Runs the network picker's table and turns a row's press into a call on the screen's delegate.
 * Rows are known by a logical number that doesn't depend on whether the no-results row stands on
 * top; logicalRow converts the table's row, and the texts, the icons and the switch in
 * networkSelectionPressed go by the result. mShowNoResults decides the row count and has to change
 * before the table is reloaded or edited. The cells report back here through mDelegate: begin, the
 * choice, then end, and the begin takes the no-results row away.
 */
#include "zelkui/WEXLA_FriendsNetworkSelectionTableView.h"

#include "fnd/Conversions.h"

#include "WEXLA_FriendsNetworkNoResultsCell.h"
#include "WEXLA_FriendsNetworkPelmarCell.h"
#include "WEXLA_FriendsNetworkPelmarInviteCell.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

// Marks a text the row doesn't have; TextOrNothing turns it into an empty string instead of asking
// the string manager.
constexpr int K_NO_KEY = -1;

struct RowTexts {
    int name;
    int description;
    const char* icon;
};

// By logical row; row 0's entries are never shown.
constexpr RowTexts K_ROWS[6] = {
    {K_NO_KEY, K_NO_KEY, "alert.png"},
    {WEXLA_FRIENDS_ADD_FRIENDS_PELMAR_STR, K_NO_KEY, "logo_back_to_game_btn.png"},
    {WEXLA_FRIENDS_CONNECT_FB_STR, WEXLA_FRIENDS_ADD_FRIENDS_FACEBOOK_STR, "btn_facebook.png"},
    {WEXLA_FRIENDS_CONNECT_GOOGLE_STR, WEXLA_FRIENDS_ADD_FRIENDS_GMAIL_STR, "btn_gmail.png"},
    {WEXLA_FRIENDS_CONTACTS_STR, WEXLA_FRIENDS_ADD_FRIENDS_CONTACTS_STR, "btn_contacts.png"},
    {WEXLA_FRIENDS_CHOOSE_SMS_EMAIL_STR, K_NO_KEY, "btn_sms.png"},
};

std::string TextOrNothing(int key)
{
    return key == K_NO_KEY ? std::string() : WEXLA_StringManager::getSharedInstance().getStringWithKey(key);
}

} // namespace

void WEXLA_FriendsNetworkSelectionTableView::initialize()
{
    buildTexts();
    for (size_t r = 0; r < mNetworkIcons.size(); ++r)
        mNetworkIcons[r] = uik::Image::named(K_ROWS[r].icon);
    mShowNoResults = false;
    mNRRowDeleted = false;
}

void WEXLA_FriendsNetworkSelectionTableView::buildTexts()
{
    for (size_t r = 0; r < mNetworkNames.size(); ++r) {
        mNetworkNames[r] = TextOrNothing(K_ROWS[r].name);
        mNetworkDescriptions[r] = TextOrNothing(K_ROWS[r].description);
    }
}

void WEXLA_FriendsNetworkSelectionTableView::viewDidLoad()
{
    WEXLAUIViewController::viewDidLoad();
    if (const std::shared_ptr<uik::TableView> table = tableView()) {
        const std::shared_ptr<uik::ViewController> self = weak_from_this().lock();
        // The aliasing constructor points at this object's data source part but shares the
        // controller's own reference count; a separate shared_ptr made from this would delete it a
        // second time.
        table->setDataSource(std::shared_ptr<uik::TableViewDataSource>(self, this));
        table->setDelegate(std::shared_ptr<uik::TableViewDelegate>(self, this));
    }
}

std::shared_ptr<uik::TableView> WEXLA_FriendsNetworkSelectionTableView::tableView()
{
    return std::dynamic_pointer_cast<uik::TableView>(view());
}

void WEXLA_FriendsNetworkSelectionTableView::viewWillAppear(bool animated)
{
    WEXLAUIViewController::viewWillAppear(animated);
    // The texts are read again at each appearance, while the icons stay as initialize loaded them.
    buildTexts();
    const std::shared_ptr<uik::TableView> table = tableView();
    if (!table)
        return;
    // The no-results row isn't a WEXLA_FriendsNetworkCell, so the cast passes over it.
    for (const uik::TableViewCellRef& cell : table->visibleCells())
        if (auto* row = dynamic_cast<WEXLA_FriendsNetworkCell*>(cell.get()))
            row->viewWillAppear(animated);
    table->reloadData();
}

void WEXLA_FriendsNetworkSelectionTableView::showNoResultsFound(bool show)
{
    mShowNoResults = show;
    mNRRowDeleted = false;
    const std::shared_ptr<uik::TableView> table = tableView();
    if (!table)
        return;
    table->reloadData();
    // The scroll follows the reload, since row 0 is the no-results row only once the table has
    // asked again.
    if (show)
        table->scrollToRow(uik::IndexPath{0, 0}, true);
}

void WEXLA_FriendsNetworkSelectionTableView::resetInfoForPrivacy()
{
    if (mPelmarSearchCell && mPelmarSearchCell->mSearchTextView)
        mPelmarSearchCell->mSearchTextView->setText(std::string());
}

int WEXLA_FriendsNetworkSelectionTableView::numberOfRows(uik::TableView&, int)
{
    return mShowNoResults ? 6 : 5;
}

// Takes a waiting cell by its class's K_REUSE_ID, or builds a new one when there is none or it is
// of another type. The callers still check for null.
template <class Cell>
std::shared_ptr<Cell> WEXLA_FriendsNetworkSelectionTableView::dequeue(uik::TableView& table)
{
    if (auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(Cell::K_REUSE_ID)))
        return cell;
    return WEXLA_TableViewCell::createCell<Cell>();
}

uik::TableViewCellRef WEXLA_FriendsNetworkSelectionTableView::cellForRow(uik::TableView& table,
                                                                         uik::IndexPath path)
{
    const int r = logicalRow(path.row);
    if (r == K_ROW_NO_RESULTS) {
        auto cell = dequeue<WEXLA_FriendsNetworkNoResultsCell>(table);
        if (!cell)
            return nullptr;
        cell->initialize();
        if (cell->mNoResultsTextLabelView)
            cell->mNoResultsTextLabelView->setTextColor(customTextColor);
        cell->mDelegate = this;
        cell->mIndexPath = path;
        return cell;
    }
    if (r < K_ROW_NO_RESULTS || r > K_ROW_INVITE)
        return nullptr;
    std::shared_ptr<WEXLA_FriendsNetworkCell> cell;
    if (r == K_ROW_SEARCH) {
        auto search = dequeue<WEXLA_FriendsNetworkPelmarCell>(table);
        // Kept so that networkSelectionPressed can close the keyboard and resetInfoForPrivacy can
        // clear the text.
        mPelmarSearchCell = search;
        if (search && search->mSearchTextView)
            search->mSearchTextView->setPlaceholder(TextOrNothing(WEXLA_FRIENDS_SEARCH_FORM_FILL_TEXT_STR));
        cell = search;
    } else if (r == K_ROW_INVITE) {
        cell = dequeue<WEXLA_FriendsNetworkPelmarInviteCell>(table);
        if (cell)
            cell->initialize();
    } else {
        cell = dequeue<WEXLA_FriendsNetworkCell>(table);
    }
    if (!cell)
        return nullptr;
    // Has to come before setDesc, which measures against the label frame that initialize records.
    cell->initialize();
    if (cell->mNetworkNameLblView)
        cell->mNetworkNameLblView->setText(mNetworkNames[size_t(r)]);
    if (r == K_ROW_SEARCH || r == K_ROW_INVITE) {
        if (cell->mNetworkDescriptionLblView)
            cell->mNetworkDescriptionLblView->setHidden(true);
    } else {
        cell->setDesc(mNetworkDescriptions[size_t(r)]);
    }
    if (cell->mIconImgView)
        cell->mIconImgView->setImage(mNetworkIcons[size_t(r)]);
    if (cell->mMoreIconImgView)
        cell->mMoreIconImgView->setHidden(true);
    if (cell->mNetworkBtnView)
        cell->mNetworkBtnView->setHidden(false);
    // Set on each pass, since a reused cell may still carry the path of its former row.
    cell->mDelegate = this;
    cell->mIndexPath = path;
    return cell;
}

void WEXLA_FriendsNetworkSelectionTableView::networkSelectionPressed(
    const std::optional<uik::IndexPath>& indexPath, const std::optional<fnd::Dictionary>& parameters)
{
    // The picker may be released by what its delegate does.
    const std::shared_ptr<uik::ViewController> keep = weak_from_this().lock();
    // A press without a path counts as the no-results row, which the switch ignores; the keyboard
    // is still put away.
    const int r = indexPath ? logicalRow(indexPath->row) : K_ROW_NO_RESULTS;
    const fnd::Dictionary none;
    const fnd::Dictionary& values = parameters ? *parameters : none;
    if (mDelegate) {
        switch (r) {
        case K_ROW_SEARCH:
            mDelegate->searchFriend(values["searchStr"].isNull() ? std::string()
                                                                 : fnd::stringValue(values["searchStr"]));
            break;
        case K_ROW_FACEBOOK:
            // These are network numbers as setIconImg uses them, not rows: contacts sits at index
            // 4 of K_ROWS but is sent as 0.
            mDelegate->connectToNetwork(2);
            break;
        case K_ROW_GOOGLE:
            mDelegate->connectToNetwork(3);
            break;
        case K_ROW_CONTACTS:
            mDelegate->connectToNetwork(0);
            break;
        case K_ROW_INVITE:
            mDelegate->setSearchNetworkType(5);
            // The invitation cell sends "1" for a text message, which becomes 1 here; "0" goes to
            // e-mail.
            if (fnd::intValue(values["selection"]) != 0)
                mDelegate->inviteBySMS(nullptr);
            else
                mDelegate->inviteByEmail(nullptr);
            break;
        default:
            break;
        }
    }
    if (mPelmarSearchCell)
        mPelmarSearchCell->hideKeyboard();
}

void WEXLA_FriendsNetworkSelectionTableView::controlHasBeenInteractedWithBegin(
    const std::optional<uik::IndexPath>&)
{
    if (!mShowNoResults)
        return;
    // Cleared before the deletion, so that numberOfRows already answers 5 when row 0 goes.
    mShowNoResults = false;
    // Tells that the row went by deletion, where the other ways of hiding it reload the whole
    // table.
    mNRRowDeleted = true;
    if (const std::shared_ptr<uik::TableView> table = tableView())
        table->deleteRows({uik::IndexPath{0, 0}});
}

// After a begin the flag is already down and this does nothing. It acts when an end comes alone,
// as from hideKeyboard, while the no-results row shows.
void WEXLA_FriendsNetworkSelectionTableView::controlHasBeenInteractedWithEnd(
    const std::optional<uik::IndexPath>&)
{
    if (!mShowNoResults)
        return;
    mShowNoResults = false;
    mNRRowDeleted = false;
    if (const std::shared_ptr<uik::TableView> table = tableView()) {
        table->scrollToRow(uik::IndexPath{0, 0}, false);
        table->reloadData();
    }
}

void WEXLA_FriendsNetworkSelectionTableView::networkSearchPelmarError()
{
    if (mDelegate)
        mDelegate->networkSearchPelmarError();
}

// A tap on any row only dismisses the no-results row; a network is chosen by the row's button.
void WEXLA_FriendsNetworkSelectionTableView::didSelectRow(uik::TableView& table, uik::IndexPath)
{
    if (!mShowNoResults)
        return;
    mShowNoResults = false;
    mNRRowDeleted = false;
    table.reloadData();
}

} // namespace zelk
