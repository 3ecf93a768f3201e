/*
 * Lays out and runs an error pop-up: an icon beside the title, a message, and one or two buttons
 * placed according to whether the second is shown. Loading the view records the first button's
 * frame and fills in the generic error, which later setter calls overwrite. Both buttons and the
 * dismissal end in report, which asks the delegate and then has the shared manager empty its
 * queue.
 */
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"

#include <algorithm>

#include "uik/Control.h"
#include "uik/TextMetrics.h"
#include "zelkui/WEXLA_PopupHost.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

bool HasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

std::shared_ptr<WEXLA_PopupErrorMessageViewController> WEXLA_PopupErrorMessageViewController::create()
{
    auto popup = std::make_shared<WEXLA_PopupErrorMessageViewController>();
    popup->view();
    return popup;
}

WEXLA_PopupErrorMessageViewController::WEXLA_PopupErrorMessageViewController()
    : uik::ViewController(getNibName())
{
}

void WEXLA_PopupErrorMessageViewController::viewDidLoad()
{
    // Read before setGenericError, whose missing second title moves this button to the middle;
    // setButton2Title needs the laid-out frame to move it back.
    if (mButton1View)
        originalRect = mButton1View->frame();
    mOriginalFrameRect = view()->frame();
    setGenericError();
    if (mMessageLblView) {
        mMessageLblView->setFontName("Arial");
        mMessageLblView->setFontSize(K_MESSAGE_FONT_SIZE);
    }
    if (mBGView)
        view()->addSubview(mBGView);
}

void WEXLA_PopupErrorMessageViewController::setGenericError()
{
    setTitle(WEXLA_Text(WEXLA_LOGIN_SOMETHING_WENT_WRONG_STR));
    setMessage(WEXLA_Text(WEXLA_ERROR_UNEXPECTED_ERROR_STR));
    setButton1Title(WEXLA_Text(WEXLA_LOGIN_OK_STR));
    setButton2Title(std::nullopt);
}

void WEXLA_PopupErrorMessageViewController::setTitle(const std::string& title)
{
    if (!mTitleLblView || !mErrorImgView)
        return;
    // The title on one line, as wide as the label lets it be (the font shrinks to fit the rest).
    uik::Rect titleFrame = mTitleLblView->frame();
    const double titleWidth =
        std::min(uik::TextMetrics::sizeOfLine(title, mTitleLblView->fontSize()).width, titleFrame.size.width);
    uik::Rect iconFrame = mErrorImgView->frame();
    const double viewWidth = view()->bounds().size.width;
    // The title is centred and the icon ends one gap before it: in a view 320 wide, a title 100
    // wide starts at 110. A long title would push the icon past the left edge, so the icon stops
    // one gap from it and the title starts after the icon instead.
    iconFrame.origin.x =
        std::max(K_TITLE_GAP, (viewWidth - titleWidth) / 2.0 - iconFrame.size.width - K_TITLE_GAP);
    mErrorImgView->setFrame(iconFrame);
    titleFrame.origin.x = iconFrame.maxX() + K_TITLE_GAP;
    mTitleLblView->setFrame(titleFrame);
    mTitleLblView->setText(title);
    if (mMessageLblView) {
        uik::Rect messageFrame = mMessageLblView->frame();
        // Below whichever of icon and title reaches lower, so neither overlaps the message.
        messageFrame.origin.y = 5.0 + std::max(iconFrame.maxY(), titleFrame.maxY());
        mMessageLblView->setFrame(messageFrame);
    }
}

std::string WEXLA_PopupErrorMessageViewController::getPopupTitle() const
{
    return mTitleLblView ? mTitleLblView->text() : std::string();
}

void WEXLA_PopupErrorMessageViewController::setMessage(const std::string& message)
{
    if (mMessageLblView)
        mMessageLblView->setText(message);
}

void WEXLA_PopupErrorMessageViewController::setButton1Title(const std::optional<std::string>& title)
{
    if (!mButton1View)
        return;
    if (HasText(title)) {
        mButton1View->setTitle(*title, uik::K_CONTROL_STATE_NORMAL);
        mButton1View->setHidden(false);
    } else {
        mButton1View->setHidden(true);
    }
}

void WEXLA_PopupErrorMessageViewController::setButton2Title(const std::optional<std::string>& title)
{
    if (!mButton1View || !mButton2View)
        return;
    if (HasText(title)) {
        mButton2View->setTitle(*title, uik::K_CONTROL_STATE_NORMAL);
        mButton2View->setHidden(false);
        // An earlier call without a second title may have centred the first button.
        mButton1View->setFrame(originalRect);
        return;
    }
    mButton2View->setHidden(true);
    uik::Rect frame = mButton1View->frame();
    // Only x changes: a button 100 wide in a view 300 wide goes to 100.
    frame.origin.x = (view()->bounds().size.width - frame.size.width) / 2.0;
    mButton1View->setFrame(frame);
}

void WEXLA_PopupErrorMessageViewController::setButton1Img(uik::ImageRef image)
{
    if (mButton1View)
        mButton1View->setBackgroundImage(std::move(image), uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_PopupErrorMessageViewController::hideErrorImage()
{
    if (mErrorImgView)
        mErrorImgView->setHidden(true);
}

void WEXLA_PopupErrorMessageViewController::setFrame(const uik::Rect& frame)
{
    view()->setFrame(frame);
    if (!mBGView)
        return;
    // The background covers the pop-up: the same rectangle, in the pop-up's own coordinates.
    mBGView->setFrame(uik::Rect(0.0, 0.0, frame.size.width, frame.size.height));
    if (mBGView->isHidden() && mpHost)
        mpHost->printLog("Hiddeb");
    mBGView->setAlpha(1.0);
    mBGView->setBackgroundColor(uik::Color::black());
}

// The delegate gets index 0 for this button, 1 for the second and 2 for the dismissal.
void WEXLA_PopupErrorMessageViewController::button1Pressed()
{
    report(0, true);
}

void WEXLA_PopupErrorMessageViewController::button2Pressed()
{
    report(1, false);
}

void WEXLA_PopupErrorMessageViewController::dismissPopup()
{
    report(2, true);
}

void WEXLA_PopupErrorMessageViewController::report(int index, bool withPopup)
{
    // The delegate or the emptied queue may release this pop-up: it stays alive to the end.
    const auto self = shared_from_this();
    const std::shared_ptr<WEXLA_PopupErrorMessageDelegate> delegate = mDelegate.lock();
    // With withPopup set, the call that passes the pop-up goes first, and the index-only call
    // follows only if it answers false. Without it, only the index-only call is made. A delegate
    // that has gone counts as not told.
    const bool told =
        delegate &&
        ((withPopup && delegate->errorPopupClickedButtonAtIndexPopupViewController(index, *this)) ||
         delegate->errorPopupClickedButtonAtIndex(index));
    // This matters for a pop-up outside the manager's queue; the call below takes all queued views
    // off screen, whatever the delegate answered.
    if (!told)
        view()->removeFromSuperview();
    WEXLA_PopupMessageManager::getSharedInstance().removeCurrentError();
}

} // namespace zelk
