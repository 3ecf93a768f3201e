#include "zelkui/WEXLA_PopupUserViewController.h"

#include "WEXLA_ProfileText.h"
#include "zelkui/WEXLAUIMainViewController.h"

namespace zelk {

WEXLA_PopupUserViewController::WEXLA_PopupUserViewController(std::string layoutName, int titleKey)
    : uik::ViewController(std::move(layoutName)), miTitleKey(titleKey)
{
}

void WEXLA_PopupUserViewController::setTexts(int messageKey, int confirmKey)
{
    if (mMessageLblView)
        mMessageLblView->setText(ProfileText(messageKey));
    for (uint32_t state : {uik::K_CONTROL_STATE_NORMAL, uik::K_CONTROL_STATE_HIGHLIGHTED}) {
        if (mConfirmView)
            mConfirmView->setTitle(ProfileText(confirmKey), state);
        if (mCancelView)
            mCancelView->setTitle(ProfileText(WEXLA_GMAIL_CANCEL_STR), state);
    }
}

void WEXLA_PopupUserViewController::setUserName(const std::string& name)
{
    if (mTitleLblView)
        mTitleLblView->setText(ProfileTextWith(miTitleKey, "%USERNAME%", name));
}

bool WEXLA_PopupUserViewController::isTablet() const
{
    return mpRoot && mpRoot->getWEXLAUIMode() == K_PELMAR_UI_MODE_IPAD;
}

void WEXLA_PopupUserViewController::setNavBarDisabledLook(bool disabled)
{
    if (!isTablet() || !mpRoot->navBar() || !mpRoot->navBar()->mDisabledImgView)
        return;
    mpRoot->navBar()->mDisabledImgView->setHidden(!disabled);
}

void WEXLA_PopupUserViewController::viewWillAppear(bool animated)
{
    uik::ViewController::viewWillAppear(animated);
    mbOpen = true;
    if (!isTablet())
        return;
    setNavBarDisabledLook(true);
    const uik::ViewRef& own = view();
    if (own->superview()) {
        uik::Rect frame = own->frame();
        frame.size.height = own->superview()->bounds().size.height;
        own->setFrame(frame);
    }
}

void WEXLA_PopupUserViewController::viewWillDisappear(bool animated)
{
    uik::ViewController::viewWillDisappear(animated);
    mbOpen = false;
    setNavBarDisabledLook(false);
}

void WEXLA_PopupUserViewController::close()
{
    // The caller may be the pop-up's own button: keep the pop-up alive until it returns.
    std::shared_ptr<uik::ViewController> keep = shared_from_this();
    viewWillDisappear(false);
    if (isViewLoaded())
        view()->removeFromSuperview();
}

} // namespace zelk
