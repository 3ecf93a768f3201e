#pragma once
// The first view of the friends screen's add-friends tab: a one-section table offering the ways to
// find or invite friends (a search by user name or e-mail, Facebook, the contacts service, the
// phone's address book, an invitation by text message or e-mail). The picker is the table's data
// source and delegate and hands each choice to its delegate, the friends screen. After a search
// that found nobody a no-results row sits on top until the player touches anything.
//
// Logical rows: 0 no results (only while shown), 1 search, 2 Facebook, 3 contacts service, 4
// address book, 5 invitation. The table shows rows 1 to 5, with row 0 before them while it is
// shown. Each row cell remembers nothing of its place: the table asks every cell anew after a row
// is deleted, so a cell's index path is always the current one. The delegate is not owned.
// Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "uik/TableView.h"
#include "zelkui/WEXLAUIViewController.h"
#include "zelkui/WEXLA_FriendsNetworkCell.h"

namespace zelk {

class WEXLA_FriendsNetworkPelmarCell;
class WEXLA_SocialUserSearchResult;

// What the picker asks of the friends screen. An invitation from the picker has no chosen person.
class WEXLA_FriendsNetworkSelectionViewDelegate {
public:
    virtual void searchFriend(const std::string& text) = 0;
    virtual void connectToNetwork(int network) = 0;
    virtual void setSearchNetworkType(int network) = 0;
    virtual void inviteBySMS(const std::shared_ptr<WEXLA_SocialUserSearchResult>& result) = 0;
    virtual void inviteByEmail(const std::shared_ptr<WEXLA_SocialUserSearchResult>& result) = 0;
    virtual void networkSearchPelmarError() = 0;

protected:
    ~WEXLA_FriendsNetworkSelectionViewDelegate() = default;
};

class WEXLA_FriendsNetworkSelectionTableView : public WEXLAUIViewController,
                                               public WEXLA_FriendsNetworkCellDelegate,
                                               public uik::TableViewDataSource,
                                               public uik::TableViewDelegate {
public:
    static constexpr int K_ROW_NO_RESULTS = 0;
    static constexpr int K_ROW_SEARCH = 1;
    static constexpr int K_ROW_FACEBOOK = 2;
    static constexpr int K_ROW_GOOGLE = 3;
    static constexpr int K_ROW_CONTACTS = 4;
    static constexpr int K_ROW_INVITE = 5;

    static const char* getNibName() { return "WEXLA_FriendsNetworkSelectionTableView"; }
    WEXLA_FriendsNetworkSelectionTableView() : WEXLAUIViewController(getNibName()) { }

    void initialize();
    void setMDelegate(WEXLA_FriendsNetworkSelectionViewDelegate* delegate) { mDelegate = delegate; }
    // The names and descriptions in the current language, the visible rows told, the table reloaded.
    void viewWillAppear(bool animated) override;
    void showNoResultsFound(bool show);
    void resetTableView() { showNoResultsFound(false); }
    // Empties the search field.
    void resetInfoForPrivacy();
    void setCustomTextColor(uik::Color color) { customTextColor = color; }
    uik::Color getCustomTextColor() const { return customTextColor; }
    bool isShowingNoResults() const { return mShowNoResults; }
    bool isNoResultsRowDeleted() const { return mNRRowDeleted; }
    const std::shared_ptr<WEXLA_FriendsNetworkPelmarCell>& pelmarSearchCell() const
    {
        return mPelmarSearchCell;
    }
    // The picker's view, as a table.
    std::shared_ptr<uik::TableView> tableView();

    // From the rows.
    void networkSelectionPressed(const std::optional<uik::IndexPath>& indexPath,
                                 const std::optional<fnd::Dictionary>& parameters) override;
    void controlHasBeenInteractedWithBegin(const std::optional<uik::IndexPath>& indexPath) override;
    void controlHasBeenInteractedWithEnd(const std::optional<uik::IndexPath>& indexPath) override;
    void networkSearchPelmarError() override;

    // Table.
    int numberOfRows(uik::TableView&, int section) override;
    uik::TableViewCellRef cellForRow(uik::TableView& table, uik::IndexPath path) override;
    void didSelectRow(uik::TableView& table, uik::IndexPath path) override;

protected:
    void viewDidLoad() override;

private:
    void buildTexts();
    // The logical row of a table row.
    int logicalRow(int row) const { return row + (mShowNoResults ? 0 : 1); }
    template <class Cell>
    std::shared_ptr<Cell> dequeue(uik::TableView& table);

    WEXLA_FriendsNetworkSelectionViewDelegate* mDelegate = nullptr;
    std::array<std::string, 6> mNetworkNames;
    std::array<std::string, 6> mNetworkDescriptions;
    std::array<uik::ImageRef, 6> mNetworkIcons;
    uik::Color customTextColor{0.5, 0.5, 0.5, 1.0};
    bool mShowNoResults = false;
    bool mNRRowDeleted = false;
    std::shared_ptr<WEXLA_FriendsNetworkPelmarCell> mPelmarSearchCell;
};

} // namespace zelk
