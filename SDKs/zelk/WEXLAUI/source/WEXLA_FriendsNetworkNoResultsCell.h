#pragma once
// The picker's top row after a search that found nobody: an alert picture and the no-results
// text. Main thread only.

#include <memory>

#include "uik/Image.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_FriendsNetworkNoResultsCell : public WEXLA_TableViewCell {
public:
    static constexpr const char* K_REUSE_ID = "CellFriendsNetworkNoResults";
    static std::string getNibName() { return "WEXLA_FriendsNetworkNoResultsCell"; }
    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    void initialize() override;

    // Outlets.
    std::shared_ptr<uik::Label> mNoResultsTextLabelView;
    std::shared_ptr<uik::ImageView> mAlertImageView;
};

} // namespace zelk
