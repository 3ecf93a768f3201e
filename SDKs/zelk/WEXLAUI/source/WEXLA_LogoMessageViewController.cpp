/*
 * Shows a message bubble whose arrow points at a logo. The factory picks a layout by arrow style
 * and loads the view; viewDidLoad measures the untouched layout, then initialize fills it and
 * starts a layout pass. That pass fits the content's width, its height and the background around
 * it, then places the bubble at the anchor, each step building on the one before. It runs again
 * when the picture's answer arrives, while placeLogoMessageAtAnchorPoint alone redoes only the
 * last step.
 */
#include "zelkui/WEXLA_LogoMessageViewController.h"

#include <cmath>
#include <numbers>

#include "uik/Layout.h"
#include "zelkpromo/PictureCache.h"
#include "zelkui/WEXLAUILayout.h"
#include "WEXLA_LogoPlacement.h"

namespace zelk {

// Waits for the bubble's picture at the cache, which holds waiters weakly: the bubble keeps it and
// cancels it when it goes, so a late answer never reaches a bubble that is gone.
class WEXLA_LogoMessageViewController::PictureWait : public PictureWaiter {
public:
    explicit PictureWait(WEXLA_LogoMessageViewController& bubble) : mBubble(bubble) { }
    void pictureReady(const fnd::Dictionary& answer) override { mBubble.iconUrlDoneLoading(answer); }

private:
    WEXLA_LogoMessageViewController& mBubble;
};

// A parent window wins over a parent view when both are given. With neither, the bare view() call
// does the loading, so the caller still gets a bubble that is laid out.
std::shared_ptr<WEXLA_LogoMessageViewController>
WEXLA_LogoMessageViewController::createLogoMessageViewController(const WEXLA_LogoMessageParams& params,
                                                                 PictureCache* pictures)
{
    std::string layout;
    if (params.mArrowStyle == WEXLA_LogoMessageParams::K_ARROW_PORTRAIT)
        layout = K_PORTRAIT_LAYOUT;
    else if (params.mArrowStyle == WEXLA_LogoMessageParams::K_ARROW_LANDSCAPE)
        layout = K_LANDSCAPE_LAYOUT;
    if (!layout.empty() && !uik::LayoutRegistry::shared().has(layout))
        RegisterLogoMessageLayouts();
    auto bubble = std::make_shared<WEXLA_LogoMessageViewController>(layout, params, pictures);
    // Adding the view loads it, which lays the bubble out.
    if (params.mParentWindow) {
        params.mParentWindow->addSubview(bubble->view());
    } else if (params.mParentView) {
        params.mParentView->addSubview(bubble->view());
        params.mParentView->bringSubviewToFront(bubble->view().get());
    } else {
        bubble->view();
    }
    return bubble;
}

// Touches no view: the parameters wait in mInitParams until viewDidLoad. The cache may be null;
// otherwise it has to outlive the bubble, whose destructor still calls it.
WEXLA_LogoMessageViewController::WEXLA_LogoMessageViewController(std::string layoutName,
                                                                 WEXLA_LogoMessageParams params,
                                                                 PictureCache* pictures)
    : uik::ViewController(std::move(layoutName)), mInitParams(std::move(params)), mpPictures(pictures)
{
}

WEXLA_LogoMessageViewController::~WEXLA_LogoMessageViewController()
{
    if (mpPictures && mpPictureWait)
        mpPictures->cancel(mpPictureWait.get());
}

void WEXLA_LogoMessageViewController::viewDidLoad()
{
    // With the picture at x 10 and the message at 66 this is 56, the width the content loses when
    // there is no picture.
    if (mMessageLblView && mImageView)
        mLeftShiftWidth = mMessageLblView->frame().origin.x - mImageView->frame().origin.x;
    mCloseButtonLeftShift = 0.0;
    mAtRight = false;
    uik::ViewController::viewDidLoad();
    const double contentWidth = mInternalContentView ? mInternalContentView->frame().size.width : 0.0;
    if (mCloseButtonView)
        mOriginalCloseButtonRect = mCloseButtonView->frame();
    if (mButtonView)
        mButtonOffsetFromEdge =
            contentWidth - (mButtonView->frame().origin.x + mButtonView->frame().size.width);
    if (mInitParams.mArrowStyle == WEXLA_LogoMessageParams::K_ARROW_PORTRAIT &&
        (mLogoPosition == WEXLA_LogoPlacement::K_TOP_LEFT ||
         mLogoPosition == WEXLA_LogoPlacement::K_BOTTOM_LEFT) &&
        mCloseButtonView) {
        // Mirrored to the other side of the content.
        uik::Rect close = mCloseButtonView->frame();
        // The shift is the button's right edge, so the strip it took up on the left. A button 20
        // wide at x 4 in a content of 230 gives 24 and moves to 206; the first layout pass then
        // pulls picture and texts 24 to the left.
        mCloseButtonLeftShift = close.origin.x + close.size.width;
        close.origin.x = contentWidth - mCloseButtonLeftShift;
        mCloseButtonView->setFrame(close);
    }
    if (mBackgroundView) {
        // The loaded size and the offsets below are what applyOffsetFromAnchor scales from, so
        // they are read before initialize resizes anything.
        mOriginalBoundsFromXib = mBackgroundView->bounds();
        const uik::Rect background = mBackgroundView->frame();
        // Only distances are kept, without a sign, because the corner chosen later decides the
        // direction.
        if (mAnchorButton) {
            const uik::Rect marker = mAnchorButton->frame();
            mOriginalOffsetToArrow = {std::fabs(background.size.width / 2.0 - marker.midX()),
                                      std::fabs(background.size.height / 2.0 - marker.midY())};
        }
        if (mInternalContentView) {
            const uik::Rect content = mInternalContentView->frame();
            mOriginalOffsetToContentCenter = {content.midX() - background.midX(),
                                              content.midY() - background.midY()};
        }
    }
    initialize(mInitParams);
}

// An absent title becomes an empty text and an absent button title hides the button.
// layoutAutoLabel reads both, so they are set before the layout pass at the end.
void WEXLA_LogoMessageViewController::initialize(const WEXLA_LogoMessageParams& params)
{
    if (mTitleLblView)
        mTitleLblView->setText(params.mTitle.value_or(std::string()));
    if (mMessageLblView)
        mMessageLblView->setText(params.mMessage.value_or(std::string()));
    if (mButtonView) {
        mButtonView->setTitle(params.mButtonTitle, uik::K_CONTROL_STATE_NORMAL);
        mButtonView->setHidden(!params.mButtonTitle);
    }
    if (mImageView && params.mImage)
        mImageView->setImage(params.mImage);
    // A new link cancels the earlier wait, so an old picture does not arrive over the new one.
    if (params.mImageLinkUrl && mpPictures) {
        if (mpPictureWait)
            mpPictures->cancel(mpPictureWait.get());
        mpPictureWait = std::make_shared<PictureWait>(*this);
        mpPictures->getImage(mpPictureWait, *params.mImageLinkUrl);
    }
    delegate = params.mDelegate;
    mArrowStyle = params.mArrowStyle;
    layoutContentView();
}

void WEXLA_LogoMessageViewController::layoutContentView()
{
    shrinkFrameRightIfNoImage();
    layoutAutoLabel();
    shrinkToInternalContents();
    placeLogoMessageAtAnchorPoint(mAnchorPoint, mAnchorPointPadDistance, mLogoPosition, mUIOrientation,
                                  mInPelmarUI);
}

// Passes alternate by mAtRight: the first narrows the content when there is no picture, the next
// widens it when there is one. With mLeftShiftWidth 56, a content of 230 shrinks to 174 and
// returns to 230 once the picture arrives; if none comes, the second pass changes nothing. The
// flag flips even when nothing moves, so an added call alters what the following one does.
void WEXLA_LogoMessageViewController::shrinkFrameRightIfNoImage()
{
    if (!mInternalContentView)
        return;
    const bool hasImage = mImageView && mImageView->image();
    double a = 0.0;
    double b = 0.0;
    if (!mAtRight) {
        a = -mCloseButtonLeftShift;
        b = hasImage ? 0.0 : -mLeftShiftWidth;
        mAtRight = true;
    } else {
        a = mCloseButtonLeftShift;
        b = hasImage ? mLeftShiftWidth : 0.0;
        mAtRight = false;
    }
    // Only b, the picture's part, changes the width, while picture and texts move by both parts: a
    // strip of 24 and a missing picture of 56 move them by -80.
    const double s = a + b;
    if (s == 0.0)
        return;
    mCloseButtonLeftShift = 0.0;
    uik::Rect content = mInternalContentView->frame();
    content.size.width += b;
    mInternalContentView->setFrame(content);
    const double width = content.size.width;
    if (mCloseButtonView) {
        uik::Rect close = mCloseButtonView->frame();
        if (mArrowStyle == WEXLA_LogoMessageParams::K_ARROW_LANDSCAPE) {
            if (close.origin.x + s > 0.0)
                close.origin.x += s;
        } else if (mLogoPosition == WEXLA_LogoPlacement::K_TOP_LEFT ||
                   mLogoPosition == WEXLA_LogoPlacement::K_BOTTOM_LEFT) {
            close.origin.x = width + a;
        }
        mCloseButtonView->setFrame(close);
    }
    for (const uik::ViewRef& view :
         {uik::ViewRef(mImageView), uik::ViewRef(mMessageLblView), uik::ViewRef(mTitleLblView)})
        if (view) {
            uik::Rect frame = view->frame();
            frame.origin.x += s;
            view->setFrame(frame);
        }
    if (mButtonView) {
        uik::Rect button = mButtonView->frame();
        // Keeps the loaded gap to the right edge: width 174, button 80 and gap 10 give x 84.
        button.origin.x = width - button.size.width - mButtonOffsetFromEdge;
        mButtonView->setFrame(button);
    }
}

// The label keeps its own height and, without a title, moves up to the title's line. A message at
// y 24 and 30 high puts a visible button at 56; if that is 28 high, the content becomes 84 high.
void WEXLA_LogoMessageViewController::layoutAutoLabel()
{
    if (!mMessageLblView || !mInternalContentView)
        return;
    uik::Rect message = mMessageLblView->frame();
    if (mTitleLblView && mTitleLblView->text().empty())
        message.origin.y = mTitleLblView->frame().origin.y;
    double height = 0.0;
    if (mButtonView && !mButtonView->isHidden()) {
        uik::Rect button = mButtonView->frame();
        button.origin.y = message.origin.y + message.size.height + 2.0;
        mButtonView->setFrame(button);
        height = button.maxY();
    } else {
        // Without a button the lower of text and picture ends the content, so a short message does
        // not leave the picture sticking out.
        height = message.maxY();
        if (mImageView && mImageView->image())
            height = std::max(height, mImageView->frame().maxY());
    }
    mMessageLblView->setFrame(message);
    uik::Rect content = mInternalContentView->frame();
    content.size.height = height;
    mInternalContentView->setFrame(content);
}

void WEXLA_LogoMessageViewController::shrinkToInternalContents()
{
    if (!mInternalContentView || !mBackgroundView)
        return;
    const uik::Size content = getInternalContentViewSize();
    // Margins for the bubble's art: a content of 230 by 84 needs 254 by 114, or a width of 266 in
    // landscape style.
    const double width =
        content.width + (mArrowStyle == WEXLA_LogoMessageParams::K_ARROW_LANDSCAPE ? 36.0 : 24.0);
    const double height = content.height + 30.0;
    // Bounds are set, not frames, because the background carries a flip and the view may carry a
    // rotation, and neither changes the bounds.
    mBackgroundView->setBounds(uik::Rect(0.0, 0.0, width, height));
    applyBackgroundViewFlip();
    const uik::Rect bounds = view()->bounds();
    view()->setBounds(uik::Rect(bounds.origin.x, bounds.origin.y, width, height));
}

uik::Size WEXLA_LogoMessageViewController::getInternalContentViewSize() const
{
    return mInternalContentView ? mInternalContentView->frame().size : uik::Size();
}

// The arguments are stored before the outlets are tested, so a call made before loading is not
// lost: the first layout pass reads them back.
void WEXLA_LogoMessageViewController::placeLogoMessageAtAnchorPoint(uik::Point anchor, double pad,
                                                                    int logoPosition, int orientation,
                                                                    bool insidePelmarUI)
{
    mAnchorPoint = anchor;
    mAnchorPointPadDistance = pad;
    mLogoPosition = logoPosition;
    mUIOrientation = orientation;
    mInPelmarUI = insidePelmarUI;
    if (!mInternalContentView || !mBackgroundView)
        return;
    // applyOffsetFromAnchor turns its offset under the same flag and by the same angles, so the
    // two have to stay in step.
    if (!mInPelmarUI) {
        double angle = 0.0;
        if (orientation == K_ORIENTATION_LANDSCAPE_RIGHT)
            angle = std::numbers::pi / 2.0;
        else if (orientation == K_ORIENTATION_LANDSCAPE_LEFT)
            angle = -std::numbers::pi / 2.0;
        else if (orientation == K_ORIENTATION_PORTRAIT_UPSIDE_DOWN)
            angle = std::numbers::pi;
        view()->setTransform(uik::AffineTransform::rotation(angle));
    }
    applyBackgroundViewFlip();
    applyOffsetFromAnchor();
}

// The art as loaded fits the top right corner in portrait style and the top left in landscape
// style; the other corners mirror it. The content view gets no flip, which would mirror its texts.
void WEXLA_LogoMessageViewController::applyBackgroundViewFlip()
{
    if (!mBackgroundView)
        return;
    const bool portraitArt = mArrowStyle == WEXLA_LogoMessageParams::K_ARROW_PORTRAIT;
    double sx = 1.0;
    double sy = 1.0;
    switch (mLogoPosition) {
    case WEXLA_LogoPlacement::K_TOP_LEFT:
        sx = portraitArt ? -1.0 : 1.0;
        break;
    case WEXLA_LogoPlacement::K_TOP_RIGHT:
        sx = portraitArt ? 1.0 : -1.0;
        break;
    case WEXLA_LogoPlacement::K_BOTTOM_RIGHT:
        sx = portraitArt ? 1.0 : -1.0;
        sy = -1.0;
        break;
    case WEXLA_LogoPlacement::K_BOTTOM_LEFT:
        sx = portraitArt ? -1.0 : 1.0;
        sy = -1.0;
        break;
    default:
        break;
    }
    mBackgroundView->setTransform(uik::AffineTransform::scale(sx, sy));
}

void WEXLA_LogoMessageViewController::applyOffsetFromAnchor()
{
    if (!mBackgroundView || !mInternalContentView)
        return;
    const uik::Size size = mBackgroundView->bounds().size;
    const uik::Size loaded = mOriginalBoundsFromXib.size;
    const double scaleX = loaded.width > 0.0 ? size.width / loaded.width : 1.0;
    const double scaleY = loaded.height > 0.0 ? size.height / loaded.height : 1.0;
    // Sideways the arrow's offset scales with the width; vertically it keeps its distance from the
    // edge. Loaded at 240 by 120 with offsets 100 and 55, a bubble now 180 by 100 gets dx 75 and
    // dy 50 - 5 = 45.
    double dx = scaleX * mOriginalOffsetToArrow.x;
    double dy = size.height / 2.0 - (loaded.height / 2.0 - mOriginalOffsetToArrow.y);
    if (mArrowStyle == WEXLA_LogoMessageParams::K_ARROW_LANDSCAPE)
        dx += mAnchorPointPadDistance;
    else if (mArrowStyle == WEXLA_LogoMessageParams::K_ARROW_PORTRAIT)
        dy += mAnchorPointPadDistance;
    double x = 0.0;
    double y = 0.0;
    // x and y lead from the bubble's centre to the arrow. At top left those numbers give (-75,
    // -45), so an anchor at (100, 100) puts the centre at (175, 145), below and right of it.
    switch (mLogoPosition) {
    case WEXLA_LogoPlacement::K_TOP_LEFT:
        x = -dx, y = -dy;
        break;
    case WEXLA_LogoPlacement::K_TOP_RIGHT:
        x = dx, y = -dy;
        break;
    case WEXLA_LogoPlacement::K_BOTTOM_RIGHT:
        x = dx, y = dy;
        break;
    case WEXLA_LogoPlacement::K_BOTTOM_LEFT:
        x = -dx, y = dy;
        break;
    default:
        break;
    }
    if (!mInPelmarUI) {
        // Turns the offset as the view is turned: landscape right takes (-75, -45) to (45, -75),
        // and landscape left then negates both to (-45, 75).
        if (mUIOrientation == K_ORIENTATION_LANDSCAPE_RIGHT ||
            mUIOrientation == K_ORIENTATION_LANDSCAPE_LEFT) {
            const double turnedX = -y;
            y = x;
            x = turnedX;
        }
        if (mUIOrientation == K_ORIENTATION_LANDSCAPE_LEFT ||
            mUIOrientation == K_ORIENTATION_PORTRAIT_UPSIDE_DOWN) {
            x = -x;
            y = -y;
        }
    }
    view()->setCenter({mAnchorPoint.x - x, mAnchorPoint.y - y});
    // Read after the centre is set. With mKeepBelow 44 and the top edge at 10 the bubble moves
    // down by 34, and the marker is hidden because it no longer meets the anchor.
    const double below = mInPelmarUI ? mKeepBelow - view()->frame().minY() : 0.0;
    if (below > 0.0)
        view()->setCenter({view()->center().x, view()->center().y + below});
    if (mAnchorButton)
        mAnchorButton->setHidden(below > 0.0);
    const uik::Rect bounds = view()->bounds();
    mBackgroundView->setCenter({bounds.midX(), bounds.midY()});
    const uik::Point middle = mBackgroundView->center();
    mInternalContentView->setCenter({middle.x + scaleX * mOriginalOffsetToContentCenter.x,
                                     middle.y + scaleY * mOriginalOffsetToContentCenter.y});
}

// An answer without a picture keeps the present image. The image is set before the layout pass,
// which tests for it.
void WEXLA_LogoMessageViewController::iconUrlDoneLoading(const fnd::Dictionary& answer)
{
    if (uik::ImageRef image = pictureOf(answer); image && mImageView)
        mImageView->setImage(image);
    layoutContentView();
}

void WEXLA_LogoMessageViewController::button1Pressed()
{
    if (delegate)
        delegate->logoMessageButtonPressed();
}

// Only reports the press; the bubble does not take its own view down here.
void WEXLA_LogoMessageViewController::closeMessage()
{
    if (delegate)
        delegate->logoMessageDismissed();
}

} // namespace zelk
