#pragma once
// A view of the headless UI tree. A view has a centre in its superview's coordinates, bounds in
// its own (the bounds' origin is the coordinate of its top-left corner, which a scroll view moves
// to scroll) and an affine transform about its centre; its frame is the bounding box of the
// transformed bounds in the superview. A superview owns its subviews (shared pointers); a view
// knows its superview without owning it. Subviews are kept back to front: the last one is on top.
//
// Touches: hitTest() finds the frontmost view under a point that takes touches (visible, alpha at
// least 0.01, interaction on and, for a control, enabled; a view that refuses also hides its
// subviews from touches), and only within its superviews' bounds. The window gives a touch to that
// view or to the first view above it that takes the touch (touchBegan answers true).
// Main thread only.

#include <memory>
#include <vector>

#include "uik/DrawRecorder.h"
#include "uik/Geometry.h"

namespace uik {

class View;
class Window;
using ViewRef = std::shared_ptr<View>;

class View : public std::enable_shared_from_this<View> {
public:
    View() = default;
    explicit View(const Rect& frame) { setFrame(frame); }
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View();

    // With a transform other than the identity, the frame is the bounding box; setting it then
    // sets the centre and the bounds' size from the rectangle as given.
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Rect& bounds() const { return mBounds; }
    void setBounds(const Rect& bounds);
    Point center() const { return mCenter; }
    void setCenter(Point center)
    {
        mCenter = center;
        setNeedsDisplay();
    }
    const AffineTransform& transform() const { return mTransform; }
    void setTransform(const AffineTransform& transform)
    {
        mTransform = transform;
        setNeedsDisplay();
    }

    bool isHidden() const { return mbHidden; }
    void setHidden(bool hidden)
    {
        mbHidden = hidden;
        setNeedsDisplay();
    }
    double alpha() const { return mfAlpha; }
    void setAlpha(double alpha)
    {
        mfAlpha = alpha;
        setNeedsDisplay();
    }
    bool isUserInteractionEnabled() const { return mbInteraction; }
    void setUserInteractionEnabled(bool enabled) { mbInteraction = enabled; }
    int tag() const { return miTag; }
    void setTag(int tag) { miTag = tag; }
    Color backgroundColor() const { return mBackground; }
    void setBackgroundColor(Color color)
    {
        mBackground = color;
        setNeedsDisplay();
    }
    // Subviews outside the bounds are drawn only when false (they take no touch either way).
    bool clipsToBounds() const { return mbClips; }
    void setClipsToBounds(bool clips)
    {
        mbClips = clips;
        setNeedsDisplay();
    }

    View* superview() const { return mpSuperview; }
    const std::vector<ViewRef>& subviews() const { return mSubviews; }
    // The window at the root of the tree, or null when the root is not a window.
    Window* window() const;
    // True when this view is the given one or lies inside it.
    bool isDescendantOf(const View* ancestor) const;

    // Adding a view takes it from its old superview first. Adding to the front.
    void addSubview(ViewRef view);
    void insertSubviewAt(ViewRef view, size_t index);
    // Behind (or in front of) a sibling that is a subview; to the front when it is not.
    void insertSubviewBelow(ViewRef view, const View* sibling);
    void insertSubviewAbove(ViewRef view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void removeFromSuperview();
    // This view or the first descendant with the tag, depth first.
    View* viewWithTag(int tag);

    // A point in this view's coordinates to another view's, across any transforms and scrolled
    // bounds; a null view stands for the window (the root of the tree). Views in different trees
    // meet in screen coordinates, in which each root's frame lies.
    Point convertPointTo(Point point, const View* to) const;
    Point convertPointFrom(Point point, const View* from) const;
    // A point in this view's coordinates to the screen's and back: the root's frame lies in
    // screen coordinates.
    Point convertPointToScreen(Point point) const { return toScreen(point); }
    Point convertPointFromScreen(Point point) const { return fromScreen(point); }
    // The bounding box of the converted corners.
    Rect convertRectTo(const Rect& rect, const View* to) const;

    // The point is in this view's coordinates.
    virtual View* hitTest(Point point);
    virtual bool pointInside(Point point) const { return mBounds.contains(point); }
    // False for a view that takes no touch although it is visible and interactive (a disabled
    // control).
    virtual bool takesTouches() const { return true; }

    // Touches, in this view's coordinates. touchBegan answers whether this view tracks the
    // touch (the default does not: the window then asks the superview). `inside` tells whether
    // the touch is over the view.
    virtual bool touchBegan(Point) { return false; }
    virtual void touchMoved(Point point, bool inside);
    virtual void touchEnded(Point point, bool inside);

    // The first responder (the field being edited) or null; one for the process.
    static View* firstResponder();
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder() == this; }
    // Makes the first responder within this view resign; answers whether none is left in it.
    bool endEditing();

    virtual Size sizeThatFits(Size size) const { return size; }
    // Sets the bounds' size to sizeThatFits of the current size.
    void sizeToFit();
    // Lays out the subviews; called after the bounds' size changes and by layoutIfNeeded.
    virtual void layoutSubviews() { }
    void layoutIfNeeded() { layoutSubviews(); }

    // Something this view draws changed: the screen's picture is out of date (Screen::needsDisplay).
    // Every setter of what a view draws calls it; a view that draws state of its own calls it when
    // that state changes.
    void setNeedsDisplay();

    // Records this view and the visible subviews in the recorder's current coordinates.
    void drawHierarchy(DrawRecorder& recorder) const;

protected:
    // While becomeFirstResponder makes the old first responder resign: the view taking over.
    static View* incomingResponder();
    // Draws this view's own content in its bounds; the default fills the background colour.
    virtual void draw(DrawRecorder& recorder) const;
    // Called on the superview after a subview is added, and before one is removed.
    virtual void didAddSubview(View*) { }
    virtual void willRemoveSubview(View*) { }

private:
    // From this view's coordinates to its superview's (or the screen's, for a root).
    Point toSuperview(Point point) const;
    Point fromSuperview(Point point) const;
    Point toScreen(Point point) const;
    Point fromScreen(Point point) const;
    const View* root() const;
    void detach();
    void insertBeside(ViewRef view, const View* sibling, bool above);

    Point mCenter;
    Rect mBounds;
    AffineTransform mTransform;
    bool mbHidden = false;
    double mfAlpha = 1.0;
    bool mbInteraction = true;
    bool mbClips = false;
    int miTag = 0;
    Color mBackground;
    View* mpSuperview = nullptr;
    std::vector<ViewRef> mSubviews;
};

// Makes a view of type T with the given arguments, as the tree holds it.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args)
{
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace uik
