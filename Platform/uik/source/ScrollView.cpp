/*
 * Scrolls a view by moving the origin of its bounds, so the content offset and the bounds origin
 * are one value. Touches drive it: touchBegan records the finger, touchMoved starts a drag once
 * the slop is passed and feeds it steps, and touchEnded finishes it. Offsets beyond the allowed
 * range last only during a bouncing drag, as endDrag clamps them back.
 */
#include "uik/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace uik {

namespace {

// How far a finger moves before a touch becomes a drag rather than a tap, in points.
constexpr double K_DRAG_SLOP = 8.0;

} // namespace

void ScrollView::setContentOffset(Point offset, bool)
{
    if (offset == contentOffset())
        return;
    setBounds(Rect(offset.x, offset.y, bounds().size.width, bounds().size.height));
    didScroll();
    if (auto delegate = mDelegate.lock())
        delegate->scrollViewDidScroll(*this);
}

Point ScrollView::minimumOffset() const
{
    return {-mInset.left, -mInset.top};
}

// Never below minimumOffset, which std::clamp needs: content 100 high in a 400 high view gives
// -300, so the minimum wins; content 1000 high gives 600.
Point ScrollView::maximumOffset() const
{
    const Point low = minimumOffset();
    return {std::max(low.x, mContentSize.width + mInset.right - bounds().size.width),
            std::max(low.y, mContentSize.height + mInset.bottom - bounds().size.height)};
}

void ScrollView::beginDrag()
{
    if (!mbScrollEnabled || mbDragging)
        return;
    mbDragging = true;
    if (auto delegate = mDelegate.lock())
        delegate->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragBy(double fingerDx, double fingerDy)
{
    if (!mbDragging)
        return;
    Point offset{contentOffset().x - fingerDx, contentOffset().y - fingerDy};
    if (!mbBounces) {
        const Point low = minimumOffset();
        const Point high = maximumOffset();
        offset = {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
    }
    setContentOffset(offset);
}

void ScrollView::endDrag()
{
    if (!mbDragging)
        return;
    mbDragging = false;
    if (auto delegate = mDelegate.lock())
        delegate->scrollViewDidEndDragging(*this, false);
    // The range as the delegate may have changed it (a refresh header's inset).
    const Point low = minimumOffset();
    const Point high = maximumOffset();
    setContentOffset(
        {std::clamp(contentOffset().x, low.x, high.x), std::clamp(contentOffset().y, low.y, high.y)}, true);
}

bool ScrollView::touchBegan(Point point)
{
    const Point low = minimumOffset();
    const Point high = maximumOffset();
    if (!mbScrollEnabled || (high.x <= low.x && high.y <= low.y))
        return false;
    // Kept in the superview's coordinates, since this view's own shift with each scroll and would
    // distort the next step.
    mFinger = convertPointTo(point, superview());
    mbFingerDown = true;
    return true;
}

void ScrollView::touchMoved(Point point, bool)
{
    if (!mbFingerDown)
        return;
    const Point finger = convertPointTo(point, superview());
    const double dx = finger.x - mFinger.x;
    const double dy = finger.y - mFinger.y;
    if (!mbDragging) {
        if (std::abs(dx) < K_DRAG_SLOP && std::abs(dy) < K_DRAG_SLOP)
            return;
        beginDrag();
    }
    // Not updated inside the slop, so small moves add up: 5 then 4 points start a drag of 9.
    mFinger = finger;
    dragBy(dx, dy);
}

void ScrollView::touchEnded(Point point, bool inside)
{
    if (!mbFingerDown)
        return;
    // The last movement counts before the drag ends.
    touchMoved(point, inside);
    mbFingerDown = false;
    endDrag();
}

} // namespace uik
