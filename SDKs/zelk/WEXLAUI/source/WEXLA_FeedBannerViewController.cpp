/*
 * Shows the banner's picture and reports a tap with the banner's address and id.
 */
#include "zelkui/WEXLA_FeedBannerViewController.h"

namespace zelk {

void WEXLA_FeedBannerViewController::setImage(uik::ImageRef image)
{
    // Called for its effect: the outlet is read only after it.
    view();
    if (mBannerImgView)
        mBannerImgView->setImage(std::move(image));
}

void WEXLA_FeedBannerViewController::bannerClicked()
{
    if (auto* delegate = dynamic_cast<WEXLA_FeedBannerDelegate*>(mDelegate))
        delegate->bannerSelectedWithUrl(mBannerUrl, mBannerId);
}

} // namespace zelk
