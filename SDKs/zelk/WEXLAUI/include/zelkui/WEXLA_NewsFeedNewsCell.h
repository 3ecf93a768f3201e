#pragma once
// A news story: title, text, date, picture and a go-to button that follows the story's link.
// Main thread only.

#include "zelkui/WEXLA_NewsFeedSuperCell.h"

namespace zelk {

class WEXLA_NewsFeedNewsCellDelegate {
public:
    virtual ~WEXLA_NewsFeedNewsCellDelegate() = default;
    virtual void newsFeedNewsGoTo(uik::IndexPath path) = 0;
};

class WEXLA_NewsFeedNewsCell : public WEXLA_NewsFeedSuperCell {
public:
    using WEXLA_NewsFeedSuperCell::WEXLA_NewsFeedSuperCell;

    static std::string getNibName() { return "WEXLA_NewsFeedNewsCell"; }
    static std::string getIBIdentifier() { return "CellNewsFeedNewsCell"; }
    void initialize() override;
    void viewWillAppear(bool animated) override;
    void goToPressed();

    // Outlet.
    std::shared_ptr<uik::Button> mGoToBtnView;

private:
    void titleButton();
};

} // namespace zelk
