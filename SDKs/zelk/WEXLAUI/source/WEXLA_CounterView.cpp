/*
 * Shows a number badge in which the value alone decides visibility and the highlight only swaps
 * the image.
 */
#include "zelkui/WEXLA_CounterView.h"

#include "uik/Layout.h"

namespace zelk {

std::shared_ptr<WEXLA_CounterView> WEXLA_CounterView::counterViewFromNib()
{
    return uik::cellFromNibNamed<WEXLA_CounterView>("WEXLA_CounterView");
}

void WEXLA_CounterView::setLblValue(int value)
{
    // A value of 3 shows "3"; 0 or -2 hides both views, though the label's text is still set.
    const bool hidden = value < 1;
    if (mCounterImg)
        mCounterImg->setHidden(hidden);
    if (mCounterLbl) {
        mCounterLbl->setHidden(hidden);
        mCounterLbl->setText(std::to_string(value));
    }
}

void WEXLA_CounterView::hilightNumberCounter(bool highlighted)
{
    if (mCounterImg)
        mCounterImg->setImage(uik::Image::named(highlighted ? "number_count_placeholder_orange.png"
                                                            : "number_count_placeholder.png"));
}

} // namespace zelk
