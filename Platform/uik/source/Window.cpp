#include "uik/Window.h"

#include <algorithm>

#include "uik/AlertView.h"
#include "uik/ViewController.h"

namespace uik {

Window::~Window()
{
    Screen::main().forget(this);
}

void Window::makeKeyAndVisible()
{
    setHidden(false);
    Screen::main().show(this);
    Screen::main().makeKey(this);
}

void Window::makeKeyWindow()
{
    Screen::main().makeKey(this);
}

bool Window::isKeyWindow() const
{
    return Screen::main().keyWindow() == this;
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (mpRootController == controller)
        return;
    if (mpRootController && mpRootController->isViewLoaded())
        mpRootController->view()->removeFromSuperview();
    mpRootController = std::move(controller);
    if (mpRootController) {
        const ViewRef& view = mpRootController->view();
        view->setFrame(bounds());
        addSubview(view);
    }
}

View* Window::touchDown(Point point)
{
    if (ViewRef old = mTracking.lock()) {
        mTracking.reset();
        old->touchEnded(old->convertPointFrom(point, this), false);
    }
    for (View* view = hitTest(point); view; view = view->superview()) {
        if (view->touchBegan(view->convertPointFrom(point, this))) {
            mTracking = view->weak_from_this();
            return view;
        }
    }
    return nullptr;
}

void Window::track(Point point, bool ended)
{
    ViewRef view = mTracking.lock();
    if (!view)
        return;
    if (ended)
        mTracking.reset();
    const Point local = view->convertPointFrom(point, this);
    // Inside when the point is over the view itself and no other window or view is asked: the
    // platform tracks a touch by the view's own area.
    const bool inside = view->pointInside(local) && view->window() == this;
    if (ended)
        view->touchEnded(local, inside);
    else
        view->touchMoved(local, inside);
}

void Window::touchMove(Point point)
{
    track(point, false);
}

void Window::touchUp(Point point)
{
    track(point, true);
}

View* Window::tap(Point point)
{
    View* taken = touchDown(point);
    touchUp(point);
    return taken;
}

Screen& Screen::main()
{
    static Screen screen;
    return screen;
}

std::vector<Window*> Screen::windows()
{
    std::vector<Window*> shown;
    for (Window* window : mWindows) {
        if (!window->isHidden())
            shown.push_back(window);
    }
    return shown;
}

Window* Screen::keyWindow()
{
    return mpKey && !mpKey->isHidden() ? mpKey : nullptr;
}

View* Screen::tap(Point point)
{
    const std::vector<Window*> shown = windows();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Window* window = *it;
        const Point local = window->convertPointFromScreen(point);
        // A window over the point that takes no touch there lets it through to the one below,
        // as the platform's windows do.
        if (window->hitTest(local))
            return window->tap(local);
    }
    return nullptr;
}

bool Screen::goBack()
{
    if (const AlertViewRef alert = AlertRegistry::shared().front()) {
        const int cancel = alert->cancelButtonIndex();
        if (cancel >= 0)
            alert->press(cancel);
        else if (alert->numberOfButtons() == 1)
            alert->press(0);
        return true;
    }
    const std::vector<Window*> shown = windows();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (!(*it)->hasBackAction())
            continue;
        // The action may close the window and its owner with it: it runs from a copy, and the
        // windows are not looked at again once one took the back.
        const std::function<bool()> action = (*it)->mBackAction;
        if (action())
            return true;
    }
    return false;
}

void Screen::reset()
{
    mWindows.clear();
    mpKey = nullptr;
    mBounds = Rect(0.0, 0.0, 320.0, 480.0);
    mfScale = 2.0;
    mfKeyboardHeight = 216.0;
    mbNeedsDisplay = true;
}

void Screen::show(Window* window)
{
    mWindows.erase(std::remove(mWindows.begin(), mWindows.end(), window), mWindows.end());
    // After every window of the same or a lower level.
    auto at = std::find_if(mWindows.begin(), mWindows.end(),
                           [&](const Window* other) { return other->windowLevel() > window->windowLevel(); });
    mWindows.insert(at, window);
    mbNeedsDisplay = true;
}

void Screen::makeKey(Window* window)
{
    mpKey = window;
    mbNeedsDisplay = true;
}

void Screen::forget(Window* window)
{
    mWindows.erase(std::remove(mWindows.begin(), mWindows.end(), window), mWindows.end());
    if (mpKey == window)
        mpKey = nullptr;
    mbNeedsDisplay = true;
}

} // namespace uik
