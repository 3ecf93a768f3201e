#pragma once
// A group header of the friends screen: a title, either a number badge or the network's small
// icon, and a collapse arrow turned a quarter anticlockwise while the group is collapsed. Main
// thread only.

#include <memory>
#include <string>

#include "uik/Image.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_CounterView.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_FriendSectionHeaderCell : public WEXLA_TableViewCell {
public:
    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    static std::string getNibName() { return "WEXLA_FriendSectionHeaderCell"; }
    void setTitle(const std::string& title);
    // Shows the counter (which hides its number below 1) and hides the icon.
    void setCounterValue(int value);
    // Hides the counter and shows the network's icon: 0 contacts, 1 the service, 2 Facebook,
    // 3 Gmail, 4 Twitter; another network keeps the icon's picture.
    void setIconImg(int network);
    // The arrow's turn is set, never added to, so it never accumulates.
    void setIsCollapsed(bool collapsed);

    // Outlets.
    std::shared_ptr<uik::Label> mTitleLblView;
    std::shared_ptr<uik::ImageView> mIconImgView;
    std::shared_ptr<uik::ImageView> mArrowImgView;
    std::shared_ptr<WEXLA_CounterView> mCounterView;
};

} // namespace zelk
