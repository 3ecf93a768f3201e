/*
 * Keeps a tree of views: a superview shares ownership of its subviews, listed back to front, and
 * each subview points back with a raw pointer. insertSubviewAt() and detach() change both links
 * together. A view is placed by its centre, bounds and transform, from which frame(), the point
 * conversions and drawHierarchy() work. hitTest() walks the subviews from the front,
 * drawHierarchy() from the back. The first responder is one pointer shared by the whole process.
 */
#include "uik/View.h"

#include <algorithm>

#include "uik/Window.h"

namespace uik {

namespace {

// Not owning, so the destructor must clear it when the view it names goes away.
View* sFirstResponder = nullptr;
// Set just while becomeFirstResponder() asks the old responder to resign, so that code run by the
// resigning can see who comes next.
View* sIncoming = nullptr;
// Below the platform's threshold a view is treated as invisible to touches.
constexpr double K_MIN_TOUCH_ALPHA = 0.01;

} // namespace

View::~View()
{
    if (sFirstResponder == this)
        sFirstResponder = nullptr;
    // Subviews may have other owners and outlive this view; their back pointers would dangle
    // otherwise.
    for (const ViewRef& sub : mSubviews)
        sub->mpSuperview = nullptr;
}

Rect View::frame() const
{
    const Rect local(-mBounds.size.width / 2.0, -mBounds.size.height / 2.0, mBounds.size.width,
                     mBounds.size.height);
    // The box is laid around (0, 0) because the transform acts about the centre, and is moved
    // there afterwards. Untransformed bounds of 100 by 40 with centre (60, 40) start at (-50, -20)
    // and end as a frame at (10, 20).
    Rect box = mTransform.isIdentity() ? local : mTransform.apply(local);
    box.origin.x += mCenter.x;
    box.origin.y += mCenter.y;
    return box;
}

void View::setFrame(const Rect& frame)
{
    // The centre goes first, so that a layoutSubviews() run from setBounds() already finds the
    // view in its new place. The bounds origin, a scrolled view's offset, is kept.
    mCenter = {frame.midX(), frame.midY()};
    setNeedsDisplay();
    setBounds(Rect(mBounds.origin.x, mBounds.origin.y, frame.size.width, frame.size.height));
}

void View::setNeedsDisplay()
{
    Screen::main().setNeedsDisplay();
}

void View::setBounds(const Rect& bounds)
{
    // Compared before the old bounds are overwritten. A mere change of origin redraws without a
    // new layout.
    const bool resized = bounds.size != mBounds.size;
    mBounds = bounds;
    setNeedsDisplay();
    if (resized)
        layoutSubviews();
}

Window* View::window() const
{
    // Null when the topmost view is not a window; a window without a superview finds itself.
    return const_cast<Window*>(dynamic_cast<const Window*>(root()));
}

const View* View::root() const
{
    const View* view = this;
    while (view->mpSuperview)
        view = view->mpSuperview;
    return view;
}

bool View::isDescendantOf(const View* ancestor) const
{
    // The walk starts at the view itself, so a view counts as its own descendant. A null ancestor
    // gives false.
    for (const View* view = this; view; view = view->mpSuperview) {
        if (view == ancestor)
            return true;
    }
    return false;
}

void View::detach()
{
    // A view without a superview may live outside any shared pointer (on the stack).
    if (!mpSuperview)
        return;
    // Held while it leaves: the superview may be its only owner.
    const ViewRef keep = shared_from_this();
    View* parent = mpSuperview;
    // Told while both links still stand, so the parent can still find the view among its subviews.
    parent->willRemoveSubview(this);
    auto& siblings = parent->mSubviews;
    // A view with a superview is listed there exactly once, so the search finds it; erase() may
    // not be given end().
    siblings.erase(std::find(siblings.begin(), siblings.end(), keep));
    mpSuperview = nullptr;
    setNeedsDisplay();
}

void View::addSubview(ViewRef view)
{
    insertSubviewAt(std::move(view), SIZE_MAX);
}

void View::insertSubviewAt(ViewRef view, size_t index)
{
    // Putting a view into itself or into one of its own descendants would make a cycle, and the
    // walks up and down the tree would not end.
    if (!view || view.get() == this || isDescendantOf(view.get()))
        return;
    view->detach();
    // Clamped after detach(), which shortens this list when the view was already in it: moving A
    // to index 3 of [A, B, C] leaves two views, so A goes in at 2 and the result is [B, C, A].
    index = std::min(index, mSubviews.size());
    mSubviews.insert(mSubviews.begin() + std::ptrdiff_t(index), view);
    view->mpSuperview = this;
    setNeedsDisplay();
    didAddSubview(view.get());
}

namespace {

template <class List>
size_t indexOf(const List& list, const View* view)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == view)
            return i;
    }
    return SIZE_MAX;
}

} // namespace

