/*
 * Runs the loading pop-up: three animated lights, a title, an optional message and a cancel
 * button. Changes in the title's height and the coming or going of the message all pass through
 * moveBottomElements, which resizes the panel and keeps it centred. Cancelling logs the current
 * screen, removes the view, runs the hook and then tells the delegate.
 */
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"

#include <algorithm>

#include "uik/TextMetrics.h"
#include "zelkui/WEXLA_PopupHost.h"

namespace zelk {

namespace {

// The account flow's registration screen.
constexpr int K_REG_SCREEN_REGISTER = 2;

std::vector<uik::ImageRef> Frames(const char* first, const char* second, const char* third)
{
    return {uik::Image::named(first), uik::Image::named(second), uik::Image::named(third)};
}

} // namespace

std::shared_ptr<WEXLA_PopupResultsLoadingViewController> WEXLA_PopupResultsLoadingViewController::create()
{
    auto popup = std::make_shared<WEXLA_PopupResultsLoadingViewController>();
    popup->view();
    return popup;
}

WEXLA_PopupResultsLoadingViewController::WEXLA_PopupResultsLoadingViewController()
    : uik::ViewController(getNibName())
{
}

WEXLA_PopupResultsLoadingViewController::~WEXLA_PopupResultsLoadingViewController()
{
    viewDidUnload();
}

void WEXLA_PopupResultsLoadingViewController::viewDidLoad()
{
    // The blue light steps from left to right, one light per third of the cycle.
    constexpr const char* blue = "loading_progress_blue.png";
    constexpr const char* grey = "loading_progress_grey.png";
    const std::pair<uik::ImageView*, std::vector<uik::ImageRef>> lights[] = {
        {mActivityIndicatorLeftView.get(), Frames(blue, grey, grey)},
        {mActivityIndicatorMiddleView.get(), Frames(grey, blue, grey)},
        {mActivityIndicatorRightView.get(), Frames(grey, grey, blue)},
    };
    for (const auto& [light, frames] : lights) {
        if (!light)
            continue;
        light->setAnimationImages(frames);
        light->setAnimationDuration(K_LIGHT_CYCLE);
    }
    // Started in a second pass, once every light has its frames, so that the three cycles begin
    // together.
    for (const auto& [light, frames] : lights)
        if (light)
            light->startAnimating();
    if (mTitleLblView && mMessageLblView) {
        // From the title's bottom edge to the message's, as laid out.
        const uik::Rect title = mTitleLblView->frame();
        const uik::Rect message = mMessageLblView->frame();
        // A title at y 20, 30 high, and a message at y 60, 40 high, give 50: the message's height
        // plus the gap of 10.
        mMessageTextPadding = int(message.size.height + (message.minY() - title.minY() - title.size.height));
    }
    // The panel starts without room for a message. This goes with an empty label, which setMessage
    // takes as the sign that the room is closed up.
    moveBottomElements(-mMessageTextPadding);
}

void WEXLA_PopupResultsLoadingViewController::viewDidUnload()
{
    for (const auto& light :
         {mActivityIndicatorLeftView, mActivityIndicatorMiddleView, mActivityIndicatorRightView})
        if (light)
            light->stopAnimating();
}

void WEXLA_PopupResultsLoadingViewController::setTitle(const std::string& title)
{
    if (!mTitleLblView)
        return;
    uik::Rect frame = mTitleLblView->frame();
    const int lines = mTitleLblView->numberOfLines();
    // A label laid out lower than one line of its font still gets a full line to measure in.
    const double lineHeight =
        std::max(frame.size.height, uik::TextMetrics::lineHeight(mTitleLblView->fontSize()));
    // A line count of 0 or less is measured in a box one line high; 2 lines of 20 give a box 40
    // high.
    const uik::Size box{frame.size.width, lineHeight * (lines > 0 ? lines : 1)};
    const double height = uik::TextMetrics::sizeWithFont(title, mTitleLblView->fontSize(), box,
                                                         uik::LineBreakMode::WordWrap, lines)
                              .height;
    // Measured against the present height, not the laid-out one, so titles can be set repeatedly:
    // going from 20 to 40 moves the panel's parts by 20, and going back moves them by -20.
    const double delta = height - frame.size.height;
    frame.size.height = height;
    mTitleLblView->setFrame(frame);
    mTitleLblView->setText(title);
    mTitleLblView->setTextAlignment(uik::TextAlignment::Center);
    moveBottomElements(int(delta));
}

void WEXLA_PopupResultsLoadingViewController::setMessage(const std::string& message)
{
    if (!mMessageLblView)
        return;
    // Only a change between empty and non-empty text moves the panel. Replacing one message by
    // another must not add the room twice.
    const bool hadText = !mMessageLblView->text().empty();
    if (!hadText && !message.empty())
        moveBottomElements(mMessageTextPadding);
    else if (hadText && message.empty())
        moveBottomElements(-mMessageTextPadding);
    mMessageLblView->setText(message);
}

// A positive delta makes the panel taller, a negative one shorter. With 50, the middle grows by 50
// and the bottom and the lights go down 50; then all direct subviews go up 25. The top edge thus
// ends 25 higher and the bottom edge 25 lower.
void WEXLA_PopupResultsLoadingViewController::moveBottomElements(int delta)
{
    const auto grow = [delta](uik::View* v) {
        if (!v)
            return;
        uik::Rect frame = v->frame();
        frame.size.height += delta;
        v->setFrame(frame);
    };
    const auto lower = [](uik::View* v, double dy) {
        if (!v)
            return;
        uik::Rect frame = v->frame();
        frame.origin.y += dy;
        v->setFrame(frame);
    };
    grow(mBackgroundMiddle.get());
    for (uik::View* v : {static_cast<uik::View*>(mBackgroundBottom.get()),
                         static_cast<uik::View*>(mActivityIndicatorLeftView.get()),
                         static_cast<uik::View*>(mActivityIndicatorMiddleView.get()),
                         static_cast<uik::View*>(mActivityIndicatorRightView.get())})
        lower(v, delta);
    // Half the growth up, on the integer (toward zero), so the panel stays centred.
    const int up = delta / 2;
    for (const uik::ViewRef& subview : view()->subviews())
        lower(subview.get(), -up);
}

std::string WEXLA_PopupResultsLoadingViewController::screenName() const
{
    if (!mpHost)
        return std::string();
    // Asked first: while the registration UI shows, its own screen gives the name and the main
    // screen is not looked at.
    if (mpHost->isRegUIShowing())
        return mpHost->regCurrentScreen() == K_REG_SCREEN_REGISTER ? "Registration" : "SignIn";
    switch (static_cast<WEXLA_PopupHost::Screen>(mpHost->getCurrentScreen())) {
    case WEXLA_PopupHost::K_SCREEN_NEWS:
        return "Newsfeed";
    case WEXLA_PopupHost::K_SCREEN_FRIENDS:
        return "Friends";
    case WEXLA_PopupHost::K_SCREEN_PROFILE:
    case WEXLA_PopupHost::K_SCREEN_PROFILE_SETTINGS:
        return "Profile";
    case WEXLA_PopupHost::K_SCREEN_FRIEND_PROFILE:
        return "Friend Profile";
    case WEXLA_PopupHost::K_SCREEN_NONE:
    case WEXLA_PopupHost::K_SCREEN_DISABLED:
        break;
    }
    // Reached for no screen, a disabled one or a value without a case; the telemetry then carries
    // an empty name.
    return std::string();
}

void WEXLA_PopupResultsLoadingViewController::cancelPressed()
{
    // The delegate closes this pop-up through the manager, which releases it.
    const auto self = shared_from_this();
    if (mpHost)
        mpHost->logTelemetry(K_TELEMETRY_CANCEL, K_KEY_TYPE, "User Canceled", K_KEY_TYPE, screenName());
    view()->removeFromSuperview();
    if (mCancelHook) {
        // A copy: the hook may replace itself.
        const std::function<void()> hook = mCancelHook;
        hook();
    }
    // Locked only after the hook has run, so a delegate released by the hook is not called.
    if (const auto delegate = mDelegate.lock())
        delegate->resultsLoadingCancelled();
}

} // namespace zelk
