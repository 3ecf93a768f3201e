#pragma once
// The promotion banner under the news screen's updates list: the banner's picture, its id and
// its link; a tap hands link and id to the delegate (not owned), which decides how to open it.
// Main thread only.

#include <memory>
#include <string>

#include "uik/Image.h"
#include "uik/ViewController.h"
#include "zelkui/WEXLAUIViewController.h"

namespace zelk {

class WEXLA_FeedBannerDelegate {
public:
    virtual ~WEXLA_FeedBannerDelegate() = default;
    virtual void bannerSelectedWithUrl(const std::string& url, int bannerId) = 0;
};

class WEXLA_FeedBannerViewController : public uik::ViewController {
public:
    WEXLA_FeedBannerViewController() : uik::ViewController(getNibName()) { }

    static std::string getNibName() { return "WEXLA_FeedBannerViewController"; }
    void setImage(uik::ImageRef image);
    // The delegate's answer when it implements it; otherwise nothing.
    void bannerClicked();

    // The screen showing the banner, not owned; it answers taps when it is a
    // WEXLA_FeedBannerDelegate.
    WEXLAUIViewController* mDelegate = nullptr;
    // Outlet.
    std::shared_ptr<uik::ImageView> mBannerImgView;
    int mBannerId = 0;
    std::string mBannerUrl;
};

} // namespace zelk