void View::insertBeside(ViewRef view, const View* sibling, bool above)
{
    // Beside itself a view stays where it is; detaching it first would lose the index to return
    // to.
    if (view.get() == sibling)
        return;
    // Taken out first, so that the sibling's index is counted without it.
    if (view)
        view->detach();
    // Putting A above B in [A, B, C]: without A, B has index 0, so A goes in at 1 and gives [B, A,
    // C]. A sibling that is not a subview here puts the view in front.
    const size_t index = indexOf(mSubviews, sibling);
    if (index == SIZE_MAX)
        insertSubviewAt(std::move(view), SIZE_MAX);
    else
        insertSubviewAt(std::move(view), above ? index + 1 : index);
}

void View::insertSubviewBelow(ViewRef view, const View* sibling)
{
    insertBeside(std::move(view), sibling, false);
}

void View::insertSubviewAbove(ViewRef view, const View* sibling)
{
    insertBeside(std::move(view), sibling, true);
}

void View::bringSubviewToFront(const View* view)
{
    const size_t index = indexOf(mSubviews, view);
    if (index == SIZE_MAX)
        return;
    // The order of the others is kept: index 1 of [A, B, C, D] gives [A, C, D, B].
    std::rotate(mSubviews.begin() + std::ptrdiff_t(index), mSubviews.begin() + std::ptrdiff_t(index) + 1,
                mSubviews.end());
    setNeedsDisplay();
}

void View::sendSubviewToBack(const View* view)
{
    const size_t index = indexOf(mSubviews, view);
    if (index == SIZE_MAX)
        return;
    // The mirror case: index 2 of [A, B, C, D] gives [C, A, B, D].
    std::rotate(mSubviews.begin(), mSubviews.begin() + std::ptrdiff_t(index),
                mSubviews.begin() + std::ptrdiff_t(index) + 1);
    setNeedsDisplay();
}

void View::removeFromSuperview()
{
    // detach() alone, which also serves moves within the tree, leaves the first responder as it
    // is; a real removal takes it away from the whole subtree.
    if (sFirstResponder && sFirstResponder->isDescendantOf(this))
        sFirstResponder->resignFirstResponder();
    detach();
}

