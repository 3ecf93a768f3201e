/*
 * Passes a picture on to the outlet and a tap to the delegate, doing nothing where either is
 * absent.
 */
#include "WEXLA_FeedBannerCell.h"

namespace zelk {

void WEXLA_FeedBannerCell::setImage(uik::ImageRef image)
{
    if (mBannerImgView)
        mBannerImgView->setImage(std::move(image));
}

void WEXLA_FeedBannerCell::bannerClicked()
{
    if (auto* delegate = delegateAs<WEXLA_FeedBannerCellDelegate>())
        delegate->bannerSelected();
}

} // namespace zelk
