/*
 * Sets a navigation bar's title, pictures and logo; the setters call view() first, so the layout
 * is loaded before they test its outlets.
 */
#include "zelkui/WEXLA_NavBarViewController.h"

namespace zelk {

void WEXLA_NavBarViewController::setTitle(const std::string& title)
{
    view();
    if (mTitleLblView)
        mTitleLblView->setText(title);
}

void WEXLA_NavBarViewController::setNavImage(uik::ImageRef image)
{
    view();
    if (mNavImgView)
        mNavImgView->setImage(std::move(image));
}

void WEXLA_NavBarViewController::disableLogoIcon(bool disable)
{
    view();
    if (mLogoImgView)
        mLogoImgView->setHidden(disable);
}

void WEXLA_NavBarViewController::logoPressed()
{
    if (mDelegate.logoPressed)
        mDelegate.logoPressed();
}

void WEXLA_NavBarViewController::flipImage(bool flip)
{
    view();
    if (mNavImgView)
        mNavImgView->setTransform(flip ? uik::AffineTransform::scale(-1.0, 1.0)
                                       : uik::AffineTransform::identity());
    if (mLogoImgView) {
        uik::Rect logo = mLogoImgView->frame();
        // Keeps 10 points from the edge on either side of a bar 320 wide: a logo 40 wide sits at
        // 270, or at 10 when flipped.
        logo.origin.x = flip ? 10.0 : 320.0 - logo.size.width - 10.0;
        mLogoImgView->setFrame(logo);
    }
}

} // namespace zelk
