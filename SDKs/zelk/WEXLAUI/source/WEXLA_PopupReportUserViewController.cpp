/*
 * Takes a report about a user, passes its text to the delegate, and shifts the pop-up up while the
 * keyboard is shown. The keyboard observers last from appearing to disappearing. A flag and the
 * stored distance pair each move up with one move back.
 */
#include "zelkui/WEXLA_PopupReportUserViewController.h"

#include <algorithm>

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

WEXLA_PopupReportUserViewController::WEXLA_PopupReportUserViewController()
    : WEXLA_PopupUserViewController(getNibName(), WEXLA_FRIENDS_REPORT_USER_STR)
{
}

WEXLA_PopupReportUserViewController::~WEXLA_PopupReportUserViewController()
{
    stopObserving();
}

void WEXLA_PopupReportUserViewController::viewDidLoad()
{
    WEXLA_PopupUserViewController::viewDidLoad();
    setTexts(WEXLA_FRIENDS_COMMENT_STR, WEXLA_FRIENDS_REPORT_STR);
}

void WEXLA_PopupReportUserViewController::viewWillAppear(bool animated)
{
    // If the pop-up disappeared with the keyboard up, its observers were gone before the hide
    // notice, so the old shift is undone here.
    view()->setTransform(uik::AffineTransform::identity());
    mMovedUp = false;
    mfMovedBy = 0.0;
    WEXLA_PopupUserViewController::viewWillAppear(animated);
    if (mReportText)
        mReportText->setText(std::string());
    // Two appearances without a disappearance between them would otherwise leave two pairs of
    // observers.
    stopObserving();
    fnd::NotificationCenter& center = fnd::NotificationCenter::defaultCenter();
    mShowObserver = center.addObserver(uik::K_KEYBOARD_WILL_SHOW, weak_from_this(),
                                       [this](const fnd::Notification&) { keyboardWillShow(); });
    mHideObserver = center.addObserver(uik::K_KEYBOARD_WILL_HIDE, weak_from_this(),
                                       [this](const fnd::Notification&) { keyboardWillHide(); });
}

void WEXLA_PopupReportUserViewController::viewWillDisappear(bool animated)
{
    WEXLA_PopupUserViewController::viewWillDisappear(animated);
    stopObserving();
}

void WEXLA_PopupReportUserViewController::stopObserving()
{
    fnd::NotificationCenter& center = fnd::NotificationCenter::defaultCenter();
    if (mShowObserver)
        center.removeObserver(mShowObserver);
    if (mHideObserver)
        center.removeObserver(mHideObserver);
    mShowObserver = mHideObserver = 0;
}

void WEXLA_PopupReportUserViewController::keyboardWillShow()
{
    // A repeated show notice would otherwise add a second shift and overwrite the distance to
    // undo.
    if (mMovedUp)
        return;
    mMovedUp = true;
    // Up by the keyboard's distance, but never past the screen's top edge: in a short landscape
    // screen the whole distance would take the title off the screen.
    const uik::ViewRef& own = view();
    // With a moveDistance() of 100, a top edge at 40 moves up 40, one at 150 moves 100, and one
    // already above the screen stays. Without a superview the full distance is used.
    const double top = own->superview() ? own->convertRectTo(own->bounds(), nullptr).minY() : moveDistance();
    mfMovedBy = std::clamp(top, 0.0, moveDistance());
    own->setTransform(own->transform().concat(uik::AffineTransform::translation(0, -mfMovedBy)));
}

void WEXLA_PopupReportUserViewController::keyboardWillHide()
{
    if (!mMovedUp)
        return;
    mMovedUp = false;
    // Back by the stored distance, since the move up may have been cut short.
    view()->setTransform(view()->transform().concat(uik::AffineTransform::translation(0, mfMovedBy)));
    mfMovedBy = 0.0;
}

void WEXLA_PopupReportUserViewController::hideKeyboard()
{
    if (mReportText)
        mReportText->resignFirstResponder();
}

void WEXLA_PopupReportUserViewController::reportPressed()
{
    // The delegate may release this pop-up, which is still needed to hide the keyboard and close.
    std::shared_ptr<uik::ViewController> keep = shared_from_this();
    if (mpDelegate)
        mpDelegate->reportUserWithMessage(mReportText ? mReportText->text() : std::string());
    hideKeyboard();
    close();
}

void WEXLA_PopupReportUserViewController::cancelPressed()
{
    hideKeyboard();
    close();
}

} // namespace zelk
