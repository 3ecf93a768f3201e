#pragma once
// An info story (and a story of an unknown category): name, a text that grows up to the
// description label's layout height, date and picture. Main thread only.

#include "zelkui/WEXLA_NewsFeedSuperCell.h"

namespace zelk {

class WEXLA_NewsFeedInfoCell : public WEXLA_NewsFeedSuperCell {
public:
    using WEXLA_NewsFeedSuperCell::WEXLA_NewsFeedSuperCell;

    static std::string getNibName() { return "WEXLA_NewsFeedInfoCell"; }
    static std::string getIBIdentifier() { return "CellNewsFeedInfoCell"; }
    // The first time only, the description label's layout frame is recorded.
    void initialize() override;
    void setDescText(const std::string& text);

    uik::Rect mOriginalLabelRect;
    bool mOnce = false;
};

} // namespace zelk
