// The main controller's layout by mode and orientation: the geometry queries, the bars' places at
// each appearance, the status bar forced on opening, the rotation queries and the two relayouts.
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialControl.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_GmailLoginViewController.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_PopupRegSuccessViewController.h"
#include "zelkui/WEXLA_PopupRequiredSignInViewController.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_UniversalUtilities.h"

namespace zelk {

namespace {

void MoveToX(uik::View& view, double x)
{
    uik::Rect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

} // namespace

WEXLAUILayout WEXLAUIMainViewController::layout() const
{
    WEXLAUILayout geometry;
    geometry.mode = mWEXLAUIMode;
    geometry.utilitiesLandscape = WEXLA_UniversalUtilities::sharedInstance().isLandscape();
    geometry.wexlaOrientation = mWexlaOrientation;
    geometry.orientationLandscape = mOrientationLandscape;
    geometry.rightNavBar = mRightNavBar;
    geometry.screenBounds = uik::Screen::main().bounds();
    if (mNavBar && mNavBar->isViewLoaded())
        geometry.navBar = mNavBar->view()->frame().size;
    if (mCatBar && mCatBar->isViewLoaded())
        geometry.catBar = mCatBar->view()->frame().size;
    return geometry;
}

bool WEXLAUIMainViewController::isPhonePortrait() const
{
    return layout().kind() == WexlaLayoutKind::PhonePortrait;
}

uik::Rect WEXLAUIMainViewController::getLoadingPopupRect(const uik::Rect& popup) const
{
    std::optional<double> screenHeight;
    if (mCurrentViewController && mCurrentViewController->isViewLoaded())
        screenHeight = mCurrentViewController->view()->frame().size.height;
    return layout().loadingPopupRect(popup, screenHeight);
}

float WEXLAUIMainViewController::resizeBGImage(float height)
{
    const std::optional<double> fitted = layout().backgroundHeight(height);
    if (!fitted)
        return 0.0f;
    if (defaultBGImgView) {
        uik::Rect frame = defaultBGImgView->frame();
        frame.size.height = *fitted;
        defaultBGImgView->setFrame(frame);
    }
    return float(*fitted);
}

void WEXLAUIMainViewController::forceStatusBarOrientation()
{
    const int device = mSetup.deviceOrientation ? mSetup.deviceOrientation() : 0;
    const int orientation = StatusBarOrientationFor(mWEXLAUIMode, device, gameOrientation);
    if (mSetup.application)
        mSetup.application->setStatusBarOrientation(orientation);
}

void WEXLAUIMainViewController::flipBarImages()
{
    view();
    if (isPhonePortrait()) {
        if (mNavBar)
            mNavBar->flipImage(!mRightNavBar);
    } else if (mCatBar) {
        mCatBar->flipNavImage(mRightNavBar);
    }
}

void WEXLAUIMainViewController::placeMainView()
{
    view()->setFrame(layout().mainRect());
    mBGImage->setFrame(layout().mainRect());
}

void WEXLAUIMainViewController::placeBars()
{
    if (!mCatBar || isPhonePortrait())
        return;
    mCatBar->view()->setFrame(layout().catBarFrame());
}

void WEXLAUIMainViewController::updateCatLogoFrame()
{
    if (!mCatBar || !mCatBar->mLogoImgView)
        return;
    uik::Rect logo = mCatBar->mLogoImgView->frame();
    const uik::Point origin = mCatBar->view()->frame().origin;
    logo.origin = {logo.origin.x + origin.x, logo.origin.y + origin.y};
    mCatLogoFrame = logo;
}

void WEXLAUIMainViewController::viewWillAppear(bool animated)
{
    uik::ViewController::viewWillAppear(animated);
    if (mWEXLAUIMode == K_PELMAR_UI_MODE_LANDSCAPE && !mIsLandscapeModeCatBarFixChecked) {
        mIsLandscapeModeCatBarFixChecked = true;
        if (mCatBar)
            mCatBar->view()->removeFromSuperview();
        makeCatBar(WEXLA_CatBarViewController::K_VERTICAL);
        mCatBar->flipNavImage(mRightNavBar);
        makeContentBackground(uik::Rect(80, 0, 320, 422), "global_bg.png");
        placeMainView();
        mBGImage->setImage(uik::Image::named("land_global_bg.png"));
        if (mNavBar)
            mNavBar->view()->removeFromSuperview();
    }
    if (!isPhonePortrait() && mCatBar) {
        placeBars();
        mCatBar->viewWillAppear(false);
        updateCatLogoFrame();
    }
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    std::string title;
    if (isRegUIShowing())
        title = strings.getStringWithKey(WEXLA_NAV_WELCOME_STR);
    else if (mCurrentViewController) {
        mCurrentViewController->viewWillAppear(false);
        title = mCurrentViewController->getNavTitle();
    } else
        title = strings.getStringWithKey(WEXLA_CAT_NEWS_STR);
    if (mNavBar)
        mNavBar->setTitle(title);
}

bool WEXLAUIMainViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return const_cast<WEXLAUIMainViewController*>(this)->rotationQuery(orientation);
}

bool WEXLAUIMainViewController::rotationQuery(int orientation)
{
    if (composingMailorSMS && mWEXLAUIMode != K_PELMAR_UI_MODE_IPAD)
        return orientation == 1 || orientation == 3 || orientation == 4;
    const bool accepted = checkAutoRotation(orientation);
    if (accepted)
        mWindowOrientation = orientation;
    return accepted;
}

bool WEXLAUIMainViewController::checkAutoRotation(int orientation)
{
    WEXLA_UniversalUtilities& utilities = WEXLA_UniversalUtilities::sharedInstance();
    if (mWEXLAUIMode == K_PELMAR_UI_MODE_UNIVERSAL && orientation != mWexlaOrientation) {
        mWexlaOrientation = orientation;
        utilities.setOrientation(orientation);
        updateUniversalUI();
        return true;
    }
    mWexlaOrientation = orientation;
    switch (mWEXLAUIMode) {
    case K_PELMAR_UI_MODE_LANDSCAPE:
        return IsLandscapeOrientation(orientation);
    case K_PELMAR_UI_MODE_UNIVERSAL:
        return utilities.isLandscape() ? IsLandscapeOrientation(orientation)
                                       : IsPortraitOrientation(orientation);
    case K_PELMAR_UI_MODE_PORTRAIT:
        return IsPortraitOrientation(orientation);
    default:
        break;
    }
    orientationChanged(orientation);
    const bool landscape = IsLandscapeOrientation(orientation);
    if (mBGImage) {
        mBGImage->setFrame(landscape ? uik::Rect(0, 0, 1024, 768) : uik::Rect(0, 0, 768, 1024));
        mBGImage->setImage(
            uik::Image::named(landscape ? "ipad_landscape_black_bg.png" : "ipad_portrait_black_bg.png"));
    }
    mOrientationLandscape = landscape;
    if (mCurrentViewController)
        mCurrentViewController->orientationChanged();
    return true;
}

void WEXLAUIMainViewController::orientationChanged(int orientation)
{
    if (mWEXLAUIMode != K_PELMAR_UI_MODE_IPAD || !isViewLoaded())
        return;
    const WEXLAUILayout geometry = layout();
    if (mCatBar) {
        const uik::Rect bar = mCatBar->view()->frame();
        MoveToX(*mCatBar->view(), mRightNavBar ? geometry.screenSize().width - bar.size.width : 0.0);
        updateCatLogoFrame();
    }
    const double x = layout().contentXOffset();
    if (mNavBar)
        MoveToX(*mNavBar->view(), x);
    if (defaultBGImgView)
        MoveToX(*defaultBGImgView, x);
    if (mCurrentViewController)
        MoveToX(*mCurrentViewController->view(), x);
    if (mRegistrationController)
        MoveToX(*mRegistrationController, x);
    recentrePopups(false);
    placeLogoMessage(orientation, isWEXLAUIShowing());
}

void WEXLAUIMainViewController::recentrePopups(bool currentFromOriginalFrame)
{
    const auto recentre = [this](const std::shared_ptr<uik::ViewController>& popup) {
        if (popup && popup->isViewLoaded())
            popup->view()->setFrame(getLoadingPopupRect(popup->view()->frame()));
    };
    recentre(mGmailLoginView);
    recentre(mPopupRegSuccessViewController);
    recentre(mPopupRequiredSignViewController);
    WEXLA_PopupMessageManager& popups = WEXLA_PopupMessageManager::getSharedInstance();
    recentre(popups.popupMessageViewController());
    const WEXLA_ErrorPopupRef current = popups.current();
    if (!current || !current->isViewLoaded())
        return;
    const uik::Rect from = currentFromOriginalFrame ? current->originalFrameRect() : current->view()->frame();
    current->setFrame(getLoadingPopupRect(from));
    if (currentFromOriginalFrame && current->view()->superview())
        current->view()->superview()->bringSubviewToFront(current->view().get());
}

void WEXLAUIMainViewController::updateUniversalUI()
{
    if (!isViewLoaded())
        return;
    const int highlighted = mCatBar ? mCatBar->highlightedCat() : 0;
    if (mCatBar)
        mCatBar->view()->removeFromSuperview();
    mCatBar.reset();
    const bool landscape = WEXLA_UniversalUtilities::sharedInstance().isLandscape();
    const uik::ViewRef& screenView = mCurrentViewController ? mCurrentViewController->view() : uik::ViewRef();
    if (landscape) {
        makeCatBar(WEXLA_CatBarViewController::K_VERTICAL);
        mCatBar->flipNavImage(mRightNavBar);
        updateNewsBadgeCounter();
        updateCatLogoFrame();
        makeContentBackground(uik::Rect(80, 0, 320, 422), "global_bg.png");
        placeMainView();
        mBGImage->setImage(uik::Image::named("land_global_bg.png"));
        // The bar's height still counts for the content's place while it is off screen.
        const WEXLAUILayout geometry = layout();
        if (mNavBar)
            mNavBar->view()->removeFromSuperview();
        if (screenView) {
            screenView->setFrame(uik::Rect(geometry.contentXOffset(), -22, 320, 342));
            mCurrentViewController->orientationChanged();
        }
        if (mRegistrationController) {
            mRegistrationController->setFrame(geometry.accountFlowFrame());
            mRegistrationController->orientationChanged();
        }
    } else {
        makeCatBar(WEXLA_CatBarViewController::K_HORIZONTAL);
        updateNewsBadgeCounter();
        if (defaultBGImgView)
            defaultBGImgView->removeFromSuperview();
        placeMainView();
        mBGImage->setImage(uik::Image::named("global_bg.png"));
        if (mNavBar) {
            view()->addSubview(mNavBar->view());
            mNavBar->flipImage(!mRightNavBar);
        }
        if (screenView) {
            screenView->setFrame(layout().screenViewFrame(screenView->frame().size.width));
            if (mNavBar)
                view()->insertSubviewBelow(screenView, mNavBar->view().get());
            mCurrentViewController->orientationChanged();
        }
        if (mRegistrationController) {
            mRegistrationController->setFrame(layout().accountFlowFrame(true));
            mRegistrationController->orientationChanged();
        }
    }
    if (!control().isPelmarUIDisabled())
        mCatBar->selectCat(highlighted);
    updateNewsBadgeCounter();
    recentrePopups(true);
    // A bubble on display is made again in the art of the new orientation.
    if (mLogoMessageViewController && mCurrLogoMessageParams) {
        mCurrLogoMessageParams->mArrowStyle = landscape ? WEXLA_LogoMessageParams::K_ARROW_LANDSCAPE
                                                        : WEXLA_LogoMessageParams::K_ARROW_PORTRAIT;
        mLogoMessageViewController->view()->removeFromSuperview();
        mLogoMessageViewController = WEXLA_LogoMessageViewController::createLogoMessageViewController(
            *mCurrLogoMessageParams, mSetup.pictures);
        placeLogoMessage(WEXLA_UniversalUtilities::sharedInstance().getOrientation(), isWEXLAUIShowing());
    }
}

} // namespace zelk
