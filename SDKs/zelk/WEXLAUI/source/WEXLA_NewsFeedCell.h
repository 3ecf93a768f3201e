#pragma once
// The compact row of every collapsed story and challenge on the news screen: the person cell
// with a "get it" button that only some rows show. Main thread only.

#include "uik/Button.h"
#include "WEXLA_CommonUserCell.h"

namespace zelk {

class WEXLA_NewsFeedCell : public WEXLA_CommonUserCell {
public:
    using WEXLA_CommonUserCell::WEXLA_CommonUserCell;

    static std::string getNibName() { return "WEXLA_NewsFeedCell"; }
    // 0 hides the disclosure mark and makes the row unselectable; any other value shows it and
    // makes the row selectable. The get-it button hides either way.
    void setMoreButton(int more);
    // The get-it button in place of the mark; unselectable.
    void showGetIt();
    void viewWillAppear(bool animated) override;
    void getItPressed() { }

    // Outlet.
    std::shared_ptr<uik::Button> mGetItBtnView;
};

} // namespace zelk
