#pragma once
// Windows and the screen. A window is the root view of a tree; its frame lies in screen
// coordinates. The screen lists the windows made visible (held weakly: the application owns
// them) in order of level, then of showing, and knows the key window, the one that gets the
// keyboard and the first look at a touch. Tests touch the screen at a point: the frontmost visible
// window under it gets the touch, and inside it the view that hitTest finds (View.h).
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "uik/View.h"

namespace uik {

class ViewController;

class Window : public View {
public:
    // Levels as the platform's: normal 0, alerts 2000, the status bar 1000.
    static constexpr double K_LEVEL_NORMAL = 0.0;
    static constexpr double K_LEVEL_ALERT = 2000.0;

    using View::View;
    ~Window() override;

    double windowLevel() const { return mfLevel; }
    void setWindowLevel(double level) { mfLevel = level; }

    // Shows the window on the screen and makes it the key window.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;

    // The controller whose view fills the window; setting one puts its view in (at the window's
    // bounds) in place of the previous one's.
    const std::shared_ptr<ViewController>& rootViewController() const { return mpRootController; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // A touch in the window's coordinates: the view that took it (null when none did). A touch
    // that begins while another is tracked ends the old one first (outside).
    View* touchDown(Point point);
    void touchMove(Point point);
    void touchUp(Point point);
    // Down and up at one point.
    View* tap(Point point);

    // What the platform's back (a pad's B, Escape) does while this window is the frontmost that
    // has one: its owner goes back a step, as its own back or close control would, and answers
    // true; false when it has nothing to go back from (the back then goes on to the windows behind
    // and the game). None by default: such a window lets every back through.
    void setBackAction(std::function<bool()> action) { mBackAction = std::move(action); }
    bool hasBackAction() const { return static_cast<bool>(mBackAction); }

private:
    friend class Screen;
    void track(Point point, bool ended);

    double mfLevel = K_LEVEL_NORMAL;
    std::function<bool()> mBackAction;
    std::shared_ptr<ViewController> mpRootController;
    std::weak_ptr<View> mTracking;
};

class Screen {
public:
    // The device's screen: 320 x 480 points at scale 2 (fnd::DeviceInfo's phone) until a test
    // sets another.
    static Screen& main();

    const Rect& bounds() const { return mBounds; }
    void setBounds(const Rect& bounds)
    {
        mBounds = bounds;
        mbNeedsDisplay = true;
    }
    double scale() const { return mfScale; }
    void setScale(double scale)
    {
        mfScale = scale;
        mbNeedsDisplay = true;
    }
    // The height, in points, that the keyboard covers when it shows (216, a phone in portrait).
    double keyboardHeight() const { return mfKeyboardHeight; }
    void setKeyboardHeight(double height) { mfKeyboardHeight = height; }

    // Visible windows back to front; windows that are gone are dropped.
    std::vector<Window*> windows();
    // Calls visit(window) for each visible window, back to front, without copying the list: visit
    // must not show, hide or destroy windows.
    template <class Visit>
    void forEachVisibleWindow(Visit visit) const
    {
        for (Window* window : mWindows) {
            if (!window->isHidden())
                visit(*window);
        }
    }
    Window* keyWindow();
    // The frontmost visible window that takes a touch at the point (screen coordinates) and the
    // view in it that took the tap.
    View* tap(Point point);

    // The platform's back: an alert in front is answered with its cancel button (its only button
    // when it has no cancel; one with several other buttons and no cancel keeps the back and
    // stays); else the visible windows' back actions are asked front to back until one takes it.
    // Answers whether something took the back.
    bool goBack();

    // Whether something drawn on the screen changed since the last clearNeedsDisplay: a view's
    // drawing (View::setNeedsDisplay), a window shown or gone, the key window, an alert, the
    // bounds or the scale. Whoever paints the screen clears it after painting.
    bool needsDisplay() const { return mbNeedsDisplay; }
    void setNeedsDisplay() { mbNeedsDisplay = true; }
    void clearNeedsDisplay() { mbNeedsDisplay = false; }

    // Forgets the windows and restores the defaults (tests).
    void reset();

private:
    friend class Window;
    void show(Window* window);
    void makeKey(Window* window);
    void forget(Window* window);

    Rect mBounds{0.0, 0.0, 320.0, 480.0};
    double mfScale = 2.0;
    double mfKeyboardHeight = 216.0;
    // Raw pointers, removed by the window's destructor.
    std::vector<Window*> mWindows;
    Window* mpKey = nullptr;
    bool mbNeedsDisplay = true;
};

} // namespace uik
