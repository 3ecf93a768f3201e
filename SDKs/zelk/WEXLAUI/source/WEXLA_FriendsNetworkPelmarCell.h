#pragma once
// The picker's search row: a text field for a user name or e-mail address and its go button. A
// search text of 3 or more characters (spaces and line ends trimmed from both ends) goes to the
// picker as the row's choice; a shorter one is reported as the search-text error. Main thread
// only.

#include <memory>

#include "uik/TextField.h"
#include "zelkui/WEXLA_FriendsNetworkCell.h"

namespace zelk {

class WEXLA_FriendsNetworkPelmarCell : public WEXLA_FriendsNetworkCell {
public:
    static constexpr const char* K_REUSE_ID = "CellFriendsNetworkPelmar";
    static std::string getNibName() { return "WEXLA_FriendsNetworkPelmarCell"; }
    using WEXLA_FriendsNetworkCell::WEXLA_FriendsNetworkCell;

    // Both set the search button's title, in place of the base's steps.
    void initialize() override;
    void viewWillAppear(bool animated) override;
    // The field began editing.
    void searchEditingStarted();
    void hideKeyboard();
    void searchBtnPressed();
    // The text trimmed of white space and line ends at both ends.
    static std::string trimmed(const std::string& text);

    // Outlets.
    std::shared_ptr<uik::TextField> mSearchTextView;
    std::shared_ptr<uik::Button> mSearchBtnView;
    std::shared_ptr<uik::Label> mPelmarSearchLblView;

private:
    void setSearchTitle();
};

} // namespace zelk
