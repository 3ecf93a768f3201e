#pragma once
// A scroll view: its content offset is its bounds' origin, so subviews placed in content
// coordinates move as it scrolls. A drag is beginDrag, dragBy (the finger's movement; the
// content follows the finger, so dragging down makes the offset smaller, past the top into
// negative offsets while bouncing is on) and endDrag, which tells the delegate and then springs
// back into the content's range (from -inset.top to the content's height + inset.bottom - the
// view's height, at least the top). A finger makes one: a touch that begins where no control
// takes it, on a view that has content out of sight, drags once it has moved a few points, and
// its end ends the drag; a touch that does not move is no drag. The delegate is held weakly.
// Main thread only.

#include <memory>

#include "uik/View.h"

namespace uik {

class ScrollView;

struct EdgeInsets {
    double top = 0.0, left = 0.0, bottom = 0.0, right = 0.0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) { }
    virtual void scrollViewWillBeginDragging(ScrollView&) { }
    // Called before the spring back, with the offset where the finger left it.
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) { }
};

class ScrollView : public View {
public:
    // As the platform's, a scroll view clips what it holds to its bounds (a view pulled in above
    // the content, such as a pull-to-refresh header, stays out of sight until scrolled in).
    ScrollView() { setClipsToBounds(true); }
    explicit ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

    Point contentOffset() const { return bounds().origin; }
    // Tells the delegate of the scroll when the offset changes; animation applies at once.
    void setContentOffset(Point offset, bool animated = false);
    Size contentSize() const { return mContentSize; }
    void setContentSize(Size size) { mContentSize = size; }
    const EdgeInsets& contentInset() const { return mInset; }
    void setContentInset(const EdgeInsets& inset) { mInset = inset; }
    bool isScrollEnabled() const { return mbScrollEnabled; }
    void setScrollEnabled(bool enabled) { mbScrollEnabled = enabled; }
    bool bounces() const { return mbBounces; }
    void setBounces(bool bounces) { mbBounces = bounces; }
    bool isDragging() const { return mbDragging; }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { mDelegate = std::move(delegate); }

    // The range of offsets the view rests in.
    Point minimumOffset() const;
    Point maximumOffset() const;

    // Dragging. Nothing happens while scrolling is off.
    void beginDrag();
    void dragBy(double fingerDx, double fingerDy);
    void endDrag();

    // A finger's drag, as above.
    bool touchBegan(Point point) override;
    void touchMoved(Point point, bool inside) override;
    void touchEnded(Point point, bool inside) override;

protected:
    // After the offset changed, before the delegate hears of it.
    virtual void didScroll() { }
    std::shared_ptr<ScrollViewDelegate> scrollDelegate() const { return mDelegate.lock(); }

private:
    Size mContentSize;
    EdgeInsets mInset;
    bool mbScrollEnabled = true;
    bool mbBounces = true;
    bool mbDragging = false;
    // Where the finger tracked by this view was last, in the superview's coordinates (the view's
    // own move as it scrolls).
    Point mFinger;
    bool mbFingerDown = false;
    std::weak_ptr<ScrollViewDelegate> mDelegate;
};

} // namespace uik