View* View::viewWithTag(int tag)
{
    // Depth first, the view before its subviews and those from back to front, so the first match
    // in that order wins when tags repeat.
    if (miTag == tag)
        return this;
    for (const ViewRef& sub : mSubviews) {
        if (View* found = sub->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

Point View::toSuperview(Point point) const
{
    // Bounds coordinates -> offsets from the centre -> transformed -> superview's.
    const Point offset{point.x - mBounds.origin.x - mBounds.size.width / 2.0,
                       point.y - mBounds.origin.y - mBounds.size.height / 2.0};
    // With bounds (0, 0, 100, 40), centre (60, 40) and no transform, the point (0, 0) has the
    // offset (-50, -20) and lands on (10, 20).
    const Point turned = mTransform.apply(offset);
    return {turned.x + mCenter.x, turned.y + mCenter.y};
}

Point View::fromSuperview(Point point) const
{
    // The steps of toSuperview() undone in reverse order, the centre first.
    const Point offset = mTransform.inverted().apply(Point{point.x - mCenter.x, point.y - mCenter.y});
    return {offset.x + mBounds.origin.x + mBounds.size.width / 2.0,
            offset.y + mBounds.origin.y + mBounds.size.height / 2.0};
}

Point View::toScreen(Point point) const
{
    for (const View* view = this; view; view = view->mpSuperview)
        point = view->toSuperview(point);
    return point;
}

Point View::fromScreen(Point point) const
{
    std::vector<const View*> chain;
    for (const View* view = this; view; view = view->mpSuperview)
        chain.push_back(view);
    // Converted from the root inwards, since fromSuperview() expects a point already in the
    // superview's coordinates.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        point = (*it)->fromSuperview(point);
    return point;
}

Point View::convertPointTo(Point point, const View* to) const
{
    // Going by way of the screen lets the two views sit in different branches or windows. A null
    // target means the root of this view's own tree.
    return (to ? to : root())->fromScreen(toScreen(point));
}

Point View::convertPointFrom(Point point, const View* from) const
{
    return fromScreen((from ? from : root())->toScreen(point));
}

Rect View::convertRectTo(const Rect& rect, const View* to) const
{
    // Under a rotation two opposite corners do not span the result, so the box is taken around
    // four.
    const Point corners[4] = {convertPointTo(Point{rect.minX(), rect.minY()}, to),
                              convertPointTo(Point{rect.maxX(), rect.minY()}, to),
                              convertPointTo(Point{rect.minX(), rect.maxY()}, to),
                              convertPointTo(Point{rect.maxX(), rect.maxY()}, to)};
    return boundingBox(corners);
}

View* View::hitTest(Point point)
{
    if (mbHidden || !mbInteraction || mfAlpha < K_MIN_TOUCH_ALPHA || !takesTouches())
        return nullptr;
    // Checked before the subviews, so a subview gets no touch where it reaches outside an area
    // that pointInside() refuses.
    if (!pointInside(point))
        return nullptr;
    // Front to back; a subview is asked in its own coordinates. Copied, since a hit test may
    // be overridden to change the tree.
    const std::vector<ViewRef> subs = mSubviews;
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (View* hit = (*it)->hitTest((*it)->fromSuperview(point)))
            return hit;
    }
    return this;
}

void View::touchMoved(Point, bool) { }

void View::touchEnded(Point, bool) { }

View* View::incomingResponder()
{
    return sIncoming;
}

View* View::firstResponder()
{
    return sFirstResponder;
}

bool View::becomeFirstResponder()
{
    if (!canBecomeFirstResponder())
        return false;
    if (sFirstResponder == this)
        return true;
    if (sFirstResponder) {
        sIncoming = this;
        // The old responder may refuse; it then stays, and this view does not take over.
        const bool resigned = sFirstResponder->resignFirstResponder();
        sIncoming = nullptr;
        if (!resigned)
            return false;
    }
    sFirstResponder = this;
    setNeedsDisplay();
    return true;
}

bool View::resignFirstResponder()
{
    if (sFirstResponder == this) {
        sFirstResponder = nullptr;
        setNeedsDisplay();
    }
    return true;
}

bool View::endEditing()
{
    if (sFirstResponder && sFirstResponder->isDescendantOf(this))
        sFirstResponder->resignFirstResponder();
    // Asked again instead of using the resign result: the answer is whether a responder is left
    // inside this view. With none there from the start it is true.
    return !(sFirstResponder && sFirstResponder->isDescendantOf(this));
}

void View::sizeToFit()
{
    const Size fitted = sizeThatFits(mBounds.size);
    const Rect old = frame();
    // The top-left corner stays where it was (for an untransformed view).
    setBounds(Rect(mBounds.origin.x, mBounds.origin.y, fitted.width, fitted.height));
    // setBounds() leaves the centre alone, which would shift the corner. A frame at (10, 20)
    // fitted to 60 by 20 needs the centre (40, 30).
    mCenter = {old.minX() + fitted.width / 2.0, old.minY() + fitted.height / 2.0};
}

void View::draw(DrawRecorder& recorder) const
{
    if (mBackground.a > 0.0)
        recorder.fillRect(mBounds, mBackground);
}

void View::drawHierarchy(DrawRecorder& recorder) const
{
    if (mbHidden || mfAlpha <= 0.0)
        return;
    // Saved here and put back at the end, so the next sibling starts from the same transform,
    // alpha and clip.
    const AffineTransform outer = recorder.transform();
    const double outerAlpha = recorder.alpha();
    const std::optional<Rect> outerClip = recorder.clip();
    // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25.
    recorder.setAlpha(outerAlpha * mfAlpha);
    draw(recorder);
    // What the view holds shows only inside its bounds (a scroll view's rows never draw over
    // the bar above it).
    if (mbClips)
        recorder.clipTo(mBounds);
    for (const ViewRef& sub : mSubviews) {
        // Skips whole subtrees outside a clipping view; without clipping they could still show.
        if (mbClips && !mBounds.intersects(sub->frame()))
            continue;
        // The subview's coordinates to this view's, then on out.
        const Rect& b = sub->mBounds;
        // The same steps as toSuperview(), as one matrix. For a bounds origin of (0, 30), content
        // at y 30 appears at the subview's top edge.
        const AffineTransform toThis =
            AffineTransform::translation(-b.origin.x - b.size.width / 2.0, -b.origin.y - b.size.height / 2.0)
                .concat(sub->mTransform)
                .concat(AffineTransform::translation(sub->mCenter.x, sub->mCenter.y));
        // Built from the saved outer transform, not the recorder's current one, so siblings do not
        // add up.
        recorder.setTransform(toThis.concat(outer));
        sub->drawHierarchy(recorder);
    }
    recorder.setTransform(outer);
    recorder.setAlpha(outerAlpha);
    recorder.setClip(outerClip);
}

} // namespace uik
