/*
 * Drives a group header whose badge and network icon exclude each other: setCounterValue shows the
 * badge and hides the icon, setIconImg does the reverse, so the last call decides what a reused
 * header shows. Every outlet may be missing, and its step is then skipped.
 */
#include "WEXLA_FriendSectionHeaderCell.h"

#include <numbers>

namespace zelk {

void WEXLA_FriendSectionHeaderCell::setTitle(const std::string& title)
{
    if (mTitleLblView)
        mTitleLblView->setText(title);
}

void WEXLA_FriendSectionHeaderCell::setCounterValue(int value)
{
    if (mCounterView) {
        mCounterView->setHidden(false);
        mCounterView->setLblValue(value);
    }
    if (mIconImgView)
        mIconImgView->setHidden(true);
}

void WEXLA_FriendSectionHeaderCell::setIconImg(int network)
{
    if (mCounterView)
        mCounterView->setHidden(true);
    if (!mIconImgView)
        return;
    mIconImgView->setHidden(false);
    // Indexed by network number, so the order is fixed; the bound below follows the table's size.
    static const char* const pictures[] = {"icon_mini_contact.png", "icon_mini_wexla.png",
                                           "icon_mini_facebook.png", "btn_gmail.png",
                                           "icon_mini_twitter.png"};
    if (network >= 0 && network < int(std::size(pictures)))
        mIconImgView->setImage(uik::Image::named(pictures[network]));
}

void WEXLA_FriendSectionHeaderCell::setIsCollapsed(bool collapsed)
{
    if (mArrowImgView)
        mArrowImgView->setTransform(collapsed ? uik::AffineTransform::rotation(-std::numbers::pi / 2.0)
                                              : uik::AffineTransform::identity());
}

} // namespace zelk
