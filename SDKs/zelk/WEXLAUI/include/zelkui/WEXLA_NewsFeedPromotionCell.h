#pragma once
// A promotion story: title, text, picture and one button, "launch" (state 1) or "get it"
// (state 0); no button in state 2. Never selectable once its state is set. Main thread only.

#include "zelkui/WEXLA_NewsFeedSuperCell.h"

namespace zelk {

class WEXLA_NewsFeedPromotionCellDelegate {
public:
    virtual ~WEXLA_NewsFeedPromotionCellDelegate() = default;
    virtual void newsFeedPromotionLaunch(uik::IndexPath path) = 0;
    virtual void newsFeedPromotionGetIt(uik::IndexPath path) = 0;
};

class WEXLA_NewsFeedPromotionCell : public WEXLA_NewsFeedSuperCell {
public:
    using WEXLA_NewsFeedSuperCell::WEXLA_NewsFeedSuperCell;

    static std::string getNibName() { return "WEXLA_NewsFeedPromotionCell"; }
    static std::string getIBIdentifier() { return "CellNewsFeedPromotionCell"; }
    void initialize() override;
    void setButtonState(int buttonState);
    // The stored state again.
    void viewWillAppear(bool animated) override;
    void getItLaunchPressed();

    // Outlet.
    std::shared_ptr<uik::Button> mGetItLaunchBtnView;
    int state = 0;
};

} // namespace zelk
