#include "uik/ScrollView.h"

#include <algorithm>

namespace uik {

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

} // namespace uik
