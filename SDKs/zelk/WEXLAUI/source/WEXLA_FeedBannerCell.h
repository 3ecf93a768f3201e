#pragma once
// A banner as a table row (the profile screens): its picture; a tap tells the screen when it
// listens. Main thread only.

#include <memory>
#include <string>

#include "uik/Image.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_FeedBannerCellDelegate {
public:
    virtual ~WEXLA_FeedBannerCellDelegate() = default;
    virtual void bannerSelected() = 0;
};

class WEXLA_FeedBannerCell : public WEXLA_TableViewCell {
public:
    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    static std::string getNibName() { return "WEXLA_FeedBannerCell"; }
    void setImage(uik::ImageRef image);
    void bannerClicked();

    // Outlet.
    std::shared_ptr<uik::ImageView> mBannerImgView;
};

} // namespace zelk
